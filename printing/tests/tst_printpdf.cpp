// Card sheets and the flat listing printed for real: the template engine
// over the Pindra.xlt that the build puts in the program folder, and the Qt
// printer writing PDF files, read back with the poppler tools (pdfinfo,
// pdftotext, pdffonts). Set QUILLO_KEEP_PDF to a folder to keep the files.
#include "printingtestsupport.h"

#include "accesskeylabel.h"
#include "platformerror.h"
#include "programfolder.h"
#include "qtprinter.h"
#include "windowsfont.h"
#include "xmlspreadsheet.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>

using namespace printtest;

namespace {

// Sets up the shared state for a test that prints through the real printer. The constructor points
// the program folder at the build's bin folder, where Pindra.xlt lies, and installs the member
// QtPrinter. The destructor undoes both. The members are built before the constructor body runs
// and destroyed after the destructor body, so the printer exists for as long as it is installed.
struct PdfSession {
    PdfSession()
    {
        SetProgramFolderForTests(QStringLiteral(QUILLO_BIN_DIR));
        setPrinter(&printer);
    }
    ~PdfSession()
    {
        // Cleared while the member printer is still alive, so no later test sees a pointer to a
        // destroyed QtPrinter.
        setPrinter(nullptr);
        // An empty path resets the program folder.
        SetProgramFolderForTests(QString());
    }
    // Declared before printer, so env is constructed first and destroyed last.
    UiEnvironment env;
    QtPrinter printer;
};

// Runs one of the poppler tools, waiting up to 60 seconds, and returns its standard output as
// UTF-8. On a timeout, a failed start or a nonzero exit it records a test failure with the tool's
// standard error and returns an empty string. The caller still carries on with that empty string,
// so pageCount gives -1 and words gives no pages, and the caller's own comparisons fail as well.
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
    // pdfinfo prints a line such as "Pages:          4". The multiline option lets ^ and $ match
    // at each line. No match, as after a failed run, gives -1, which never equals an expected page
    // count.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
                                          .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// One word as pdftotext reports it, with its box in points from the page's top-left corner.
struct Word {
    QString text;
    QRectF box;
};
// A page's size in points, with its words in the order pdftotext lists them.
struct Page {
    QSizeF size;
    QList<Word> words;
};

// Every word of every page with its box, in points from the page's
// top-left corner.
QList<Page> words(const QString &pdf)
{
    // With -bbox, pdftotext writes XHTML with a page element per page and a word element per word;
    // "-" sends it to standard output.
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A single pattern with two alternatives. Groups 1 and 2 hold a page's width and height,
    // groups 3 to 6 hold a word's box, and group 7 holds the word's text. The pattern is static,
    // so it is compiled only once.
    static const QRegularExpression token(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Page> pages;
    for (const QRegularExpressionMatch &m : token.globalMatch(html)) {
        // A nonempty group 1 means a page element. Every word that follows goes to the last page
        // started.
        if (!m.captured(1).isEmpty()) {
            pages.append(Page{QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!pages.isEmpty()) {
            const QPointF topLeft(m.captured(3).toDouble(), m.captured(4).toDouble());
            const QPointF bottomRight(m.captured(5).toDouble(), m.captured(6).toDouble());
            QString text = m.captured(7);
            // Undoes the entity escaping of the XHTML, so that words compare equal to the card
            // texts.
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
            text.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            pages.last().words.append(Word{text, QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

// Where the words of the phrase follow one another on the page, each
// inside area: the first word's place, or -1.
qsizetype findPhrase(const Page &page, const QStringList &words, const QRectF &area)
{
    // Slides a window the length of the phrase over the page's words; the bound keeps i + k in
    // range. A match needs consecutive words with equal texts, each whole box inside area. For
    // example, "Front 9" is found at i when words i and i+1 read "Front" and "9". An empty phrase
    // matches at 0.
    for (qsizetype i = 0; i + words.size() <= page.words.size(); ++i) {
        bool all = true;
        // Testing `all` in the condition stops at the first word that differs.
        for (qsizetype k = 0; k < words.size() && all; ++k)
            all = page.words[i + k].text == words[k] && area.contains(page.words[i + k].box);
        if (all)
            return i;
    }
    return -1;
}

// Splits on blanks and skips empty pieces, so "Page 1 - Front ^^" becomes the five words "Page",
// "1", "-", "Front" and "^^".
bool phraseIn(const Page &page, const QString &phrase, const QRectF &area)
{
    return findPhrase(page, phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts), area) >= 0;
}

// Takes the words of the phrase off the page.
bool takePhrase(Page &page, const QString &phrase, const QRectF &area)
{
    // Used before counting card words, so that a label lying inside a card's quarter is not
    // gathered as part of that card.
    const QStringList words = phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qsizetype at = findPhrase(page, words, area);
    if (at >= 0)
        page.words.remove(at, words.size());
    return at >= 0;
}

// US Letter in points: 8.5 × 72 by 11 × 72.
const QSizeF kLetter(612, 792);
// As the printer dialog gives it.
const QSizeF kA4 = QPageSize(QPageSize::A4).size(QPageSize::Point);

// The quarter of the page (half its width, a quarter of its height) that a
// card cell of the template prints on: the piece the sheet is torn into.
QRectF quarter(const QSizeF &paper, const QPoint &cell)
{
    // cell.x() is the template row and cell.y() is the column. Card rows 1, 3, 5 and 7 map through
    // (row - 1) / 2, in integer division, to quarters 0 to 3, and columns 1 and 3 map to halves 0
    // and 1. Example on Letter, cell {5,3}: x = 1 × 306 = 306, y = 2 × 198 = 396, size 306 × 198.
    const double width = paper.width() / 2;
    const double height = paper.height() / 4;
    return QRectF((cell.y() - 1) / 2 * width, (cell.x() - 1) / 2 * height, width, height);
}

// Where a card's text may print: a quarter inch inside its quarter.
QRectF cardArea(const QSizeF &paper, const QPoint &cell)
{
    // 18 points is a quarter inch off each side. On Letter, cell {1,1} gives (18, 18, 270, 162).
    return quarter(paper, cell).adjusted(18, 18, -18, -18);
}

// Where the page label prints: above the tear line under the third right
// card.
QRectF labelArea(const QSizeF &paper)
{
    // A band 18 points tall in the right half, ending on the line three quarters down the page. On
    // Letter this is (306, 576, 306, 18), which lies inside the quarter of cell {5,3}.
    return QRectF(paper.width() / 2, paper.height() * 3 / 4 - 18, paper.width() / 2, 18);
}

// The card cells (row, column) by card on the page.
const QList<QPoint> kFrontCells = {{1, 1}, {3, 1}, {5, 1}, {7, 1}, {1, 3}, {3, 3}, {5, 3}, {7, 3}};
// Backs for a sheet turned over sideways: card n keeps its row and moves to the other column.
const QList<QPoint> kMirroredCells = {{1, 3}, {3, 3}, {5, 3}, {7, 3}, {1, 1}, {3, 1}, {5, 1}, {7, 1}};
// Backs for a sheet turned end over end: card n keeps its column, and its row is reversed (1 and 7
// swap, 3 and 5 swap).
const QList<QPoint> kFlippedCells = {{7, 1}, {5, 1}, {3, 1}, {1, 1}, {7, 3}, {5, 3}, {3, 3}, {1, 3}};

// The words inside area, line by line from the top, each line from the left.
QList<Word> wordsIn(const Page &page, const QRectF &area)
{
    // Picks a word when its box's centre lies in area, not its whole box as findPhrase requires. A
    // word that spills over a card's inset is therefore still gathered, and cardPlacement's
    // containment check can catch it.
    QList<Word> inside;
    for (const Word &word : page.words) {
        if (area.contains(word.box.center()))
            inside.append(word);
    }
    // Two words are on one line when their centres differ by no more than a quarter of a's height,
    // and they are then ordered by left edge; otherwise the upper word comes first. Example:
    // centres at y 100 and 101 with a height of 12 give |dy| = 1 ≤ 3, so the words are ordered
    // left to right.
    std::sort(inside.begin(), inside.end(), [](const Word &a, const Word &b) {
        const double dy = a.box.center().y() - b.box.center().y();
        return std::abs(dy) > a.box.height() / 4 ? dy < 0 : a.box.left() < b.box.left();
    });
    return inside;
}

// The height pdftotext gives a word printed in the font at its size.
double wordHeight(const QString &fontName, double points)
{
    // A PDF writer over an in-memory buffer supplies metrics at the PDF device's resolution.
    // Multiplying by 72 / resolution turns device units into points. cardPlacement compares the
    // result with pdftotext's box heights to within 0.05 point.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    // The face WindowsFontFace gives for the name, as the printer is given it.
    QFont font = WindowsFontFace(fontName);
    font.setPointSizeF(points);
    const QFontMetricsF metrics(font, &device);
    return (metrics.ascent() + metrics.descent()) * 72 / device.resolution();
}

// 444 characters (the most a card text keeps) in words of wide capitals
// of the given length, W and M by turns.
QString capitals(int wordLength)
{
    // Appends words of wordLength letters, each followed by a blank, until there are at least 444
    // characters, then cuts to exactly 444. Example for a length of 60: 8 words make 488
    // characters, which cut back to 7 whole words (427) plus 17 letters. A length of 444 gives a
    // single blankless word.
    QString text;
    for (int i = 0; text.size() < 444; ++i)
        text += QString(wordLength, QLatin1Char(i % 2 ? 'M' : 'W')) + QLatin1Char(' ');
    text.truncate(444);
    return text;
}

// Lines of a few characters.
QString shortLines(const QString &word, int count)
{
    // Joined with CRLF, so the card text carries real line breaks. Fronts get 40 down to 12 lines
    // and backs 5 up to 40.
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("%1 %2").arg(word).arg(i));
    return lines.join(QStringLiteral("\r\n"));
}

// A full page of cards, fronts and backs of one kind.
QList<Card> placementDeck(const QString &kind)
{
    // Card n pairs a front of wordLengths[n] or words[n] with a back of index 7 - n, so the
    // longest fronts meet the shortest backs. Any kind other than "capitals" or "lines" gives the
    // short words.
    static const int wordLengths[] = {1, 3, 5, 8, 13, 21, 60, 444};
    static const char *const words[] = {"Yes", "A", "Go on", "Tea", "12", "Why?", "Ok", "Hi there"};
    QList<Card> cards;
    for (int n = 0; n < 8; ++n) {
        if (kind == QLatin1String("capitals"))
            cards.append(standard(capitals(wordLengths[n]), capitals(wordLengths[7 - n])));
        else if (kind == QLatin1String("lines"))
            cards.append(standard(shortLines(QStringLiteral("Line"), 40 - 4 * n), shortLines(QStringLiteral("Back"), 5 + 5 * n)));
        else
            cards.append(standard(QLatin1String(words[n]), QLatin1String(words[7 - n])));
    }
    return cards;
}

void keep(const QString &pdf)
{
    // Nothing is kept unless QUILLO_KEEP_PDF names a folder.
    const QString folder = qEnvironmentVariable("QUILLO_KEEP_PDF");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // The file name is the test function, an underscore and the data tag with its blanks made
    // underscores, e.g. cardSheets_2_copies_in_one_file.pdf.
    const QString target = folder + QLatin1Char('/') + QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_')
                           + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".pdf");
    // QFile::copy does not overwrite an existing file, so any copy from an earlier run is removed
    // first.
    QFile::remove(target);
    QFile::copy(pdf, target);
}

} // namespace

// Each private slot is one QtTest test; a slot with a matching _data slot runs once per row that
// slot adds. The tests print through the program's Print Cards window or through QtPrinter
// directly, and read the resulting PDF files back with the poppler tools.
class TestPrintPdf : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startUpProbe_data();
    void startUpProbe();
    void templateChangedWhileRunning_data();
    void templateChangedWhileRunning();
    void templateSheet_data();
    void templateSheet();
    void cardSheets_data();
    void cardSheets();
    void cardPlacement_data();
    void cardPlacement();
    void cellLineBreaks_data();
    void cellLineBreaks();
    void flatListing();
    void longListing();
    void copiesWithoutWarnings_data();
    void copiesWithoutWarnings();
    void unwritableFile();
};

// QFAIL in initTestCase stops the whole run, so a missing tool is reported once instead of as a
// failure in every test.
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
    // The build's folder: printing is available.
    QTest::newRow("the template") << QString() << true;
    // A program folder holding no Pindra.xlt.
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
    // Set to the opposite of the expected value, so the comparison below proves that start-up
    // wrote PrintAvailable rather than leaving a value from an earlier test.
    PrintAvailable = !available;
    const bool started = startQuillo(env);
    // Reset before any QVERIFY, because a failing check returns from the function and would leave
    // the folder set for the next test.
    SetProgramFolderForTests(QString());
    QVERIFY(started);
    QCOMPARE(PrintAvailable, available);
    // After the probe, TemplateBook is null.
    QVERIFY(!TemplateBook);
}

void TestPrintPdf::templateChangedWhileRunning_data()
{
    QTest::addColumn<bool>("atStart");  // the template in the program folder when Quillo starts
    QTest::addColumn<QString>("later"); // then: "<none>" removed, a text written over it, empty the build's put back
    QTest::newRow("removed") << true << "<none>";
    QTest::newRow("damaged") << true << "Pindra";
    // No template at start; the build's template is copied in afterwards.
    QTest::newRow("put back") << false << QString();
}

void TestPrintPdf::templateChangedWhileRunning()
{
    // The start-up probe alone decides what the Print Cards window offers:
    // a template lost afterwards shows only at Print, one put back only at
    // the next start.
    QFETCH(bool, atStart);
    QFETCH(QString, later);
    UiEnvironment env;
    QtPrinter qtPrinter;
    setPrinter(&qtPrinter);
    const QString folder = env.path(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(folder));
    SetProgramFolderForTests(folder);
    // qScopeGuard resets the folder and the printer on every exit, including a failed QVERIFY and
    // the early return below.
    const auto restore = qScopeGuard([] {
        SetProgramFolderForTests(QString());
        setPrinter(nullptr);
    });
    const QString built = QStringLiteral(QUILLO_BIN_DIR "/Pindra.xlt");
    const QString path = folder + QStringLiteral("/Pindra.xlt");
    if (atStart)
        QVERIFY(QFile::copy(built, path));
    // Starts with a three-card deck file so that the Print menu has cards to offer.
    QVERIFY(startQuillo(env, {writeDeck(env.path(QStringLiteral("deck.qvr")), standardCards(3))}));
    QCOMPARE(PrintAvailable, atStart);

    // Removed first in every case, since QFile::copy will not replace a file.
    QFile::remove(path);
    if (later.isEmpty()) {
        QVERIFY(QFile::copy(built, path));
    } else if (later != QLatin1String("<none>")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(later.toUtf8());
    }

    // Opening Print Cards after a start without a template shows kPrintingDisabled, whatever is in
    // the folder now.
    if (!atStart)
        env.prompts.expectMessage(kPrintingDisabled, vbOKOnly | vbCritical, QStringLiteral("Card Printing Disabled"));
    choose(&deckWindow(), "mnuPrint");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    PrintCard &w = PrintCard::instance();
    // Label4 shows, and Check1 is disabled, exactly when the template was missing at start.
    QCOMPARE(w.Label4->isVisible(), !atStart);
    QCOMPARE(w.Check1->isEnabled(), atStart);
    if (!atStart)
        return;

    // Ticks the first card so that the Print button, Command1(1), becomes enabled.
    setChecked(w, {1});
    QVERIFY(w.Command1[1]->isEnabled());
    // Print re-reads the template, now missing or damaged, and refuses with this message.
    env.prompts.expectMessage(QStringLiteral("Printing requires Excel 97."), vbOKOnly | vbCritical,
                              QStringLiteral("Error Printing Cards"));
    click(&w, "Command1(1)");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    // Refused before the printer dialog.
    QCOMPARE(env.prompts.calls().size(), qsizetype(1));
}

void TestPrintPdf::templateSheet_data()
{
    QTest::addColumn<QSizeF>("paper");
    QTest::newRow("Letter") << kLetter;
    QTest::newRow("A4") << kA4;
}

void TestPrintPdf::templateSheet()
{
    // The template the build puts in the program folder, laid out on the
    // paper: eight card cells a quarter inch inside the page's quarters,
    // whose texts wrap and shrink to fit, and dashed lines on the page's
    // half and quarter lines.
    QFETCH(QSizeF, paper);
    // The build's own template; the active sheet is used as an XmlWorksheet.
    std::shared_ptr<XmlWorkbook> book = XmlWorkbook::Open(QStringLiteral(QUILLO_BIN_DIR "/Pindra.xlt"));
    const auto sheet = std::static_pointer_cast<XmlWorksheet>(book->ActiveSheet());
    // Gives each card cell text before the layout.
    for (const QPoint &cell : kFrontCells)
        sheet->setCells(cell.x(), cell.y(), QStringLiteral("card"));
    const SheetPage page = sheet->Layout(paper);
    QCOMPARE(page.paper, paper);
    QVERIFY(!page.landscape);
    // Quarter-inch margins on all sides. Cell boxes are relative to the margin corner, so they are
    // moved by (18, 18) below.
    QCOMPARE(page.margins, QMarginsF(18, 18, 18, 18));
    for (const QPoint &cell : kFrontCells) {
        const XmlWorksheet::Style style = sheet->cellStyle(cell.x(), cell.y());
        QVERIFY(style.wrap && style.shrinkToFit);
        QCOMPARE(style.hAlign, SheetPage::HAlign::Center);
        QCOMPARE(style.vAlign, SheetPage::VAlign::Center);
        QVERIFY(page.cell(cell.x(), cell.y()));
        // On Letter, cell {1,1} lays out at (0, 0, 270, 162), which becomes (18, 18, 270, 162) as
        // cardArea gives it.
        QCOMPARE(page.cell(cell.x(), cell.y())->box.translated(18, 18), cardArea(paper, cell));
    }
    QCOMPARE(sheet->cellStyle(6, 3).fontSize, 10.0);

    // Where the dashed lines lie, rounded to a hundredth of a point.
    const auto at = [](double points) { return qRound(points * 100); };
    QSet<int> across;
    QSet<int> down;
    // Each extreme starts at the opposite end, so the first dashed cell sets it.
    double left = paper.width();
    double right = 0;
    double top = paper.height();
    double bottom = 0;
    for (const SheetPage::Cell &cell : page.cells) {
        const QRectF box = cell.box.translated(18, 18);
        // No cell has an outer border; every line comes from the Across and Down borders.
        for (int side : {SheetPage::Left, SheetPage::Top, SheetPage::Right, SheetPage::Bottom})
            QCOMPARE(cell.borders[side].style, SheetPage::LineStyle::None);
        // An Across dash runs through the cell's vertical centre, so the centre's y is where the
        // line lies; its horizontal extent widens left and right.
        if (cell.borders[SheetPage::Across].style == SheetPage::LineStyle::Dash) {
            across.insert(at(box.center().y()));
            left = std::min(left, box.left());
            right = std::max(right, box.right());
        }
        if (cell.borders[SheetPage::Down].style == SheetPage::LineStyle::Dash) {
            down.insert(at(box.center().x()));
            top = std::min(top, box.top());
            bottom = std::max(bottom, box.bottom());
        }
    }
    // On Letter the Across lines are at 198, 396 and 594, i.e. 19800, 39600 and 59400, and the
    // Down line is at 306.
    QCOMPARE(across, QSet<int>({at(paper.height() / 4), at(paper.height() / 2), at(paper.height() * 3 / 4)}));
    QCOMPARE(down, QSet<int>({at(paper.width() / 2)}));
    // The lines run from margin to margin in both directions.
    QCOMPARE(at(left), at(18));
    QCOMPARE(at(top), at(18));
    QCOMPARE(at(right), at(paper.width() - 18));
    QCOMPARE(at(bottom), at(paper.height() - 18));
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
    // Ten cards with the first nine ticked: eight fill the first sheet and the ninth goes on a
    // second sheet.
    PrintCard &w = openPrintCards(s.env, standardCards(10));
    QVERIFY(PrintAvailable);
    setChecked(w, firstRows(9));
    const QString pdf = s.env.path(QStringLiteral("cards.pdf"));

    s.env.prompts.answerPrinter(printerChoice(copies, pdf));
    // Each copy takes two message answers; every copy after the first is preceded by a Yes answer.
    for (int c = 1; c <= copies; ++c) {
        if (c > 1)
            s.env.prompts.answerMessage(vbYes);
        s.env.prompts.answerMessage().answerMessage();
    }
    s.env.prompts.expectMessage(finishedPrinting(QStringLiteral("deck")), vbOKOnly | vbInformation, QStringLiteral("PRINT"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    keep(pdf);

    // Each copy prints four pages: the fronts of both sheets, then the backs of both, as the
    // labels below show.
    QCOMPARE(pageCount(pdf), 4 * copies);
    const QList<Page> pages = words(pdf);
    QCOMPARE(pages.size(), 4 * copies);
    for (int c = 0; c < copies; ++c) {
        const Page *p = &pages[4 * c];
        for (const Page *page = p; page < p + 4; ++page)
            QCOMPARE(page->size, QSizeF(612, 792));
        for (int n = 1; n <= 8; ++n) {
            QVERIFY2(phraseIn(p[0], QStringLiteral("Front %1").arg(n), cardArea(kLetter, kFrontCells[n - 1])),
                     qPrintable(QString::number(n)));
            QVERIFY2(phraseIn(p[2], QStringLiteral("Back %1").arg(n), cardArea(kLetter, kMirroredCells[n - 1])),
                     qPrintable(QString::number(n)));
        }
        // The second sheet holds card 9 in the first cell and the end marker in the next cell
        // down.
        QVERIFY(phraseIn(p[1], QStringLiteral("Front 9"), cardArea(kLetter, {1, 1})));
        QVERIFY(phraseIn(p[1], QStringLiteral("ALL SELECTED CARDS PRINTED"), cardArea(kLetter, {3, 1})));
        // Its backs sit in the mirrored column, 3.
        QVERIFY(phraseIn(p[3], QStringLiteral("Back 9"), cardArea(kLetter, {1, 3})));
        QVERIFY(phraseIn(p[3], QStringLiteral("ALL SELECTED CARDS PRINTED"), cardArea(kLetter, {3, 3})));
        // The labels, without the apostrophe that marks them as text.
        QVERIFY(phraseIn(p[0], QStringLiteral("Page 1 - Front ^^"), labelArea(kLetter)));
        QVERIFY(phraseIn(p[1], QStringLiteral("Page 2 - Front ^^"), labelArea(kLetter)));
        QVERIFY(phraseIn(p[2], QStringLiteral("Page 1 - Back"), labelArea(kLetter)));
        QVERIFY(phraseIn(p[3], QStringLiteral("Page 2 - Back"), labelArea(kLetter)));
        for (const Page *page = p; page < p + 4; ++page) {
            for (const Word &word : page->words)
                QVERIFY(!word.text.contains(QLatin1Char('\'')));
        }
        // 2 words for "Front 9", 4 for the end marker and 5 for the label: nothing else prints on
        // that page.
        QCOMPARE(p[1].words.size(), 2 + 4 + 5);
    }
    // pdffonts lists both the sans and the monospaced family embedded in the file.
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    QVERIFY(fonts.contains(QStringLiteral("LiberationSans")));
    QVERIFY(fonts.contains(QStringLiteral("LiberationMono")));
}

void TestPrintPdf::cardPlacement_data()
{
    QTest::addColumn<QString>("deck");
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<bool>("flip");
    QTest::addColumn<bool>("fullSize"); // every text fits at its font's size
    // 3 decks × 2 papers × 2 orientations make 12 rows. Only the short words fit unshrunk;
    // capitals and lines must shrink.
    for (const char *deck : {"capitals", "lines", "short words"}) {
        for (const auto &[name, paper] : {std::pair("Letter", kLetter), std::pair("A4", kA4)}) {
            for (bool flip : {false, true}) {
                QTest::addRow("%s, %s, %s", deck, name, flip ? "flipped" : "mirrored")
                    << QString::fromLatin1(deck) << paper << flip << (qstrcmp(deck, "short words") == 0);
            }
        }
    }
}

void TestPrintPdf::cardPlacement()
{
    // Eight cards printed on the paper chosen in the printer dialog: every
    // word of every card prints a quarter inch inside the card's quarter of
    // the page, centred on it; turned over, each back lies behind its front.
    QFETCH(QString, deck);
    QFETCH(QSizeF, paper);
    QFETCH(bool, flip);
    QFETCH(bool, fullSize);
    PdfSession s;
    const QList<Card> cards = placementDeck(deck);
    PrintCard &w = openPrintCards(s.env, cards);
    // Command1(0) is clicked before printing, and all eight cards are then expected on the sheet.
    click(&w, "Command1(0)");
    // Check2 selects the flipped backs, labelled "VV" and placed in kFlippedCells.
    if (flip)
        click(&w, "Check2");
    const QString pdf = s.env.path(QStringLiteral("cards.pdf"));
    PrinterChoice choice = printerChoice(1, pdf);
    choice.paperSize = paper;
    // A single sheet, so there is no copy prompt: the printer answer and two messages.
    s.env.prompts.answerPrinter(choice).answerMessage().answerMessage();
    s.env.prompts.expectMessage(finishedPrinting(QStringLiteral("deck")), vbOKOnly | vbInformation, QStringLiteral("PRINT"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    keep(pdf);

    // One sheet gives two pages, fronts then backs.
    QList<Page> pages = words(pdf);
    QCOMPARE(pages.size(), 2);
    // The expected word heights by side: fronts in Arial at 12 points, backs in Courier New at 11.
    const double heights[] = {wordHeight(QStringLiteral("Arial"), 12), wordHeight(QStringLiteral("Courier New"), 11)};
    QList<QPointF> centres[2];
    for (int side = 0; side < 2; ++side) {
        Page &page = pages[side];
        QCOMPARE(page.size, paper);
        const QString label = side ? QStringLiteral("Page 1 - Back") : QStringLiteral("Page 1 - Front ") + (flip ? "VV" : "^^");
        // The label lies in card 7's front quarter (on Letter, label y 576–594 inside 396–594), so
        // it is taken off before words are gathered by quarter.
        QVERIFY(takePhrase(page, label, labelArea(paper)));
        qsizetype placed = 0;
        for (int n = 1; n <= 8; ++n) {
            const QPoint cell = side ? (flip ? kFlippedCells : kMirroredCells)[n - 1] : kFrontCells[n - 1];
            const QString text = side ? cards[n - 1].back : cards[n - 1].front;
            const QString where = QStringLiteral("card %1, %2").arg(n).arg(side ? "back" : "front");
            QString printed;
            QRectF block;
            // Every word centred in the card's quarter, in reading order.
            for (const Word &word : wordsIn(page, quarter(paper, cell))) {
                QVERIFY2(cardArea(paper, cell).contains(word.box), qPrintable(where + QStringLiteral(": ") + word.text));
                // Only decks that fit at full size check heights; the others are allowed to
                // shrink.
                if (fullSize)
                    QVERIFY2(qAbs(word.box.height() - heights[side]) < 0.05, qPrintable(where));
                // Words are joined without blanks and compared with the card text stripped of all
                // whitespace. Line breaks and spacing are free, but every character must print, in
                // order.
                printed += word.text;
                block |= word.box;
                ++placed;
            }
            // Whole: every character, in order.
            QCOMPARE(printed, QString(text).remove(QRegularExpression(QStringLiteral("\\s"))));
            // The union of the word boxes must be centred on the quarter to within 1 point both
            // ways.
            const QPointF offset = block.center() - quarter(paper, cell).center();
            QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
                     qPrintable(QStringLiteral("%1 is off by %2, %3").arg(where).arg(offset.x()).arg(offset.y())));
            centres[side].append(block.center());
        }
        // Every remaining word on the page belongs to some card.
        QCOMPARE(placed, page.words.size());
    }
    // The sheet turned over sideways, or end over end when flipped.
    for (int n = 0; n < 8; ++n) {
        const QPointF back = centres[1][n];
        // Mirrored backs reflect x across the page width; flipped backs reflect y across its
        // height. Letter example: front 1 is centred at (153, 99) and its mirrored back at (459,
        // 99), and 612 − 459 = 153.
        const QPointF behind = flip ? QPointF(back.x(), paper.height() - back.y()) : QPointF(paper.width() - back.x(), back.y());
        const QPointF offset = behind - centres[0][n];
        QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
                 qPrintable(QStringLiteral("back %1 is off by %2, %3").arg(n + 1).arg(offset.x()).arg(offset.y())));
    }
}

void TestPrintPdf::cellLineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widest"); // the cell is just as wide
    QTest::addColumn<QStringList>("lines");
    // Each row lists the text, the widest line that must just fit, and the lines expected.
    QTest::newRow("not after a slash") << "aaaa bbbb/cccc" << "aaaa bbbb/" << QStringList{"aaaa", "bbbb/cccc"};
    QTest::newRow("not before an angle bracket") << "aaaa bbbb <cccc" << "aaaa bbbb <" << QStringList{"aaaa bbbb", "<cccc"};
    QTest::newRow("not after a question mark") << "aaaa bbbb?cccc" << "aaaa bbbb?" << QStringList{"aaaa", "bbbb?cccc"};
    QTest::newRow("after a hyphen") << "aaaa bbbb-cccc" << "aaaa bbbb-" << QStringList{"aaaa bbbb-", "cccc"};
    QTest::newRow("at blanks") << "aaaa  bbbb   cccc dd" << "aaaa  bbbb" << QStringList{"aaaa bbbb", "cccc dd"};
    // 12 b's break into 5, 5 and 2, and the last 2 join the following " c".
    QTest::newRow("a word wider than the cell") << "aa bbbbbbbbbbbb c" << "bbbbb" << QStringList{"aa", "bbbbb", "bbbbb", "bb c"};
    // CRLF, CR and LF each break the line. The empty line from "\n\n" has no words, so it adds no
    // entry.
    QTest::newRow("line breaks") << "aaaa\r\nbb\rcc\n\ndd" << "aaaa" << QStringList{"aaaa", "bb", "cc", "dd"};
}

void TestPrintPdf::cellLineBreaks()
{
    // A wrapping cell printed on its own: its lines break at blanks and
    // after hyphens, as a spreadsheet breaks them.
    QFETCH(QString, text);
    QFETCH(QString, widest);
    QFETCH(QStringList, lines);
    UiEnvironment env;
    const QString pdf = env.path(QStringLiteral("cell.pdf"));
    // Drives QtPrinter directly, without the window: SelectPrinter, then PrintSheetPage, then
    // FinishRun before the file is read back.
    QtPrinter printer;
    printer.SelectPrinter(printerChoice(1, pdf));
    SheetPage page;
    // Left and top alignment make each line start at the box's left edge and the text start at its
    // top.
    SheetPage::Cell cell;
    cell.row = cell.column = 1;
    cell.text = text;
    cell.fontName = QStringLiteral("Arial");
    cell.fontSize = 12;
    cell.wrap = true;
    cell.hAlign = SheetPage::HAlign::Left;
    cell.vAlign = SheetPage::VAlign::Top;
    // Its text has the cell's width but for 2 points on either side.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    QFont font = WindowsFontFace(cell.fontName);
    font.setPointSizeF(cell.fontSize);
    // Measured at the PDF device's resolution and converted to points.
    const double width = QFontMetricsF(font, &device).horizontalAdvance(widest) * 72 / device.resolution();
    // Adds 2 points of padding per side, plus 0.1 so that `widest` still fits despite rounding. A
    // height of 200 leaves room for every line.
    cell.box = QRectF(0, 0, width + 4 + 0.1, 200);
    page.cells.append(cell);
    printer.PrintSheetPage(page);
    printer.FinishRun();
    keep(pdf);

    const QList<Page> pages = words(pdf);
    QCOMPARE(pages.size(), 1);
    QStringList printed;
    double lineTop = -1;
    // A new line starts when a word's top differs from the current line's top by more than 1
    // point; -1 makes the first word start a line.
    for (const Word &word : wordsIn(pages[0], QRectF(QPointF(0, 0), pages[0].size))) {
        if (qAbs(word.box.top() - lineTop) > 1) {
            printed.append(word.text);
            lineTop = word.box.top();
        } else {
            // Joined with single blanks, so "aaaa  bbbb" reads as "aaaa bbbb".
            printed.last() += QLatin1Char(' ') + word.text;
        }
    }
    QCOMPARE(printed, lines);
}

void TestPrintPdf::flatListing()
{
    PdfSession s;
    QList<Card> cards = standardCards(3);
    // Twelve repetitions, each holding "follow" exactly once.
    cards[0].front = QStringLiteral("A front long enough to be wrapped: ") + QStringLiteral("many words follow here ").repeated(12);
    PrintCard &w = openPrintCards(s.env, cards);
    click(&w, "Command1(0)");
    // Check1 selects the flat listing instead of card sheets.
    click(&w, "Check1");
    const QString pdf = s.env.path(QStringLiteral("listing.pdf"));
    s.env.prompts.answerPrinter(printerChoice(1, pdf));
    s.env.prompts.expectMessage(finishedPrinting(QStringLiteral("deck")), vbOKOnly | vbInformation, QStringLiteral("PRINT"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    keep(pdf);

    QCOMPARE(pageCount(pdf), 1);
    const QList<Page> pages = words(pdf);
    // Half-inch margins: 36 points on every side.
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
    // One "follow" per repetition, and the last lying lower than the first, show that the front
    // wrapped onto later lines.
    QCOMPARE(lineTops.size(), 12);
    QVERIFY(lineTops.constLast() > lineTops.constFirst());

    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    // The listing uses the bold, italic and regular styles; the regular one is named either way.
    QVERIFY(fonts.contains(QStringLiteral("LiberationSans-Bold")));
    QVERIFY(fonts.contains(QStringLiteral("LiberationSans-Italic")));
    QVERIFY(fonts.contains(QStringLiteral("LiberationSans ")) || fonts.contains(QStringLiteral("LiberationSans-Regular")));
}

void TestPrintPdf::longListing()
{
    PdfSession s;
    QList<Card> cards;
    // n % 7 adds 0 to 6 extra phrases, so card lengths vary across the 200 cards.
    for (int n = 1; n <= 200; ++n)
        cards.append(standard(QStringLiteral("Question %1 ").arg(n) + QStringLiteral("with a few more words ").repeated(n % 7),
                              QStringLiteral("Answer %1").arg(n)));
    PrintCard &w = openPrintCards(s.env, cards);
    click(&w, "Command1(0)");
    click(&w, "Check1");
    const QString pdf = s.env.path(QStringLiteral("long.pdf"));
    s.env.prompts.answerPrinter(printerChoice(1, pdf));
    // One message answer is queued; this test checks no prompt text.
    s.env.prompts.answerMessage();
    click(&w, "Command1(1)");
    keep(pdf);

    const QList<Page> pages = words(pdf);
    // 200 cards overflow well past five pages.
    QVERIFY(pages.size() > 5);
    // next is the card number looked for: "Card" followed by "#next". Pages and words are scanned
    // in order, so reaching 201 means every card printed, in sequence, and each card's words
    // stayed within the margins.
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
    // Nine of ten cards: two sheets per copy for card sheets.
    setChecked(w, firstRows(9));
    if (flat)
        click(&w, "Check1");
    const QString pdf = s.env.path(QStringLiteral("copies.pdf"));
    s.env.prompts.answerPrinter(printerChoice(2, pdf));
    // Card sheets: two answers for the first copy, Yes for the second, then two more. The listing
    // needs only the Yes.
    if (!flat)
        s.env.prompts.answerMessage().answerMessage();
    s.env.prompts.answerMessage(vbYes);
    if (!flat)
        s.env.prompts.answerMessage().answerMessage();
    s.env.prompts.expectMessage(finishedPrinting(QStringLiteral("deck")), vbOKOnly | vbInformation, QStringLiteral("PRINT"));

    // Static because the handler must be a captureless lambda to convert to QtMessageHandler.
    static QStringList warnings;
    warnings.clear();
    // Collects every message above debug and info level, such as warnings and critical messages.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings.append(text);
    });
    click(&w, "Command1(1)");
    // Restored straight after the click, so only messages from the printing itself are collected.
    qInstallMessageHandler(previous);
    keep(pdf);

    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QStringLiteral("; "))));
    // Both copies end up in the one file.
    QCOMPARE(pageCount(pdf), 2 * pagesPerCopy);
}

void TestPrintPdf::unwritableFile()
{
    PdfSession s;
    PrintCard &w = openPrintCards(s.env, standardCards(2));
    click(&w, "Command1(0)");
    // QPainter fails to open the PDF in a missing folder; its warning is declared expected so it
    // does not fail the test.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    s.env.prompts.answerPrinter(printerChoice(1, s.env.path(QStringLiteral("no such folder/cards.pdf"))));
    s.env.prompts.answerMessage();
    // The failed start ends the run with the cancellation message.
    s.env.prompts.expectMessage(QStringLiteral("Printing was cancelled"), vbOKOnly, QStringLiteral("Cancel Printing"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    QVERIFY(!QFile::exists(s.env.path(QStringLiteral("no such folder/cards.pdf"))));
}

// QTEST_MAIN supplies main(), which runs the private slots in the order they are declared.
QTEST_MAIN(TestPrintPdf)
#include "tst_printpdf.moc"
