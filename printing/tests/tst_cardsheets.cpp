// Card sheets printed through a recording double of the spreadsheet: the
// cells, fonts and page labels of every printout, the passes and copies,
// and every message of the run.
#include "printingtestsupport.h"

#include "accesskeylabel.h"
#include "programfolder.h"

#include <QCheckBox>
#include <QPushButton>

using namespace printtest;

namespace {

using Cells = QHash<qint64, QString>;

// pass() writes this into the slot right after the last card on any page with fewer than eight
// cards, so a full page carries no note. Nine cards give a full first page and a second page with
// one card and the note in its second slot.
const QString kNote = QStringLiteral("ALL SELECTED CARDS PRINTED");
// This is the message the run shows for a binding error other than the file error, for an
// object-required failure inside a pass, and for a failure when closing the workbook.
const QString kUnspecified = QStringLiteral("An unspecified printing error has occured. Ensure that the printer is ready.");

// Expected cells are keyed the same way the recording spreadsheet keys the cells it records, so a
// built Cells hash compares directly with a recorded printout.
qint64 at(int row, int column)
{
    return RecordingSpreadsheet::key(row, column);
}

// The card cells of slots 2 to 9.
const QList<qint64> kFrontLayout = {at(1, 1), at(3, 1), at(5, 1), at(7, 1), at(1, 3), at(3, 3), at(5, 3), at(7, 3)};
// Back pages without flip use the front rows with columns 1 and 3 swapped, so the first four backs
// go down column 3.
const QList<qint64> kMirroredLayout = {at(1, 3), at(3, 3), at(5, 3), at(7, 3), at(1, 1), at(3, 1), at(5, 1), at(7, 1)};
// Back pages with flip keep each card's column but reverse the rows, so slot 0 is row 7 and slot 3
// is row 1.
const QList<qint64> kFlippedLayout = {at(7, 1), at(5, 1), at(3, 1), at(1, 1), at(7, 3), at(5, 3), at(3, 3), at(1, 3)};

// The sheet at every printout of one pass of these texts (in list order).
QList<Cells> pass(const QStringList &texts, const QString &side, bool flip)
{
    // Fronts always use the front layout. Flip changes only the back layout and the arrow on front
    // labels.
    const bool front = side == QLatin1String("Front");
    const QList<qint64> &layout = front ? kFrontLayout : flip ? kFlippedLayout : kMirroredLayout;
    // A back label has no arrow. With "%2 %3" this leaves a trailing blank, as in "' Page 1 - Back
    // ".
    const QString arrow = front ? (flip ? QStringLiteral("VV") : QStringLiteral("^^")) : QString();
    QList<Cells> pages;
    // This is the ceiling of texts / 8, with at least one page. 8 texts give 1 page, 9 give 2, and
    // an empty list still gives one page holding only the note.
    const qsizetype count = std::max<qsizetype>(1, (texts.size() + 7) / 8);
    for (qsizetype p = 0; p < count; ++p) {
        Cells cells;
        // mid() returns fewer than eight texts on the last page, and that shorter size picks the
        // note's slot below.
        const QStringList onPage = texts.mid(p * 8, 8);
        for (qsizetype slot = 0; slot < onPage.size(); ++slot) {
            // An empty text leaves its cell out of the hash altogether. cardTexts relies on this
            // for a card with an empty back.
            if (!onPage[slot].isEmpty())
                cells.insert(layout[slot], onPage[slot]);
        }
        // The note takes the first free slot, so it never overwrites a card. Sixteen cards make
        // two full pages and no note at all.
        if (onPage.size() < 8)
            cells.insert(layout[onPage.size()], kNote);
        // The page label is in cell (6,3) and its page count restarts at 1 in each pass. Page 2 of
        // a flipped front pass reads "' Page 2 - Front VV".
        cells.insert(at(6, 3), QStringLiteral("' Page %1 - %2 %3").arg(p + 1).arg(side, arrow));
        pages.append(cells);
    }
    return pages;
}

// One copy's passes: its fronts, then its backs.
QList<Cells> copy(const QStringList &fronts, const QStringList &backs, bool flip)
{
    // Every front page of a copy comes before any back page, and both passes use the same flip
    // setting.
    return pass(fronts, QStringLiteral("Front"), flip) + pass(backs, QStringLiteral("Back"), flip);
}

// This returns the cells of each recorded printout in print order, for comparison with the pages
// built by copy().
QList<Cells> printed(const RecordingSpreadsheet &sheet)
{
    QList<Cells> out;
    for (const RecordingSpreadsheet::Printout &p : sheet.printouts)
        out.append(p.cells);
    return out;
}

// The passes of one copy: the printer dialog was answered before.
void expectPasses(ScriptedPrompts &prompts)
{
    // Only one Front and one Back prompt are expected per copy, however many pages a pass has. The
    // 16-card row of passes() depends on this.
    prompts.expectMessage(QStringLiteral("Insert Sheet for Front Card printing"), vbOKOnly, QStringLiteral("PRINT FRONT"));
    prompts.expectMessage(QStringLiteral("Insert Sheet for Back Card printing"), vbOKOnly, QStringLiteral("PRINT BACK"));
}

void expectFinished(ScriptedPrompts &prompts, const QString &baseName = QStringLiteral("deck"))
{
    // The base name defaults to "deck". unsavedDeck passes an empty name for a deck that was never
    // saved.
    prompts.expectMessage(finishedPrinting(baseName), vbOKOnly | vbInformation, QStringLiteral("PRINT"));
}

QString copyQuestion(int c, int n)
{
    // c is the copy about to print, starting at 2, and n is the number chosen in the printer
    // dialog.
    return QStringLiteral("Perparing to print copy # %1 of %2, do want to continue?").arg(c).arg(n);
}

// Each card number fills %1 of the pattern, in the order of the list, so checked rows map to sheet
// slots in the same order.
QStringList texts(const QString &pattern, const QList<int> &cards)
{
    QStringList out;
    for (int n : cards)
        out.append(pattern.arg(n));
    return out;
}

} // namespace

// Each test opens the Print Cards window on generated cards, queues every prompt answer before
// clicking Print, and then compares what the recording spreadsheet received.
class TestCardSheets : public QObject {
    Q_OBJECT
private slots:
    void passes_data();
    void passes();
    void cardTexts_data();
    void cardTexts();
    void copies_data();
    void copies();
    void cancelledPrinterDialog();
    void bindingFails_data();
    void bindingFails();
    void failureInsideAPass_data();
    void failureInsideAPass();
    void closingFails();
    void unsavedDeck();
};

void TestCardSheets::passes_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<bool>("flip");
    // cards is the deck size and checked is the list of rows ticked. Three cards with one checked
    // give one page per pass. Ten cards with nine checked give two pages per pass.
    QTest::newRow("1 card") << 3 << QList<int>{1} << false;
    QTest::newRow("8 cards") << 8 << firstRows(8) << false;
    QTest::newRow("9 cards") << 10 << firstRows(9) << false;
    QTest::newRow("16 cards") << 16 << firstRows(16) << false;
    QTest::newRow("1 card, flipped") << 3 << QList<int>{1} << true;
    QTest::newRow("9 cards, flipped") << 10 << firstRows(9) << true;
    // Rows 2, 5 and 7 print in slots 0 to 2 with no gaps between them, followed by the note in
    // slot 3.
    QTest::newRow("scattered") << 10 << QList<int>{2, 5, 7} << false;
}

void TestCardSheets::passes()
{
    QFETCH(int, cards);
    QFETCH(QList<int>, checked);
    QFETCH(bool, flip);
    Session s;
    PrintCard &w = openPrintCards(s.env, standardCards(cards));
    setChecked(w, checked);
    // Check2 is the flip option. It changes only the back layout and the front arrows.
    if (flip)
        click(&w, "Check2");

    // The printer answer and every message are queued before Print is clicked, because the run
    // asks for them during the click.
    s.env.prompts.answerPrinter(printerChoice(1));
    expectPasses(s.env.prompts);
    expectFinished(s.env.prompts);
    click(&w, "Command1(1)");
    // A pending count of zero shows that the run consumed every queued prompt.
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));

    const QList<Cells> expected = copy(texts(QStringLiteral("Front %1"), checked), texts(QStringLiteral("Back %1"), checked), flip);
    QCOMPARE(printed(s.sheet), expected);
    // Each pass has ceil(checked / 8) pages. Nine checked cards give 2 front pages and 2 back
    // pages, so 4 printouts.
    QCOMPARE(s.sheet.printouts.size(), 2 * ((checked.size() + 7) / 8));

    // The fonts of every card cell and of the label at each printout.
    const int frontPages = int(expected.size() / 2);
    // Both passes have the same page count, so the first half of the printouts are fronts.
    for (int i = 0; i < s.sheet.printouts.size(); ++i) {
        const bool front = i < frontPages;
        const QString face = front ? QStringLiteral("Arial") : QStringLiteral("Courier New");
        // All eight card cells are checked, including empty slots and the slot holding the note.
        for (qint64 cell : kFrontLayout) {
            const RecordingSpreadsheet::Font font = s.sheet.printouts[i].fonts.value(cell);
            QCOMPARE(font.name, face);
            QCOMPARE(font.size, front ? 12.0 : 11.0);
        }
        QCOMPARE(s.sheet.printouts[i].font(6, 3).size, 10.0);
    }

    // The template of the program folder (bound by the start-up probe, then
    // by the run), its alerts off, closed at the end.
    QCOMPARE(s.sheet.boundPaths, QStringList(2, ProgramFolder() + QStringLiteral("/Pindra.xlt")));
    // The run's calls begin by taking the active sheet and turning alerts off, and the last call
    // closes the workbook.
    QCOMPARE(s.sheet.calls.mid(0, 2), QStringList({"ActiveSheet", "DisplayAlerts=False"}));
    QCOMPARE(s.sheet.calls.constLast(), QStringLiteral("Close"));
    QVERIFY(s.sheet.closed);
    // Closing the workbook also releases the global workbook reference.
    QVERIFY(!TemplateBook);
    QCOMPARE(s.printer.Copies(), 1);
    QCOMPARE(s.printer.runsFinished, 1);

    QVERIFY(!PrintCancelled);
    // After a successful run the window shows the same count of checked rows and leaves Print
    // enabled.
    QCOMPARE(w.Label3->text(), kSelectedForPrint + QString::number(checked.size()));
    QVERIFY(w.Command1[1]->isEnabled());
    QVERIFY(w.isShown());
}

void TestCardSheets::cardTexts_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QStringList>("fronts");
    QTest::addColumn<QStringList>("backs");
    // For extended cards, the fronts hold the questions and the backs hold the correct answers.
    QTest::newRow("extended: questions and correct answers")
        << true << QStringList({"Question 1", "Question 2", "Question 3"}) << QStringList({"Beta", "TRUE", "FALSE"});
    QTest::newRow("standard with an empty back")
        << false << QStringList({"Front 1", "Front 2", "Front 3"}) << QStringList({"Back 1", "", "Back 3"});
}

void TestCardSheets::cardTexts()
{
    QFETCH(bool, extended);
    QFETCH(QStringList, fronts);
    QFETCH(QStringList, backs);
    Session s;
    QList<Card> cards = extended ? extendedCards() : standardCards(3);
    // The second card's back is cleared, so its back cell is absent rather than blank.
    if (!extended)
        cards[1].back.clear();
    PrintCard &w = openPrintCards(s.env, cards);
    // Select All checks all three cards before printing.
    click(&w, "Command1(0)");

    s.env.prompts.answerPrinter(printerChoice(1));
    expectPasses(s.env.prompts);
    expectFinished(s.env.prompts);
    click(&w, "Command1(1)");
    QCOMPARE(printed(s.sheet), copy(fronts, backs, false));
}

void TestCardSheets::copies_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<QList<int>>("answers"); // to the question before copy 2, 3, ...
    QTest::newRow("3 copies") << 3 << QList<int>{vbYes, vbYes};
    QTest::newRow("3 copies, No before copy 2") << 3 << QList<int>{vbNo};
    QTest::newRow("3 copies, No before copy 3") << 3 << QList<int>{vbYes, vbNo};
}

void TestCardSheets::copies()
{
    QFETCH(int, copies);
    QFETCH(QList<int>, answers);
    Session s;
    PrintCard &w = openPrintCards(s.env, standardCards(10));
    setChecked(w, firstRows(9));

    // The number of copies requested is the number the printer dialog returns.
    s.env.prompts.answerPrinter(printerChoice(copies));
    expectPasses(s.env.prompts);
    int printedCopies = 1;
    // The loop builds the prompt queue. A Yes before a copy adds that copy's two pass prompts, and
    // a No stops the run. With answers {Yes, No} and 3 copies, copies 1 and 2 print and the
    // question for copy 3 gets No.
    for (int i = 0; i < answers.size(); ++i) {
        s.env.prompts.expectMessage(copyQuestion(i + 2, copies), vbYesNo | vbQuestion, QStringLiteral("Print Cards"), answers[i]);
        if (answers[i] == vbNo)
            break;
        expectPasses(s.env.prompts);
        ++printedCopies;
    }
    expectFinished(s.env.prompts);
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));

    // Every copy alike: nothing of one copy's last back page on the next
    // copy's first front page.
    QList<Cells> expected;
    // Each printed copy repeats the same four pages.
    for (int c = 0; c < printedCopies; ++c)
        expected += copy(texts(QStringLiteral("Front %1"), firstRows(9)), texts(QStringLiteral("Back %1"), firstRows(9)), false);
    QCOMPARE(printed(s.sheet), expected);
    // Copies are produced by repeating the passes, and the printer's copy count stays at 1.
    QCOMPARE(s.printer.Copies(), 1);
}

void TestCardSheets::cancelledPrinterDialog()
{
    Session s;
    PrintCard &w = openPrintCards(s.env, standardCards(3));
    setChecked(w, {1});

    // A default PrinterChoice stands for a cancelled printer dialog. The only message then is the
    // cancellation message.
    s.env.prompts.answerPrinter(PrinterChoice());
    s.env.prompts.expectMessage(QStringLiteral("Printing was cancelled"), vbOKOnly, QStringLiteral("Cancel Printing"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    // A cancelled dialog prints nothing, but the workbook is still closed and Print stays enabled.
    QVERIFY(s.sheet.printouts.isEmpty());
    QVERIFY(s.sheet.closed);
    QVERIFY(!PrintCancelled);
    QVERIFY(w.Command1[1]->isEnabled());

    // The next run finishes with its message, of either kind.
    click(&w, "Check1");
    // Check1 was just clicked. The run only has to show its finished message whichever way it
    // prints.
    s.env.prompts.answerPrinter(printerChoice(1));
    expectFinished(s.env.prompts);
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
}

void TestCardSheets::bindingFails_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    // The file error gets a message of its own. Any other binding error falls back to the
    // unspecified message.
    QTest::newRow("no template") << kErrAutomationFile << "Printing requires Excel 97.";
    QTest::newRow("another error") << kErrSheetOperation << kUnspecified;
}

void TestCardSheets::bindingFails()
{
    QFETCH(int, error);
    QFETCH(QString, message);
    Session s;
    PrintCard &w = openPrintCards(s.env, standardCards(3));
    // The row is checked with Space from the keyboard, which is why the label uses the key
    // routine's wording.
    clickRow(w, 1);
    QTest::keyClick(w.ListView1, Qt::Key_Space);
    QCOMPARE(w.Label3->text(), QStringLiteral("Number of cards to print: 1"));

    // The error is set after the window opens, so the start-up probe binds normally and only the
    // run's binding fails.
    s.sheet.bindError = error;
    s.env.prompts.expectMessage(message, vbOKOnly | vbCritical, QStringLiteral("Error Printing Cards"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    // The error message is the only prompt recorded. No printer dialog or pass message is shown.
    QCOMPARE(s.env.prompts.calls().size(), qsizetype(1));
    // The window is not refreshed: Print stays disabled.
    QVERIFY(!w.Command1[1]->isEnabled());
    QCOMPARE(w.Label3->text(), QStringLiteral("Number of cards to print: 1"));
    QVERIFY(!PrintCancelled);

    // The next action of the window enables it again.
    clickRow(w, 2);
    QVERIFY(w.Command1[1]->isEnabled());
}

void TestCardSheets::failureInsideAPass_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // An object-required failure gets the critical error message. Any other printing failure
    // inside a pass reads as a cancellation.
    QTest::newRow("object required") << kErrObjectRequired << kUnspecified << "Error Printing Cards";
    QTest::newRow("printing fails") << kErrSheetOperation << "Printing was cancelled" << "Cancel Printing";
}

void TestCardSheets::failureInsideAPass()
{
    QFETCH(int, error);
    QFETCH(QString, message);
    QFETCH(QString, title);
    Session s;
    PrintCard &w = openPrintCards(s.env, standardCards(10));
    setChecked(w, firstRows(9));
    // The second PrintOut fails. Nine cards make two front pages, so the run stops inside the
    // front pass: only one printout is recorded, the Back prompt never appears, and copy 2 is
    // never offered.
    s.sheet.failPrintOutAt = 2;
    s.sheet.printOutError = error;

    s.env.prompts.answerPrinter(printerChoice(2));
    s.env.prompts.expectMessage(QStringLiteral("Insert Sheet for Front Card printing"), vbOKOnly, QStringLiteral("PRINT FRONT"));
    s.env.prompts.expectMessage(message, vbOKOnly, title);
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    QCOMPARE(s.sheet.printouts.size(), 1);
    QVERIFY(s.sheet.closed);
    QVERIFY(!PrintCancelled);
    // Unlike a binding failure, a failure inside a pass refreshes the window and leaves Print
    // enabled.
    QCOMPARE(w.Label3->text(), kSelectedForPrint + QStringLiteral("9"));
    QVERIFY(w.Command1[1]->isEnabled());
}

void TestCardSheets::closingFails()
{
    Session s;
    PrintCard &w = openPrintCards(s.env, standardCards(3));
    setChecked(w, {2});
    // Only the closing call fails, so both passes print and the error takes the place of the
    // finished message.
    s.sheet.closeError = kErrSheetOperation;

    s.env.prompts.answerPrinter(printerChoice(1));
    expectPasses(s.env.prompts);
    s.env.prompts.expectMessage(kUnspecified, vbOKOnly | vbCritical, QStringLiteral("Error Printing Cards"));
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    QCOMPARE(s.sheet.printouts.size(), 2);
    // The workbook is closed once more and let go.
    QCOMPARE(s.sheet.calls.count(QStringLiteral("Close")), 2);
    QVERIFY(!TemplateBook);
    // As with a binding failure, Print is left disabled.
    QVERIFY(!w.Command1[1]->isEnabled());
}

void TestCardSheets::unsavedDeck()
{
    Session s;
    QVERIFY(startQuillo(s.env));
    // Two cards of type "E" are written straight into the deck's globals, so the deck has no file
    // name.
    for (int n = 1; n <= 2; ++n) {
        Deck[n][colCardType] = Cell(QStringLiteral("E"));
        Deck[n][colFrontText] = Cell(QStringLiteral("Front %1").arg(n));
        Deck[n][colCardNumber] = Cell(n);
        Deck[n][colBackText] = Cell(QStringLiteral("Back %1").arg(n));
        Used[n] = 1;
    }
    CardCount = 2;
    CurrentCardNo = 1;
    leaveAndReturn(deckWindow());
    choose(&deckWindow(), "mnuPrint");
    PrintCard &w = PrintCard::instance();
    click(&w, "Command1(0)");

    s.env.prompts.answerPrinter(printerChoice(1));
    expectPasses(s.env.prompts);
    // A deck that was never saved gives an empty base name in the finished message.
    expectFinished(s.env.prompts, QString());
    click(&w, "Command1(1)");
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    QCOMPARE(s.sheet.printouts.size(), 2);
}

QTEST_MAIN(TestCardSheets)
#include "tst_cardsheets.moc"
