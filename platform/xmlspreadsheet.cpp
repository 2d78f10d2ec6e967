#include "xmlspreadsheet.h"

#include "outsidefile.h"
#include "platformerror.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace quillo {

namespace {

const QString kSpreadsheetNs = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
const QString kExcelNs = QStringLiteral("urn:schemas-microsoft-com:office:excel");
const QString kQuilloNsText = QString::fromLatin1(kQuilloNs);

// A workbook file is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxWorkbookBytes = 4 * 1024 * 1024;

[[noreturn]] void noWorkbook()
{
    throw PlatformError(kErrAutomationFile, QStringLiteral("File name or class name not found during Automation operation"));
}

const XmlWorksheet::Style &builtinStyle()
{
    static const XmlWorksheet::Style style;
    return style;
}

// Paper sizes by the spreadsheet's paper size index, in points.
QSizeF paperSize(int index)
{
    switch (index) {
    case 3: return {792, 1224};            // Tabloid
    case 5: return {612, 1008};            // Legal
    case 7: return {522, 756};             // Executive
    case 8: return {841.89, 1190.55};      // A3
    case 9: return {595.28, 841.89};       // A4
    case 11: return {419.53, 595.28};      // A5
    case 13: return {515.91, 728.5};       // B5
    default: return {612, 792};            // Letter
    }
}

quint32 parseColor(QStringView text, quint32 fallback)
{
    if (text.size() == 7 && text.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint rgb = text.mid(1).toUInt(&ok, 16);
        if (ok)
            return 0xff000000u | rgb;
    }
    return fallback;
}

SheetPage::HAlign parseHAlign(QStringView text, SheetPage::HAlign fallback)
{
    if (text == u"Left" || text == u"General" || text == u"Automatic" || text == u"Fill")
        return SheetPage::HAlign::Left;
    if (text == u"Center" || text == u"CenterAcrossSelection")
        return SheetPage::HAlign::Center;
    if (text == u"Right")
        return SheetPage::HAlign::Right;
    if (text == u"Justify" || text == u"Distributed" || text == u"JustifyDistributed")
        return SheetPage::HAlign::Justify;
    return fallback;
}

SheetPage::VAlign parseVAlign(QStringView text, SheetPage::VAlign fallback)
{
    if (text == u"Top")
        return SheetPage::VAlign::Top;
    if (text == u"Center" || text == u"Justify" || text == u"Distributed" || text == u"JustifyDistributed")
        return SheetPage::VAlign::Center;
    if (text == u"Bottom" || text == u"Automatic")
        return SheetPage::VAlign::Bottom;
    return fallback;
}

SheetPage::LineStyle parseLineStyle(QStringView text)
{
    if (text == u"Continuous")
        return SheetPage::LineStyle::Continuous;
    if (text == u"Dash")
        return SheetPage::LineStyle::Dash;
    if (text == u"Dot")
        return SheetPage::LineStyle::Dot;
    if (text == u"DashDot" || text == u"SlantDashDot")
        return SheetPage::LineStyle::DashDot;
    if (text == u"DashDotDot")
        return SheetPage::LineStyle::DashDotDot;
    if (text == u"Double")
        return SheetPage::LineStyle::Double;
    return SheetPage::LineStyle::None;
}

int borderSide(QStringView position)
{
    if (position == u"Left")
        return SheetPage::Left;
    if (position == u"Top")
        return SheetPage::Top;
    if (position == u"Right")
        return SheetPage::Right;
    if (position == u"Bottom")
        return SheetPage::Bottom;
    return -1; // the diagonals are not drawn
}

// The lines through the middle of a cell (Quillo namespace).
int middleLine(QStringView position)
{
    if (position == u"Across")
        return SheetPage::Across;
    if (position == u"Down")
        return SheetPage::Down;
    return -1;
}

// Fills length with the sizes, when it can: the sizes marked as stretching
// grow or shrink alike so that all of them add up to length.
void fitSizes(QList<double> &sizes, const QList<bool> &stretches, double length)
{
    double fixed = 0;
    double stretching = 0;
    for (qsizetype i = 0; i < sizes.size(); ++i)
        (stretches[i] ? stretching : fixed) += sizes[i];
    if (stretching <= 0 || length - fixed <= 0)
        return;
    const double factor = (length - fixed) / stretching;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (stretches[i])
            sizes[i] *= factor;
    }
}

} // namespace

// Reads the XML into a workbook; raises kErrAutomationFile for anything
// that does not make a workbook.
class XmlReader {
public:
    XmlReader(QXmlStreamReader &xml, XmlWorkbook &book) : m_xml(xml), m_book(book) {}

    void read()
    {
        if (!m_xml.readNextStartElement() || !isSpreadsheet(u"Workbook"))
            noWorkbook();
        while (m_xml.readNextStartElement()) {
            if (isSpreadsheet(u"Styles"))
                readStyles();
            else if (isSpreadsheet(u"Worksheet"))
                readWorksheet();
            else if (isExcel(u"ExcelWorkbook"))
                readExcelWorkbook();
            else
                m_xml.skipCurrentElement();
        }
        if (m_xml.hasError() || m_book.m_sheets.empty())
            noWorkbook();
        if (m_book.m_activeSheet < 0 || m_book.m_activeSheet >= int(m_book.m_sheets.size()))
            m_book.m_activeSheet = 0;
    }

private:
    bool isSpreadsheet(QStringView name) const
    {
        return m_xml.namespaceUri() == kSpreadsheetNs && m_xml.name() == name;
    }
    bool isExcel(QStringView name) const { return m_xml.namespaceUri() == kExcelNs && m_xml.name() == name; }
    QStringView ss(const char *name) const { return m_xml.attributes().value(kSpreadsheetNs, QLatin1StringView(name)); }
    QStringView x(const char *name) const { return m_xml.attributes().value(kExcelNs, QLatin1StringView(name)); }
    QStringView q(const char *name) const { return m_xml.attributes().value(kQuilloNsText, QLatin1StringView(name)); }
    double number(QStringView text, double fallback) const
    {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? value : fallback;
    }
    bool flag(QStringView text) const { return text == u"1" || text == u"true"; }
    // An Index attribute: 0 when absent; outside 1 to limit, no workbook.
    int index(QStringView text, int limit) const
    {
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok || value < 1 || value > limit)
            noWorkbook();
        return value;
    }
    int span(QStringView text) const
    {
        bool ok = false;
        const int value = text.toInt(&ok);
        return ok && value > 0 ? value : 0;
    }

    void readStyles()
    {
        while (m_xml.readNextStartElement()) {
            if (isSpreadsheet(u"Style"))
                readStyle();
            else
                m_xml.skipCurrentElement();
        }
    }

    void readStyle()
    {
        const QString id = ss("ID").toString();
        const QString parent = ss("Parent").toString();
        XmlWorksheet::Style style = builtinStyle();
        if (!parent.isEmpty() && m_book.m_styles.contains(parent))
            style = m_book.m_styles.value(parent);
        else if (id != QLatin1String("Default") && m_book.m_styles.contains(QStringLiteral("Default")))
            style = m_book.m_styles.value(QStringLiteral("Default"));
        while (m_xml.readNextStartElement()) {
            if (isSpreadsheet(u"Font")) {
                if (const QStringView name = ss("FontName"); !name.isEmpty())
                    style.fontName = name.toString();
                style.fontSize = number(ss("Size"), style.fontSize);
                if (const QStringView bold = ss("Bold"); !bold.isEmpty())
                    style.bold = flag(bold);
                if (const QStringView italic = ss("Italic"); !italic.isEmpty())
                    style.italic = flag(italic);
                style.color = parseColor(ss("Color"), style.color);
                m_xml.skipCurrentElement();
            } else if (isSpreadsheet(u"Alignment")) {
                style.hAlign = parseHAlign(ss("Horizontal"), style.hAlign);
                style.vAlign = parseVAlign(ss("Vertical"), style.vAlign);
                if (const QStringView wrap = ss("WrapText"); !wrap.isEmpty())
                    style.wrap = flag(wrap);
                if (const QStringView shrink = ss("ShrinkToFit"); !shrink.isEmpty())
                    style.shrinkToFit = flag(shrink);
                m_xml.skipCurrentElement();
            } else if (isSpreadsheet(u"Borders")) {
                // The borders listed are the style's only borders.
                for (SheetPage::Border &border : style.borders)
                    border = SheetPage::Border();
                readBorders(style);
            } else {
                m_xml.skipCurrentElement();
            }
        }
        if (!id.isEmpty())
            m_book.m_styles.insert(id, style);
    }

    void readBorders(XmlWorksheet::Style &style)
    {
        while (m_xml.readNextStartElement()) {
            int side = -1;
            if (isSpreadsheet(u"Border"))
                side = borderSide(ss("Position"));
            else if (m_xml.namespaceUri() == kQuilloNsText && m_xml.name() == u"Border")
                side = middleLine(q("Position"));
            if (side >= 0) {
                SheetPage::Border &border = style.borders[side];
                border.style = parseLineStyle(ss("LineStyle"));
                border.weight = std::clamp(int(number(ss("Weight"), 0)), 0, 3);
                border.color = parseColor(ss("Color"), 0xff000000u);
            }
            m_xml.skipCurrentElement();
        }
    }

    void readExcelWorkbook()
    {
        while (m_xml.readNextStartElement()) {
            if (isExcel(u"ActiveSheet"))
                m_book.m_activeSheet = int(number(m_xml.readElementText(), 0));
            else
                m_xml.skipCurrentElement();
        }
    }

    void readWorksheet()
    {
        auto sheet = std::unique_ptr<XmlWorksheet>(new XmlWorksheet(&m_book));
        sheet->m_name = ss("Name").toString();
        while (m_xml.readNextStartElement()) {
            if (isSpreadsheet(u"Table"))
                readTable(*sheet);
            else if (isExcel(u"WorksheetOptions"))
                readOptions(*sheet);
            else
                m_xml.skipCurrentElement();
        }
        m_book.m_sheets.push_back(std::move(sheet));
    }

    void readTable(XmlWorksheet &sheet)
    {
        sheet.m_defaultColumnWidth = number(ss("DefaultColumnWidth"), sheet.m_defaultColumnWidth);
        sheet.m_defaultRowHeight = number(ss("DefaultRowHeight"), sheet.m_defaultRowHeight);
        sheet.m_lastColumn = std::clamp(int(number(ss("ExpandedColumnCount"), 0)), 0, kSheetColumns);
        sheet.m_lastRow = std::clamp(int(number(ss("ExpandedRowCount"), 0)), 0, kSheetRows);
        int column = 0;
        int row = 0;
        while (m_xml.readNextStartElement()) {
            if (isSpreadsheet(u"Column")) {
                column = readLine(sheet.m_columns, column, kSheetColumns, "Width");
                m_xml.skipCurrentElement();
            } else if (isSpreadsheet(u"Row")) {
                const int first = nextIndex(row, kSheetRows);
                row = readLine(sheet.m_rows, row, kSheetRows, "Height");
                readCells(sheet, first);
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    int nextIndex(int previous, int limit) const
    {
        const int given = index(ss("Index"), limit);
        return given ? given : previous + 1;
    }

    // The attributes of a Column or Row element, with its Span; returns the
    // last index it covers.
    int readLine(QHash<int, XmlWorksheet::Line> &lines, int previous, int limit, const char *sizeName)
    {
        const int first = nextIndex(previous, limit);
        const int last = std::min(first + span(ss("Span")), limit);
        XmlWorksheet::Line line;
        line.size = number(ss(sizeName), -1);
        line.hidden = flag(ss("Hidden"));
        line.styleId = ss("StyleID").toString();
        for (int i = first; i <= last; ++i)
            lines.insert(i, line);
        return last;
    }

    void readCells(XmlWorksheet &sheet, int row)
    {
        int column = 0;
        while (m_xml.readNextStartElement()) {
            if (!isSpreadsheet(u"Cell")) {
                m_xml.skipCurrentElement();
                continue;
            }
            column = nextIndex(column, kSheetColumns);
            const qint64 key = XmlWorksheet::key(row, column);
            if (const QStringView style = ss("StyleID"); !style.isEmpty())
                sheet.m_cellStyles.insert(key, style.toString());
            sheet.m_lastRow = std::max(sheet.m_lastRow, row);
            sheet.m_lastColumn = std::max(sheet.m_lastColumn, column);
            while (m_xml.readNextStartElement()) {
                if (isSpreadsheet(u"Data"))
                    sheet.m_values.insert(key, m_xml.readElementText(QXmlStreamReader::IncludeChildElements));
                else
                    m_xml.skipCurrentElement();
            }
        }
    }

    void readOptions(XmlWorksheet &sheet)
    {
        while (m_xml.readNextStartElement()) {
            if (isExcel(u"PageSetup")) {
                while (m_xml.readNextStartElement()) {
                    if (isExcel(u"Layout")) {
                        sheet.m_landscape = x("Orientation") == u"Landscape";
                        sheet.m_centerHorizontally = flag(x("CenterHorizontal"));
                        sheet.m_centerVertically = flag(x("CenterVertical"));
                    } else if (isExcel(u"PageMargins")) {
                        const auto inches = [this](const char *name, double fallback) {
                            return std::max(0.0, number(x(name), fallback / 72) * 72);
                        };
                        const QMarginsF m = sheet.m_margins;
                        sheet.m_margins = QMarginsF(inches("Left", m.left()), inches("Top", m.top()),
                                                    inches("Right", m.right()), inches("Bottom", m.bottom()));
                    }
                    m_xml.skipCurrentElement();
                }
            } else if (isExcel(u"FitToPage")) {
                sheet.m_fitToPage = true;
                m_xml.skipCurrentElement();
            } else if (isExcel(u"Print")) {
                while (m_xml.readNextStartElement()) {
                    if (isExcel(u"PaperSizeIndex"))
                        sheet.m_paper = paperSize(int(number(m_xml.readElementText(), 1)));
                    else
                        m_xml.skipCurrentElement();
                }
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    QXmlStreamReader &m_xml;
    XmlWorkbook &m_book;
};

std::shared_ptr<XmlWorkbook> XmlWorkbook::Open(const QString &path)
{
    // Only a regular file of workbook size is read: a FIFO or a device
    // would never end.
    const OutsideFile file = ReadOutsideFile(path, kMaxWorkbookBytes);
    if (file.status != OutsideFile::Read || file.more)
        noWorkbook();
    const QByteArray &bytes = file.bytes;
    std::shared_ptr<XmlWorkbook> book(new XmlWorkbook);
    QXmlStreamReader xml(bytes);
    XmlReader(xml, *book).read();
    return book;
}

XmlWorkbook::~XmlWorkbook() = default;

void XmlWorkbook::checkOpen() const
{
    if (m_closed)
        throw PlatformError(kErrObjectRequired, QStringLiteral("Object required"));
}

std::shared_ptr<Worksheet> XmlWorkbook::ActiveSheet()
{
    checkOpen();
    return std::shared_ptr<Worksheet>(shared_from_this(), m_sheets[size_t(m_activeSheet)].get());
}

void XmlWorkbook::setDisplayAlerts(bool on)
{
    checkOpen();
    m_displayAlerts = on;
}

void XmlWorkbook::Close()
{
    checkOpen();
    m_closed = true;
}

void XmlWorksheet::checkCell(int row, int column) const
{
    m_book->checkOpen();
    if (row < 1 || row > kSheetRows || column < 1 || column > kSheetColumns)
        throw PlatformError(kErrSheetOperation, QStringLiteral("There is no cell (%1, %2)").arg(row).arg(column));
}

void XmlWorksheet::setCells(int row, int column, const QString &value)
{
    checkCell(row, column);
    m_values.insert(key(row, column), value.startsWith(QLatin1Char('\'')) ? value.mid(1) : value);
    m_lastRow = std::max(m_lastRow, row);
    m_lastColumn = std::max(m_lastColumn, column);
}

QString XmlWorksheet::Cells(int row, int column) const
{
    return m_values.value(key(row, column));
}

void XmlWorksheet::addFontChange(const FontChange &change)
{
    // A change hides the earlier changes of the same property inside its
    // range, so setting the same ranges again and again keeps the list short.
    for (FontChange &earlier : m_fontChanges) {
        if (!change.range.contains(earlier.range))
            continue;
        if (change.name)
            earlier.name.reset();
        if (change.size)
            earlier.size.reset();
    }
    m_fontChanges.removeIf([](const FontChange &c) { return !c.name && !c.size; });
    m_fontChanges.append(change);
}

void XmlWorksheet::setRangeFontName(const QString &address, const QString &name)
{
    m_book->checkOpen();
    FontChange change;
    change.range = ParseRangeAddress(address);
    change.name = name;
    addFontChange(change);
}

void XmlWorksheet::setRangeFontSize(const QString &address, double points)
{
    m_book->checkOpen();
    if (!(points >= 1 && points <= 409))
        throw PlatformError(kErrSheetOperation, QStringLiteral("Unable to set the Size property of the Font class"));
    FontChange change;
    change.range = ParseRangeAddress(address);
    change.size = points;
    addFontChange(change);
}

const XmlWorksheet::Style &XmlWorksheet::baseStyle(int row, int column) const
{
    QString id = m_cellStyles.value(key(row, column));
    if (id.isEmpty())
        id = m_rows.value(row).styleId;
    if (id.isEmpty())
        id = m_columns.value(column).styleId;
    const QHash<QString, Style> &styles = m_book->m_styles;
    auto it = styles.constFind(id.isEmpty() ? QStringLiteral("Default") : id);
    if (it == styles.constEnd())
        it = styles.constFind(QStringLiteral("Default"));
    return it == styles.constEnd() ? builtinStyle() : *it;
}

XmlWorksheet::Style XmlWorksheet::cellStyle(int row, int column) const
{
    Style style = baseStyle(row, column);
    for (const FontChange &change : m_fontChanges) {
        if (!change.range.contains(row, column))
            continue;
        if (change.name)
            style.fontName = *change.name;
        if (change.size)
            style.fontSize = *change.size;
    }
    return style;
}

void XmlWorksheet::markShrinkingLines(QList<bool> &rows, QList<bool> &columns) const
{
    const QHash<QString, Style> &styles = m_book->m_styles;
    const auto shrinks = [&styles](const QString &id) {
        const auto it = styles.constFind(id);
        return it != styles.constEnd() && it->shrinkToFit;
    };
    for (auto it = m_cellStyles.cbegin(); it != m_cellStyles.cend(); ++it) {
        const qsizetype row = it.key() / (kSheetColumns + 1);
        const qsizetype column = it.key() % (kSheetColumns + 1);
        if (row <= rows.size() && column <= columns.size() && shrinks(it.value())) {
            rows[row - 1] = true;
            columns[column - 1] = true;
        }
    }
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        if (it.key() <= rows.size() && shrinks(it->styleId))
            rows[it.key() - 1] = true;
    }
    for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it) {
        if (it.key() <= columns.size() && shrinks(it->styleId))
            columns[it.key() - 1] = true;
    }
}

SheetPage XmlWorksheet::Layout(const QSizeF &paper) const
{
    SheetPage page;
    page.paper = paper.isEmpty() ? m_paper : paper;
    page.landscape = m_landscape;
    page.margins = m_margins;
    const QSizeF turned = m_landscape ? page.paper.transposed() : page.paper;
    const double areaWidth = turned.width() - m_margins.left() - m_margins.right();
    const double areaHeight = turned.height() - m_margins.top() - m_margins.bottom();

    const auto sizes = [](const QHash<int, Line> &lines, int count, double fallback) {
        QList<double> result;
        result.reserve(count);
        for (int i = 1; i <= count; ++i) {
            const Line line = lines.value(i);
            result.append(line.hidden ? 0.0 : line.size >= 0 ? line.size : fallback);
        }
        return result;
    };
    QList<double> widths = sizes(m_columns, m_lastColumn, m_defaultColumnWidth);
    QList<double> heights = sizes(m_rows, m_lastRow, m_defaultRowHeight);
    if (m_fitToPage) {
        QList<bool> tallRows(heights.size(), false);
        QList<bool> wideColumns(widths.size(), false);
        markShrinkingLines(tallRows, wideColumns);
        fitSizes(widths, wideColumns, areaWidth);
        fitSizes(heights, tallRows, areaHeight);
    }
    QList<double> left{0};
    for (double width : widths)
        left.append(left.constLast() + width);
    QList<double> top{0};
    for (double height : heights)
        top.append(top.constLast() + height);
    const double dx = m_centerHorizontally ? std::max(0.0, (areaWidth - left.constLast()) / 2) : 0;
    const double dy = m_centerVertically ? std::max(0.0, (areaHeight - top.constLast()) / 2) : 0;

    // One page: what starts beyond the printable area is not printed.
    for (int r = 1; r <= m_lastRow && top[r - 1] + dy < areaHeight; ++r) {
        for (int c = 1; c <= m_lastColumn && left[c - 1] + dx < areaWidth; ++c) {
            const QRectF box(left[c - 1] + dx, top[r - 1] + dy, left[c] - left[c - 1], top[r] - top[r - 1]);
            if (box.isEmpty())
                continue;
            const Style style = cellStyle(r, c);
            const QString text = Cells(r, c);
            const bool bordered = std::any_of(std::begin(style.borders), std::end(style.borders),
                                              [](const SheetPage::Border &b) { return b.style != SheetPage::LineStyle::None; });
            if (text.isEmpty() && !bordered)
                continue;
            SheetPage::Cell cell;
            cell.row = r;
            cell.column = c;
            cell.box = box;
            cell.text = text;
            cell.fontName = style.fontName;
            cell.fontSize = style.fontSize;
            cell.bold = style.bold;
            cell.italic = style.italic;
            cell.color = style.color;
            cell.hAlign = style.hAlign;
            cell.vAlign = style.vAlign;
            cell.wrap = style.wrap;
            cell.shrinkToFit = style.shrinkToFit;
            std::copy(std::begin(style.borders), std::end(style.borders), std::begin(cell.borders));
            page.cells.append(cell);
        }
    }
    return page;
}

void XmlWorksheet::PrintOut()
{
    m_book->checkOpen();
    printer().PrintSheetPage(Layout(printer().PaperSize()));
}

} // namespace quillo
