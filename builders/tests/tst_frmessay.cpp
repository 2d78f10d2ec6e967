// The Standard card builder, driven through its buttons and boxes with
// every box answered in advance.
#include "buildertestsupport.h"

#include "accesskeylabel.h"
#include "frmessay.h"
#include "windowroutines.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace quillo;
using namespace uitest;
using namespace buildertest;

namespace {

// The question the builder asks, titled "Changed Card", when the user leaves a card whose boxes
// were edited; a Yes answer stores the edit before the move goes ahead.
const QString kChanged = QStringLiteral("You have changed this card, do you want to save changes?");
// Asked on Close, titled "Unsaved Card", when the card being added or changed is complete but not
// stored; a Yes answer is followed by a "Card is saved" message.
const QString kUnsavedCard = QStringLiteral(
    "The last card added or changed was not saved. Would you like to return and save your changes before closing "
    "this window?");
// The information message, titled "Maximum Lines Reached!", that the back box shows once its text
// reaches ten lines.
const QString kLines = QStringLiteral(
    "You have reached the maximum number of lines that a card will show. Any further lines which are added will not "
    "be seen.");

// Opens the Standard card builder through the deck window's "mnuACTTD" menu action and returns the
// one builder that action created.
frmEssay &openBuilder(frmMain &w)
{
    choose(&w, "mnuACTTD");
    return frmEssay::instance();
}

// Checks the front box, the back box and the card number label, which reads "Card: n".
void verifyShows(const frmEssay &e, const QString &front, const QString &back, int card)
{
    QCOMPARE(e.Text1[0]->text(), front);
    QCOMPARE(e.Text1[1]->text(), back);
    QCOMPARE(e.Label2[2]->text(), QStringLiteral("Card: %1").arg(card));
}

// Checks the builder in the mode of a stored card: Change stays disabled until an edit, Delete is
// enabled only while the deck holds a card, and New is enabled only below 200 cards.
void verifyOldMode(const frmEssay &e)
{
    QCOMPARE(e.Command1[1]->text(), QStringLiteral("&Change"));
    QCOMPARE(e.Command1[2]->text(), QStringLiteral("&Delete form deck"));
    QVERIFY(!e.Command1[1]->isEnabled());
    QCOMPARE(e.Command1[2]->isEnabled(), CardCount > 0);
    QCOMPARE(e.Command1[0]->isEnabled(), CardCount < 200);
}

// Checks the builder in the mode of a new card: the middle captions read Add and Cancel, and New
// and both move buttons are disabled until the card is added or cancelled.
void verifyNewMode(const frmEssay &e)
{
    QCOMPARE(e.Command1[1]->text(), QStringLiteral("&Add to deck"));
    QCOMPARE(e.Command1[2]->text(), QStringLiteral("&Cancel"));
    QVERIFY(!e.Command1[0]->isEnabled());
    QVERIFY(!e.cmdMove[0]->isEnabled() && !e.cmdMove[1]->isEnabled());
}

} // namespace

// Each test starts its own UiEnvironment, so deck globals such as CardCount, Deck and Used are
// read fresh from the program it started.
class TestEssay : public QObject {
    Q_OBJECT
private slots:
    void firstCardOfAnEmptyDeck();
    void theTwoHundredthCard();
    void fullDeckWhoseCardOneHasNoFrontText();
    void changedCardPrompt_data();
    void changedCardPrompt();
    void cancelGoesToTheLastCard_data();
    void cancelGoesToTheLastCard();
    void deleteTheOnlyCard_data();
    void deleteTheOnlyCard();
    void closeWithAnUnsavedCard_data();
    void closeWithAnUnsavedCard();
    void closeBoxKeepsTheCurrentCardInTheDeck();
    void lineWarning();
    void deckBuiltFromNothingIsSavedAsTyped();
    // Shares the renumbered deck rows with the other builder tests, each row giving the card
    // numbers written into the file and the records the deck keeps.
    void cardAddedToADeckNumberedWithGaps_data() { numberedDeckRows(); }
    void cardAddedToADeckNumberedWithGaps();
};

// On an empty deck the builder opens at once on a new card 1, hides and disables the deck window,
// and hands the first card back to it on Close.
void TestEssay::firstCardOfAnEmptyDeck()
{
    UiEnvironment env;
    frmMain &w = startEmpty(env, StandardDeck);
    frmEssay &e = openBuilder(w);

    QVERIFY(e.isShown());
    QVERIFY(!w.isShown());
    QVERIFY(!w.isFormEnabled());
    QCOMPARE(e.Caption(), QStringLiteral("Serivan"));
    verifyShows(e, QString(), QString(), 1);
    verifyNewMode(e);
    // With both boxes empty there is nothing to add.
    QVERIFY(!e.Command1[1]->isEnabled());

    type(e.Text1[0], QStringLiteral("Salt & pepper"));
    // A front alone does not enable Add, but it does enable Cancel.
    QVERIFY(!e.Command1[1]->isEnabled());
    QVERIFY(e.Command1[2]->isEnabled());
    type(e.Text1[1], QStringLiteral("Back"));
    QVERIFY(e.Command1[1]->isEnabled());
    click(&e, "Command1(1)");

    QCOMPARE(CardCount, qint16(1));
    QCOMPARE(CurrentCardNo, qint16(1));
    // A card added here is of type "E", numbered 1, and takes record 1 in Used.
    QCOMPARE(Deck[1][colCardType], "E");
    QCOMPARE(Deck[1][colFrontText], "Salt & pepper");
    QCOMPARE(Deck[1][colCardNumber].toNumber(), 1);
    QCOMPARE(Deck[1][colBackText], "Back");
    QCOMPARE(Used[1], qint16(1));
    QVERIFY(DeckChanged && DeckEdited);
    verifyShows(e, QStringLiteral("Salt & pepper"), QStringLiteral("Back"), 1);
    verifyOldMode(e);
    // With one card there is nowhere to move, and the deck window's mnuGTP action stays disabled.
    QVERIFY(!e.cmdMove[0]->isEnabled() && !e.cmdMove[1]->isEnabled());
    QVERIFY(!w.mnuGTP->isEnabled());

    click(&e, "Command1(3)");
    // Closing deletes the builder later; settle() lets that happen, so isLoaded() is false
    // afterwards.
    settle();
    QVERIFY(!frmEssay::isLoaded());
    QVERIFY(deckWindowIsBack());
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of 1"));
    // The card view doubles each ampersand of the stored front, so "&" shows as "&&" in its text.
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Salt && pepper"));
    QVERIFY(w.Command3[1]->isEnabled());
    QVERIFY(w.mnuPrint->isEnabled());
    QVERIFY(w.mnuSave->isEnabled());
}

// With 199 cards New is still enabled; the new card is numbered 200, after which New is disabled
// and only the back move remains, since card 200 is the last.
void TestEssay::theTwoHundredthCard()
{
    UiEnvironment env;
    frmMain &w = startWith(env, standardCards(199));
    frmEssay &e = openBuilder(w);
    QVERIFY(e.Command1[0]->isEnabled());
    click(&e, "Command1(0)");
    QCOMPARE(e.Label2[2]->text(), QStringLiteral("Card: 200"));
    type(e.Text1[0], QStringLiteral("Last front"));
    type(e.Text1[1], QStringLiteral("Last back"));
    click(&e, "Command1(1)");

    QCOMPARE(CardCount, qint16(200));
    QCOMPARE(Deck[200][colFrontText], "Last front");
    verifyShows(e, QStringLiteral("Last front"), QStringLiteral("Last back"), 200);
    verifyOldMode(e);
    QVERIFY(!e.Command1[0]->isEnabled());
    QVERIFY(e.cmdMove[0]->isEnabled() && !e.cmdMove[1]->isEnabled());
}

// A full deck takes no 201st card, whatever card 1 holds.
void TestEssay::fullDeckWhoseCardOneHasNoFrontText()
{
    // The builder shows card 1 even with an empty front, and New stays disabled at 200 cards.
    UiEnvironment env;
    QList<Card> cards = standardCards(200);
    cards[0].front.clear();
    frmMain &w = startWith(env, cards);
    frmEssay &e = openBuilder(w);
    verifyShows(e, QString(), QStringLiteral("Back 1"), 1);
    verifyOldMode(e);
    QVERIFY(!e.Command1[0]->isEnabled());
    QVERIFY(!e.cmdMove[0]->isEnabled() && e.cmdMove[1]->isEnabled());

    click(&e, "Command1(3)");
    settle();
    QCOMPARE(CardCount, qint16(200));
    // Used[201] staying 0 shows no record beyond the two hundredth was taken.
    QCOMPARE(Used[201], qint16(0));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of 200"));
}

// Each row edits card 3 and then presses a button: ">>" ends on card 4, "<<" on card 2, and New on
// a new card 11 of the ten-card deck (shown 0).
void TestEssay::changedCardPrompt_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("shown"); // the card shown afterwards; 0 a new card

    QTest::newRow(">> Yes") << QByteArray("cmdMove(1)") << int(vbYes) << 4;
    QTest::newRow(">> No") << QByteArray("cmdMove(1)") << int(vbNo) << 4;
    QTest::newRow("<< Yes") << QByteArray("cmdMove(0)") << int(vbYes) << 2;
    QTest::newRow("New Yes") << QByteArray("Command1(0)") << int(vbYes) << 0;
    QTest::newRow("New No") << QByteArray("Command1(0)") << int(vbNo) << 0;
}

void TestEssay::changedCardPrompt()
{
    QFETCH(QByteArray, button);
    QFETCH(int, answer);
    QFETCH(int, shown);
    UiEnvironment env;
    frmMain &w = startWith(env, standardCards(10));
    frmEssay &e = openBuilder(w);
    // Two forward moves from card 1 reach card 3.
    click(&e, "cmdMove(1)");
    click(&e, "cmdMove(1)");
    verifyShows(e, QStringLiteral("Front 3"), QStringLiteral("Back 3"), 3);
    type(e.Text1[0], QStringLiteral(" edited"));
    QVERIFY(e.Command1[1]->isEnabled());

    // The prompt is set up before the click; pending() at 0 then proves it was shown with this
    // text, these buttons and this title.
    env.prompts.expectMessage(kChanged, vbYesNo | vbQuestion, QStringLiteral("Changed Card"), answer);
    click(&e, button.constData());

    QCOMPARE(env.prompts.pending(), 0);
    // The answer decides only whether the edit is stored; with either answer the move or New still
    // happens and Change is disabled again.
    QCOMPARE(Deck[3][colFrontText], answer == vbYes ? "Front 3 edited" : "Front 3");
    QCOMPARE(DeckChanged, answer == vbYes);
    QCOMPARE(CardCount, qint16(10));
    QVERIFY(!e.Command1[1]->isEnabled());
    if (shown) {
        QCOMPARE(CurrentCardNo, qint16(shown));
        verifyShows(e, QStringLiteral("Front %1").arg(shown), QStringLiteral("Back %1").arg(shown), shown);
        verifyOldMode(e);
    } else {
        QCOMPARE(CurrentCardNo, qint16(11));
        verifyShows(e, QString(), QString(), 11);
        verifyNewMode(e);
    }
}

// Rows give the deck size and the card from which New is pressed.
void TestEssay::cancelGoesToTheLastCard_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("from");
    QTest::newRow("5 cards, from card 2") << 5 << 2;
    QTest::newRow("1 card") << 1 << 1;
}

void TestEssay::cancelGoesToTheLastCard()
{
    QFETCH(int, cards);
    QFETCH(int, from);
    UiEnvironment env;
    frmMain &w = startWith(env, standardCards(cards));
    frmEssay &e = openBuilder(w);
    // Steps forward one card at a time until the card in from is shown.
    while (CurrentCardNo < from)
        click(&e, "cmdMove(1)");
    click(&e, "Command1(0)");
    type(e.Text1[0], QStringLiteral("Started"));
    // Cancel on a started new card returns to the deck's last card, not the one New was pressed
    // from: with 5 cards, from card 2, it shows card 5.
    click(&e, "Command1(2)");

    QCOMPARE(CurrentCardNo, qint16(cards));
    verifyShows(e, QStringLiteral("Front %1").arg(cards), QStringLiteral("Back %1").arg(cards), cards);
    verifyOldMode(e);
    QCOMPARE(e.cmdMove[0]->isEnabled(), cards > 1);
    QVERIFY(!e.cmdMove[1]->isEnabled());
    QCOMPARE(w.mnuGTP->isEnabled(), cards > 1);
}

void TestEssay::deleteTheOnlyCard_data()
{
    yesNoRows();
}

// Delete asks "Delete Card # 1"; both answers are expected to leave DeckChanged set.
void TestEssay::deleteTheOnlyCard()
{
    QFETCH(int, answer);
    UiEnvironment env;
    frmMain &w = startWith(env, standardCards(1));
    frmEssay &e = openBuilder(w);
    expectDeletion(env, 1, answer);
    click(&e, "Command1(2)");

    QVERIFY(DeckChanged);
    QVERIFY(!e.Command1[1]->isEnabled());
    if (answer == vbNo) {
        QCOMPARE(CardCount, qint16(1));
        verifyShows(e, QStringLiteral("Front 1"), QStringLiteral("Back 1"), 1);
        verifyOldMode(e);
        return;
    }
    // A Yes empties the deck: no current card, record 1 freed, and the builder waits on a new card
    // with Cancel disabled and the focus in the front box.
    QCOMPARE(CardCount, qint16(0));
    QCOMPARE(CurrentCardNo, qint16(0));
    QCOMPARE(Used[1], qint16(0));
    QCOMPARE(e.Text1[0]->text(), QString());
    QCOMPARE(e.Text1[1]->text(), QString());
    verifyNewMode(e);
    QVERIFY(!e.Command1[2]->isEnabled());
    QCOMPARE(e.focusWidget(), static_cast<QWidget *>(e.Text1[0]));
    QVERIFY(!w.mnuGTP->isEnabled());
    QCOMPARE(w.Tavlet1->MaxCards(), QStringLiteral("0"));
}

// Rows give whether New was pressed (else a move to card 2), whether a back was typed too, the
// answer to the unsaved-card question (0 when none is asked), and the card count and current card
// after Close.
void TestEssay::closeWithAnUnsavedCard_data()
{
    QTest::addColumn<bool>("newCard");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("answer"); // 0: not asked
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");

    QTest::newRow("new card, Yes") << true << true << int(vbYes) << 4 << 4;
    QTest::newRow("new card, No") << true << true << int(vbNo) << 3 << 3;
    QTest::newRow("incomplete new card") << true << false << 0 << 3 << 3;
    QTest::newRow("changed card, Yes") << false << true << int(vbYes) << 3 << 2;
}

// Close on an incomplete new card asks nothing and drops it; a complete one asks, and No leaves
// record 4 unused.
void TestEssay::closeWithAnUnsavedCard()
{
    QFETCH(bool, newCard);
    QFETCH(bool, complete);
    QFETCH(int, answer);
    QFETCH(int, count);
    QFETCH(int, current);
    UiEnvironment env;
    frmMain &w = startWith(env, standardCards(3));
    frmEssay &e = openBuilder(w);
    // Typing goes to the end of a box, so on card 2 the texts become "Front 2Typed" and "Back 2&
    // kept".
    click(&e, newCard ? "Command1(0)" : "cmdMove(1)");
    type(e.Text1[0], QStringLiteral("Typed"));
    if (complete)
        type(e.Text1[1], QStringLiteral("& kept"));

    if (answer) {
        env.prompts.expectMessage(kUnsavedCard, vbYesNo | vbQuestion, QStringLiteral("Unsaved Card"), answer);
        if (answer == vbYes)
            env.prompts.expectMessage(QStringLiteral("Card is saved"), vbOKOnly, QStringLiteral("Save"));
    }
    click(&e, "Command1(3)");
    settle();

    QCOMPARE(env.prompts.pending(), 0);
    QVERIFY(!frmEssay::isLoaded());
    QCOMPARE(CardCount, qint16(count));
    QCOMPARE(CurrentCardNo, qint16(current));
    if (answer == vbYes) {
        const QString front = newCard ? QStringLiteral("Typed") : QStringLiteral("Front 2Typed");
        const QString back = newCard ? QStringLiteral("& kept") : QStringLiteral("Back 2& kept");
        QCOMPARE(Deck[current][colFrontText], front);
        QCOMPARE(Deck[current][colBackText], back);
        QVERIFY(DeckChanged);
    } else {
        QCOMPARE(Used[4], qint16(0));
    }
    QVERIFY(deckWindowIsBack());
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("%1 of %2").arg(current).arg(count));
    // The card view shows the stored front with its ampersands doubled.
    QCOMPARE(w.Tavlet1->CardText(), EscapeAmpersands(Deck[current][colFrontText]));
    QVERIFY(w.Command3[1]->isEnabled());
    QVERIFY(w.mnuPrint->isEnabled());
}

// The window's own close box, unlike the Close button, asks nothing: a complete new card 4 is
// dropped and the deck window shows card 3 of 3.
void TestEssay::closeBoxKeepsTheCurrentCardInTheDeck()
{
    UiEnvironment env;
    frmMain &w = startWith(env, standardCards(3));
    frmEssay &e = openBuilder(w);
    click(&e, "Command1(0)");
    type(e.Text1[0], QStringLiteral("Typed"));
    type(e.Text1[1], QStringLiteral("Typed"));
    QCOMPARE(CurrentCardNo, qint16(4));

    QVERIFY(e.subWindow()->close());
    settle();
    QVERIFY(!frmEssay::isLoaded());
    QCOMPARE(env.prompts.calls().size(), 0);
    QCOMPARE(CardCount, qint16(3));
    QCOMPARE(CurrentCardNo, qint16(3));
    QVERIFY(deckWindowIsBack());
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("3 of 3"));
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Front 3"));
}

// Card 2 of this deck has a back of ten lines, for the last part of the test.
void TestEssay::lineWarning()
{
    UiEnvironment env;
    QList<Card> cards = standardCards(2);
    cards[1].back = QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    frmMain &w = startWith(env, cards);
    frmEssay &e = openBuilder(w);

    // Nine lines are no warning; the tenth and every change after it are.
    type(e.Text1[1], QStringLiteral("\n2\n3\n4\n5\n6\n7\n8\n9"));
    // The back "Back 1" plus eight Enter presses gives nine lines, which is below the warning.
    QCOMPARE(e.Text1[1]->displayedLineCount(), 9);
    QCOMPARE(env.prompts.calls().size(), 0);
    env.prompts.expectMessage(kLines, vbOKOnly | vbInformation, QStringLiteral("Maximum Lines Reached!"));
    type(e.Text1[1], QStringLiteral("\n"));
    env.prompts.expectMessage(kLines, vbOKOnly | vbInformation, QStringLiteral("Maximum Lines Reached!"));
    // Once at ten lines, each further change warns again, here typing one character.
    type(e.Text1[1], QStringLiteral("x"));
    QCOMPARE(env.prompts.pending(), 0);
    // The box returns its lines joined by "\r\n", whatever the typed Enter inserted.
    QCOMPARE(e.Text1[1]->text(), QStringLiteral("Back 1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\nx"));

    // Showing a stored card of ten lines warns too.
    env.prompts.expectMessage(kChanged, vbYesNo | vbQuestion, QStringLiteral("Changed Card"), vbNo);
    env.prompts.expectMessage(kLines, vbOKOnly | vbInformation, QStringLiteral("Maximum Lines Reached!"));
    click(&e, "cmdMove(1)");
    QCOMPARE(env.prompts.pending(), 0);
    QCOMPARE(e.Text1[1]->text(), cards[1].back);
}

// Builds two cards from an empty deck, saves them and checks the bytes on disk and the deck read
// back from them.
void TestEssay::deckBuiltFromNothingIsSavedAsTyped()
{
    UiEnvironment env;
    frmMain &w = startEmpty(env, StandardDeck);
    frmEssay &e = openBuilder(w);
    type(e.Text1[0], QStringLiteral("Salt & pepper"));
    type(e.Text1[1], QStringLiteral("Two\nlines"));
    click(&e, "Command1(1)");
    click(&e, "Command1(0)");
    type(e.Text1[0], QStringLiteral("  Second"));
    // A character outside Windows-1252 shows as the deck file keeps it.
    type(e.Text1[1], QStringLiteral("Back\u00e9 \u03a9"));
    // A character outside Windows-1252 is shown as "?" at once, so the box already matches what
    // the file will keep.
    QCOMPARE(e.Text1[1]->text(), QStringLiteral("Back\u00e9 ?"));
    click(&e, "Command1(1)");
    click(&e, "Command1(3)");
    settle();

    const QString path = env.path(QStringLiteral("built.qvr"));
    saveDeck(env, w, path);
    closeDeckWindow(env, w);
    // Closing the deck window leaves the program with no cards, so the later checks read only the
    // file.
    QCOMPARE(CardCount, qint16(0));

    const QByteArray file = fileBytes(path);
    // Four records in all: cards in records 1 and 2, and a record 3 that starts with 'X'.
    QCOMPARE(file.size(), 4 * CardRecord::kSize);
    QCOMPARE(fieldOnDisk(file, 1, CardRecord::FrontText), QStringLiteral("Salt & pepper"));
    QCOMPARE(fieldOnDisk(file, 1, CardRecord::BackText), QStringLiteral("Two\r\nlines"));
    // Leading blanks of a front are written as typed; only trailing padding is removed by
    // fieldOnDisk.
    QCOMPARE(fieldOnDisk(file, 2, CardRecord::FrontText), QStringLiteral("  Second"));
    QCOMPARE(fieldOnDisk(file, 2, CardRecord::BackText), QStringLiteral("Back\u00e9 ?"));
    QCOMPARE(file.at(3 * CardRecord::kSize), 'X');

    env.prompts.answerFile(path);
    choose(&mainWindow(), "mnuOPenExisting");
    QCOMPARE(CardCount, qint16(2));
    QCOMPARE(Deck[1][colCardType], "E");
    QCOMPARE(Deck[1][colFrontText], "Salt & pepper");
    QCOMPARE(Deck[1][colBackText], "Two\r\nlines");
    QCOMPARE(Deck[2][colBackText], "Back\u00e9 ?");
    QCOMPARE(deckWindow().Tavlet1->CardText(), QStringLiteral("Salt && pepper"));
}

// A deck file whose cards are numbered with gaps or twice: a card added
// goes behind the deck's cards, and the save keeps every one of them.
void TestEssay::cardAddedToADeckNumberedWithGaps()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, kept);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("gap.qvr")), standardCards(int(numbers.size())));
    frmMain &w = startWithNumbers(env, path, numbers);
    QStringList fronts = keptFronts(kept, QStringLiteral("Front"));
    QCOMPARE(int(CardCount), int(fronts.size()));

    frmEssay &e = openBuilder(w);
    QVERIFY(e.Command1[0]->isEnabled());
    click(&e, "Command1(0)");
    // The new card takes the number after the cards kept, not one after the largest number in the
    // file.
    QCOMPARE(e.Label2[2]->text(), QStringLiteral("Card: %1").arg(fronts.size() + 1));
    type(e.Text1[0], QStringLiteral("Added"));
    type(e.Text1[1], QStringLiteral("Added back"));
    click(&e, "Command1(1)");
    click(&e, "Command1(3)");
    settle();
    fronts << QStringLiteral("Added");
    // The card just added is current, so the counter reads "n of n".
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("%1 of %1").arg(fronts.size()));

    // Saves to the same file, closes it and reopens it, expecting the kept fronts in order
    // followed by "Added".
    verifySavedAndReopened(env, w, path, fronts);
}

// Creates the application object and runs every private slot of TestEssay, with the data slots
// feeding their rows.
QTEST_MAIN(TestEssay)
#include "tst_frmessay.moc"
