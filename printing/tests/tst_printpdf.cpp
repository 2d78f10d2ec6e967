// Card sheets and the flat listing printed for real: the template engine
// over the Pindra.xlt that the build puts in the program folder, and the Qt
// printer writing PDF files, read back with the poppler tools (pdfinfo,
// pdftotext, pdffonts). Set QUILLO_KEEP_PDF to a folder to keep the files.
#include "printingtestsupport.h"

#include "platformerror.h"
#include "programfolder.h"
#include "qtprinter.h"
#include "xmlspreadsheet.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

using namespace printtest;

namespace {

struct PdfSession {
    PdfSession()
    {
        SetProgramFolderForTests(QStringLiteral(QUILLO_BIN_DIR));
        setPrinter(&printer);
    }
    ~PdfSession()
    {
        setPrinter(nullptr);
        SetProgramFolderForTests(QString());
    }
    UiEnvironment env;
    QtPrinter printer;
};

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()))),
                     __FILE__, __LINE__);
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString &pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
                                          .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

struct Word {
    QString text;
    QRectF box;
};
struct Page {
    QSizeF size;
    QList<Word> words;
};

// Every word of every page with its box, in points from the page's
// top-left corner.
QList<Page> words(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression token(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Page> pages;
    for (const QRegularExpressionMatch &m : token.globalMatch(html)) {
        if (!m.captured(1).isEmpty()) {
            pages.append(Page{QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!pages.isEmpty()) {
            const QPointF topLeft(m.captured(3).toDouble(), m.captured(4).toDouble());
            const QPointF bottomRight(m.captured(5).toDouble(), m.captured(6).toDouble());
            QString text = m.captured(7);
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
            text.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            pages.last().words.append(Word{text, QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

// The words of the phrase follow one another on the page, each inside area.
bool phraseIn(const Page &page, const QString &phrase, const QRectF &area)
{
    const QStringList tokens = phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + tokens.size() <= page.words.size(); ++i) {
        bool all = true;
        for (qsizetype k = 0; k < tokens.size() && all; ++k)
            all = page.words[i + k].text == tokens[k] && area.contains(page.words[i + k].box);
        if (all)
            return true;
    }
    return false;
}

// The template's cells on the page, in points: columns 270, 18 and 288
// points wide, rows 162, 18, 180, 18, 180, 18 and 180 high, inside margins
// of a quarter inch.
QRectF cellArea(int row, int column)
{
    const double left[] = {18, 288, 306, 594};
    const double top[] = {18, 180, 198, 378, 396, 576, 594, 774};
    return QRectF(QPointF(left[column - 1], top[row - 1]), QPointF(left[column], top[row]));
}

const QList<QPoint> kFrontCells = {{1, 1}, {3, 1}, {5, 1}, {7, 1}, {1, 3}, {3, 3}, {5, 3}, {7, 3}};
const QList<QPoint> kMirroredCells = {{1, 3}, {3, 3}, {5, 3}, {7, 3}, {1, 1}, {3, 1}, {5, 1}, {7, 1}};

void keep(const QString &pdf)
{
    const QString folder = qEnvironmentVariable("QUILLO_KEEP_PDF");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString target = folder + QLatin1Char('/') + QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_')
                           + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".pdf");
    QFile::remove(target);
    QFile::copy(pdf, target);
}

} // namespace

class TestPrintPdf : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startUpProbe_data();
    void startUpProbe();
    void templateSheet();
    void cardSheets_data();
    void cardSheets();
    void flatListing();
    void longListing();
    void copiesWithoutWarnings_data();
    void copiesWithoutWarnings();
    void unwritableFile();
};

void TestPrintPdf::initTestCase()
{
    for (const char *tool : {"pdfinfo", "pdftotext", "pdffonts"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is missing: scripts/install-deps.sh installs poppler-utils").arg(QLatin1String(tool))));
    }
}

void TestPrintPdf::startUpProbe_data()
{
    QTest::addColumn<QString>("content"); // of Pindra.xlt in the program folder; empty: the build's
    QTest::addColumn<bool>("available");
    QTest::newRow("the template") << QString() << true;
    QTest::newRow("no template") << "<none>" << false;
    QTest::newRow("not a workbook") << "Pindra" << false;
    // Each row covers the rest of the sheet, so the second starts past it.
    QTest::newRow("rows spanning the sheet, one after another")
        << QStringLiteral("<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                          "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet><Table>%1"
                          "</Table></Worksheet></Workbook>")
               .arg(QStringLiteral("<Row ss:Span=\"65535\"/>").repeated(1000))
        << false;
}

void TestPrintPdf::startUpProbe()
{
    QFETCH(QString, content);
    QFETCH(bool, available);
    UiEnvironment env;
    if (content.isEmpty()) {
        SetProgramFolderForTests(QStringLiteral(QUILLO_BIN_DIR));
    } else {
        QVERIFY(QDir().mkpath(env.path(QStringLiteral("program"))));
        SetProgramFolderForTests(env.path(QStringLiteral("program")));
        if (content != QLatin1String("<none>")) {
            QFile file(env.path(QStringLiteral("program/Pindra.xlt")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content.toUtf8());
        }
    }
    PrintAvailable = !available;
    const bool started = startQuillo(env);
    SetProgramFolderForTests(QString());
    QVERIFY(started);
    QCOMPARE(PrintAvailable, available);
    QVERIFY(!TemplateBook);
}

void TestPrintPdf::templateSheet()
{
    // The template the build puts in the program folder: a letter page with
    // eight card cells, whose dashed lines lie on the page's half and
    // quarter lines.
    std::shared_ptr<XmlWorkbook> book = XmlWorkbook::Open(QStringLiteral(QUILLO_BIN_DIR "/Pindra.xlt"));
    const auto sheet = std::static_pointer_cast<XmlWorksheet>(book->ActiveSheet());
    const SheetPage page = sheet->Layout();
    QCOMPARE(page.paper, QSizeF(612, 792));
    QVERIFY(!page.landscape);
    QCOMPARE(page.margins, QMarginsF(18, 18, 18, 18));
    for (const QPoint &cell : kFrontCells) {
        const XmlWorksheet::Style style = sheet->cellStyle(cell.x(), cell.y());
        QVERIFY(style.wrap);
        QCOMPARE(style.hAlign, SheetPage::HAlign::Center);
        QCOMPARE(style.vAlign, SheetPage::VAlign::Center);
    }
    QCOMPARE(sheet->cellStyle(6, 3).fontSize, 10.0);

    QSet<double> across;
    QSet<double> down;
    double left = 612;
    double right = 0;
    for (const SheetPage::Cell &cell : page.cells) {
        const QRectF box = cell.box.translated(18, 18);
        QCOMPARE(cellArea(cell.row, cell.column), box);
        if (cell.borders[SheetPage::Bottom].style == SheetPage::LineStyle::Dash) {
            across.insert(box.bottom());
            left = std::min(left, box.left());
            right = std::max(right, box.right());
        }
        if (cell.borders[SheetPage::Right].style == SheetPage::LineStyle::Dash)
            down.insert(box.right());
    }
    QCOMPARE(across, QSet<double>({198, 396, 594}));
    QCOMPARE(down, QSet<double>({306}));
    QCOMPARE(left, 18.0);
    QCOMPARE(right, 594.0);
}

void TestPrintPdf::cardSheets_data()
{
    QTest::addColumn<int>("copies");
    QTest::newRow("1 copy") << 1;
    QTest::newRow("2 copies in one file") << 2;
}

void TestPrintPdf::cardSheets()
{
    QFETCH(int, copies);
    PdfSession s;
    PrintCard &w = openPrintCards(s.env, standardCards(10));
    QVERIFY(PrintAvailable);
    setChecked(w, firstRows(9));
    const QString pdf = s.env.path(QStringLiteral("cards.pdf"));

    s.env.prompts.answerPrinter(printerChoice(copies, pdf));
    for (int c = 1; c <= copies; ++c) {
        if (c > 1)
            s.env.prompts.answerMessage(vbYes);
        s.env.prompts.answerMessage().answerMessage();
    }
    s.env.prompts.expectMessage(finishedPrinting(QStringLiteral("deck")), vbOKOnly | vbInformation, QStringLiteral("PRINT"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    keep(pdf);

    QCOMPARE(pageCount(pdf), 4 * copies);
    const QList<Page> pages = words(pdf);
    QCOMPARE(pages.size(), 4 * copies);
    for (int c = 0; c < copies; ++c) {
        const Page *p = &pages[4 * c];
        for (const Page *page = p; page < p + 4; ++page)
            QCOMPARE(page->size, QSizeF(612, 792));
        for (int n = 1; n <= 8; ++n) {
            QVERIFY2(phraseIn(p[0], QStringLiteral("Front %1").arg(n), cellArea(kFrontCells[n - 1].x(), kFrontCells[n - 1].y())),
                     qPrintable(QString::number(n)));
            QVERIFY2(phraseIn(p[2], QStringLiteral("Back %1").arg(n), cellArea(kMirroredCells[n - 1].x(), kMirroredCells[n - 1].y())),
                     qPrintable(QString::number(n)));
        }
        QVERIFY(phraseIn(p[1], QStringLiteral("Front 9"), cellArea(1, 1)));
        QVERIFY(phraseIn(p[1], QStringLiteral("ALL SELECTED CARDS PRINTED"), cellArea(3, 1)));
        QVERIFY(phraseIn(p[3], QStringLiteral("Back 9"), cellArea(1, 3)));
        QVERIFY(phraseIn(p[3], QStringLiteral("ALL SELECTED CARDS PRINTED"), cellArea(3, 3)));
        // The labels, without the apostrophe that marks them as text.
        QVERIFY(phraseIn(p[0], QStringLiteral("Page 1 - Front ^^"), cellArea(6, 3)));
        QVERIFY(phraseIn(p[1], QStringLiteral("Page 2 - Front ^^"), cellArea(6, 3)));
        QVERIFY(phraseIn(p[2], QStringLiteral("Page 1 - Back"), cellArea(6, 3)));
        QVERIFY(phraseIn(p[3], QStringLiteral("Page 2 - Back"), cellArea(6, 3)));
        for (const Page *page = p; page < p + 4; ++page) {
            for (const Word &word : page->words)
                QVERIFY(!word.text.contains(QLatin1Char('\'')));
        }
        QCOMPARE(p[1].words.size(), 2 + 4 + 5);
    }
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    QVERIFY(fonts.contains(QStringLiteral("LiberationSans")));
    QVERIFY(fonts.contains(QStringLiteral("LiberationMono")));
}

void TestPrintPdf::flatListing()
{
    PdfSession s;
    QList<Card> cards = standardCards(3);
    cards[0].front = QStringLiteral("A front long enough to be wrapped: ") + QStringLiteral("many words follow here ").repeated(12);
    PrintCard &w = openPrintCards(s.env, cards);
    click(&w, "Command1(0)");
    click(&w, "Check1");
    const QString pdf = s.env.path(QStringLiteral("listing.pdf"));
    s.env.prompts.answerPrinter(printerChoice(1, pdf));
    s.env.prompts.expectMessage(finishedPrinting(QStringLiteral("deck")), vbOKOnly | vbInformation, QStringLiteral("PRINT"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    keep(pdf);

    QCOMPARE(pageCount(pdf), 1);
    const QList<Page> pages = words(pdf);
    const QRectF printable(36, 36, pages[0].size.width() - 72, pages[0].size.height() - 72);
    for (const Word &word : pages[0].words)
        QVERIFY2(printable.contains(word.box), qPrintable(word.text));
    QVERIFY(phraseIn(pages[0], QStringLiteral("TITLE: Test deck"), printable));
    QVERIFY(phraseIn(pages[0], QStringLiteral("Total Cards: 3"), printable));
    for (int n = 1; n <= 3; ++n)
        QVERIFY(phraseIn(pages[0], QStringLiteral("Card #%1").arg(n), printable));
    QVERIFY(phraseIn(pages[0], QStringLiteral("Back 2"), printable));

    // The long front took several lines, one under the other.
    QList<double> lineTops;
    for (const Word &word : pages[0].words) {
        if (word.text == QLatin1String("follow"))
            lineTops.append(word.box.top());
    }
    QCOMPARE(lineTops.size(), 12);
    QVERIFY(lineTops.constLast() > lineTops.constFirst());

    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    QVERIFY(fonts.contains(QStringLiteral("LiberationSans-Bold")));
    QVERIFY(fonts.contains(QStringLiteral("LiberationSans-Italic")));
    QVERIFY(fonts.contains(QStringLiteral("LiberationSans ")) || fonts.contains(QStringLiteral("LiberationSans-Regular")));
}

void TestPrintPdf::longListing()
{
    PdfSession s;
    QList<Card> cards;
    for (int n = 1; n <= 200; ++n)
        cards.append(standard(QStringLiteral("Question %1 ").arg(n) + QStringLiteral("with a few more words ").repeated(n % 7),
                              QStringLiteral("Answer %1").arg(n)));
    PrintCard &w = openPrintCards(s.env, cards);
    click(&w, "Command1(0)");
    click(&w, "Check1");
    const QString pdf = s.env.path(QStringLiteral("long.pdf"));
    s.env.prompts.answerPrinter(printerChoice(1, pdf));
    s.env.prompts.answerMessage();
    click(&w, "Command1(1)");
    keep(pdf);

    const QList<Page> pages = words(pdf);
    QVERIFY(pages.size() > 5);
    int next = 1;
    for (const Page &page : pages) {
        const QRectF printable(36, 36, page.size.width() - 72, page.size.height() - 72);
        for (qsizetype i = 0; i < page.words.size(); ++i) {
            const Word &word = page.words[i];
            QVERIFY2(printable.contains(word.box), qPrintable(word.text));
            if (word.text == QLatin1String("Card") && i + 1 < page.words.size()
                && page.words[i + 1].text == QStringLiteral("#%1").arg(next))
                ++next;
        }
    }
    QCOMPARE(next, 201);
}

void TestPrintPdf::copiesWithoutWarnings_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<int>("pagesPerCopy");
    QTest::newRow("card sheets") << false << 4;
    QTest::newRow("listing") << true << 1;
}

// Two copies into one PDF file: every page of both, and no complaint from
// the printer, such as a copy count changed while it prints.
void TestPrintPdf::copiesWithoutWarnings()
{
    QFETCH(bool, flat);
    QFETCH(int, pagesPerCopy);
    PdfSession s;
    PrintCard &w = openPrintCards(s.env, standardCards(10));
    setChecked(w, firstRows(9));
    if (flat)
        click(&w, "Check1");
    const QString pdf = s.env.path(QStringLiteral("copies.pdf"));
    s.env.prompts.answerPrinter(printerChoice(2, pdf));
    if (!flat)
        s.env.prompts.answerMessage().answerMessage();
    s.env.prompts.answerMessage(vbYes);
    if (!flat)
        s.env.prompts.answerMessage().answerMessage();
    s.env.prompts.expectMessage(finishedPrinting(QStringLiteral("deck")), vbOKOnly | vbInformation, QStringLiteral("PRINT"));

    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings.append(text);
    });
    click(&w, "Command1(1)");
    qInstallMessageHandler(previous);
    keep(pdf);

    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QStringLiteral("; "))));
    QCOMPARE(pageCount(pdf), 2 * pagesPerCopy);
}

void TestPrintPdf::unwritableFile()
{
    PdfSession s;
    PrintCard &w = openPrintCards(s.env, standardCards(2));
    click(&w, "Command1(0)");
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    s.env.prompts.answerPrinter(printerChoice(1, s.env.path(QStringLiteral("no such folder/cards.pdf"))));
    s.env.prompts.answerMessage();
    s.env.prompts.expectMessage(QStringLiteral("Printing was cancelled"), vbOKOnly, QStringLiteral("Cancel Printing"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    QVERIFY(!QFile::exists(s.env.path(QStringLiteral("no such folder/cards.pdf"))));
}

QTEST_MAIN(TestPrintPdf)
#include "tst_printpdf.moc"
