// The spreadsheet engine over XML Spreadsheet 2003 files: range addresses,
// binding and its failures, styles, sizes and page setup as laid out for
// printing, and the automation calls.
#include "platformerror.h"
#include "recordingprinter.h"
#include "spreadsheet.h"
#include "xmlspreadsheet.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>

using namespace quillo;

namespace {

// Builds one XML Spreadsheet 2003 workbook holding a single worksheet named "One". The slots are
// filled in order: %1 styles, %2 the Table's children, %3 the WorksheetOptions, %4 markup placed
// between Styles and the worksheet, and %5 text appended straight after "<Table". Because %5
// follows the tag name directly, its attributes must start with a space, as in "
// ss:ExpandedRowCount=\"65537\"".
QString workbook(const QString &styles, const QString &table, const QString &options = QString(),
                 const QString &more = QString(), const QString &tableAttributes = QString())
{
    // The multi-argument arg() fills all five slots in one pass, so a "%" inside the inserted
    // markup is never scanned for another placeholder.
    return QStringLiteral(
               "<?xml version=\"1.0\"?>\n"
               "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
               "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
               "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
               "<Styles>%1</Styles>\n%4"
               "<Worksheet ss:Name=\"One\"><Table%5>%2</Table>"
               "<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">%3</WorksheetOptions>"
               "</Worksheet>\n</Workbook>\n")
        .arg(styles, table, options, more, tableAttributes);
}

// A1, IV65536.
QString cellName(int row, int column)
{
    // Column letters are built in bijective base 26, with A standing for 1 and no digit for zero.
    // For column 28: (28-1)%26 = 1 gives B, then c = 27/26 = 1 gives A, so the result is "AB". For
    // column 256 the letters come out as V then I, giving "IV".
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    // A column of 0 or less produces no letters, so only the row number comes back.
    return letters + QString::number(row);
}

// The paper, the margins and every cell of a printed page: its name, text,
// box, font size and the weight of its bottom border, if it has one.
QString describe(const SheetPage &page)
{
    // Uses the default double formatting of arg(), which gives six significant digits with
    // trailing zeros dropped. So 48.0 prints as "48", and the expected strings in
    // malformedTemplates_data are written to match. Margins are listed left, top, right, bottom.
    QStringList parts{QStringLiteral("%1x%2 margins %3,%4,%5,%6")
                          .arg(page.paper.width())
                          .arg(page.paper.height())
                          .arg(page.margins.left())
                          .arg(page.margins.top())
                          .arg(page.margins.right())
                          .arg(page.margins.bottom())};
    for (const SheetPage::Cell &cell : page.cells) {
        // Borders are indexed by the SheetPage side constants; only the bottom side goes into the
        // text.
        const SheetPage::Border &bottom = cell.borders[SheetPage::Bottom];
        // The first arg() fills the name and text, and each later arg() fills the lowest
        // placeholder still open. A border with a style but no usable weight therefore prints as
        // "weight 0".
        parts << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 %7pt %8")
                     .arg(cellName(cell.row, cell.column), cell.text)
                     .arg(cell.box.x())
                     .arg(cell.box.y())
                     .arg(cell.box.width())
                     .arg(cell.box.height())
                     .arg(cell.fontSize)
                     .arg(bottom.style == SheetPage::LineStyle::None ? QStringLiteral("unbordered")
                                                                     : QStringLiteral("weight %1").arg(bottom.weight));
    }
    // Each part after the first therefore begins with " | ", which is why the expected page
    // strings are built as a prefix plus " | ..." pieces.
    return parts.join(QStringLiteral(" | "));
}

// Each test makes its own Files, so every file it writes lives in a fresh temporary directory that
// QTemporaryDir deletes when the Files object goes out of scope.
class Files {
public:
    // Returns the full path of the written file. A failed open or a short write ends the whole
    // test run through qFatal instead of letting a later check fail on a missing file.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("Cannot write %s", qPrintable(path));
        return path;
    }
    // Only builds the path and creates nothing, so tests can put a folder or a FIFO there, or
    // leave it missing.
    QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_dir;
};

// Runs the call and returns the number of the PlatformError it throws, or 0 if it returns
// normally. Any other exception type is not caught and passes through to QTest.
int errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const PlatformError &e) {
        return e.number();
    }
    return 0;
}

// Casts without checking so tests can reach XmlWorksheet members such as name(), Cells(),
// cellStyle() and Layout(). It assumes the active sheet came from an XML workbook.
std::shared_ptr<XmlWorksheet> sheetOf(const std::shared_ptr<Workbook> &book)
{
    return std::static_pointer_cast<XmlWorksheet>(book->ActiveSheet());
}

} // namespace

// QTest runs each private slot as a test case, and a slot ending in _data supplies the table rows
// for the slot of the same name.
class TestSpreadsheet : public QObject {
    Q_OBJECT
private slots:
    void rangeAddress_data();
    void rangeAddress();
    void badRangeAddress_data();
    void badRangeAddress();
    void bindingFails_data();
    void bindingFails();
    void layout();
    void fitToPage();
    void malformedTemplates_data();
    void malformedTemplates();
    void automation();
    void closedWorkbook();
};

void TestSpreadsheet::rangeAddress_data()
{
    QTest::addColumn<QString>("address");
    // Expected corners are given as row numbers for top and bottom and column numbers for left and
    // right.
    QTest::addColumn<QList<int>>("range"); // top, left, bottom, right
    QTest::newRow("one cell") << "C6" << QList<int>{6, 3, 6, 3};
    QTest::newRow("block") << "A1:C7" << QList<int>{1, 1, 7, 3};
    // Corners given in the wrong order are swapped so that top <= bottom and left <= right, and
    // the dollar signs and lower-case letters are accepted.
    QTest::newRow("corners swapped, dollars, lower case") << "$c$7:a1" << QList<int>{1, 1, 7, 3};
    QTest::newRow("last cell of the sheet") << "IV65536" << QList<int>{65536, 256, 65536, 256};
    QTest::newRow("two letters") << "AB12" << QList<int>{12, 28, 12, 28};
}

void TestSpreadsheet::rangeAddress()
{
    QFETCH(QString, address);
    QFETCH(QList<int>, range);
    const RangeAddress r = ParseRangeAddress(address);
    // The extra parentheses stop the commas of the braced list from being read as separate
    // QCOMPARE macro arguments.
    QCOMPARE((QList<int>{r.top, r.left, r.bottom, r.right}), range);
}

void TestSpreadsheet::badRangeAddress_data()
{
    QTest::addColumn<QString>("address");
    // Each address breaks one rule: an empty string, row 0, column IW (9*26+23 = 257), row 65537,
    // digits before letters, a second corner missing or lacking its row, three corners, and the
    // R1C1 style of address. The empty string also becomes an empty row name.
    for (const char *bad : {"", "A0", "IW1", "A65537", "1A", "A1:", "A1:B", "A1:C7:D9", "R1C1"})
        QTest::newRow(bad) << QString::fromLatin1(bad);
}

void TestSpreadsheet::badRangeAddress()
{
    QFETCH(QString, address);
    // The parsed value is thrown away; if parsing succeeds, errorOf returns 0 and the comparison
    // fails.
    QCOMPARE(errorOf([&] { ParseRangeAddress(address); }), kErrSheetOperation);
}

void TestSpreadsheet::bindingFails_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no such file") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("not XML") << "text";
    QTest::newRow("another XML document") << "other";
    QTest::newRow("cut short") << "cut";
    QTest::newRow("no worksheet") << "nosheet";
    QTest::newRow("row beyond the sheet") << "bigrow";
    QTest::newRow("too large for a workbook") << "huge";
}

// Every kind puts something different at the same path, and GetObject must reject all of them with
// the same automation-file error. For "missing", nothing is created at all.
void TestSpreadsheet::bindingFails()
{
    QFETCH(QString, kind);
    Files files;
    QString path = files.path(QStringLiteral("Pindra.xlt"));
    // A valid one-cell workbook used as the base for the truncated and oversized files.
    const QByteArray good = workbook(QString(), QStringLiteral("<Row><Cell><Data ss:Type=\"String\">x</Data></Cell></Row>")).toUtf8();
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("text"))
        files.write(QStringLiteral("Pindra.xlt"), "Just some text\n");
    else if (kind == QLatin1String("other"))
        files.write(QStringLiteral("Pindra.xlt"), "<?xml version=\"1.0\"?><html><body/></html>");
    else if (kind == QLatin1String("cut"))
        files.write(QStringLiteral("Pindra.xlt"), good.left(good.size() / 2));
    else if (kind == QLatin1String("nosheet"))
        files.write(QStringLiteral("Pindra.xlt"),
                    "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"><Styles/></Workbook>");
    else if (kind == QLatin1String("bigrow"))
        files.write(QStringLiteral("Pindra.xlt"), workbook(QString(), QStringLiteral("<Row ss:Index=\"65537\"/>")).toUtf8());
    else if (kind == QLatin1String("huge"))
        files.write(QStringLiteral("Pindra.xlt"), good + QByteArray(5 * 1024 * 1024, ' '));
    // The FIFO case checks that binding fails, with no writer ever attached to the FIFO.
    QCOMPARE(errorOf([&] { GetObject(path); }), kErrAutomationFile);
}

void TestSpreadsheet::layout()
{
    Files files;
    // Default sets the font to Times New Roman 9. "boxed" adds alignment, wrapping, a red dashed
    // left border and bold. "child" inherits from "boxed" but gives an empty Borders element, and
    // the checks on D3 show that this drops the inherited left border while bold and wrapping
    // carry over.
    const QString styles = QStringLiteral(
        "<Style ss:ID=\"Default\"><Font ss:FontName=\"Times New Roman\" ss:Size=\"9\"/></Style>"
        "<Style ss:ID=\"boxed\"><Alignment ss:Horizontal=\"Right\" ss:Vertical=\"Top\" ss:WrapText=\"1\"/>"
        "<Borders><Border ss:Position=\"Left\" ss:LineStyle=\"Dash\" ss:Weight=\"2\" ss:Color=\"#FF0000\"/></Borders>"
        "<Font ss:Bold=\"1\"/></Style>"
        "<Style ss:ID=\"child\" ss:Parent=\"boxed\"><Borders/><Font ss:Italic=\"1\" ss:Size=\"14\"/></Style>");
    // Column 1 is 100 wide and column 2 keeps the default. Column 3 is 50 wide with Span 1, so
    // column 4 is 50 wide too. Row 2 is hidden. Row 3 takes its style from its own StyleID, and D3
    // gets that style because it has none of its own.
    const QString table = QStringLiteral(
        "<Column ss:Width=\"100\"/><Column ss:Index=\"3\" ss:Width=\"50\" ss:Span=\"1\"/>"
        "<Row ss:Height=\"20\"><Cell><Data ss:Type=\"String\">A1</Data></Cell>"
        "<Cell ss:Index=\"3\" ss:StyleID=\"boxed\"><Data ss:Type=\"String\">C1 <B>bold</B></Data></Cell></Row>"
        "<Row ss:Hidden=\"1\"><Cell><Data ss:Type=\"String\">hidden</Data></Cell></Row>"
        "<Row ss:StyleID=\"child\"><Cell ss:Index=\"4\"><Data ss:Type=\"String\">D3</Data></Cell></Row>");
    // Margins are given in inches and become points at 72 per inch: 0.5 gives 36 and 1 gives 72.
    const QString options = QStringLiteral(
        "<PageSetup><Layout x:Orientation=\"Landscape\" x:CenterHorizontal=\"1\"/>"
        "<PageMargins x:Bottom=\"1\" x:Left=\"0.5\" x:Right=\"0.5\" x:Top=\"1\"/></PageSetup>"
        "<Print><PaperSizeIndex>9</PaperSizeIndex></Print>");
    // A second sheet, the active one, with the first's styles.
    const QString path = files.write(QStringLiteral("book.xml"),
                                     workbook(styles, table, options,
                                              QStringLiteral("<ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\">"
                                                             "<ActiveSheet>1</ActiveSheet></ExcelWorkbook>"))
                                         .replace(QStringLiteral("</Workbook>"),
                                                  QStringLiteral("<Worksheet ss:Name=\"Two\"><Table><Row><Cell>"
                                                                 "<Data ss:Type=\"String\">second</Data></Cell></Row>"
                                                                 "</Table></Worksheet></Workbook>"))
                                         .toUtf8());
    // ActiveSheet 1 counts from zero, so the second worksheet, "Two", is the active one, as the
    // name check confirms.
    std::shared_ptr<XmlWorkbook> book = XmlWorkbook::Open(path);
    QCOMPARE(book->sheetCount(), 2);
    QCOMPARE(sheetOf(book)->name(), QStringLiteral("Two"));
    QCOMPARE(sheetOf(book)->Cells(1, 1), QStringLiteral("second"));

    // The first sheet, made active.
    const QString first = QString(files.write(QStringLiteral("first.xml"), workbook(styles, table, options).toUtf8()));
    const SheetPage page = sheetOf(XmlWorkbook::Open(first))->Layout();
    // The paper is reported in portrait dimensions even though the landscape flag is set. The
    // centring below uses the long side, 841.89, as the page width.
    QCOMPARE(page.paper, QSizeF(595.28, 841.89));
    QVERIFY(page.landscape);
    QCOMPARE(page.margins, QMarginsF(36, 72, 36, 72));
    // Only A1, C1 and D3 appear. The cell in the hidden row and the columns with no cells
    // contribute no entries.
    QCOMPARE(page.cells.size(), 3);

    // Columns 100, 48 (the default), 50, 50; rows 20, hidden, 12.75.
    const double dx = (841.89 - 72 - 248) / 2;
    const SheetPage::Cell *a1 = page.cell(1, 1);
    QVERIFY(a1);
    // A1 sits at the top of the printable area, so its y is 0 and not the 72-point top margin.
    QCOMPARE(a1->box, QRectF(dx, 0, 100, 20));
    QCOMPARE(a1->fontName, QStringLiteral("Times New Roman"));
    QCOMPARE(a1->fontSize, 9.0);
    QVERIFY(!a1->bold && !a1->wrap);
    // With no Alignment element in effect, text sits at the bottom of its cell.
    QCOMPARE(a1->vAlign, SheetPage::VAlign::Bottom);

    const SheetPage::Cell *c1 = page.cell(1, 3);
    QVERIFY(c1);
    // C1 starts after columns 1 and 2: 100 + 48 = 148.
    QCOMPARE(c1->box, QRectF(dx + 148, 0, 50, 20));
    // The inline <B> tags are dropped from the text and their content is kept.
    QCOMPARE(c1->text, QStringLiteral("C1 bold"));
    QVERIFY(c1->bold && c1->wrap);
    // "boxed" names no font, so the name comes from the Default style.
    QCOMPARE(c1->fontName, QStringLiteral("Times New Roman"));
    QCOMPARE(c1->hAlign, SheetPage::HAlign::Right);
    QCOMPARE(c1->vAlign, SheetPage::VAlign::Top);
    QCOMPARE(c1->borders[SheetPage::Left].style, SheetPage::LineStyle::Dash);
    QCOMPARE(c1->borders[SheetPage::Left].weight, 2);
    // #FF0000 comes back as ARGB with a fully opaque alpha byte.
    QCOMPARE(c1->borders[SheetPage::Left].color, 0xffff0000u);
    // Only the Left border is declared, so the other sides have no line.
    QCOMPARE(c1->borders[SheetPage::Top].style, SheetPage::LineStyle::None);

    QVERIFY(!page.cell(2, 1)); // a hidden row prints nothing
    const SheetPage::Cell *d3 = page.cell(3, 4);
    QVERIFY(d3);
    // D3 starts after 100 + 48 + 50 = 198. Its y is 20 because the hidden row 2 takes no height,
    // and 12.75 is the default row height.
    QCOMPARE(d3->box, QRectF(dx + 198, 20, 50, 12.75));
    QVERIFY(d3->bold && d3->italic && d3->wrap);
    QCOMPARE(d3->fontSize, 14.0);
    QCOMPARE(d3->borders[SheetPage::Left].style, SheetPage::LineStyle::None);
}

void TestSpreadsheet::fitToPage()
{
    // Printed on the paper the printer was given: with fit to page, the
    // rows and columns holding a cell that shrinks to fit (by its own, its
    // row's or its column's style) share what the others leave of the
    // printable area; the others keep their sizes, as do the fonts. Lines
    // through the middle of the cells come from the Quillo namespace.
    Files files;
    // "shrink" sets shrink-to-fit, wrapping and 12 pt. "fold" declares its borders with q:Position
    // values, while LineStyle and Weight stay in the ss namespace.
    const QString styles = QStringLiteral(
        "<Style ss:ID=\"shrink\"><Alignment ss:ShrinkToFit=\"1\" ss:WrapText=\"1\"/><Font ss:Size=\"12\"/></Style>"
        "<Style ss:ID=\"fold\"><Borders><q:Border q:Position=\"Across\" ss:LineStyle=\"Dash\"/>"
        "<q:Border q:Position=\"Down\" ss:LineStyle=\"Continuous\" ss:Weight=\"2\"/>"
        "<q:Border q:Position=\"Sideways\" ss:LineStyle=\"Dash\"/></Borders></Style>");
    // Columns are 100, 20 and 100, with column 3 styled "shrink". Row 1 (50 high) holds A1, styled
    // "shrink", and B1, styled "fold" and empty. Row 2 is 10 high and empty. Row 3 (50 high) is
    // styled "shrink" and holds C3.
    const QString table = QStringLiteral(
        "<Column ss:Width=\"100\"/><Column ss:Width=\"20\"/><Column ss:Width=\"100\" ss:StyleID=\"shrink\"/>"
        "<Row ss:Height=\"50\"><Cell ss:StyleID=\"shrink\"><Data ss:Type=\"String\">A1</Data></Cell>"
        "<Cell ss:StyleID=\"fold\"/></Row>"
        "<Row ss:Height=\"10\"/>"
        "<Row ss:Height=\"50\" ss:StyleID=\"shrink\"><Cell ss:Index=\"3\"><Data ss:Type=\"String\">C3</Data></Cell></Row>");
    const QString margins = QStringLiteral(
        "<PageSetup><PageMargins x:Bottom=\"0.5\" x:Left=\"0.5\" x:Right=\"0.5\" x:Top=\"0.5\"/></PageSetup>");
    // Adds the declaration for the q prefix to the root element by inserting it just before
    // xmlns:x, since workbook() declares only the default, x and ss namespaces.
    const auto write = [&](const QString &name, const QString &options) {
        return files.write(name, workbook(styles, table, options)
                                     .replace(QStringLiteral("xmlns:x="), QStringLiteral("xmlns:q=\"urn:quillo:spreadsheet\" xmlns:x="))
                                     .toUtf8());
    };
    // The size check on sheets shows that PrintOut records each printed page into this printer
    // while it exists.
    RecordingPrinter printer;
    PrinterChoice a5;
    a5.paperSize = QSizeF(420, 595);
    // Both workbooks below are printed on this 420 by 595 paper; neither file sets a
    // PaperSizeIndex.
    printer.SelectPrinter(a5);

    // Without fit to page only the paper follows the printer.
    sheetOf(GetObject(write(QStringLiteral("plain.xml"), margins)))->PrintOut();
    // A5 inside margins of half an inch: 348 by 523 points; columns A and C
    // share 328, rows 1 and 3 share 513.
    sheetOf(GetObject(write(QStringLiteral("fit.xml"), margins + QStringLiteral("<FitToPage/>"))))->PrintOut();
    // Pages are recorded in print order: the plain workbook first, then the fitted one.
    QCOMPARE(printer.sheets.size(), 2);
    for (const SheetPage &page : printer.sheets)
        QCOMPARE(page.paper, QSizeF(420, 595));
    const SheetPage &plain = printer.sheets[0];
    QCOMPARE(plain.cell(1, 1)->box, QRectF(0, 0, 100, 50));
    // Without fitting, C3 sits after columns of 100 and 20 and rows of 50 and 10, with no
    // centring.
    QCOMPARE(plain.cell(3, 3)->box, QRectF(120, 60, 100, 50));
    const SheetPage &fit = printer.sheets[1];
    // Column A shrinks because of A1's own style, and column C because of the column's style. Row
    // 1 shrinks because of A1, and row 3 because of the row's style. The shares split evenly here:
    // 328/2 = 164 and 513/2 = 256.5.
    QCOMPARE(fit.cell(1, 1)->box, QRectF(0, 0, 164, 256.5));
    // Column B holds no shrinking cell and keeps its 20, so it starts at 164.
    QCOMPARE(fit.cell(1, 2)->box, QRectF(164, 0, 20, 256.5));
    // C3 starts after 164 + 20 = 184 across and 256.5 + 10 = 266.5 down, because row 2 keeps its
    // height of 10.
    QCOMPARE(fit.cell(3, 3)->box, QRectF(184, 266.5, 164, 256.5));
    QVERIFY(fit.cell(1, 1)->shrinkToFit && fit.cell(1, 1)->wrap);
    QCOMPARE(fit.cell(1, 1)->fontSize, 12.0);
    QVERIFY(fit.cell(3, 3)->shrinkToFit);

    // B1 has no text, yet it still appears on the page with the borders from "fold".
    const SheetPage::Cell *fold = fit.cell(1, 2);
    QCOMPARE(fold->borders[SheetPage::Across].style, SheetPage::LineStyle::Dash);
    QCOMPARE(fold->borders[SheetPage::Down].style, SheetPage::LineStyle::Continuous);
    QCOMPARE(fold->borders[SheetPage::Down].weight, 2);
    // The q positions set only the Across and Down lines; none of the four ordinary sides gets a
    // line.
    for (int side : {SheetPage::Left, SheetPage::Top, SheetPage::Right, SheetPage::Bottom})
        QCOMPARE(fold->borders[side].style, SheetPage::LineStyle::None);
}

void TestSpreadsheet::malformedTemplates_data()
{
    // The template's bytes, and what printing it gives: "no workbook", or
    // the page (see describe()).
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("printed");
    // With no page setup, pages come out 612 by 792 with margins of 54 left and right and 72 top
    // and bottom.
    const QString noWorkbook = QStringLiteral("no workbook");
    const QString letter = QStringLiteral("612x792 margins 54,72,54,72");
    // The single "x" cell with default sizes: 48 wide, 12.75 high, 10 pt, and no bottom border.
    const QString a1 = QStringLiteral(" | A1 \"x\" at 0,0 48x12.75 10pt unbordered");
    // Reorders workbook()'s arguments so the table comes first, never uses the "more" slot, and
    // returns UTF-8 bytes ready to write.
    const auto book = [](const QString &table, const QString &tableAttributes = QString(),
                         const QString &styles = QString(), const QString &options = QString()) {
        return workbook(styles, table, options, QString(), tableAttributes).toUtf8();
    };
    const QString x = QStringLiteral("<Cell><Data ss:Type=\"String\">x</Data></Cell>");
    const QString rowX = QStringLiteral("<Row>%1</Row>").arg(x);
    const auto repeated = [](const char *text, int times) { return QString::fromLatin1(text).repeated(times); };
    // Puts a bottom border on every cell through the Default style, so each cell of the sheet has
    // something to print even when it holds no text.
    const QString bordered = QStringLiteral(
        "<Style ss:ID=\"Default\"><Borders>"
        "<Border ss:Position=\"Bottom\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/></Borders></Style>");

    // Counts, indexes and spans beyond the sheet, or going back.
    QTest::newRow("rows spanning the whole sheet, one after another")
        << book(repeated("<Row ss:Span=\"65535\"/>", 1000)) << noWorkbook;
    // Index 65536 plus one extra row from Span 1 reaches row 65537.
    QTest::newRow("a row span past row 65536") << book(QStringLiteral("<Row ss:Index=\"65536\" ss:Span=\"1\"/>")) << noWorkbook;
    // The second row takes the next index, 65537.
    QTest::newRow("a row after row 65536") << book(QStringLiteral("<Row ss:Index=\"65536\"/><Row/>")) << noWorkbook;
    // Span counts extra columns, so starting at column 1 it covers columns 1 to 257.
    QTest::newRow("a column span past column 256") << book(QStringLiteral("<Column ss:Span=\"256\"/>")) << noWorkbook;
    QTest::newRow("column 257") << book(QStringLiteral("<Column ss:Index=\"257\"/>")) << noWorkbook;
    QTest::newRow("the 257th cell of a row")
        << book(QStringLiteral("<Row>%1</Row>").arg(repeated("<Cell/>", 257))) << noWorkbook;
    // The cell after index 256 falls at column 257.
    QTest::newRow("a cell after column 256")
        << book(QStringLiteral("<Row><Cell ss:Index=\"256\"/>%1</Row>").arg(x)) << noWorkbook;
    QTest::newRow("a row index that goes back")
        << book(QStringLiteral("<Row ss:Index=\"3\"/><Row ss:Index=\"2\"/>")) << noWorkbook;
    // A second cell claiming column 2 in the same row is rejected, not merged.
    QTest::newRow("a cell index twice")
        << book(QStringLiteral("<Row><Cell ss:Index=\"2\"/><Cell ss:Index=\"2\"/></Row>")) << noWorkbook;
    // 4294967297 is 2^32 + 1; the expected failure shows it is not read as row 1.
    QTest::newRow("an index past 2^32") << book(QStringLiteral("<Row ss:Index=\"4294967297\"/>")) << noWorkbook;
    QTest::newRow("a fractional index") << book(QStringLiteral("<Row ss:Index=\"1.5\"/>")) << noWorkbook;
    QTest::newRow("a negative span") << book(QStringLiteral("<Row ss:Span=\"-1\"/>")) << noWorkbook;
    QTest::newRow("expanded row count 65537") << book(rowX, QStringLiteral(" ss:ExpandedRowCount=\"65537\"")) << noWorkbook;
    QTest::newRow("expanded column count 257") << book(rowX, QStringLiteral(" ss:ExpandedColumnCount=\"257\"")) << noWorkbook;
    QTest::newRow("expanded column count 1e9") << book(rowX, QStringLiteral(" ss:ExpandedColumnCount=\"1e9\"")) << noWorkbook;
    // Closing the first table and opening a second one places two Table elements in the same
    // worksheet.
    QTest::newRow("two tables in a worksheet") << book(rowX + QStringLiteral("</Table><Table>") + rowX) << noWorkbook;

    // Markup the XML reader would spend hours on, or expand.
    QTest::newRow("a document type declaration")
        << book(rowX).replace("<Workbook", "<!DOCTYPE Workbook [<!ENTITY a \"aaaa\">]>\n<Workbook") << noWorkbook;
    // Builds 65 empty attributes, a0 to a64, each with a leading space.
    QString attributes;
    for (int i = 0; i < 65; ++i)
        attributes += QStringLiteral(" a%1=\"\"").arg(i);
    // 65 attributes on one tag make the whole file fail to bind.
    QTest::newRow("a tag of 65 attributes") << book(QStringLiteral("<Row%1>%2</Row>").arg(attributes, x)) << noWorkbook;
    // attributes starts with a space, so field 0 is empty and fields 0 to 63 hold a0 to a62. Those
    // 63 attributes plus b make 64, which is accepted. The ">" inside a quoted value must not end
    // the tag.
    QTest::newRow("a tag of 64 attributes, one quoting \">\"")
        << book(QStringLiteral("<Row%1 b=\">\">%2</Row>").arg(attributes.section(QLatin1Char(' '), 0, 63), x))
        << letter + a1;
    // 62 prefixed declarations, which with the root's three make 65 in scope.
    QString declarations;
    for (int i = 0; i < 62; ++i)
        declarations += QStringLiteral(" xmlns:p%1=\"urn:p%1\"").arg(i);
    // The root declares three namespaces.
    QTest::newRow("65 namespace declarations in scope")
        << book(QStringLiteral("<Row%1>%2</Row>").arg(declarations, x)) << noWorkbook;
    // Fields 0 to 61 give p0 to p60, and 61 + 3 = 64 in scope is accepted. The 65-attribute tag
    // inside the comment must not be counted.
    QTest::newRow("64 namespace declarations in scope, the rest in comments")
        << book(QStringLiteral("<!-- <Row%1> --><Row%2>%3</Row>").arg(attributes, declarations.section(QLatin1Char(' '), 0, 61), x))
        << letter + a1;
    // Workbook, Worksheet, Table, Row, Cell and Data make six levels.
    const auto nestedText = [&](int levels) {
        // Each level adds a <B> followed by "a", so the printed text is levels copies of "a" and
        // then "x".
        return book(QStringLiteral("<Row><Cell><Data ss:Type=\"String\">%1x%2</Data></Cell></Row>")
                        .arg(repeated("<B>a", levels), repeated("</B>", levels)));
    };
    // 6 + 250 = 256 levels are accepted.
    QTest::newRow("elements nested 256 deep in a cell's text")
        << nestedText(250) << letter + QStringLiteral(" | A1 \"%1x\" at 0,0 48x12.75 10pt unbordered").arg(repeated("a", 250));
    // 6 + 251 = 257 levels are rejected.
    QTest::newRow("elements nested 257 deep in a cell's text") << nestedText(251) << noWorkbook;
    // The document never closes, and its depth passes the limit long before the 60,000th element.
    QTest::newRow("60,000 elements nested in a cell's text, never closed")
        << book(QStringLiteral("<Row><Cell><Data ss:Type=\"String\">%1").arg(repeated("<B>", 60000))) << noWorkbook;

    // Read, at a size bounded by the cells the file lists.
    QTest::newRow("a row spanning the rest of the sheet")
        << book(rowX + QStringLiteral("<Row ss:Span=\"65534\" ss:Height=\"20\"/>")) << letter + a1;
    // Span 255 from column 1 covers all 256 columns at width 10, so A1 prints 10 wide.
    QTest::newRow("columns spanning the sheet")
        << book(QStringLiteral("<Column ss:Span=\"255\" ss:Width=\"10\"/>") + rowX)
        << letter + QStringLiteral(" | A1 \"x\" at 0,0 10x12.75 10pt unbordered");
    // Both expanded counts sit exactly at the limits and are accepted. At 0.01 points, all 256 x
    // 65536 = 16,777,216 cells would fit on the page (256 x 0.01 = 2.56 wide), yet only A1, the
    // one cell the file lists, prints.
    QTest::newRow("a bordered default style over 65536 x 256 tiny cells")
        << book(QStringLiteral("<Row><Cell/></Row>"),
                QStringLiteral(" ss:ExpandedColumnCount=\"256\" ss:ExpandedRowCount=\"65536\""
                               " ss:DefaultColumnWidth=\"0.01\" ss:DefaultRowHeight=\"0.01\""),
                bordered)
        << letter + QStringLiteral(" | A1 \"\" at 0,0 0.01x0.01 10pt weight 1");
    // The far cell would start at 255 x 0.5 = 127.5 across and 65535 x 0.5 = 32767.5 down, below
    // the 792 - 144 = 648 points of printable height. It is neither printed nor placed on a second
    // page.
    QTest::newRow("a bordered default style, cells at far corners")
        << book(QStringLiteral("<Row><Cell/></Row><Row ss:Index=\"65536\"><Cell ss:Index=\"256\"/></Row>"),
                QStringLiteral(" ss:DefaultColumnWidth=\"0.5\" ss:DefaultRowHeight=\"0.5\""), bordered)
        << letter + QStringLiteral(" | A1 \"\" at 0,0 0.5x0.5 10pt weight 1");
    // Column 200 starts at 199 x 48 = 9552, far right of the 504 printable points, so it is
    // dropped; the next row still prints A2 below A1.
    QTest::newRow("a cell right of the page, then the next row")
        << book(QStringLiteral("<Row>%1<Cell ss:Index=\"200\"><Data ss:Type=\"String\">x</Data></Cell></Row><Row>%1</Row>")
                    .arg(x))
        << letter + a1 + QStringLiteral(" | A2 \"x\" at 0,12.75 48x12.75 10pt unbordered");

    // Numbers outside their ranges are ignored.
    QTest::newRow("row height 410") << book(QStringLiteral("<Row ss:Height=\"410\">%1</Row>").arg(x)) << letter + a1;
    // Both heights are ignored, so A1 keeps the default 12.75.
    QTest::newRow("row height 1e308, default 1e308")
        << book(QStringLiteral("<Row ss:Height=\"1e308\">%1</Row>").arg(x), QStringLiteral(" ss:DefaultRowHeight=\"1e308\""))
        << letter + a1;
    // A NaN width and a negative default are both ignored, leaving the width at 48.
    QTest::newRow("column width NaN, default -5")
        << book(QStringLiteral("<Column ss:Width=\"NaN\"/>") + rowX, QStringLiteral(" ss:DefaultColumnWidth=\"-5\""))
        << letter + a1;
    QTest::newRow("column width inf") << book(QStringLiteral("<Column ss:Width=\"inf\"/>") + rowX) << letter + a1;
    // The oversized size and weight are ignored, while the dashed style is kept. The border
    // therefore prints as "weight 0" and the font stays at 10 pt.
    QTest::newRow("font size 1e300, border weight 1e300")
        << book(QStringLiteral("<Row><Cell ss:StyleID=\"s\"><Data ss:Type=\"String\">x</Data></Cell></Row>"), QString(),
                QStringLiteral("<Style ss:ID=\"s\"><Font ss:Size=\"1e300\"/><Borders>"
                               "<Border ss:Position=\"Bottom\" ss:LineStyle=\"Dash\" ss:Weight=\"1e300\"/></Borders></Style>"))
        << letter + QStringLiteral(" | A1 \"x\" at 0,0 48x12.75 10pt weight 0");
    // The ExcelWorkbook element goes right after Styles. An unusable paper index falls back to the
    // 612 by 792 default, and an unusable active sheet leaves sheet One active.
    QTest::newRow("paper size index 1e300, active sheet 1e300")
        << book(rowX, QString(), QString(), QStringLiteral("<Print><PaperSizeIndex>1e300</PaperSizeIndex></Print>"))
               .replace("</Styles>", "</Styles><ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\">"
                                     "<ActiveSheet>1e300</ActiveSheet></ExcelWorkbook>")
        << letter + a1;
    // Both margins are ignored and the defaults of 54 and 72 remain.
    QTest::newRow("margins 1e308 inches")
        << book(rowX, QString(), QString(),
                QStringLiteral("<PageSetup><PageMargins x:Left=\"1e308\" x:Top=\"1e308\"/></PageSetup>"))
        << letter + a1;
    // 5 + 4 inches is 648 points, wider than the 612-point paper, so both side margins fall back
    // to 54.
    QTest::newRow("margins wider than the paper")
        << book(rowX, QString(), QString(), QStringLiteral("<PageSetup><PageMargins x:Left=\"5\" x:Right=\"4\"/></PageSetup>"))
        << letter + a1;

    // Text in any encoding the XML reader knows.
    const QString accented = QStringLiteral("<Row><Cell><Data ss:Type=\"String\">\u00e9</Data></Cell></Row>");
    // The expected page for the single é cell, whatever encoding the file uses.
    const QString printedAccented = letter + QStringLiteral(" | A1 \"\u00e9\" at 0,0 48x12.75 10pt unbordered");
    // The declaration names no encoding; the byte-order mark alone tells the reader the file is
    // UTF-16 little-endian.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16 with a byte-order mark") << QByteArray(utf16(workbook(QString(), accented))) << printedAccented;
    // Here é becomes a single byte, and the inserted encoding declaration tells the reader how to
    // decode it.
    QStringEncoder windows1252("windows-1252");
    QTest::newRow("windows-1252 declared")
        << QByteArray(windows1252(workbook(QString(), accented)
                                      .replace(QStringLiteral("version=\"1.0\""),
                                               QStringLiteral("version=\"1.0\" encoding=\"windows-1252\""))))
        << printedAccented;
    // The UTF-8 bytes of é are replaced by a single byte with no encoding declared, so the file is
    // no longer valid UTF-8 and binding fails.
    QTest::newRow("not UTF-8") << book(accented).replace("\xc3\xa9", "\xe9") << noWorkbook;
}

// Either GetObject or PrintOut may throw. Any PlatformError must be the automation-file error, and
// the row must expect "no workbook"; otherwise exactly one page must be recorded and match the
// row's description.
void TestSpreadsheet::malformedTemplates()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, printed);
    Files files;
    const QString path = files.write(QStringLiteral("Pindra.xlt"), bytes);
    RecordingPrinter printer;
    try {
        GetObject(path)->ActiveSheet()->PrintOut();
    } catch (const PlatformError &e) {
        QCOMPARE(e.number(), kErrAutomationFile);
        // Comparing against the constant makes a row that expected a page fail whenever binding
        // throws.
        QCOMPARE(QStringLiteral("no workbook"), printed);
        return;
    }
    // Cells beyond the page never add a second page.
    QCOMPARE(printer.sheets.size(), 1);
    QCOMPARE(describe(printer.sheets.constFirst()), printed);
}

void TestSpreadsheet::automation()
{
    Files files;
    const QString path = files.write(
        QStringLiteral("book.xml"),
        workbook(QStringLiteral("<Style ss:ID=\"Default\"><Font ss:FontName=\"Arial\" ss:Size=\"10\"/></Style>"),
                 QStringLiteral("<Row><Cell><Data ss:Type=\"String\">kept</Data></Cell></Row>"))
            .toUtf8());
    // The file's bytes are kept so the end of the test can check that no edit is written back to
    // disk.
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();

    RecordingPrinter printer;
    std::shared_ptr<Workbook> book = GetObject(path);
    std::shared_ptr<Worksheet> sheet = book->ActiveSheet();
    // The cast gives access to Cells() and cellStyle(), which read the in-memory sheet.
    auto xml = std::static_pointer_cast<XmlWorksheet>(sheet);
    book->setDisplayAlerts(false);

    // The leading apostrophe marks text and is not shown.
    sheet->setCells(6, 3, QStringLiteral("' Page 1 - Back "));
    // Only the apostrophe is removed; the leading and trailing spaces stay.
    QCOMPARE(xml->Cells(6, 3), QStringLiteral(" Page 1 - Back "));
    sheet->setCells(1, 1, QStringLiteral("Front 1"));
    sheet->setRangeFontName(QStringLiteral("A1:C7"), QStringLiteral("Courier New"));
    sheet->setRangeFontSize(QStringLiteral("A1:C7"), 11);
    // The single cell C6 overrides the size of 11 that the range set a moment earlier.
    sheet->setRangeFontSize(QStringLiteral("C6"), 10);
    QCOMPARE(xml->cellStyle(1, 1).fontName, QStringLiteral("Courier New"));
    QCOMPARE(xml->cellStyle(1, 1).fontSize, 11.0);
    QCOMPARE(xml->cellStyle(6, 3).fontSize, 10.0);
    // Row 8 lies outside A1:C7, so it keeps the Default style's Arial.
    QCOMPARE(xml->cellStyle(8, 1).fontName, QStringLiteral("Arial"));
    // The last setting of a cell wins, whichever range made it.
    sheet->setRangeFontSize(QStringLiteral("A1:C7"), 12);
    QCOMPARE(xml->cellStyle(6, 3).fontSize, 12.0);
    sheet->setRangeFontSize(QStringLiteral("C6"), 10);
    QCOMPARE(xml->cellStyle(6, 3).fontSize, 10.0);

    // Row 0, column 257, font size 0 and an incomplete range address each throw the
    // sheet-operation error.
    QCOMPARE(errorOf([&] { sheet->setCells(0, 1, QString()); }), kErrSheetOperation);
    QCOMPARE(errorOf([&] { sheet->setCells(1, 257, QString()); }), kErrSheetOperation);
    QCOMPARE(errorOf([&] { sheet->setRangeFontSize(QStringLiteral("A1"), 0); }), kErrSheetOperation);
    QCOMPARE(errorOf([&] { sheet->setRangeFontName(QStringLiteral("A1:"), QStringLiteral("Arial")); }), kErrSheetOperation);

    // The printed page reflects the in-memory edits, not the file.
    sheet->PrintOut();
    QCOMPARE(printer.sheets.size(), 1);
    const SheetPage &page = printer.sheets.constFirst();
    QCOMPARE(page.cell(1, 1)->text, QStringLiteral("Front 1"));
    QCOMPARE(page.cell(1, 1)->fontName, QStringLiteral("Courier New"));
    // The spaces survive into the printed text.
    QCOMPARE(page.cell(6, 3)->text, QStringLiteral(" Page 1 - Back "));
    QCOMPARE(page.cell(6, 3)->fontSize, 10.0);

    // The sheet keeps its workbook; nothing is ever written back.
    book.reset();
    // With the workbook pointer released but Close() never called, the sheet still accepts edits,
    // unlike the closed workbook in closedWorkbook.
    sheet->setCells(2, 2, QStringLiteral("more"));
    QCOMPARE(xml->Cells(2, 2), QStringLiteral("more"));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // After all the edits, the file on disk still matches the bytes read at the start.
    QCOMPARE(after.readAll(), bytes);
}

// After Close(), every call through the workbook or a sheet taken from it earlier throws
// kErrObjectRequired, and a second Close() throws as well.
void TestSpreadsheet::closedWorkbook()
{
    Files files;
    const QString path = files.write(QStringLiteral("book.xml"), workbook(QString(), QStringLiteral("<Row/>")).toUtf8());
    std::shared_ptr<Workbook> book = GetObject(path);
    std::shared_ptr<Worksheet> sheet = book->ActiveSheet();
    book->Close();
    QCOMPARE(errorOf([&] { sheet->setCells(1, 1, QStringLiteral("x")); }), kErrObjectRequired);
    QCOMPARE(errorOf([&] { sheet->PrintOut(); }), kErrObjectRequired);
    QCOMPARE(errorOf([&] { book->ActiveSheet(); }), kErrObjectRequired);
    QCOMPARE(errorOf([&] { book->Close(); }), kErrObjectRequired);
}

QTEST_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
