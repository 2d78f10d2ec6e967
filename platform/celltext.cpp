#include "celltext.h"

#include "printer.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <vector>

namespace quillo {

namespace {

// The smallest size a text is shrunk to; what does not fit even then is
// clipped by the cell.
constexpr double kSmallestPoints = 1;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Measures texts in one font. A long text is measured in parts, as the
// font's measure of one text overflows beyond some millions of device
// units; single characters are measured once each.
class Ruler {
public:
    explicit Ruler(const QFontMetricsF &metrics) : m_metrics(metrics) {}

    double width(const QString &text, qsizetype start, qsizetype end) const
    {
        constexpr qsizetype kPart = 1000;
        double width = 0;
        while (end - start > kPart) {
            qsizetype cut = start + kPart;
            if (text[cut - 1].isHighSurrogate())
                --cut;
            width += m_metrics.horizontalAdvance(text.mid(start, cut - start));
            start = cut;
        }
        return start == end ? width : width + m_metrics.horizontalAdvance(text.mid(start, end - start));
    }

    double character(const QString &text, qsizetype start, qsizetype end)
    {
        const QString character = text.mid(start, end - start);
        const auto it = m_characters.constFind(character);
        if (it != m_characters.constEnd())
            return *it;
        return *m_characters.insert(character, m_metrics.horizontalAdvance(character));
    }

private:
    const QFontMetricsF &m_metrics;
    QHash<QString, double> m_characters;
};

// One paragraph of a cell's text (the text between two line breaks) cut
// where its lines may break, with the widths of the pieces measured once:
// the line breaking for any width is then plain arithmetic, linear in the
// number of pieces.
class Paragraph {
public:
    struct Range {
        qsizetype start = 0;
        qsizetype end = 0; // without the blanks the line ends with
        double width = 0;
    };

    Paragraph(const QString &text, Ruler &ruler) : m_text(text), m_ruler(ruler)
    {
        // A piece runs to a hyphen that follows another character of its
        // word, or to a blank; the blanks after it belong to it.
        for (qsizetype i = 0; i < text.size();) {
            Piece piece;
            piece.start = i;
            while (i < text.size() && !isBlank(text[i])) {
                const bool hyphen = text[i] == u'-' && i > piece.start;
                ++i;
                if (hyphen)
                    break;
            }
            piece.bodyEnd = i;
            while (i < text.size() && isBlank(text[i]))
                ++i;
            piece.end = i;
            piece.bodyWidth = ruler.width(text, piece.start, piece.bodyEnd);
            piece.width = piece.bodyWidth;
            for (qsizetype b = piece.bodyEnd; b < piece.end; ++b)
                piece.width += ruler.character(text, b, b + 1);
            m_pieces.push_back(piece);
        }
    }

    // The lines of the paragraph no wider than width, but for a single
    // character wider than that: a line ends after the last piece that
    // fits; a piece wider than a whole line is broken where the width ends.
    // The blanks a line ends with take no room. An empty paragraph is one
    // empty line.
    std::vector<Range> breakLines(double width) const
    {
        std::vector<Range> lines;
        Range line;
        bool open = false;
        double reach = 0; // the line's width with its trailing blanks
        for (size_t p = 0; p < m_pieces.size(); ++p) {
            const Piece &piece = m_pieces[p];
            if (open && reach + piece.bodyWidth > width) {
                // (Blanks alone that start the paragraph make no line.)
                if (line.end > line.start)
                    lines.push_back(line);
                open = false;
            }
            if (!open && piece.bodyWidth > width) {
                // The word alone is too wide: it takes lines of its own,
                // and its last part starts the next line.
                qsizetype start = piece.start;
                double used = 0;
                for (const Unit &unit : units(p)) {
                    if (used > 0 && used + unit.width > width) {
                        lines.push_back({start, unit.start, used});
                        start = unit.start;
                        used = 0;
                    }
                    used += unit.width;
                }
                line = {start, piece.bodyEnd, used};
                reach = used + piece.width - piece.bodyWidth;
                open = true;
                continue;
            }
            if (!open) {
                line = {piece.start, piece.start, 0};
                reach = 0;
                open = true;
            }
            line.end = piece.bodyEnd;
            line.width = reach + piece.bodyWidth;
            reach += piece.width;
        }
        if (open || lines.empty())
            lines.push_back(open ? line : Range{});
        return lines;
    }

    // The paragraph as one line.
    Range wholeLine() const
    {
        qsizetype end = m_text.size();
        while (end > 0 && isBlank(m_text[end - 1]))
            --end;
        double width = 0;
        for (const Piece &piece : m_pieces)
            width += piece.width;
        if (!m_pieces.empty())
            width -= m_pieces.back().width - m_pieces.back().bodyWidth;
        return {0, end, width};
    }

    const QString &text() const { return m_text; }

private:
    struct Piece {
        qsizetype start = 0;
        qsizetype bodyEnd = 0; // before its blanks
        qsizetype end = 0;     // after them
        double bodyWidth = 0;
        double width = 0;
    };
    // A character with the marks that go with it.
    struct Unit {
        qsizetype start = 0;
        double width = 0;
    };

    // The characters of a piece, measured the first time it is broken.
    const std::vector<Unit> &units(size_t p) const
    {
        auto it = m_units.find(p);
        if (it != m_units.end())
            return *it;
        std::vector<Unit> units;
        const Piece &piece = m_pieces[p];
        for (qsizetype i = piece.start; i < piece.bodyEnd;) {
            qsizetype next = i + 1;
            if (m_text[i].isHighSurrogate() && next < piece.bodyEnd && m_text[next].isLowSurrogate())
                ++next;
            while (next < piece.bodyEnd && m_text[next].isMark())
                ++next;
            units.push_back({i, m_ruler.character(m_text, i, next)});
            i = next;
        }
        return *m_units.insert(p, std::move(units));
    }

    QString m_text;
    Ruler &m_ruler;
    std::vector<Piece> m_pieces;
    mutable QHash<size_t, std::vector<Unit>> m_units;
};

} // namespace

CellText SetCellText(const QString &text, const QFont &font, const QPaintDevice *device, const QSizeF &room, bool wrap,
                     bool shrinkToFit)
{
    const QFontMetricsF metrics(font, device);
    Ruler ruler(metrics);
    std::vector<Paragraph> paragraphs;
    for (const QString &line : Printer::TextLines(text))
        paragraphs.emplace_back(line, ruler);

    CellText result;
    result.ascent = metrics.ascent();
    result.lineHeight = metrics.ascent() + metrics.descent();

    // The lines of every paragraph in a room as wide as width.
    const auto lay = [&](double width) {
        std::vector<std::pair<const Paragraph *, Paragraph::Range>> lines;
        for (const Paragraph &paragraph : paragraphs) {
            if (!wrap) {
                lines.emplace_back(&paragraph, paragraph.wholeLine());
                continue;
            }
            for (const Paragraph::Range &range : paragraph.breakLines(width))
                lines.emplace_back(&paragraph, range);
        }
        return lines;
    };
    // At scale, the text is set in a room 1/scale times as large.
    const auto fits = [&](double scale) {
        const double width = room.width() / scale;
        const auto lines = lay(width);
        if (result.lineHeight * double(lines.size()) > room.height() / scale)
            return false;
        return std::all_of(lines.begin(), lines.end(), [width](const auto &line) { return line.second.width <= width; });
    };

    if (shrinkToFit && font.pointSizeF() > kSmallestPoints && !fits(1)) {
        double low = kSmallestPoints / font.pointSizeF();
        double high = 1;
        while (high - low > 1e-3) {
            const double middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
        result.scale = low;
    }
    for (const auto &[paragraph, range] : lay(room.width() / result.scale)) {
        const QString line = paragraph->text().mid(range.start, range.end - range.start);
        result.lines.append({line, ruler.width(line, 0, line.size())});
    }
    return result;
}

} // namespace quillo
