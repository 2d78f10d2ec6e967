// The main window's Import Text File command with the program running:
// the deck window after an import, an import while a deck is open (in any
// mode), and an imported deck saved and opened again.
#include "uitestsupport.h"

#include "accesskeylabel.h"
#include "deckstore.h"
#include "frmmain.h"
#include "importshared.h"
#include "mdiform1.h"
#include "windowroutines.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace quillo;
using namespace uitest;


namespace {

// Extended-format file with CRLF line ends. It holds a multiple-choice card with capitals A to C
// and answer B, a true/false card, and a four-option card whose letters and answer are lower case.
// The data functions give the texts and fields these bytes must produce.
const QByteArray kExtended = "EXT\r\n"
                             "1. Which city is the capital of France?\r\n"
                             "A. Lyon\r\n"
                             "B. Paris\r\n"
                             "C. Marseille\r\n"
                             "=B\r\n"
                             "\r\n"
                             "2. Un caf\xc3\xa9 co\xc3\xbbte 2 \xe2\x82\xac.\r\n"
                             "=T\r\n"
                             "\r\n"
                             "3. Fish & chips?\r\n"
                             "a. yes\r\n"
                             "b. no\r\n"
                             "c. maybe\r\n"
                             "d. never\r\n"
                             "=d\r\n";

// Standard-format file with LF line ends. Each card is a number line, a front after "*>F", a back
// after "*>B" and a blank line, and "*END*" closes the file. Its non-ASCII characters are single
// bytes, unlike the multi-byte ones in kExtended.
const QByteArray kStandard = "STD\n"
                             "1.\n"
                             "*>F\n"
                             "What is the boiling point of water?\n"
                             "*>B\n"
                             "100 degrees Celsius\n"
                             "\n"
                             "2.\n"
                             "*>F\n"
                             "caf\xe9\n"
                             "*>B\n"
                             "coffee, 2 \x80\n"
                             "\n"
                             "*END*\n";

// Starts the program and closes its empty deck window, as a user does
// who imports first.
void startWithoutDeckWindow(UiEnvironment &env)
{
    QVERIFY(startQuillo(env));
    // The start deck holds no cards, so no box is scripted for this close. savedAndOpenedAgain, by
    // contrast, must answer an "ARE YOU SURE?" box when it closes an imported deck.
    click(&deckWindow(), "Command3(2)");
    // qWaitFor polls for up to 2000 ms, and QVERIFY fails if the window still reports itself
    // loaded by then.
    QVERIFY(QTest::qWaitFor([] { return !frmMain::isLoaded(); }, 2000));
}

// One message box a test expects, in the order the boxes must appear: its text, its vb style flags
// ORed together, and its title.
struct Box {
    QString text;
    int style;
    QString title;
};

// Chooses Import Text File, answers its dialog with path and expects the boxes.
QByteArray readFile(const QString &path)
{
    // A file that cannot be opened reads as an empty array instead of failing the test.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The dialog's answer and each expected box are scripted before the menu item is chosen, because
// the prompts are consumed while the command runs; an empty path answers the dialog as cancelled.
// A pending() of zero shows every scripted prompt was used. calls().value(before) is the first
// prompt of this import, which must be the Open dialog with the "Text File|*.txt" filter.
void importFile(UiEnvironment &env, const QString &path, const QList<Box> &boxes = {})
{
    const qsizetype before = env.prompts.calls().size();
    env.prompts.answerFile(path);
    for (const Box &b : boxes)
        env.prompts.expectMessage(b.text, b.style, b.title);
    choose(&mainWindow(), "mnuImportFile");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    const ScriptedPrompts::Call dialog = env.prompts.calls().value(before);
    QCOMPARE(dialog.kind, ScriptedPrompts::Kind::File);
    QCOMPARE(dialog.style, int(FileDialogMode::Open));
    QCOMPARE(dialog.text, QStringLiteral("Text File|*.txt"));
}

// The cards of the store as texts without the blanks around them (the
// deck file keeps no blanks there), "type|front|A|B|C|D|answer|back".
QStringList storedCards()
{
    QStringList cards;
    // Rows run only from 1 to CardCount, so rows left behind by a larger earlier deck do not
    // appear here; importWhileDeckOpen checks those directly.
    for (int row = 1; row <= CardCount; ++row) {
        QStringList fields;
        // Skipping colCardNumber leaves eight fields per card. For the first card of kExtended
        // they give "M|Which city is the capital of France?|Lyon|Paris|Marseille||B|", with an
        // empty fourth answer and an empty back.
        for (int column = 1; column < kDeckColumns; ++column) {
            if (column != colCardNumber)
                fields << Deck[row][column].toText().trimmed();
        }
        cards << fields.join(QLatin1Char('|'));
    }
    return cards;
}

} // namespace

// Each slot builds its own UiEnvironment, and each _data slot supplies the rows its namesake runs
// once each.
class TestImportCommand : public QObject {
    Q_OBJECT

private slots:
    void importShowsCardOne_data();
    void importShowsCardOne();
    void dialogCancelled();
    void cancelledImportCreatesNoWindow();
    void fileWithoutCards_data();
    void fileWithoutCards();
    void importWhileDeckOpen();
    void importedDeckStartsInStudy_data();
    void importedDeckStartsInStudy();
    void savedAndOpenedAgain_data();
    void savedAndOpenedAgain();
};

void TestImportCommand::importShowsCardOne_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("deckType");
    QTest::addColumn<QString>("answer"); // Label2's caption; empty: panel hidden
    QTest::addColumn<QString>("flip");
    QTest::addColumn<bool>("flipEnabled");
    QTest::addColumn<QString>("cardOne");
    QTest::addColumn<QString>("cardTwo");
    // The Extended row expects Label2 to show the answer with a leading blank and "&Hide Answer"
    // disabled. The Standard row expects a hidden answer panel and "&Show Back" enabled.
    QTest::newRow("Extended") << kExtended << int(ExtendedDeck) << " Paris" << "&Hide Answer" << false
                              << " Which city is the capital of France?" << " Un café coûte 2 €.";
    QTest::newRow("Standard") << kStandard << int(StandardDeck) << "" << "&Show Back" << true
                              << "What is the boiling point of water?" << "café";
}

void TestImportCommand::importShowsCardOne()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, deckType);
    QFETCH(QString, answer);
    QFETCH(QString, flip);
    QFETCH(bool, flipEnabled);
    QFETCH(QString, cardOne);
    QFETCH(QString, cardTwo);
    UiEnvironment env;
    startWithoutDeckWindow(env);
    importFile(env, writeFile(env, QStringLiteral("cards.txt"), bytes));

    // A good import must bring up no message box at all.
    QCOMPARE(env.prompts.messages().size(), qsizetype(0));
    frmMain &w = deckWindow();
    QVERIFY(w.isShown());
    QCOMPARE(mainWindow().mdiArea()->activeSubWindow(), w.subWindow());
    QCOMPARE(w.Caption(), QStringLiteral("New Deck"));
    // Card one is compared after EscapeAmpersands, the form CardText returns. Neither row's card
    // two holds an ampersand, so it is compared as is.
    QCOMPARE(w.Tavlet1->CardText(), EscapeAmpersands(cardOne));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of %1").arg(CardCount));
    checkCardOneInStudy(w, answer, flip, flipEnabled);
    QVERIFY(w.mnuSave->isEnabled());
    QVERIFY(w.mnuPrint->isEnabled());
    QCOMPARE(DeckType, qint32(deckType));
    QCOMPARE(DeckMode, qint32(StudyMode));
    QCOMPARE(CurrentCardNo, qint16(1));
    QVERIFY(DeckChanged);
    QVERIFY(DeckEdited);

    // cmdMove(1) moves forward, so the counter then reads "2 of 3" for kExtended and "2 of 2" for
    // kStandard.
    click(&w, "cmdMove(1)");
    QCOMPARE(w.Tavlet1->CardText(), cardTwo);
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("2 of %1").arg(CardCount));
}

void TestImportCommand::dialogCancelled()
{
    UiEnvironment env;
    startWithoutDeckWindow(env);
    importFile(env, QString());
    // Only the file dialog was called: a cancelled dialog leads to no message box and no deck
    // window.
    QCOMPARE(env.prompts.calls().size(), qsizetype(1));
    QVERIFY(!frmMain::isLoaded());
    QVERIFY(!DeckEdited);
}

void TestImportCommand::cancelledImportCreatesNoWindow()
{
    UiEnvironment env;
    startWithoutDeckWindow(env);
    // The first answer line is "B." where "A." must come first, so the import stops with the
    // scripted error box. No card is kept and the deck window stays closed.
    importFile(env, writeFile(env, QStringLiteral("wrong.txt"), "EXT\n1. a\nB. x\nA. y\n=A\n"),
               {{QStringLiteral("Error in answer sequence."), vbOKOnly, QStringLiteral("Quillo")}});
    QVERIFY(!frmMain::isLoaded());
    QCOMPARE(CardCount, qint16(0));
    // Nothing was imported: the empty store is as it was.
    QVERIFY(!DeckEdited);

    // The main window's menus stay offered; New shows the window again.
    choose(&mainWindow(), "mnuStdQuillo");
    QVERIFY(deckWindow().isShown());
    QCOMPARE(deckWindow().Tavlet1->CardText(), QString());
    QVERIFY(!deckWindow().Tavlet1->isCounterVisible());
}

void TestImportCommand::fileWithoutCards_data()
{
    QTest::addColumn<bool>("deckWindowOpen"); // on the empty Standard deck of the start
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("deckType");
    QTest::newRow("EXT, over the empty deck of the start") << true << QByteArray("EXT\n") << int(ExtendedDeck);
    // Both a bare "EXT" header and a "STD" file holding only its end mark must give the critical
    // "No cards" box titled "Import Canceled". After it, the window shows an empty new deck of the
    // file's own type, with the default title.
    QTest::newRow("STD, no deck window") << false << QByteArray("STD\n*END*\n") << int(StandardDeck);
}

void TestImportCommand::fileWithoutCards()
{
    // Without a deck of cards before it, a file without a card leaves an
    // empty new deck of its own kind (a deck with cards is kept, as the
    // file commands' tests show).
    QFETCH(bool, deckWindowOpen);
    QFETCH(QByteArray, bytes);
    QFETCH(int, deckType);
    UiEnvironment env;
    if (deckWindowOpen) {
        QVERIFY(startQuillo(env));
        QCOMPARE(DeckType, qint32(StandardDeck));
        // About is chosen so that, with the empty deck window open, the main window's File menu
        // and its Import item are offered, as importedDeckStartsInStudy also relies on.
        choose(&deckWindow(), "mnuAbout");
    } else {
        startWithoutDeckWindow(env);
    }
    importFile(env, writeFile(env, QStringLiteral("cards.txt"), bytes),
               {{QStringLiteral("No cards were found in this file, recheck the format of the file."),
                 vbOKOnly | vbCritical, QStringLiteral("Import Canceled")}});

    frmMain &w = deckWindow();
    QVERIFY(w.isShown());
    QCOMPARE(w.Caption(), QStringLiteral("New Deck"));
    QCOMPARE(DeckType, qint32(deckType));
    QCOMPARE(CardCount, qint16(0));
    QCOMPARE(w.Tavlet1->CardText(), QString());
    QCOMPARE(DeckTitle, QStringLiteral("Enter Title Here"));
}

void TestImportCommand::importWhileDeckOpen()
{
    UiEnvironment env;
    QList<Card> cards;
    for (int i = 1; i <= 5; ++i)
        cards << standard(QStringLiteral("old front %1").arg(i), QStringLiteral("old back %1").arg(i));
    QVERIFY(startQuillo(env, {writeDeck(env.path(QStringLiteral("old.qvr")), cards, QStringLiteral("Old deck"))}));
    QCOMPARE(CardCount, qint16(5));
    // With a card builder (or another child without menus) active, the
    // main window's Import is offered.
    auto *child = new ChildWithoutMenus;
    child->Show();
    // The menu bar's first entry must be the main window's File menu while the child is active.
    QCOMPARE(mainWindow().menuBar()->actions().value(0), mainWindow().mnuFile->menuAction());

    importFile(env, writeFile(env, QStringLiteral("cards.txt"), kExtended));

    // Five old cards are replaced by three imported ones. Rows 4 and 5 must be emptied, with Used
    // zero and no front text, rather than left holding old cards.
    QCOMPARE(CardCount, qint16(3));
    for (int row = 4; row <= 5; ++row) {
        QCOMPARE(Used[row], qint16(0));
        QVERIFY(Deck[row][colFrontText].isEmptyText());
    }
    QCOMPARE(DeckTitle, QStringLiteral("Enter Title Here"));
    frmMain &w = deckWindow();
    QCOMPARE(DeckType, qint32(ExtendedDeck));
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral(" Which city is the capital of France?"));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of 3"));
    QCOMPARE(w.Label2->text(), QStringLiteral(" Paris"));
    // On card one the back button cmdMove[0] is disabled and the forward one is enabled.
    QVERIFY(!w.cmdMove[0]->isEnabled());
    QVERIFY(w.cmdMove[1]->isEnabled());
    QVERIFY(w.mnuSave->isEnabled());
    // The child is deleted before Save is chosen on the deck window.
    delete child;

    // The imported deck is a new deck: Save asks for a name and never
    // writes over the deck it replaced.
    QCOMPARE(w.Caption(), QStringLiteral("New Deck"));
    QVERIFY(DeckFile.isEmpty());
    // The old deck's bytes are read before Save, so an unchanged file afterwards proves nothing
    // was written over it.
    const QByteArray oldBytes = readFile(env.path(QStringLiteral("old.qvr")));
    // An empty path cancels the Save dialog, which must then bring up the "File Not Saved" box.
    env.prompts.answerFile(QString());
    env.prompts.expectMessage(QStringLiteral("This file was not saved."), vbInformation, QStringLiteral("File Not Saved"));
    choose(&w, "mnuSave");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(readFile(env.path(QStringLiteral("old.qvr"))), oldBytes);
}

void TestImportCommand::importedDeckStartsInStudy_data()
{
    QTest::addColumn<QList<Card>>("cards");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("button"); // clicked in that mode
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("deckType");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("flip");
    QTest::addColumn<bool>("flipEnabled");
    const QList<Card> standardCards{standard(QStringLiteral("one"), QStringLiteral("1")),
                                    standard(QStringLiteral("two"), QStringLiteral("2"))};
    const QList<Card> extendedCards{multipleChoice(QStringLiteral("2 + 2?"), {"3", "4"}, QStringLiteral("B")),
                                    trueFalse(QStringLiteral("1 < 2"), QStringLiteral("T"))};
    // Each row opens a deck of the other kind than the file, so DeckType must change with the
    // import: Standard cards then an Extended file, and Extended cards then a Standard file.
    QTest::newRow("Quiz, a card's back shown") << standardCards << QByteArray("mnuQuiz") << QByteArray("Command3(1)")
                                               << kExtended << int(ExtendedDeck) << " Paris" << "&Hide Answer" << false;
    QTest::newRow("Test, an answer marked") << extendedCards << QByteArray("mnuTest") << QByteArray("Option1(1)")
                                            << kStandard << int(StandardDeck) << "" << "&Show Back" << true;
}

void TestImportCommand::importedDeckStartsInStudy()
{
    QFETCH(QList<Card>, cards);
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, bytes);
    QFETCH(int, deckType);
    QFETCH(QString, answer);
    QFETCH(QString, flip);
    QFETCH(bool, flipEnabled);
    UiEnvironment env;
    QVERIFY(startQuillo(env, {writeDeck(env.path(QStringLiteral("old.qvr")), cards)}));
    frmMain &w = deckWindow();
    choose(&w, mode.constData());
    click(&w, button.constData());
    QVERIFY(DeckMode != StudyMode);
    // Holds if the File menu is disabled or a card header is shown, as evidence that the chosen
    // mode and button took effect before the import.
    QVERIFY(!w.mnuFile->menuAction()->isEnabled() || !w.Tavlet1->CardHeader().isEmpty());
    // The About box is open from every mode, and with it the main window's
    // File menu.
    choose(&w, "mnuAbout");

    importFile(env, writeFile(env, QStringLiteral("cards.txt"), bytes));

    QCOMPARE(DeckType, qint32(deckType));
    QCOMPARE(DeckMode, qint32(StudyMode));
    // The import resets Score to zero and returns the mode-specific controls to their Study state,
    // as the checks below require.
    QCOMPARE(Score, 0.0);
    QCOMPARE(w.Caption(), QStringLiteral("New Deck"));
    checkCardOneInStudy(w, answer, flip, flipEnabled);
    QVERIFY(w.mnuStudy->isChecked() && !w.mnuQuiz->isChecked() && !w.mnuTest->isChecked());
    QVERIFY(w.mnuFile->menuAction()->isEnabled() && w.mnuUtility->menuAction()->isEnabled());
    QVERIFY(!w.Command3[0]->isEnabled());
    QCOMPARE(w.Command3[0]->text(), QString());
    QCOMPARE(w.Tavlet1->CardHeader(), QString());
    QVERIFY(w.Tavlet1->areBlueLinesVisible() && w.Tavlet1->isRedLineVisible());
    QVERIFY(!w.Frame1->isVisible() && !w.Frame2->isVisible());

    // Study moves both ways.
    click(&w, "cmdMove(1)");
    QCOMPARE(CurrentCardNo, qint16(2));
    click(&w, "cmdMove(0)");
    QCOMPARE(CurrentCardNo, qint16(1));
}

void TestImportCommand::savedAndOpenedAgain_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("cards");
    // In the Extended row the lower-case "=d" answer is stored as "D", and the lower-case option
    // letters still fill fields A to D.
    QTest::newRow("Extended") << kExtended
                              << QStringList{"M|Which city is the capital of France?|Lyon|Paris|Marseille||B|",
                                             "T|Un café coûte 2 €.|||||T|",
                                             "M|Fish & chips?|yes|no|maybe|never|D|"};
    QTest::newRow("Standard") << kStandard
                              << QStringList{"E|What is the boiling point of water?||||||100 degrees Celsius",
                                             "E|café||||||coffee, 2 €"};
    // What is shown is what is saved: a character outside Windows-1252 as
    // "?", a text longer than its field cut to it.
    QTest::newRow("Extended, texts a deck file cannot hold")
        << QByteArray("EXT\n1. " + QByteArray(600, 'q') + "\nA. " + QByteArray(100, 'a')
                      + "\nB. \xce\xa9 \xf0\x9f\x98\x80\n=A\n")
        << QStringList{
               QStringLiteral("M|%1|%2|? ?|||A|").arg(QString(443, QLatin1Char('q')), QString(74, QLatin1Char('a')))};
    // On a Standard card the front keeps 444 of its 600 characters. This file ends without the
    // "*END*" line of kStandard, yet it still yields its one card.
    QTest::newRow("Standard, texts a deck file cannot hold")
        << QByteArray("STD\n1.\n*>F\n" + QByteArray(600, 'f') + "\n*>B\n\xce\xa9\n\n")
        << QStringList{QStringLiteral("E|%1||||||?").arg(QString(444, QLatin1Char('f')))};
}

void TestImportCommand::savedAndOpenedAgain()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, cards);
    UiEnvironment env;
    startWithoutDeckWindow(env);
    importFile(env, writeFile(env, QStringLiteral("cards.txt"), bytes));
    // The fields are compared right after the import and again after a save, close and reopen, so
    // texts cut or replaced on import must match what the deck file holds.
    QCOMPARE(storedCards(), cards);

    // Save asks for a name, as for every new deck.
    const QString deck = env.path(QStringLiteral("imported.qvr"));
    env.prompts.answerFile(deck);
    env.prompts.expectMessage(QStringLiteral("This file has been saved to ") + deck, vbOKOnly, QStringLiteral("Save"));
    choose(&deckWindow(), "mnuSave");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    // A successful save with the scripted name and confirmation clears DeckChanged.
    QVERIFY(!DeckChanged);

    // Closing this deck asks "ARE YOU SURE?", answered vbYes. Once the window unloads, the store
    // is empty and CardCount is 0.
    env.prompts.expectMessage(QStringLiteral("ARE YOU SURE?"), vbYesNo | vbQuestion, QStringLiteral("Close Quillo"), vbYes);
    click(&deckWindow(), "Command3(2)");
    QVERIFY(QTest::qWaitFor([] { return !frmMain::isLoaded(); }, 2000));
    QCOMPARE(CardCount, qint16(0));

    // Opening the saved file needs only its name, with no box expected. The counter's "1 of N"
    // then uses the expected number of cards.
    env.prompts.answerFile(deck);
    choose(&mainWindow(), "mnuOPenExisting");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(storedCards(), cards);
    QCOMPARE(deckWindow().Tavlet1->counterText(), QStringLiteral("1 of %1").arg(cards.size()));
}

// QTEST_MAIN supplies main(), which creates the application object the widgets need and runs each
// private slot.
QTEST_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
