// The deck window's File and Utility commands and its closing rules,
// driven through the menus and buttons with every box answered in advance.
#include "uitestsupport.h"

#include "accesskeylabel.h"
#include "deckfile.h"
#include "decksnapshot.h"
#include "deckstore.h"
#include "frmmain.h"
#include "mdiform1.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace quillo;
using namespace uitest;

namespace {

// Exact texts and titles of the boxes the window is expected to show; a change of wording in the
// window must be matched here, or every expectation naming them fails.
const QString kSure = QStringLiteral("ARE YOU SURE?");
const QString kSureTitle = QStringLiteral("Close Quillo");
const QString kNotSaved = QStringLiteral("This file was not saved.");
const QString kNotSavedTitle = QStringLiteral("File Not Saved");
const QString kDelete = QStringLiteral("Deletion is permanent, are you sure?");
// The filter both the Open and the Save dialogs are checked to receive.
const QString kDeckFilter = QStringLiteral("Serivan|*.qvr");

// Cards numbered from 1 as "Front i" and "Back i", so a test can tell from the fronts alone which
// cards a deck or file still holds; a count of 0 gives an empty list.
QList<Card> standardCards(int count)
{
    QList<Card> cards;
    for (int i = 1; i <= count; ++i)
        cards.append(standard(QStringLiteral("Front %1").arg(i), QStringLiteral("Back %1").arg(i)));
    return cards;
}

QList<Card> extendedCards()
{
    // Answer letter "B" picks the second choice, so card 1 shows "Beta" as its answer and card 3,
    // with "A", shows "Yes"; the tests check those words.
    return {multipleChoice(QStringLiteral("Question 1"), {"Alpha", "Beta", "Gamma", "Delta"}, QStringLiteral("B")),
            trueFalse(QStringLiteral("Question 2"), QStringLiteral("T")),
            multipleChoice(QStringLiteral("Question 3"), {"Yes", "No"}, QStringLiteral("A"))};
}

// The program started with this deck on its command line.
frmMain &startWith(UiEnvironment &env, const QString &path)
{
    if (!startQuillo(env, {path}))
        QTest::qFail("The program did not start", __FILE__, __LINE__);
    return deckWindow();
}

// The program started with the deck at path, its card 1 deleted: a deck
// with an unsaved change.
frmMain &startWithUnsavedChange(UiEnvironment &env, const QString &path)
{
    frmMain &w = startWith(env, path);
    // The answer is queued before the choice because the box opens inside the choose call; the
    // card deleted is card 1, the one shown at start.
    env.prompts.answerMessage(vbYes);
    choose(&w, "mnuDelete");
    return w;
}

// Nothing can be written at path any more: a folder stands there.
bool makeUnwritable(const QString &path)
{
    // False when either step fails, for example when nothing stood at path to remove. Afterwards
    // the deck keeps the name in DeckFile while every write to it fails.
    return QFile::remove(path) && QDir().mkdir(path);
}

QString longPath(const QString &path)
{
    // Resolves relative parts and links; empty for a path that does not exist. The deck window's
    // own file is compared in this form.
    return QFileInfo(path).canonicalFilePath();
}

// Cards put in the store as the card builder adds them, then the deck
// window active again as when the builder closes.
void buildCards(frmMain &w, const QList<Card> &cards)
{
    // Each card goes into the next row, CardCount + 1, with that row number in colCardNumber and
    // Used set for it; with 2 cards loaded, one built card lands in row 3 and CardCount becomes 3.
    for (const Card &c : cards) {
        const int n = CardCount + 1;
        Deck[n][colCardType] = Cell(c.type);
        Deck[n][colFrontText] = Cell(c.front);
        Deck[n][colCardNumber] = Cell(n);
        // All four choice columns are written for every card, from colChoiceA on in order.
        for (int k = 0; k < 4; ++k)
            Deck[n][colChoiceA + k] = Cell(c.choices[k]);
        Deck[n][colAnswerLetter] = Cell(c.answer);
        Deck[n][colBackText] = Cell(c.back);
        Used[n] = 1;
        CardCount = qint16(n);
    }
    // The last card built is the one shown when the window becomes active again.
    CurrentCardNo = CardCount;
    DeckChanged = true;
    DeckEdited = true;
    // Menus and the flip button are set by hand as the builder leaves them; Go To needs at least
    // two cards.
    w.mnuSave->setEnabled(true);
    w.mnuGTP->setEnabled(CardCount > 1);
    w.Command3[1]->setEnabled(true);
    leaveAndReturn(w);
}

void settleWindows()
{
    // Closed windows are destroyed only through posted deferred deletes; running them now lets
    // SingleForm's destructor forget the instance, so isLoaded() turns false before the next
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window after a fresh start or New: caption "New Deck", a blank card with no counter, every
// card command off, Save off, an empty store with no file and all three flags clear.
void verifyEmptyWindow(const frmMain &w)
{
    QCOMPARE(w.Caption(), QStringLiteral("New Deck"));
    QCOMPARE(w.Tavlet1->CardText(), QString());
    QVERIFY(!w.Tavlet1->isCounterVisible());
    QCOMPARE(w.Label2->text(), QString());
    QVERIFY(!w.Command3[1]->isEnabled());
    QVERIFY(!w.cmdMove[0]->isEnabled() && !w.cmdMove[1]->isEnabled());
    QVERIFY(!w.mnuMode->menuAction()->isEnabled());
    QVERIFY(!w.mnuGTP->isEnabled());
    QVERIFY(!w.mnuNQL->isEnabled());
    QVERIFY(!w.mnuDelete->isEnabled());
    QVERIFY(!w.mnuPrint->isEnabled());
    QVERIFY(!w.mnuSave->isEnabled());
    QCOMPARE(CardCount, qint16(0));
    QCOMPARE(DeckFile, QString());
    QVERIFY(!DeckChanged && !DeckEdited && !DeckOnDisk);
}

} // namespace

// Each slot with a _data companion runs once per row that companion adds.
class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void goToCard_data();
    void goToCard();
    void goToCardKeepsTheSideShown_data();
    void goToCardKeepsTheSideShown();
    void deleteCard_data();
    void deleteCard();
    void deleteTheOnlyCard();
    void deleteCardOnADeckWithGaps_data();
    void deleteCardOnADeckWithGaps();
    void openCancelled_data();
    void openCancelled();
    void openRefused();
    void openOfAFileThatIsNoDeckKeepsTheDeck_data();
    void openOfAFileThatIsNoDeckKeepsTheDeck();
    void openTheDeckAlreadyOpen();
    void openWithUnsavedChanges_data();
    void openWithUnsavedChanges();
    void saveNewDeckAsksForAName();
    void saveAsksOnlyForNewCardsUnderANewName_data();
    void saveAsksOnlyForNewCardsUnderANewName();
    void saveAs();
    void failedSaveKeepsTheChanges_data();
    void failedSaveKeepsTheChanges();
    void failedFirstSaveAsksForANameAgain_data();
    void failedFirstSaveAsksForANameAgain();
    void cardOneWithoutTextIsSavedAndAskedAbout_data();
    void cardOneWithoutTextIsSavedAndAskedAbout();
    void clearWithUnsavedChanges_data();
    void clearWithUnsavedChanges();
    void closeRefusedOutsideStudy_data();
    void closeRefusedOutsideStudy();
    void closeInStudy_data();
    void closeInStudy();
    void closeNewDeckWithoutAName();
    void fileCloseAnsweredNoTwice();
    void mainWindowClosesAfterTheDeckWindow();
    void mainWindowAsksToSaveLast();
};

void TestCommands::goToCard_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("card");        // the card shown afterwards; 0 the one shown before

    const QString invalid = QStringLiteral("Invalid Entry");
    QTest::newRow("3") << 5 << "3" << "" << "" << 3;
    QTest::newRow("blanks around 3") << 5 << " 3 " << "" << "" << 3;
    QTest::newRow("last") << 5 << "5" << "" << "" << 5;
    // Halves round to the even neighbour: 4.5 goes to card 4, as 3.5 would.
    QTest::newRow("fraction rounds to even") << 5 << "4.5" << "" << "" << 4;
    QTest::newRow("beyond 5 cards") << 5 << "7"
                                    << "Card # 7 does not exist there are only 5 cards in this deck. Please try again"
                                    << "Go To card # 7" << 0;
    QTest::newRow("beyond 1 card") << 1 << "2"
                                   << "Card # 2 does not exist there is only 1 card in this deck. Please try again"
                                   << "Go To card # 2" << 0;
    QTest::newRow("zero") << 5 << "0" << "0 is not a valid card number." << invalid << 0;
    QTest::newRow("negative") << 5 << "-4" << "-4 is not a valid card number." << invalid << 0;
    QTest::newRow("letters") << 5 << "three" << "Please enter numbers only!!!" << invalid << 0;
    // Values outside the 16-bit card number range are dropped without a box and without a move.
    QTest::newRow("beyond 16 bits") << 5 << "99999" << "" << "" << 0;
    QTest::newRow("below 16 bits") << 5 << "-40000" << "" << "" << 0;
    QTest::newRow("400 digits") << 5 << QString(400, QLatin1Char('9')) << "" << "" << 0;
    // An empty entry stands for a cancelled input box: no box follows and the card stays.
    QTest::newRow("cancelled") << 5 << "" << "" << "" << 0;
}

void TestCommands::goToCard()
{
    QFETCH(int, cards);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, card);
    UiEnvironment env;
    frmMain &w = startWith(env, writeDeck(env.path(QStringLiteral("deck.qvr")), standardCards(cards)));
    QVERIFY(w.mnuGTP->isEnabled());
    // With more than one card the test first steps to card 2, so the default text and a row that
    // does not move are told apart from card 1; with 5 cards before is 2, with 1 card it stays 1
    // and no step is made.
    const int before = cards > 1 ? 2 : 1;
    if (cards > 1)
        click(&w, "cmdMove(1)");
    // Rows that do not move expect the card shown before the command.
    if (card == 0)
        card = before;

    env.prompts.answerInput(entry);
    if (!message.isEmpty())
        env.prompts.expectMessage(message, vbOKOnly | vbCritical, title);
    choose(&w, "mnuGTP");
    // A pending count of 0 shows every queued answer was taken.
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    const ScriptedPrompts::Call input = env.prompts.calls().constFirst();
    QCOMPARE(input.text, QStringLiteral("Please enter a card number."));
    QCOMPARE(input.title, QStringLiteral("Go To Card"));
    // The input box offers the number of the card currently shown.
    QCOMPARE(input.defaultText, QString::number(before));
    // One call for the input box, two when a message box follows it.
    QCOMPARE(env.prompts.calls().size(), qsizetype(message.isEmpty() ? 1 : 2));

    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Front %1").arg(card));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("%1 of %2").arg(card).arg(cards));
    // Back is enabled except on card 1 and Forward except on the last card: at card 5 of 5 only
    // Back is on.
    QCOMPARE(w.cmdMove[0]->isEnabled(), card != 1);
    QCOMPARE(w.cmdMove[1]->isEnabled(), card != cards);
}

void TestCommands::goToCardKeepsTheSideShown_data()
{
    QTest::addColumn<bool>("extended");
    QTest::newRow("standard, back shown") << false;
    QTest::newRow("extended, answer shown") << true;
}

// The side on show survives the jump: a standard deck flipped to its back shows the back of card
// 2, and an extended deck keeps its answer shown for card 2, a true-or-false card answered "T".
void TestCommands::goToCardKeepsTheSideShown()
{
    QFETCH(bool, extended);
    UiEnvironment env;
    frmMain &w = startWith(env, writeDeck(env.path(QStringLiteral("deck.qvr")),
                                          extended ? extendedCards() : standardCards(3)));
    if (!extended)
        click(&w, "Command3(1)");

    env.prompts.answerInput(QStringLiteral("2"));
    choose(&w, "mnuGTP");
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("2 of 3"));
    if (extended) {
        QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Question 2"));
        QCOMPARE(w.Label2->text(), QStringLiteral("TRUE"));
        QVERIFY(w.Picture1->isVisible());
    } else {
        QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Back 2"));
        QVERIFY(!w.Tavlet1->areBlueLinesVisible() && !w.Tavlet1->isRedLineVisible());
        QCOMPARE(w.Command3[1]->text(), QStringLiteral("&Show Front"));
    }
}

void TestCommands::deleteCard_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("saved");
    // Card 2 of three is deleted: Yes shows the next card, Front 3, as 2 of 2; No keeps Front 2 as
    // 2 of 3.
    QTest::newRow("standard, yes") << false << int(vbYes) << "Front 3" << QStringList({"Front 1", "Front 3"});
    QTest::newRow("standard, no") << false << int(vbNo) << "Front 2"
                                  << QStringList({"Front 1", "Front 2", "Front 3"});
    QTest::newRow("extended, yes") << true << int(vbYes) << "Question 3"
                                   << QStringList({"Question 1", "Question 3"});
}

void TestCommands::deleteCard()
{
    QFETCH(bool, extended);
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(QStringList, saved);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("deck.qvr")), extended ? extendedCards() : standardCards(3));
    frmMain &w = startWith(env, path);
    click(&w, "cmdMove(1)");
    // A freshly opened deck starts with Save off.
    QVERIFY(!w.mnuSave->isEnabled());

    // The box's title carries the number of the card on show.
    env.prompts.expectMessage(kDelete, vbYesNo, QStringLiteral("Delete Card # 2"), answer);
    choose(&w, "mnuDelete");
    QCOMPARE(w.Tavlet1->CardText(), shown);
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("2 of %1").arg(saved.size()));
    QVERIFY(w.cmdMove[0]->isEnabled());
    // Forward stays on only while a third card remains after card 2.
    QCOMPARE(w.cmdMove[1]->isEnabled(), saved.size() == 3);
    // Every row, a refused deletion included, leaves the deck marked changed with Save on.
    QVERIFY(DeckChanged);
    QVERIFY(w.mnuSave->isEnabled());
    QVERIFY(w.mnuDelete->isEnabled() && w.mnuGTP->isEnabled() && w.mnuPrint->isEnabled());
    // Card 3's answer "A" over the choices Yes and No shows "Yes"; for an extended deck the flip
    // button is expected off.
    if (extended) {
        QCOMPARE(w.Label2->text(), QStringLiteral("Yes"));
        QVERIFY(!w.Command3[1]->isEnabled());
    } else {
        QVERIFY(w.Command3[1]->isEnabled());
    }

    // The change is saved to the deck's own file without a name asked.
    env.prompts.expectMessage(savedTo(longPath(path)), vbOKOnly, QStringLiteral("Save"));
    choose(&w, "mnuSave");
    // The file receives exactly the fronts that remained in the store.
    QCOMPARE(frontsOnDisk(path), saved);
    QVERIFY(!w.mnuSave->isEnabled());
    QCOMPARE(env.prompts.pending(), qsizetype(0));
}

// A deck file may number its cards with gaps; the deck holds them in rows
// 1 to CardCount. Whatever the answer, the next save keeps every card left.
void TestCommands::deleteCardOnADeckWithGaps_data()
{
    // Numbers written into the file for its three cards, through renumberCards.
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("saved");
    const QStringList all = {"Front 1", "Front 2", "Front 3"};
    const QStringList rest = {"Front 2", "Front 3"};
    QTest::newRow("1, 2, 4, yes") << QList<int>{1, 2, 4} << int(vbYes) << rest;
    QTest::newRow("1, 2, 4, no") << QList<int>{1, 2, 4} << int(vbNo) << all;
    QTest::newRow("1, 5, 9, yes") << QList<int>{1, 5, 9} << int(vbYes) << rest;
    QTest::newRow("1, 5, 9, no") << QList<int>{1, 5, 9} << int(vbNo) << all;
}

void TestCommands::deleteCardOnADeckWithGaps()
{
    QFETCH(QList<int>, numbers);
    QFETCH(int, answer);
    QFETCH(QStringList, saved);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("gap.qvr")), standardCards(3));
    QVERIFY(renumberCards(path, numbers));
    frmMain &w = startWith(env, path);
    // Numbering with gaps still loads into three rows.
    QCOMPARE(CardCount, qint16(3));

    env.prompts.expectMessage(kDelete, vbYesNo, QStringLiteral("Delete Card # 1"), answer);
    choose(&w, "mnuDelete");
    QCOMPARE(CardCount, qint16(saved.size()));
    // Rows 1 to CardCount are in use and every row after them is free, up to kDeckRows - 1: a
    // deletion leaves no hole in the store; row 0 is not checked.
    for (int row = 1; row < kDeckRows; ++row)
        QVERIFY2(Used[row] == (row <= CardCount ? 1 : 0), qPrintable(QStringLiteral("row %1").arg(row)));
    // Card 1 was deleted or kept, and in both cases the first card remaining is shown as 1 of the
    // count.
    QCOMPARE(w.Tavlet1->CardText(), saved.first());
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of %1").arg(saved.size()));
    QVERIFY(!w.cmdMove[0]->isEnabled() && w.cmdMove[1]->isEnabled());

    env.prompts.expectMessage(savedTo(longPath(path)), vbOKOnly, QStringLiteral("Save"));
    choose(&w, "mnuSave");
    QCOMPARE(frontsOnDisk(path), saved);
    QCOMPARE(env.prompts.pending(), qsizetype(0));
}

void TestCommands::deleteTheOnlyCard()
{
    UiEnvironment env;
    frmMain &w = startWith(env, writeDeck(env.path(QStringLiteral("one.qvr")), standardCards(1)));
    // The back is shown before the deletion, and the check below expects the card's lines back
    // once the deck is empty.
    click(&w, "Command3(1)");
    env.prompts.expectMessage(kDelete, vbYesNo, QStringLiteral("Delete Card # 1"), vbYes);
    choose(&w, "mnuDelete");

    QCOMPARE(CardCount, qint16(0));
    QCOMPARE(w.Tavlet1->CardText(), QString());
    QVERIFY(!w.Tavlet1->isCounterVisible());
    QVERIFY(w.Tavlet1->areBlueLinesVisible() && w.Tavlet1->isRedLineVisible());
    QVERIFY(!w.mnuDelete->isEnabled());
    QVERIFY(!w.mnuGTP->isEnabled());
    QVERIFY(!w.mnuPrint->isEnabled());
    QVERIFY(!w.Command3[1]->isEnabled());
    QVERIFY(!w.cmdMove[0]->isEnabled() && !w.cmdMove[1]->isEnabled());
    // The deck is empty yet changed, so Save stays on while every card command is off.
    QVERIFY(w.mnuSave->isEnabled());
}

void TestCommands::openCancelled_data()
{
    QTest::addColumn<QString>("answer");
    // An empty answer is a cancelled dialog; the bare filter pattern counts as no file chosen as
    // well.
    QTest::newRow("cancelled") << "";
    QTest::newRow("bare pattern") << "*.qvr";
}

void TestCommands::openCancelled()
{
    QFETCH(QString, answer);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("deck.qvr")), standardCards(3));
    frmMain &w = startWithUnsavedChange(env, path);

    env.prompts.answerFile(answer);
    choose(&w, "mnuOQL");
    // The dialog is opened in Open mode with the deck filter.
    QCOMPARE(env.prompts.lastCall().style, int(FileDialogMode::Open));
    QCOMPARE(env.prompts.lastCall().text, kDeckFilter);
    // The caption is the file's base name, two spaces and the mode tag.
    QCOMPARE(w.Caption(), QStringLiteral("deck  [STUDY]"));
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Front 2"));
    QCOMPARE(CardCount, qint16(2));
    QVERIFY(DeckChanged && w.mnuSave->isEnabled());

    // Save still goes to the deck's own file, without a dialog.
    env.prompts.expectMessage(savedTo(longPath(path)), vbOKOnly, QStringLiteral("Save"));
    choose(&w, "mnuSave");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    // Three calls: the deletion box, the file dialog and the saved box; a cancelled Open raises no
    // question about the unsaved change.
    QCOMPARE(env.prompts.calls().size(), qsizetype(3));
    QCOMPARE(frontsOnDisk(path), QStringList({"Front 2", "Front 3"}));
}

void TestCommands::openRefused()
{
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("deck.qvr")), standardCards(3));
    frmMain &w = startWith(env, path);

    // A name that is not a deck file's: the deck stays, but forgets its
    // file, so the next save asks for one.
    env.prompts.answerFile(env.path(QStringLiteral("notes.txt")));
    env.prompts.expectMessage(kNotValid, vbOKOnly | vbCritical, kErrorOpening);
    choose(&w, "mnuOQL");
    // The deck is kept as it was, all three cards with card 1 shown.
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Front 1"));
    QCOMPARE(CardCount, qint16(3));
    env.prompts.answerMessage(vbYes);
    choose(&w, "mnuDelete");
    const QString other = env.path(QStringLiteral("other.qvr"));
    // The refused name made the deck forget its file, so Save now opens the dialog, and the
    // original file keeps all three cards.
    env.prompts.answerFile(other);
    env.prompts.expectMessage(savedTo(other), vbOKOnly, QStringLiteral("Save"));
    choose(&w, "mnuSave");
    QCOMPARE(frontsOnDisk(other), QStringList({"Front 2", "Front 3"}));
    QCOMPARE(frontsOnDisk(path), QStringList({"Front 1", "Front 2", "Front 3"}));
    QCOMPARE(env.prompts.pending(), qsizetype(0));
}

void TestCommands::openOfAFileThatIsNoDeckKeepsTheDeck_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<bool>("unsaved"); // the deck has an unsaved change, which is not saved
    QTest::newRow("Standard, saved") << false << false;
    QTest::newRow("Standard, unsaved change kept") << false << true;
    QTest::newRow("Extended, unsaved change kept") << true << true;
}

// Open of a file the reader refuses leaves the deck as it was: its cards,
// file, flags, caption and the card on the window.
void TestCommands::openOfAFileThatIsNoDeckKeepsTheDeck()
{
    QFETCH(bool, extended);
    QFETCH(bool, unsaved);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("deck.qvr")), extended ? extendedCards() : standardCards(3));
    // With an unsaved change, card 1 is already gone, so the step below shows a different card
    // than in the saved row.
    frmMain &w = unsaved ? startWithUnsavedChange(env, path) : startWith(env, path);
    click(&w, "cmdMove(1)");
    // A picture of the whole store taken now, compared after the refused Open.
    const DeckSnapshot before;
    const QString caption = w.Caption();
    const QString card = w.Tavlet1->CardText();
    const QString answer = w.Label2->text();
    const QString counter = w.Tavlet1->counterText();
    const QString flip = w.Command3[1]->text();

    // A hundred bytes of 'j' under the deck extension: the name is accepted but the reader refuses
    // the content.
    const QString junk = writeFile(env, QStringLiteral("junk.qvr"), QByteArray(100, 'j'));
    // Earlier calls are dropped so the checks below count only the Open's own boxes.
    env.prompts.clear();
    env.prompts.answerFile(junk);
    if (unsaved)
        env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, vbNo);
    env.prompts.expectMessage(kNotValid, vbOKOnly | vbCritical, kErrorOpening);
    choose(&w, "mnuOQL");
    QCOMPARE(env.prompts.pending(), qsizetype(0));

    QVERIFY(DeckSnapshot() == before);
    QCOMPARE(w.Caption(), caption);
    QCOMPARE(w.Tavlet1->CardText(), card);
    QCOMPARE(w.Label2->text(), answer);
    QCOMPARE(w.Tavlet1->counterText(), counter);
    QCOMPARE(w.Command3[1]->text(), flip);
    // Save is on exactly when the deck had an unsaved change.
    QCOMPARE(w.mnuSave->isEnabled(), unsaved);
    QVERIFY(w.mnuSaveAs->isEnabled() && w.mnuDelete->isEnabled() && w.mnuMode->menuAction()->isEnabled());

    // The change is saved to the deck's own file.
    if (unsaved) {
        env.prompts.expectMessage(savedTo(longPath(path)), vbOKOnly, QStringLiteral("Save"));
        choose(&w, "mnuSave");
        QCOMPARE(env.prompts.pending(), qsizetype(0));
        // The file gets as many cards as the store holds after the deletion.
        QCOMPARE(frontsOnDisk(path).size(), int(CardCount));
    }
}

void TestCommands::openTheDeckAlreadyOpen()
{
    UiEnvironment env;
    frmMain &w = startWith(env, writeDeck(env.path(QStringLiteral("capitals.qvr")), standardCards(3)));
    click(&w, "cmdMove(1)");
    QVERIFY(QDir(env.path(QString())).mkpath(QStringLiteral("elsewhere")));
    // A deck of another type with the same base name in another folder: the window refuses it on
    // the name alone.
    const QString namesake = writeDeck(env.path(QStringLiteral("elsewhere/capitals.qvr")), extendedCards());

    env.prompts.answerFile(namesake);
    env.prompts.expectMessage(QStringLiteral("capitals Quillo is already open"), vbOKOnly | vbInformation,
                              QStringLiteral("Open Existing Quillo"));
    choose(&w, "mnuOQL");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(w.Caption(), QStringLiteral("capitals  [STUDY]"));
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Front 2"));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("2 of 3"));
    QCOMPARE(DeckType, qint32(StandardDeck));
    // The namesake was not loaded: type, card, counter and file stay those of the deck in use.
    QVERIFY(DeckFile != namesake);
}

void TestCommands::openWithUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("oldDeckOnDisk");
    // Yes saves the old deck without card 1 before the new one opens; No leaves the old file as it
    // was; either way the new deck opens.
    QTest::newRow("yes") << int(vbYes) << QStringList({"Front 2", "Front 3"});
    QTest::newRow("no") << int(vbNo) << QStringList({"Front 1", "Front 2", "Front 3"});
}

void TestCommands::openWithUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(QStringList, oldDeckOnDisk);
    UiEnvironment env;
    const QString oldDeck = writeDeck(env.path(QStringLiteral("old.qvr")), standardCards(3));
    const QString newDeck = writeDeck(env.path(QStringLiteral("new.qvr")), extendedCards());
    frmMain &w = startWith(env, oldDeck);
    // The back of card 1 is shown first; the new deck then opens on its front with the lines
    // visible.
    click(&w, "Command3(1)");
    env.prompts.answerMessage(vbYes);
    choose(&w, "mnuDelete");

    env.prompts.answerFile(newDeck);
    // The save question comes before the saved box, in the order the expectations are queued.
    env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, answer);
    if (answer == vbYes)
        env.prompts.expectMessage(savedTo(longPath(oldDeck)), vbOKOnly, QStringLiteral("Save"));
    choose(&w, "mnuOQL");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(frontsOnDisk(oldDeck), oldDeckOnDisk);
    QCOMPARE(frontsOnDisk(newDeck), QStringList({"Question 1", "Question 2", "Question 3"}));

    // The chosen deck in Study.
    QCOMPARE(w.Caption(), QStringLiteral("new  [STUDY]"));
    QCOMPARE(DeckFile, newDeck);
    QCOMPARE(DeckType, qint32(ExtendedDeck));
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Question 1"));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of 3"));
    QVERIFY(w.Tavlet1->areBlueLinesVisible() && w.Tavlet1->isRedLineVisible());
    QVERIFY(w.Picture1->isVisible());
    // Card 1's answer "B" picks its second choice.
    QCOMPARE(w.Label2->text(), QStringLiteral("Beta"));
    QCOMPARE(w.Command3[1]->text(), QStringLiteral("&Hide Answer"));
    QVERIFY(!w.Command3[1]->isEnabled());
    QVERIFY(!w.cmdMove[0]->isEnabled() && w.cmdMove[1]->isEnabled());
    // An opened deck starts with no change, no built cards and the on-disk flag set.
    QVERIFY(!DeckChanged && !DeckEdited && DeckOnDisk);
    QVERIFY(!w.mnuSave->isEnabled());
    QVERIFY(w.mnuSaveAs->isEnabled() && w.mnuNQL->isEnabled() && w.mnuGTP->isEnabled());
    QVERIFY(w.mnuStudy->isChecked());
}

void TestCommands::saveNewDeckAsksForAName()
{
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    frmMain &w = deckWindow();
    // Two cards built on the empty start window, which has no file yet.
    buildCards(w, standardCards(2));
    QVERIFY(w.mnuSave->isEnabled());
    QCOMPARE(w.Caption(), QStringLiteral("New Deck"));

    // A declined name: the "not saved" box follows and the deck keeps its change, its flags and no
    // file.
    env.prompts.answerFile(QString());
    env.prompts.expectMessage(kNotSaved, vbOKOnly | vbInformation, kNotSavedTitle);
    choose(&w, "mnuSave");
    // The first call of this test is the Save-mode dialog with the deck filter.
    QCOMPARE(env.prompts.calls().constFirst().style, int(FileDialogMode::Save));
    QCOMPARE(env.prompts.calls().constFirst().text, kDeckFilter);
    QVERIFY(w.mnuSave->isEnabled());
    QVERIFY(DeckChanged && DeckEdited);
    QCOMPARE(DeckFile, QString());

    const QString path = env.path(QStringLiteral("built.qvr"));
    env.prompts.answerFile(path);
    env.prompts.expectMessage(savedTo(path), vbOKOnly, QStringLiteral("Save"));
    choose(&w, "mnuSave");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(frontsOnDisk(path), QStringList({"Front 1", "Front 2"}));
    // The saved file's base name becomes the caption and every change flag is cleared.
    QCOMPARE(w.Caption(), QStringLiteral("built  [STUDY]"));
    QCOMPARE(DeckFile, path);
    QVERIFY(!DeckChanged && !DeckEdited && DeckOnDisk);
    QVERIFY(!w.mnuSave->isEnabled());
}

void TestCommands::saveAsksOnlyForNewCardsUnderANewName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("built");
    QTest::addColumn<bool>("asks");
    // A name is asked for only in the first row: a card built on a file named "New words.qvr". A
    // deletion on that file, or a card built on another name, is saved to the deck's own file.
    QTest::newRow("\"New\" name, card built") << "New words.qvr" << true << true;
    QTest::newRow("\"New\" name, card deleted") << "New words.qvr" << false << false;
    QTest::newRow("other name, card built") << "words.qvr" << true << false;
}

void TestCommands::saveAsksOnlyForNewCardsUnderANewName()
{
    QFETCH(QString, file);
    QFETCH(bool, built);
    QFETCH(bool, asks);
    UiEnvironment env;
    const QString path = writeDeck(env.path(file), standardCards(2));
    frmMain &w = startWith(env, path);
    if (built) {
        buildCards(w, {standard(QStringLiteral("Front 3"), QStringLiteral("Back 3"))});
    } else {
        env.prompts.answerMessage(vbYes);
        choose(&w, "mnuDelete");
    }

    // When no name is asked, the save goes to the deck's own file in its resolved form.
    const QString target = asks ? env.path(QStringLiteral("named.qvr")) : longPath(path);
    if (asks)
        env.prompts.answerFile(target);
    env.prompts.expectMessage(savedTo(target), vbOKOnly, QStringLiteral("Save"));
    choose(&w, "mnuSave");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(frontsOnDisk(target), built ? QStringList({"Front 1", "Front 2", "Front 3"}) : QStringList({"Front 2"}));
    QCOMPARE(DeckFile, target);
    // Only a save that asked for the name forgets that cards were built.
    QCOMPARE(DeckEdited, built && !asks);
    QVERIFY(!DeckChanged && DeckOnDisk);
}

void TestCommands::saveAs()
{
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("deck.qvr")), standardCards(3));
    frmMain &w = startWithUnsavedChange(env, path);

    // A cancelled Save As keeps the change and leaves the deck's own file as its file.
    env.prompts.answerFile(QString());
    env.prompts.expectMessage(kNotSaved, vbOKOnly | vbInformation, kNotSavedTitle);
    choose(&w, "mnuSaveAs");
    QVERIFY(DeckChanged && w.mnuSave->isEnabled());
    QCOMPARE(DeckFile, longPath(path));

    const QString copy = env.path(QStringLiteral("copy.qvr"));
    env.prompts.answerFile(copy);
    env.prompts.expectMessage(savedTo(copy), vbOKOnly, QStringLiteral("Save"));
    choose(&w, "mnuSaveAs");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(frontsOnDisk(copy), QStringList({"Front 2", "Front 3"}));
    // Save As writes the copy and leaves the original with all three cards.
    QCOMPARE(frontsOnDisk(path), QStringList({"Front 1", "Front 2", "Front 3"}));
    QCOMPARE(w.Caption(), QStringLiteral("copy  [STUDY]"));
    QCOMPARE(DeckFile, copy);
    QVERIFY(!DeckChanged && !DeckEdited);
    QVERIFY(!DeckOnDisk);
    QVERIFY(!w.mnuSave->isEnabled());

    // A name typed without the extension is saved as a deck file that
    // Open takes again.
    const QString week = env.path(QStringLiteral("week"));
    env.prompts.answerFile(week);
    // A name without an extension gets ".qvr" added, both on disk and in the saved box.
    env.prompts.expectMessage(savedTo(week + QStringLiteral(".qvr")), vbOKOnly, QStringLiteral("Save"));
    choose(&w, "mnuSaveAs");
    QCOMPARE(w.Caption(), QStringLiteral("week  [STUDY]"));
    QVERIFY(!QFileInfo::exists(week));
    QCOMPARE(frontsOnDisk(week + QStringLiteral(".qvr")), QStringList({"Front 2", "Front 3"}));
    env.prompts.answerFile(copy);
    // Opening the copy raises no question, since nothing changed since the last save.
    choose(&w, "mnuOQL");
    QCOMPARE(w.Caption(), QStringLiteral("copy  [STUDY]"));
    QCOMPARE(env.prompts.pending(), qsizetype(0));
}

void TestCommands::failedSaveKeepsTheChanges_data()
{
    QTest::addColumn<QString>("target");
    // A folder that does not exist under the test folder, and an absolute path under /proc, where
    // no file can be created.
    QTest::newRow("missing folder") << "missing/deck.qvr";
    QTest::newRow("system folder") << "/proc/deck.qvr";
}

void TestCommands::failedSaveKeepsTheChanges()
{
    QFETCH(QString, target);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("deck.qvr")), standardCards(3));
    frmMain &w = startWithUnsavedChange(env, path);
    // Absolute targets are used as given; relative ones are placed under the test folder.
    const QString unwritable = target.startsWith(QLatin1Char('/')) ? target : env.path(target);

    env.prompts.answerFile(unwritable);
    // The error box gets a default answer; only its style and title are checked, not its text.
    env.prompts.answerMessage();
    choose(&w, "mnuSaveAs");
    const ScriptedPrompts::Call error = env.prompts.lastCall();
    QCOMPARE(error.style, int(vbOKOnly | vbExclamation));
    QCOMPARE(error.title, QStringLiteral("Error Saving"));
    QVERIFY(!QFile::exists(unwritable));
    QVERIFY(DeckChanged);
    QVERIFY(w.mnuSave->isEnabled());
    // The deck keeps its own file and caption.
    QCOMPARE(DeckFile, longPath(path));
    QCOMPARE(w.Caption(), QStringLiteral("deck  [STUDY]"));

    // Save to the deck's own file fails too and keeps the changes.
    QVERIFY(makeUnwritable(path));
    env.prompts.answerMessage();
    choose(&w, "mnuSave");
    QCOMPARE(env.prompts.lastCall().title, QStringLiteral("Error Saving"));
    QVERIFY(DeckChanged);
    QVERIFY(w.mnuSave->isEnabled());
    QCOMPARE(DeckFile, longPath(path));

    // So does the save question when the write fails, and the window
    // stays without asking more.
    env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, vbYes);
    env.prompts.answerMessage();
    QVERIFY(!w.subWindow()->close());
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QVERIFY(w.isShown());
    QVERIFY(DeckChanged);
    QVERIFY(w.mnuSave->isEnabled());
}

// A deck never saved whose first save fails (a full disk, a folder that
// takes no file) keeps no name: the next save asks for one again.
void TestCommands::failedFirstSaveAsksForANameAgain_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Save") << "mnuSave";
    // The first save tried by the Save command, or by the Yes answer to the save question raised
    // when the window is closed.
    QTest::newRow("save question on closing") << "close box";
}

void TestCommands::failedFirstSaveAsksForANameAgain()
{
    QFETCH(QString, command);
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    frmMain &w = deckWindow();
    buildCards(w, standardCards(2));
    const QString unwritable = env.path(QStringLiteral("missing/deck.qvr"));

    // On closing, the save question comes first, then the file dialog and the error box.
    if (command == QLatin1String("close box"))
        env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, vbYes);
    env.prompts.answerFile(unwritable);
    env.prompts.answerMessage();
    if (command == QLatin1String("close box")) {
        QVERIFY(!w.subWindow()->close());
    } else {
        choose(&w, qPrintable(command));
    }
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    // The error box is call 1 after the dialog on Save and call 2 after question and dialog on
    // closing; its text begins with "The file " and the chosen path.
    QVERIFY(env.prompts.calls().at(command == QLatin1String("close box") ? 2 : 1).text.startsWith(
        QStringLiteral("The file ") + unwritable));
    // The failed name is not kept: no file, a "New Deck" caption and every change still pending.
    QCOMPARE(DeckFile, QString());
    QVERIFY(DeckChanged && DeckEdited && !DeckOnDisk);
    QCOMPARE(w.Caption(), QStringLiteral("New Deck"));
    QVERIFY(w.mnuSave->isEnabled());

    const QString path = env.path(QStringLiteral("built.qvr"));
    env.prompts.answerFile(path);
    env.prompts.expectMessage(savedTo(path), vbOKOnly, QStringLiteral("Save"));
    choose(&w, "mnuSave");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(frontsOnDisk(path), QStringList({"Front 1", "Front 2"}));
    QCOMPARE(DeckFile, path);
}

// Card 1 may have no text (a file holds it so, the question builder lets
// its question be erased): the deck still has its cards, is saved whole and
// is asked about before it goes.
void TestCommands::cardOneWithoutTextIsSavedAndAskedAbout_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Close Deck") << "Close Deck";
    QTest::newRow("File Close") << "File Close";
    QTest::newRow("main window Exit") << "main window Exit";
}

void TestCommands::cardOneWithoutTextIsSavedAndAskedAbout()
{
    QFETCH(QString, how);
    UiEnvironment env;
    // Card 1 gets an empty front, kept in the file as such.
    QList<Card> cards = standardCards(4);
    cards[0].front.clear();
    const QString path = writeDeck(env.path(QStringLiteral("deck.qvr")), cards);
    frmMain &w = startWith(env, path);
    click(&w, "cmdMove(1)");
    env.prompts.expectMessage(kDelete, vbYesNo, QStringLiteral("Delete Card # 2"), vbYes);
    choose(&w, "mnuDelete");

    env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, vbYes);
    env.prompts.expectMessage(savedTo(longPath(path)), vbOKOnly, QStringLiteral("Save"));
    // The deck is saved, then the closing question is answered No, so the window stays in every
    // row.
    env.prompts.expectMessage(kSure, vbYesNo | vbQuestion, kSureTitle, vbNo);
    if (how == QLatin1String("Close Deck"))
        click(&w, "Command3(2)");
    else if (how == QLatin1String("File Close"))
        choose(&w, "mnuExit");
    else
        QVERIFY(!mainWindow().close());
    settleWindows();
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    // Saved whole, the empty first front included, without the deleted card 2.
    QCOMPARE(frontsOnDisk(path), QStringList({"", "Front 3", "Front 4"}));
    QVERIFY(frmMain::isLoaded() && w.isShown());
    QCOMPARE(CardCount, qint16(3));
    // The store is compacted: row 3 now holds the former card 4.
    QCOMPARE(Deck[3][colFrontText].toText(), QStringLiteral("Front 4"));
}

void TestCommands::clearWithUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("onDisk");
    // After two steps card 3 is shown and deleted: Yes saves Front 1 and Front 2, No leaves the
    // file as it was.
    QTest::newRow("yes") << int(vbYes) << QStringList({"Front 1", "Front 2"});
    QTest::newRow("no") << int(vbNo) << QStringList({"Front 1", "Front 2", "Front 3"});
}

void TestCommands::clearWithUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(QStringList, onDisk);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("deck.qvr")), standardCards(3));
    frmMain &w = startWith(env, path);
    click(&w, "cmdMove(1)");
    click(&w, "cmdMove(1)");
    env.prompts.answerMessage(vbYes);
    choose(&w, "mnuDelete");

    env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, answer);
    if (answer == vbYes)
        env.prompts.expectMessage(savedTo(longPath(path)), vbOKOnly, QStringLiteral("Save"));
    // New empties the window after the question, whatever the answer, and resets the deck type to
    // standard.
    choose(&w, "mnuNQL");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(frontsOnDisk(path), onDisk);
    verifyEmptyWindow(w);
    QCOMPARE(DeckType, qint32(StandardDeck));
    QVERIFY(w.isShown());
}

void TestCommands::closeRefusedOutsideStudy_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("how");
    // Quiz or Test mode, with the window closed by its close box, by Close Deck or by closing the
    // main window.
    QTest::newRow("quiz, close box") << "mnuQuiz" << "close box";
    QTest::newRow("test, Close Deck") << "mnuTest" << "Close Deck";
    QTest::newRow("quiz, main window") << "mnuQuiz" << "main window";
}

void TestCommands::closeRefusedOutsideStudy()
{
    QFETCH(QString, mode);
    QFETCH(QString, how);
    UiEnvironment env;
    frmMain &w = startWith(env, writeDeck(env.path(QStringLiteral("deck.qvr")), standardCards(3)));
    const QString caption = w.Caption();
    choose(&w, qPrintable(mode));
    const QString modeCaption = w.Caption();

    env.prompts.expectMessage(QStringLiteral("Quillo must be in study mode before quiting."), vbOKOnly,
                              QStringLiteral("Quit"));
    if (how == QLatin1String("close box"))
        QVERIFY(!w.subWindow()->close());
    else if (how == QLatin1String("Close Deck"))
        click(&w, "Command3(2)");
    else
        QVERIFY(!mainWindow().close());
    settleWindows();
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    // A single box and nothing else: no save question and no closing question.
    QCOMPARE(env.prompts.calls().size(), qsizetype(1));
    QVERIFY(frmMain::isLoaded());
    QVERIFY(w.isShown());
    QVERIFY(mainWindow().isVisible());
    // The mode's caption is kept and the cards stay in the store.
    QCOMPARE(w.Caption(), modeCaption);
    QCOMPARE(CardCount, qint16(3));

    // Back in Study the window closes.
    choose(&w, "mnuStudy");
    // Back in Study the plain caption returns and the closing question is asked again.
    QCOMPARE(w.Caption(), caption);
    env.prompts.expectMessage(kSure, vbYesNo | vbQuestion, kSureTitle, vbYes);
    QVERIFY(w.subWindow()->close());
}

void TestCommands::closeInStudy_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("sure");
    QTest::newRow("close box, yes") << "close box" << int(vbYes);
    QTest::newRow("close box, no") << "close box" << int(vbNo);
    QTest::newRow("Close Deck, yes") << "Close Deck" << int(vbYes);
}

void TestCommands::closeInStudy()
{
    QFETCH(QString, how);
    QFETCH(int, sure);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("deck.qvr")), standardCards(3));
    frmMain &w = startWithUnsavedChange(env, path);
    env.prompts.clear();

    // No to saving, then the closing question answered per row; the file keeps all three cards
    // either way.
    env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, vbNo);
    env.prompts.expectMessage(kSure, vbYesNo | vbQuestion, kSureTitle, sure);
    if (how == QLatin1String("close box"))
        w.subWindow()->close();
    else
        click(&w, "Command3(2)");
    settleWindows();
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(env.prompts.calls().size(), qsizetype(2));
    QCOMPARE(frontsOnDisk(path), QStringList({"Front 1", "Front 2", "Front 3"}));

    // A Yes destroys the window and resets the store: no cards, an empty row 1, no file, while the
    // main window stays.
    if (sure == vbYes) {
        QVERIFY(!frmMain::isLoaded());
        QCOMPARE(CardCount, qint16(0));
        QCOMPARE(CurrentCardNo, qint16(0));
        QCOMPARE(Deck[1][colFrontText].toText(), QString());
        QCOMPARE(DeckFile, QString());
        QVERIFY(!DeckOnDisk);
        QVERIFY(mainWindow().isVisible());
    } else {
        // A No keeps the window, the unsaved deletion and Save on.
        QVERIFY(frmMain::isLoaded());
        QVERIFY(w.isShown());
        QCOMPARE(CardCount, qint16(2));
        QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Front 2"));
        QVERIFY(DeckChanged);
        QVERIFY(w.mnuSave->isEnabled());
    }
}

void TestCommands::closeNewDeckWithoutAName()
{
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    // The empty start window closes without a question; New Extended
    // brings the deck window back.
    click(&deckWindow(), "Command3(2)");
    settleWindows();
    QVERIFY(!frmMain::isLoaded());
    choose(&mainWindow(), "mnuExtQuillo");
    frmMain &w = deckWindow();
    QVERIFY(w.isShown());
    buildCards(w, extendedCards());
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Question 3"));

    env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, vbYes);
    env.prompts.answerFile(QString());
    // The box shown after a name declined on closing has no full stop, unlike kNotSaved from the
    // Save command.
    env.prompts.expectMessage(QStringLiteral("This file was not saved"), vbOKOnly | vbInformation, kNotSavedTitle);
    env.prompts.expectMessage(kSure, vbYesNo | vbQuestion, kSureTitle, vbNo);
    w.subWindow()->close();
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QVERIFY(w.isShown());
    // The declined name counts as an answer: the next close asks only
    // whether to close.
    QVERIFY(!DeckChanged);
    QVERIFY(!w.mnuSave->isEnabled());
    env.prompts.expectMessage(kSure, vbYesNo | vbQuestion, kSureTitle, vbYes);
    QVERIFY(w.subWindow()->close());
    settleWindows();
    QVERIFY(!frmMain::isLoaded());
    QCOMPARE(env.prompts.pending(), qsizetype(0));
}

void TestCommands::fileCloseAnsweredNoTwice()
{
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("deck.qvr")), standardCards(3));
    frmMain &w = startWithUnsavedChange(env, path);
    env.prompts.clear();

    env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, vbNo);
    env.prompts.expectMessage(kSure, vbYesNo | vbQuestion, kSureTitle, vbNo);
    // File Close with No to saving and No to closing: the window stays and its flags are cleared,
    // while the store still holds 2 cards and the file keeps all three.
    choose(&w, "mnuExit");
    settleWindows();
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(env.prompts.calls().size(), qsizetype(2));
    QVERIFY(frmMain::isLoaded());
    QVERIFY(w.isShown());
    QCOMPARE(w.Caption(), QStringLiteral("deck  [STUDY]"));
    QCOMPARE(CardCount, qint16(2));
    QVERIFY(!DeckChanged && !DeckEdited);
    QCOMPARE(frontsOnDisk(path), QStringList({"Front 1", "Front 2", "Front 3"}));
}

void TestCommands::mainWindowClosesAfterTheDeckWindow()
{
    UiEnvironment env;
    frmMain &w = startWith(env, writeDeck(env.path(QStringLiteral("deck.qvr")), standardCards(3)));
    Q_UNUSED(w);

    // The deck window asks first and may keep both open.
    env.prompts.expectMessage(kSure, vbYesNo | vbQuestion, kSureTitle, vbNo);
    QVERIFY(!mainWindow().close());
    settleWindows();
    QVERIFY(frmMain::isLoaded() && deckWindow().isShown());
    QVERIFY(mainWindow().isVisible());

    env.prompts.expectMessage(kSure, vbYesNo | vbQuestion, kSureTitle, vbYes);
    QVERIFY(mainWindow().close());
    settleWindows();
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QVERIFY(!frmMain::isLoaded());
    // A Yes closes the deck window and then the main window, so both instances are forgotten.
    QVERIFY(!MDIForm1::isLoaded());
}

void TestCommands::mainWindowAsksToSaveLast()
{
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    click(&deckWindow(), "Command3(2)");
    settleWindows();
    // Closing the deck window empties the store, so the frame's own save
    // question is only seen with a deck left in the store behind it.
    Deck[1][colCardType] = Cell(QStringLiteral("E"));
    Deck[1][colFrontText] = Cell(QStringLiteral("Front 1"));
    Used[1] = 1;
    CardCount = 1;
    DeckChanged = true;
    env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, vbNo);
    // The main window asks its own save question; answered No, it closes without saving.
    QVERIFY(mainWindow().close());
    settleWindows();
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QVERIFY(!MDIForm1::isLoaded());
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
