// The flat listing on a recording printer whose characters are all 100
// twips wide and whose lines are 240 twips high: the listing's lines and
// fonts, the word wrap, the page rule, copies and failures.
#include "printingtestsupport.h"

#include "flatsheet.h"

#include <QCheckBox>

using namespace printtest;

namespace {

// "Arial 10 bold: Card #1"; a rule as "rule".
QStringList described(const RecordingPrinter &printer)
{
    // Each recorded op becomes one line, either "rule" or its font followed by its text. A blank
    // line printed in bold reads "Arial 10 bold: ".
    QStringList out;
    for (const RecordingPrinter::Op &op : printer.ops) {
        if (op.kind == RecordingPrinter::Op::Line) {
            out.append(QStringLiteral("rule"));
            continue;
        }
        // The font size is formatted with arg(), so a size of 10 prints as "10" without decimals.
        QString font = QStringLiteral("%1 %2").arg(op.fontName).arg(op.fontSize);
        if (op.bold)
            font += QStringLiteral(" bold");
        if (op.italic)
            font += QStringLiteral(" italic");
        out.append(font + QStringLiteral(": ") + op.text);
    }
    return out;
}

// This keeps only the text ops in order, so rules don't shift the indexes the tests use.
QStringList lines(const RecordingPrinter &printer)
{
    QStringList out;
    for (const RecordingPrinter::Op &op : printer.texts())
        out.append(op.text);
    return out;
}

// A listing run through the Print button with PRINT FLAT SHEET checked.
void printListing(Session &s, PrintCard &w, int copies = 1)
{
    // Clicking toggles the box. In flat-sheet-only mode the box starts checked, and clicking it
    // again would turn the listing off.
    if (!w.Check1->isChecked())
        click(&w, "Check1");
    // This only queues the printer answer. The caller queues any messages and clicks Print.
    s.env.prompts.answerPrinter(printerChoice(copies));
}

} // namespace

// The tests run the flat listing through the Print Cards window, or call PrintWrappedText directly
// on a fresh RecordingPrinter.
class TestFlatSheet : public QObject {
    Q_OBJECT
private slots:
    void listing_data();
    void listing();
    void extendedListing();
    void wrap_data();
    void wrap();
    void wrapLargeText_data();
    void wrapLargeText();
    void pageRule_data();
    void pageRule();
    void copies_data();
    void copies();
    void cancelledPrinterDialog();
    void printerFails();
};

void TestFlatSheet::listing_data()
{
    QTest::addColumn<bool>("available");
    QTest::newRow("PRINT FLAT SHEET checked") << true;
    QTest::newRow("flat sheet only") << false;
}

void TestFlatSheet::listing()
{
    QFETCH(bool, available);
    // Passing false makes the template unavailable, so the window opens in flat-sheet-only mode
    // with Check1 already checked.
    Session s(available);
    PrintCard &w = openPrintCards(s.env, standardCards(3));
    // The author and description are set after the window opens. The header matches them, so they
    // are read when the listing prints.
    DeckAuthor = QStringLiteral("Ann");
    DeckDescription = QStringLiteral("A small deck");
    clickCheckBox(w, 1);
    clickCheckBox(w, 3);

    printListing(s, w);
    s.env.prompts.expectMessage(finishedPrinting(QStringLiteral("deck")), vbOKOnly | vbInformation, QStringLiteral("PRINT"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));

    // The header has eight lines in Arial 9, two of them blank. Each card then adds seven ops: a
    // rule, a blank bold line, "Card #n", the front, a blank line, the italic back and a blank
    // italic line.
    const QString summary = QStringLiteral("Arial 9: ");
    const QString bold = QStringLiteral("Arial 10 bold: ");
    const QString plain = QStringLiteral("Arial 10: ");
    const QString italic = QStringLiteral("Arial 10 italic: ");
    QStringList expected = {summary + "TITLE: Test deck", summary + "CREATED BY: Ann", summary + "DATE: 12/1/2026",
                            summary + "DESCRIPTION: A small deck", summary + "DECK TYPE: Standard", summary,
                            summary + "Total Cards: 3", summary};
    for (int n : {1, 3}) {
        expected << "rule" << bold << bold + QStringLiteral("Card #%1").arg(n) << plain + QStringLiteral("Front %1").arg(n)
                 << plain << italic + QStringLiteral("Back %1").arg(n) << italic;
    }
    QCOMPARE(described(s.printer), expected);

    // One line under the other on one page of one document.
    double y = 0;
    // Each text op moves y down by 240. A rule is drawn at the current y without moving it and
    // runs to x 9000.
    for (const RecordingPrinter::Op &op : s.printer.ops) {
        QCOMPARE(op.y, y);
        QCOMPARE(op.page, 1);
        QCOMPARE(op.document, 1);
        if (op.kind == RecordingPrinter::Op::Text)
            y += 240;
        else
            QCOMPARE(op.x2, 9000.0);
    }
    QCOMPARE(s.printer.documentsEnded, 1);
    QCOMPARE(s.printer.runsFinished, 1);
    // After the listing, CurrentCardNo is 3, the last card listed, and PrintY is back at 0.
    QCOMPARE(CurrentCardNo, qint16(3));
    QCOMPARE(PrintY, qint16(0));
    // The flat listing sends nothing to the spreadsheet.
    QVERIFY(s.sheet.printouts.isEmpty());
}

void TestFlatSheet::extendedListing()
{
    Session s;
    PrintCard &w = openPrintCards(s.env, extendedCards());
    clickCheckBox(w, 1);
    clickCheckBox(w, 2);
    printListing(s, w);
    // The finished message is answered without checking its text.
    s.env.prompts.answerMessage();
    click(&w, "Command1(1)");
    const QStringList all = lines(s.printer);
    // Skipping the eight header lines leaves the two cards. Each card has its question on the
    // front line and its correct answer on the back line.
    QCOMPARE(all.mid(8), QStringList({"", "Card #1", "Question 1", "", "Beta", "", "", "Card #2", "Question 2", "", "TRUE", ""}));
    QCOMPARE(all.at(4), QStringLiteral("DECK TYPE: Extended"));
}

void TestFlatSheet::wrap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("printed");
    // Ten characters to the line.
    QTest::newRow("fits") << "abc def" << QStringList{"abc def"};
    QTest::newRow("fits, trimmed") << "  abc def  " << QStringList{"abc def"};
    QTest::newRow("exactly the width") << "abcde fghi" << QStringList{"abcde fghi"};
    QTest::newRow("breaks at blanks") << "aaa bbb ccc ddd" << QStringList{"aaa bbb", "ccc ddd"};
    QTest::newRow("lines trimmed") << "aaa   bbbbbb   ccc" << QStringList{"aaa", "bbbbbb", "ccc"};
    // The text is eleven characters long with its trailing blank. Dropping the blank lets it fit
    // on one line of ten.
    QTest::newRow("ends with a blank that makes it too wide") << "aaaaa bbbb " << QStringList{"aaaaa bbbb"};
    QTest::newRow("ends with a blank") << "aaaa bbbb cc " << QStringList{"aaaa bbbb", "cc"};
    // A word with no blank is cut every ten characters.
    QTest::newRow("a word wider than the width") << "abcdefghijklmnopqrstuvwxyz" << QStringList{"abcdefghij", "klmnopqrst", "uvwxyz"};
    QTest::newRow("a long word after a short one") << "ab abcdefghijklmnop" << QStringList{"ab", "abcdefghij", "klmnop"};
    // A CR LF pair always starts a new line, even when the line has room.
    QTest::newRow("line break") << "ab\r\ncd" << QStringList{"ab", "cd"};
    QTest::newRow("line break in a long text") << "aaa bbb ccc\r\nddd" << QStringList{"aaa bbb", "ccc", "ddd"};
    // An empty text still prints one empty line, so PrintY moves by 240.
    QTest::newRow("empty") << "" << QStringList{""};
}

void TestFlatSheet::wrap()
{
    QFETCH(QString, text);
    QFETCH(QStringList, printed);
    RecordingPrinter printer;
    printer.width = 1000;
    PrintY = 0;
    // PrintWrappedText returns an empty string in each case here.
    QCOMPARE(PrintWrappedText(text), QString());
    QCOMPARE(lines(printer), printed);
    // PrintY advances 240 for every line printed.
    QCOMPARE(PrintY, qint16(240 * printed.size()));
}

void TestFlatSheet::wrapLargeText_data()
{
    QTest::addColumn<QString>("text");
    // Some 50,000 characters each.
    QTest::newRow("words") << QStringLiteral("lorem ipsum dolor sit amet, ").repeated(1800);
    QTest::newRow("no blank") << QString(50000, QLatin1Char('x'));
    // That is 131 characters times 380, or 49,780 characters, and each word is longer than a line.
    QTest::newRow("long words") << (QString(130, QLatin1Char('y')) + QLatin1Char(' ')).repeated(380);
    // That is 4000 lines of 7 characters followed by 4000 words of 5 characters, 48,000 characters
    // in all.
    QTest::newRow("short lines, then a long one") << QStringLiteral("ab cd\r\n").repeated(4000) + QStringLiteral("word ").repeated(4000);
}

// The wrap measures each line a few times over, never the rest of the
// text: the characters measured stay within a small multiple of the
// text's length. Nothing is lost, and every line fits.
void TestFlatSheet::wrapLargeText()
{
    QFETCH(QString, text);
    RecordingPrinter printer;
    PrintY = 0;
    QCOMPARE(PrintWrappedText(text), QString());
    // The bound is 32 measured characters per character of text. Measuring what is left of the
    // text for every line would be far above it.
    QVERIFY2(printer.measuredCharacters <= 32 * text.size(),
             qPrintable(QStringLiteral("%1 characters measured").arg(printer.measuredCharacters)));

    QString printed;
    for (const QString &line : lines(printer)) {
        // Every printed line here is at most 90 characters long.
        QVERIFY2(line.size() <= 90, qPrintable(line));
        printed += line;
    }
    // Wrapping may drop blanks and line breaks only. With those removed from both texts, every
    // other character must come through in order.
    QString expected = text;
    expected.remove(QLatin1Char(' ')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QCOMPARE(printed.remove(QLatin1Char(' ')), expected);
}

void TestFlatSheet::pageRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("printY");
    QTest::addColumn<bool>("newPage");
    // 12000 twips high: a one-line text starts a new page once PrintY plus
    // its height comes within 1000 twips of the bottom.
    QTest::newRow("one line, room left") << "x" << 10759 << false;
    QTest::newRow("one line, within 1000 twips") << "x" << 10760 << true;
    // Two lines are 480 twips high, so 10520 + 480 = 11000 is the first value that starts a new
    // page.
    QTest::newRow("two lines, room left") << "x\r\ny" << 10519 << false;
    QTest::newRow("two lines, within 1000 twips") << "x\r\ny" << 10520 << true;
    // 200 characters would wrap over several lines, yet at 10759 no new page starts, so only one
    // line's height is added.
    QTest::newRow("long text measured as one line") << QString(200, QLatin1Char('a')) << 10759 << false;
}

void TestFlatSheet::pageRule()
{
    QFETCH(QString, text);
    QFETCH(int, printY);
    QFETCH(bool, newPage);
    RecordingPrinter printer;
    // The first print puts op 0 at y 0 on page 1 and moves the printer's own y to 240.
    printer.Print(QStringLiteral("first"));
    PrintY = qint16(printY);
    PrintWrappedText(text);
    const RecordingPrinter::Op second = printer.ops.at(1);
    QCOMPARE(second.page, newPage ? 2 : 1);
    // Without a new page the text goes to the printer's y of 240, not to PrintY. PrintY only
    // decides whether a new page starts.
    QCOMPARE(second.y, newPage ? 0.0 : 240.0);
    // After the call, PrintY matches the printer's current y.
    QCOMPARE(int(PrintY), int(printer.CurrentY()));
}

void TestFlatSheet::copies_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("documents");
    QTest::newRow("Yes: two listings") << int(vbYes) << 2;
    QTest::newRow("No: one listing") << int(vbNo) << 1;
}

void TestFlatSheet::copies()
{
    QFETCH(int, answer);
    QFETCH(int, documents);
    Session s;
    PrintCard &w = openPrintCards(s.env, standardCards(2));
    click(&w, "Command1(0)");
    // Two copies are requested. Before the second one the copy question is asked, and the answer
    // decides whether a second document is printed.
    printListing(s, w, 2);
    s.env.prompts.expectMessage(QStringLiteral("Perparing to print copy # 2 of 2, do want to continue?"), vbYesNo | vbQuestion,
                                QStringLiteral("Print Cards"), answer);
    s.env.prompts.expectMessage(finishedPrinting(QStringLiteral("deck")), vbOKOnly | vbInformation, QStringLiteral("PRINT"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    QCOMPARE(s.printer.documentsEnded, documents);
    // Each copy is a separate printer document, so the last op belongs to the last document.
    QCOMPARE(s.printer.ops.constLast().document, documents);
    QCOMPARE(s.printer.Copies(), 1);
}

void TestFlatSheet::cancelledPrinterDialog()
{
    Session s;
    PrintCard &w = openPrintCards(s.env, standardCards(2));
    click(&w, "Command1(0)");
    click(&w, "Check1");
    s.env.prompts.answerPrinter(PrinterChoice());
    s.env.prompts.expectMessage(QStringLiteral("Printing was cancelled"), vbOKOnly, QStringLiteral("Cancel Printing"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    // A cancelled dialog draws nothing and never binds the template.
    QVERIFY(s.printer.ops.isEmpty());
    QVERIFY(!PrintCancelled);
    QVERIFY(s.sheet.boundPaths.size() == 1); // only the start-up probe
}

void TestFlatSheet::printerFails()
{
    Session s;
    PrintCard &w = openPrintCards(s.env, standardCards(2));
    click(&w, "Command1(0)");
    // The fifth drawing call fails. Four ops are recorded before it, and the run finishes once,
    // with the cancellation message and no copy question.
    s.printer.failAtDrawing = 5;
    printListing(s, w, 2);
    s.env.prompts.expectMessage(QStringLiteral("Printing was cancelled"), vbOKOnly, QStringLiteral("Cancel Printing"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    QCOMPARE(s.printer.ops.size(), 4);
    QCOMPARE(s.printer.runsFinished, 1);

    // Pages already drawn are sent; the next listing finishes normally.
    s.printer.clear();
    // Zero turns off the failure for the second listing.
    s.printer.failAtDrawing = 0;
    printListing(s, w);
    s.env.prompts.expectMessage(finishedPrinting(QStringLiteral("deck")), vbOKOnly | vbInformation, QStringLiteral("PRINT"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    QCOMPARE(s.printer.documentsEnded, 1);
}

QTEST_MAIN(TestFlatSheet)
#include "tst_flatsheet.moc"
