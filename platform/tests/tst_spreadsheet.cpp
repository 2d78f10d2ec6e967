// The spreadsheet engine over XML Spreadsheet 2003 files: range addresses,
// binding and its failures, styles, sizes and page setup as laid out for
// printing, and the automation calls.
#include "platformerror.h"
#include "recordingprinter.h"
#include "spreadsheet.h"
#include "xmlspreadsheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>

using namespace quillo;

namespace {

QString workbook(const QString &styles, const QString &table, const QString &options = QString(),
                 const QString &more = QString())
{
    return QStringLiteral(
               "<?xml version=\"1.0\"?>\n"
               "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
               "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
               "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
               "<Styles>%1</Styles>\n%4"
               "<Worksheet ss:Name=\"One\"><Table>%2</Table>"
               "<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">%3</WorksheetOptions>"
               "</Worksheet>\n</Workbook>\n")
        .arg(styles, table, options, more);
}

class Files {
public:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("Cannot write %s", qPrintable(path));
        return path;
    }
    QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_dir;
};

int errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const PlatformError &e) {
        return e.number();
    }
    return 0;
}

std::shared_ptr<XmlWorksheet> sheetOf(const std::shared_ptr<Workbook> &book)
{
    return std::static_pointer_cast<XmlWorksheet>(book->ActiveSheet());
}

} // namespace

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
    void automation();
    void closedWorkbook();
};

void TestSpreadsheet::rangeAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QList<int>>("range"); // top, left, bottom, right
    QTest::newRow("one cell") << "C6" << QList<int>{6, 3, 6, 3};
    QTest::newRow("block") << "A1:C7" << QList<int>{1, 1, 7, 3};
    QTest::newRow("corners swapped, dollars, lower case") << "$c$7:a1" << QList<int>{1, 1, 7, 3};
    QTest::newRow("last cell of the sheet") << "IV65536" << QList<int>{65536, 256, 65536, 256};
    QTest::newRow("two letters") << "AB12" << QList<int>{12, 28, 12, 28};
}

void TestSpreadsheet::rangeAddress()
{
    QFETCH(QString, address);
    QFETCH(QList<int>, range);
    const RangeAddress r = ParseRangeAddress(address);
    QCOMPARE((QList<int>{r.top, r.left, r.bottom, r.right}), range);
}

void TestSpreadsheet::badRangeAddress_data()
{
    QTest::addColumn<QString>("address");
    for (const char *bad : {"", "A0", "IW1", "A65537", "1A", "A1:", "A1:B", "A1:C7:D9", "R1C1"})
        QTest::newRow(bad) << QString::fromLatin1(bad);
}

void TestSpreadsheet::badRangeAddress()
{
    QFETCH(QString, address);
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

void TestSpreadsheet::bindingFails()
{
    QFETCH(QString, kind);
    Files files;
    QString path = files.path(QStringLiteral("Pindra.xlt"));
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
    QCOMPARE(errorOf([&] { GetObject(path); }), kErrAutomationFile);
}

void TestSpreadsheet::layout()
{
    Files files;
    const QString styles = QStringLiteral(
        "<Style ss:ID=\"Default\"><Font ss:FontName=\"Times New Roman\" ss:Size=\"9\"/></Style>"
        "<Style ss:ID=\"boxed\"><Alignment ss:Horizontal=\"Right\" ss:Vertical=\"Top\" ss:WrapText=\"1\"/>"
        "<Borders><Border ss:Position=\"Left\" ss:LineStyle=\"Dash\" ss:Weight=\"2\" ss:Color=\"#FF0000\"/></Borders>"
        "<Font ss:Bold=\"1\"/></Style>"
        "<Style ss:ID=\"child\" ss:Parent=\"boxed\"><Borders/><Font ss:Italic=\"1\" ss:Size=\"14\"/></Style>");
    const QString table = QStringLiteral(
        "<Column ss:Width=\"100\"/><Column ss:Index=\"3\" ss:Width=\"50\" ss:Span=\"1\"/>"
        "<Row ss:Height=\"20\"><Cell><Data ss:Type=\"String\">A1</Data></Cell>"
        "<Cell ss:Index=\"3\" ss:StyleID=\"boxed\"><Data ss:Type=\"String\">C1 <B>bold</B></Data></Cell></Row>"
        "<Row ss:Hidden=\"1\"><Cell><Data ss:Type=\"String\">hidden</Data></Cell></Row>"
        "<Row ss:StyleID=\"child\"><Cell ss:Index=\"4\"><Data ss:Type=\"String\">D3</Data></Cell></Row>");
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
    std::shared_ptr<XmlWorkbook> book = XmlWorkbook::Open(path);
    QCOMPARE(book->sheetCount(), 2);
    QCOMPARE(sheetOf(book)->name(), QStringLiteral("Two"));
    QCOMPARE(sheetOf(book)->Cells(1, 1), QStringLiteral("second"));

    // The first sheet, made active.
    const QString first = QString(files.write(QStringLiteral("first.xml"), workbook(styles, table, options).toUtf8()));
    const SheetPage page = sheetOf(XmlWorkbook::Open(first))->Layout();
    QCOMPARE(page.paper, QSizeF(595.28, 841.89));
    QVERIFY(page.landscape);
    QCOMPARE(page.margins, QMarginsF(36, 72, 36, 72));
    QCOMPARE(page.cells.size(), 3);

    // Columns 100, 48 (the default), 50, 50; rows 20, hidden, 12.75.
    const double dx = (841.89 - 72 - 248) / 2;
    const SheetPage::Cell *a1 = page.cell(1, 1);
    QVERIFY(a1);
    QCOMPARE(a1->box, QRectF(dx, 0, 100, 20));
    QCOMPARE(a1->fontName, QStringLiteral("Times New Roman"));
    QCOMPARE(a1->fontSize, 9.0);
    QVERIFY(!a1->bold && !a1->wrap);
    QCOMPARE(a1->vAlign, SheetPage::VAlign::Bottom);

    const SheetPage::Cell *c1 = page.cell(1, 3);
    QVERIFY(c1);
    QCOMPARE(c1->box, QRectF(dx + 148, 0, 50, 20));
    QCOMPARE(c1->text, QStringLiteral("C1 bold"));
    QVERIFY(c1->bold && c1->wrap);
    QCOMPARE(c1->fontName, QStringLiteral("Times New Roman"));
    QCOMPARE(c1->hAlign, SheetPage::HAlign::Right);
    QCOMPARE(c1->vAlign, SheetPage::VAlign::Top);
    QCOMPARE(c1->borders[SheetPage::Left].style, SheetPage::LineStyle::Dash);
    QCOMPARE(c1->borders[SheetPage::Left].weight, 2);
    QCOMPARE(c1->borders[SheetPage::Left].color, 0xffff0000u);
    QCOMPARE(c1->borders[SheetPage::Top].style, SheetPage::LineStyle::None);

    QVERIFY(!page.cell(2, 1)); // a hidden row prints nothing
    const SheetPage::Cell *d3 = page.cell(3, 4);
    QVERIFY(d3);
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
    const QString styles = QStringLiteral(
        "<Style ss:ID=\"shrink\"><Alignment ss:ShrinkToFit=\"1\" ss:WrapText=\"1\"/><Font ss:Size=\"12\"/></Style>"
        "<Style ss:ID=\"fold\"><Borders><q:Border q:Position=\"Across\" ss:LineStyle=\"Dash\"/>"
        "<q:Border q:Position=\"Down\" ss:LineStyle=\"Continuous\" ss:Weight=\"2\"/>"
        "<q:Border q:Position=\"Sideways\" ss:LineStyle=\"Dash\"/></Borders></Style>");
    const QString table = QStringLiteral(
        "<Column ss:Width=\"100\"/><Column ss:Width=\"20\"/><Column ss:Width=\"100\" ss:StyleID=\"shrink\"/>"
        "<Row ss:Height=\"50\"><Cell ss:StyleID=\"shrink\"><Data ss:Type=\"String\">A1</Data></Cell>"
        "<Cell ss:StyleID=\"fold\"/></Row>"
        "<Row ss:Height=\"10\"/>"
        "<Row ss:Height=\"50\" ss:StyleID=\"shrink\"><Cell ss:Index=\"3\"><Data ss:Type=\"String\">C3</Data></Cell></Row>");
    const QString margins = QStringLiteral(
        "<PageSetup><PageMargins x:Bottom=\"0.5\" x:Left=\"0.5\" x:Right=\"0.5\" x:Top=\"0.5\"/></PageSetup>");
    const auto write = [&](const QString &name, const QString &options) {
        return files.write(name, workbook(styles, table, options)
                                     .replace(QStringLiteral("xmlns:x="), QStringLiteral("xmlns:q=\"urn:quillo:spreadsheet\" xmlns:x="))
                                     .toUtf8());
    };
    RecordingPrinter printer;
    PrinterChoice a5;
    a5.paperSize = QSizeF(420, 595);
    printer.SelectPrinter(a5);

    // Without fit to page only the paper follows the printer.
    sheetOf(GetObject(write(QStringLiteral("plain.xml"), margins)))->PrintOut();
    // A5 inside margins of half an inch: 348 by 523 points; columns A and C
    // share 328, rows 1 and 3 share 513.
    sheetOf(GetObject(write(QStringLiteral("fit.xml"), margins + QStringLiteral("<FitToPage/>"))))->PrintOut();
    QCOMPARE(printer.sheets.size(), 2);
    for (const SheetPage &page : printer.sheets)
        QCOMPARE(page.paper, QSizeF(420, 595));
    const SheetPage &plain = printer.sheets[0];
    QCOMPARE(plain.cell(1, 1)->box, QRectF(0, 0, 100, 50));
    QCOMPARE(plain.cell(3, 3)->box, QRectF(120, 60, 100, 50));
    const SheetPage &fit = printer.sheets[1];
    QCOMPARE(fit.cell(1, 1)->box, QRectF(0, 0, 164, 256.5));
    QCOMPARE(fit.cell(1, 2)->box, QRectF(164, 0, 20, 256.5));
    QCOMPARE(fit.cell(3, 3)->box, QRectF(184, 266.5, 164, 256.5));
    QVERIFY(fit.cell(1, 1)->shrinkToFit && fit.cell(1, 1)->wrap);
    QCOMPARE(fit.cell(1, 1)->fontSize, 12.0);
    QVERIFY(fit.cell(3, 3)->shrinkToFit);

    const SheetPage::Cell *fold = fit.cell(1, 2);
    QCOMPARE(fold->borders[SheetPage::Across].style, SheetPage::LineStyle::Dash);
    QCOMPARE(fold->borders[SheetPage::Down].style, SheetPage::LineStyle::Continuous);
    QCOMPARE(fold->borders[SheetPage::Down].weight, 2);
    for (int side : {SheetPage::Left, SheetPage::Top, SheetPage::Right, SheetPage::Bottom})
        QCOMPARE(fold->borders[side].style, SheetPage::LineStyle::None);
}

void TestSpreadsheet::automation()
{
    Files files;
    const QString path = files.write(
        QStringLiteral("book.xml"),
        workbook(QStringLiteral("<Style ss:ID=\"Default\"><Font ss:FontName=\"Arial\" ss:Size=\"10\"/></Style>"),
                 QStringLiteral("<Row><Cell><Data ss:Type=\"String\">kept</Data></Cell></Row>"))
            .toUtf8());
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();

    RecordingPrinter printer;
    std::shared_ptr<Workbook> book = GetObject(path);
    std::shared_ptr<Worksheet> sheet = book->ActiveSheet();
    auto xml = std::static_pointer_cast<XmlWorksheet>(sheet);
    book->setDisplayAlerts(false);

    // The leading apostrophe marks text and is not shown.
    sheet->setCells(6, 3, QStringLiteral("' Page 1 - Back "));
    QCOMPARE(xml->Cells(6, 3), QStringLiteral(" Page 1 - Back "));
    sheet->setCells(1, 1, QStringLiteral("Front 1"));
    sheet->setRangeFontName(QStringLiteral("A1:C7"), QStringLiteral("Courier New"));
    sheet->setRangeFontSize(QStringLiteral("A1:C7"), 11);
    sheet->setRangeFontSize(QStringLiteral("C6"), 10);
    QCOMPARE(xml->cellStyle(1, 1).fontName, QStringLiteral("Courier New"));
    QCOMPARE(xml->cellStyle(1, 1).fontSize, 11.0);
    QCOMPARE(xml->cellStyle(6, 3).fontSize, 10.0);
    QCOMPARE(xml->cellStyle(8, 1).fontName, QStringLiteral("Arial"));
    // The last setting of a cell wins, whichever range made it.
    sheet->setRangeFontSize(QStringLiteral("A1:C7"), 12);
    QCOMPARE(xml->cellStyle(6, 3).fontSize, 12.0);
    sheet->setRangeFontSize(QStringLiteral("C6"), 10);
    QCOMPARE(xml->cellStyle(6, 3).fontSize, 10.0);

    QCOMPARE(errorOf([&] { sheet->setCells(0, 1, QString()); }), kErrSheetOperation);
    QCOMPARE(errorOf([&] { sheet->setCells(1, 257, QString()); }), kErrSheetOperation);
    QCOMPARE(errorOf([&] { sheet->setRangeFontSize(QStringLiteral("A1"), 0); }), kErrSheetOperation);
    QCOMPARE(errorOf([&] { sheet->setRangeFontName(QStringLiteral("A1:"), QStringLiteral("Arial")); }), kErrSheetOperation);

    sheet->PrintOut();
    QCOMPARE(printer.sheets.size(), 1);
    const SheetPage &page = printer.sheets.constFirst();
    QCOMPARE(page.cell(1, 1)->text, QStringLiteral("Front 1"));
    QCOMPARE(page.cell(1, 1)->fontName, QStringLiteral("Courier New"));
    QCOMPARE(page.cell(6, 3)->text, QStringLiteral(" Page 1 - Back "));
    QCOMPARE(page.cell(6, 3)->fontSize, 10.0);

    // The sheet keeps its workbook; nothing is ever written back.
    book.reset();
    sheet->setCells(2, 2, QStringLiteral("more"));
    QCOMPARE(xml->Cells(2, 2), QStringLiteral("more"));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
}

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
