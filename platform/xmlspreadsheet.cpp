#include "xmlspreadsheet.h"

#include "outsidefile.h"
#include "platformerror.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace quillo {

namespace {

const QString kSpreadsheetNs = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
const QString kExcelNs = QStringLiteral("urn:schemas-microsoft-com:office:excel");
const QString kQuilloNsText = QString::fromLatin1(kQuilloNs);

// A workbook file is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxWorkbookBytes = 4 * 1024 * 1024;

// The ranges of the sizes a file gives, in points (margins in inches).
constexpr double kMaxRowHeight = 409;
// About 255 characters of a 10-point font, the widest column a spreadsheet
// makes, with room to spare.
constexpr double kMaxColumnWidth = 1800;
constexpr double kMinFontSize = 1;
constexpr double kMaxFontSize = 409;
constexpr double kMaxBorderWeight = 3;
// The longest side of the largest paper the engine knows.
constexpr double kMaxMarginInches = 17;

// The XML reader compares every attribute of a tag with every other one and
// looks every prefix up through all the namespace declarations in scope: a
// tag of a million attributes would keep it busy for hours. No workbook
// comes near these bounds.
constexpr int kMaxAttributes = 64;
constexpr int kMaxDeclarationsInScope = 64;
// A workbook's elements nest some ten deep (a cell's rich text a few more).
// Nothing here recurses with the nesting, but a file nested far deeper is
// no workbook: it is refused before anything reads it.
constexpr size_t kMaxDepth = 256;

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

// The encoding an XML declaration at the start of bytes names; empty when
// there is none.
QByteArray declaredEncoding(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    // A declaration is one short line.
    const QString declaration = QString::fromLatin1(bytes.left(end < 0 ? 0 : std::min<qsizetype>(end, 1024)));
    static const QRegularExpression pattern(QStringLiteral("\\sencoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._-]*)\\1"));
    return pattern.match(declaration).captured(2).toLatin1();
}

// The file's text, decoded as an XML reader decodes it: by its byte-order
// mark or the shape of its first "<" in UTF-16 or UTF-32, else in the
// encoding its XML declaration names, else as UTF-8. Nothing for bytes that
// are not text of that encoding or an encoding the platform does not know.
std::optional<QString> decodedText(const QByteArray &bytes)
{
    QStringDecoder decoder;
    if (const std::optional<QStringConverter::Encoding> found = QStringConverter::encodingForData(bytes, u'<')) {
        decoder = QStringDecoder(*found);
    } else {
        const QByteArray name = declaredEncoding(bytes);
        decoder = name.isEmpty() ? QStringDecoder(QStringDecoder::Utf8) : QStringDecoder(name.constData());
    }
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool isXmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// The name of the attribute whose "=" is at equals, inside the tag that
// starts at tag.
QStringView attributeName(QStringView text, qsizetype tag, qsizetype equals)
{
    qsizetype end = equals;
    while (end > tag + 1 && isXmlSpace(text[end - 1]))
        --end;
    qsizetype start = end;
    while (start > tag + 1 && !isXmlSpace(text[start - 1]) && text[start - 1] != u'=' && text[start - 1] != u'"'
           && text[start - 1] != u'\'')
        --start;
    return text.mid(start, end - start);
}

// Whether the markup keeps within what the XML reader does in time linear
// in the text: no document type declaration (and so no entity of its own),
// at most kMaxAttributes to a tag and kMaxDeclarationsInScope namespace
// declarations in scope; and elements nested at most kMaxDepth deep (the
// root is the first level), their end tags given or not. Other malformed
// markup passes: the reader refuses it where it meets it.
bool markupWithinBounds(QStringView text)
{
    std::vector<int> declaredBy; // by every open element
    int inScope = 0;
    const auto after = [text](QStringView end, qsizetype from) {
        const qsizetype at = text.indexOf(end, from);
        return at < 0 ? text.size() : at + end.size();
    };
    qsizetype i = 0;
    while ((i = text.indexOf(u'<', i)) >= 0) {
        const QStringView rest = text.mid(i);
        if (rest.startsWith(u"<!--")) {
            i = after(u"-->", i + 4);
        } else if (rest.startsWith(u"<![CDATA[")) {
            i = after(u"]]>", i + 9);
        } else if (rest.startsWith(u"<?")) {
            i = after(u"?>", i + 2);
        } else if (rest.startsWith(u"<!")) {
            return false;
        } else if (rest.startsWith(u"</")) {
            if (!declaredBy.empty()) {
                inScope -= declaredBy.back();
                declaredBy.pop_back();
            }
            i = after(u">", i + 2);
        } else {
            // A start tag, one level deeper than the elements open.
            if (declaredBy.size() == kMaxDepth)
                return false;
            int attributes = 0;
            int declarations = 0;
            qsizetype j = i + 1;
            for (; j < text.size() && text[j] != u'>'; ++j) {
                const QChar c = text[j];
                if (c == u'"' || c == u'\'') {
                    j = text.indexOf(c, j + 1);
                    if (j < 0)
                        return true;
                } else if (c == u'=') {
                    if (++attributes > kMaxAttributes)
                        return false;
                    if (attributeName(text, i, j).startsWith(u"xmlns"))
                        ++declarations;
                }
            }
            if (inScope + declarations > kMaxDeclarationsInScope)
                return false;
            if (j < text.size() && text[j - 1] != u'/') {
                declaredBy.push_back(declarations);
                inScope += declarations;
            }
            i = j;
        }
    }
    return true;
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
    // A size: the number when it lies from low to high, else fallback.
    static double measure(QStringView text, double low, double high, double fallback)
    {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok && value >= low && value <= high ? value : fallback;
    }
    // A choice by number (a sheet, a paper size): fallback for anything but
    // a whole number that fits an int.
    static int choice(const QString &text, int fallback)
    {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        return ok ? value : fallback;
    }
    bool flag(QStringView text) const { return text == u"1" || text == u"true"; }
    // A count, an index or a span: 0 when absent; anything but a whole
    // number from low to high makes the file no workbook.
    static int whole(QStringView text, int low, int high)
    {
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok || value < low || value > high)
            noWorkbook();
        return value;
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
                style.fontSize = measure(ss("Size"), kMinFontSize, kMaxFontSize, style.fontSize);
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
                border.weight = int(measure(ss("Weight"), 0, kMaxBorderWeight, 0));
                border.color = parseColor(ss("Color"), 0xff000000u);
            }
            m_xml.skipCurrentElement();
        }
    }

    void readExcelWorkbook()
    {
        while (m_xml.readNextStartElement()) {
            if (isExcel(u"ActiveSheet"))
                m_book.m_activeSheet = choice(m_xml.readElementText(), 0);
            else
                m_xml.skipCurrentElement();
        }
    }

    void readWorksheet()
    {
        auto sheet = std::unique_ptr<XmlWorksheet>(new XmlWorksheet(&m_book));
        sheet->m_name = ss("Name").toString();
        bool table = false;
        while (m_xml.readNextStartElement()) {
            if (isSpreadsheet(u"Table")) {
                // A worksheet has one table.
                if (table)
                    noWorkbook();
                table = true;
                readTable(*sheet);
            } else if (isExcel(u"WorksheetOptions")) {
                readOptions(*sheet);
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // Margins that leave no printable area are not the sheet's.
        const QSizeF paper = sheet->m_landscape ? sheet->m_paper.transposed() : sheet->m_paper;
        const QMarginsF &m = sheet->m_margins;
        if (m.left() + m.right() >= paper.width() || m.top() + m.bottom() >= paper.height())
            sheet->m_margins = XmlWorksheet::defaultMargins();
        m_book.m_sheets.push_back(std::move(sheet));
    }

    void readTable(XmlWorksheet &sheet)
    {
        sheet.m_columns.defaultSize = measure(ss("DefaultColumnWidth"), 0, kMaxColumnWidth, sheet.m_columns.defaultSize);
        sheet.m_rows.defaultSize = measure(ss("DefaultRowHeight"), 0, kMaxRowHeight, sheet.m_rows.defaultSize);
        sheet.m_lastColumn = whole(ss("ExpandedColumnCount"), 0, kSheetColumns);
        sheet.m_lastRow = whole(ss("ExpandedRowCount"), 0, kSheetRows);
        int column = 0;
        int row = 0;
        while (m_xml.readNextStartElement()) {
            if (isSpreadsheet(u"Column")) {
                column = readLine(sheet.m_columns, nextIndex(column, kSheetColumns), kSheetColumns, "Width", kMaxColumnWidth);
                m_xml.skipCurrentElement();
            } else if (isSpreadsheet(u"Row")) {
                const int first = nextIndex(row, kSheetRows);
                row = readLine(sheet.m_rows, first, kSheetRows, "Height", kMaxRowHeight);
                readCells(sheet, first);
            } else {
                m_xml.skipCurrentElement();
            }
        }
        sheet.m_columns.place();
        sheet.m_rows.place();
    }

    // The element's index: its Index, or the one after the previous
    // element's last. Past the limit, or not beyond the previous, it makes
    // the file no workbook: a spreadsheet refuses an index that goes back.
    int nextIndex(int previous, int limit) const
    {
        const int given = whole(ss("Index"), previous + 1, limit);
        const int next = given ? given : previous + 1;
        if (next > limit)
            noWorkbook();
        return next;
    }

    // The attributes of a Column or Row element at index first, with its
    // Span, as one run; returns the last index it covers.
    int readLine(XmlWorksheet::Lines &lines, int first, int limit, const char *sizeName, double maxSize)
    {
        XmlWorksheet::Lines::Run run;
        run.first = first;
        run.last = first + whole(ss("Span"), 0, limit - first);
        run.line.size = measure(ss(sizeName), 0, maxSize, -1);
        run.line.hidden = flag(ss("Hidden"));
        run.line.styleId = ss("StyleID").toString();
        lines.runs.push_back(run);
        return run.last;
    }

    // The text of the current element and of the elements inside it (a
    // cell's rich text), up to its end; comments and processing
    // instructions add nothing. One loop over the tokens, however deep the
    // elements nest.
    QString readTextWithin()
    {
        QString text;
        for (int depth = 1; depth > 0;) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::Characters:
            case QXmlStreamReader::EntityReference:
                text += m_xml.text();
                break;
            case QXmlStreamReader::StartElement:
                ++depth;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::Invalid:
            case QXmlStreamReader::EndDocument:
                return text;
            default:
                break;
            }
        }
        return text;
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
            XmlWorksheet::CellData &cell = sheet.m_cells[XmlWorksheet::key(row, column)];
            cell.styleId = ss("StyleID").toString();
            sheet.m_lastRow = std::max(sheet.m_lastRow, row);
            sheet.m_lastColumn = std::max(sheet.m_lastColumn, column);
            while (m_xml.readNextStartElement()) {
                if (isSpreadsheet(u"Data"))
                    cell.value = readTextWithin();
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
                            return measure(x(name), 0, kMaxMarginInches, fallback / 72) * 72;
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
                        sheet.m_paper = paperSize(choice(m_xml.readElementText(), 1));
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
    // The XML reader is given the text after its markup was checked, so
    // that it reads what was checked.
    const std::optional<QString> text = decodedText(file.bytes);
    if (!text || !markupWithinBounds(*text))
        noWorkbook();
    std::shared_ptr<XmlWorkbook> book(new XmlWorkbook);
    QXmlStreamReader xml(*text);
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
    m_cells[key(row, column)].value = value.startsWith(QLatin1Char('\'')) ? value.mid(1) : value;
    m_lastRow = std::max(m_lastRow, row);
    m_lastColumn = std::max(m_lastColumn, column);
}

QString XmlWorksheet::Cells(int row, int column) const
{
    const auto it = m_cells.find(key(row, column));
    return it == m_cells.end() ? QString() : it->second.value;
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

std::vector<XmlWorksheet::Lines::Run>::const_iterator XmlWorksheet::Lines::runAt(int index) const
{
    return std::partition_point(runs.begin(), runs.end(), [index](const Run &run) { return run.last < index; });
}

const XmlWorksheet::Line *XmlWorksheet::Lines::find(int index) const
{
    const auto it = runAt(index);
    return it != runs.end() && it->first <= index ? &it->line : nullptr;
}

double XmlWorksheet::Lines::sizeOf(const Line &line) const
{
    if (line.hidden)
        return 0;
    return line.size >= 0 ? line.size : defaultSize;
}

void XmlWorksheet::Lines::place()
{
    double at = 0;
    int next = 1;
    for (Run &run : runs) {
        at += (run.first - next) * defaultSize;
        run.start = at;
        at += (run.last - run.first + 1) * sizeOf(run.line);
        next = run.last + 1;
    }
}

double XmlWorksheet::Lines::size(int index) const
{
    const Line *line = find(index);
    return line ? sizeOf(*line) : defaultSize;
}

double XmlWorksheet::Lines::start(int index) const
{
    const auto it = runAt(index);
    if (it != runs.end() && it->first <= index)
        return it->start + (index - it->first) * sizeOf(it->line);
    if (it == runs.begin())
        return (index - 1) * defaultSize;
    const Run &before = *(it - 1);
    return before.start + (before.last - before.first + 1) * sizeOf(before.line) + (index - before.last - 1) * defaultSize;
}

const XmlWorksheet::Style &XmlWorksheet::baseStyle(int row, int column) const
{
    QString id;
    if (const auto cell = m_cells.find(key(row, column)); cell != m_cells.end())
        id = cell->second.styleId;
    if (const Line *line = m_rows.find(row); id.isEmpty() && line)
        id = line->styleId;
    if (const Line *line = m_columns.find(column); id.isEmpty() && line)
        id = line->styleId;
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

void XmlWorksheet::shrinkingLines(std::vector<Span> &rows, std::vector<Span> &columns) const
{
    const QHash<QString, Style> &styles = m_book->m_styles;
    const auto shrinks = [&styles](const QString &id) {
        const auto it = styles.constFind(id);
        return it != styles.constEnd() && it->shrinkToFit;
    };
    for (const auto &[key, data] : m_cells) {
        if (!shrinks(data.styleId))
            continue;
        const int row = rowOf(key);
        const int column = columnOf(key);
        rows.push_back({row, row});
        columns.push_back({column, column});
    }
    for (const Lines::Run &run : m_rows.runs) {
        if (shrinks(run.line.styleId))
            rows.push_back({run.first, run.last});
    }
    for (const Lines::Run &run : m_columns.runs) {
        if (shrinks(run.line.styleId))
            columns.push_back({run.first, run.last});
    }
}

XmlWorksheet::FittedLines::FittedLines(const Lines &lines, std::vector<Span> spans, int last, double length)
    : m_lines(lines)
{
    // The stretching lines up to last, as ascending runs apart from one
    // another, with the length of those before each run.
    std::sort(spans.begin(), spans.end());
    double stretching = 0;
    for (Span span : spans) {
        span.second = std::min(span.second, last);
        if (span.first > span.second)
            continue;
        if (!m_spans.empty() && span.first <= m_spans.back().second + 1) {
            if (span.second <= m_spans.back().second)
                continue;
            stretching += m_lines.start(span.second + 1) - m_lines.start(m_spans.back().second + 1);
            m_spans.back().second = span.second;
        } else {
            m_before.push_back(stretching);
            stretching += m_lines.start(span.second + 1) - m_lines.start(span.first);
            m_spans.push_back(span);
        }
    }
    m_before.push_back(stretching);
    const double fixed = m_lines.start(last + 1) - stretching;
    if (stretching > 0 && length - fixed > 0)
        m_factor = (length - fixed) / stretching;
}

// The spans wholly before index, and the one that holds it, if any.
std::vector<XmlWorksheet::Span>::const_iterator XmlWorksheet::FittedLines::spanAt(int index) const
{
    return std::partition_point(m_spans.begin(), m_spans.end(), [index](const Span &span) { return span.second < index; });
}

double XmlWorksheet::FittedLines::start(int index) const
{
    const auto it = spanAt(index);
    double stretched = m_before[size_t(it - m_spans.begin())];
    if (it != m_spans.end() && it->first < index)
        stretched += m_lines.start(index) - m_lines.start(it->first);
    return m_lines.start(index) + (m_factor - 1) * stretched;
}

double XmlWorksheet::FittedLines::size(int index) const
{
    const auto it = spanAt(index);
    const bool stretches = it != m_spans.end() && it->first <= index;
    return m_lines.size(index) * (stretches ? m_factor : 1);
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

    std::vector<Span> stretchingRows;
    std::vector<Span> stretchingColumns;
    if (m_fitToPage)
        shrinkingLines(stretchingRows, stretchingColumns);
    const FittedLines rows(m_rows, std::move(stretchingRows), m_lastRow, areaHeight);
    const FittedLines columns(m_columns, std::move(stretchingColumns), m_lastColumn, areaWidth);
    const double dx = m_centerHorizontally ? std::max(0.0, (areaWidth - columns.start(m_lastColumn + 1)) / 2) : 0;
    const double dy = m_centerVertically ? std::max(0.0, (areaHeight - rows.start(m_lastRow + 1)) / 2) : 0;

    // One page: the cells in use that start on the printable area. They
    // come row by row, so the walk ends at the first row that starts below
    // the area and leaves a row at its first cell that starts right of it.
    auto it = m_cells.cbegin();
    while (it != m_cells.cend()) {
        const int r = rowOf(it->first);
        const int c = columnOf(it->first);
        const CellData &data = it->second;
        const double y = rows.start(r) + dy;
        const double x = columns.start(c) + dx;
        if (y >= areaHeight)
            break;
        if (x >= areaWidth) {
            it = m_cells.lower_bound(key(r + 1, 0));
            continue;
        }
        ++it;
        const QRectF box(x, y, columns.size(c), rows.size(r));
        if (box.isEmpty())
            continue;
        const Style style = cellStyle(r, c);
        const bool bordered = std::any_of(std::begin(style.borders), std::end(style.borders),
                                          [](const SheetPage::Border &b) { return b.style != SheetPage::LineStyle::None; });
        if (data.value.isEmpty() && !bordered)
            continue;
        SheetPage::Cell cell;
        cell.row = r;
        cell.column = c;
        cell.box = box;
        cell.text = data.value;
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
    return page;
}

void XmlWorksheet::PrintOut()
{
    m_book->checkOpen();
    printer().PrintSheetPage(Layout(printer().PaperSize()));
}

} // namespace quillo
