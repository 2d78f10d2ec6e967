// The question card builder and its answer-line rules, driven through its
// buttons, options and boxes with every box answered in advance.
#include "buildertestsupport.h"

#include "accesskeylabel.h"
#include "frmquestion.h"
#include "optionbutton.h"
#include "programstate.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace quillo;
using namespace uitest;
using namespace buildertest;

namespace {

// Asked when the builder leaves a changed card through a move or New.
const QString kChanged = QStringLiteral("You have changed this card, do you want to save changes?");
// Asked when the builder closes with an unstored card.
const QString kClosePrompt = QStringLiteral("This card has been changed. Do you want to save these changes?");
// The text the builder puts into an empty answer line that has a filled line after it.
const QString kMissing = QStringLiteral("[TEXT MISSING HERE]");

// Opens the question builder from the deck window's menu and returns its single instance.
frmQuestion &openBuilder(frmMain &w)
{
    choose(&w, "mnuACTTD");
    return frmQuestion::instance();
}

// The answer lines A to D: "E" editable (enabled, window colour), "L"
// locked (disabled, button face colour), "?" a line whose colour does not
// match its state.
QString lineStates(const frmQuestion &q)
{
    // The palette's active Base and Button colours are the two a line must show; a line whose
    // colour disagrees with its enabled state gives "?", so one string catches both faults.
    const QColor editable = QApplication::palette().color(QPalette::Active, QPalette::Base);
    const QColor locked = QApplication::palette().color(QPalette::Active, QPalette::Button);
    QString states;
    // The four answer lines in order, so an empty card with line A open reads "ELLL".
    for (TextBox *line : q.Text1) {
        if (line->isEnabled())
            states += line->backColor() == editable ? QLatin1Char('E') : QLatin1Char('?');
        else
            states += line->backColor() == locked ? QLatin1Char('L') : QLatin1Char('?');
    }
    return states;
}

// The choices A to D: "-" disabled, "o" enabled, "x" enabled and
// selected, "X" disabled and selected.
QString choiceStates(const frmQuestion &q)
{
    QString states;
    // One character per choice, in the same order as lineStates; choice A selected and enabled on
    // a two-line card reads "xo--".
    for (OptionButton *choice : q.Option1) {
        if (choice->value())
            states += choice->isEnabled() ? QLatin1Char('x') : QLatin1Char('X');
        else
            states += choice->isEnabled() ? QLatin1Char('o') : QLatin1Char('-');
    }
    return states;
}

void pick(OptionButton *option)
{
    // A real mouse click, so the option's click handling runs as it does for a user.
    QTest::mouseClick(option, Qt::LeftButton);
}

// Gives the line the focus as the user does by clicking into it.
void focus(QWidget *line)
{
    // Focus events reach a widget only in the active window; the tests rely on the line's focus
    // handling, which clears the placeholder.
    QApplication::setActiveWindow(&mainWindow());
    line->setFocus(Qt::MouseFocusReason);
}

// Cards 1 to count, each with a question "Question i", the answer lines "Yes i" and "No", and
// answer A; three cards give "Question 1" to "Question 3".
QList<Card> questionCards(int count)
{
    QList<Card> cards;
    for (int i = 1; i <= count; ++i)
        cards.append(multipleChoice(QStringLiteral("Question %1").arg(i), {QStringLiteral("Yes %1").arg(i), "No"}, "A"));
    return cards;
}

// New-card mode: Add and Cancel offered, New disabled, the card type choosable, and no moving
// between cards.
void verifyNewMode(const frmQuestion &q)
{
    QCOMPARE(q.Command2[1]->text(), QStringLiteral("&Add to deck"));
    QCOMPARE(q.Command2[2]->text(), QStringLiteral("&Cancel"));
    QVERIFY(!q.Command2[0]->isEnabled());
    QVERIFY(q.Option3[0]->isEnabled() && q.Option3[1]->isEnabled());
    QVERIFY(!q.cmdMove[0]->isEnabled() && !q.cmdMove[1]->isEnabled());
}

// Existing-card mode: Change waits for an edit, Delete needs at least one card, New needs fewer
// than 200 cards, and the card type is fixed.
void verifyOldMode(const frmQuestion &q)
{
    QCOMPARE(q.Command2[1]->text(), QStringLiteral("&Change"));
    QCOMPARE(q.Command2[2]->text(), QStringLiteral("&Delete form deck"));
    QVERIFY(!q.Command2[1]->isEnabled());
    QCOMPARE(q.Command2[2]->isEnabled(), CardCount >= 1);
    QCOMPARE(q.Command2[0]->isEnabled(), CardCount < 200);
    QVERIFY(!q.Option3[0]->isEnabled() && !q.Option3[1]->isEnabled());
}

} // namespace

// Each private slot runs as one test; slots ending in _data supply the rows QFETCH reads in the
// slot of the same name.
class TestQuestion : public QObject {
    Q_OBJECT
private slots:
    void firstCardOfAnEmptyDeck();
    void answerLinesUnlockInOrder();
    void addChangeFollowsTheLastAction();
    void trueFalseCard();
    void changedCardPrompt_data();
    void changedCardPrompt();
    void cancelGoesToTheLastCard();
    void deleteTheOnlyCard_data();
    void deleteTheOnlyCard();
    void checkAnswerLinesRefusals();
    void capitalLetterLimitAcrossTwoOpenings();
    void closeWithAnUnsavedCard_data();
    void closeWithAnUnsavedCard();
    void closeBoxKeepsTheCurrentCardInTheDeck();
    void newCardGoesBehindTheDeckWhenCardOneHasNoQuestion();
    void fullDeckWhoseCardOneHasNoQuestion();
    void cardOneWithItsQuestionErasedIsSaved();
    void deckWindowClosedWithTheBuilder();
    void deckBuiltFromNothingIsSavedAsTyped();
    void placeholderGoesIntoALineThatTakesIt();
    void cardAddedToADeckNumberedWithGaps_data() { numberedDeckRows(); }
    void cardAddedToADeckNumberedWithGaps();
    void savePromptsStoreWithoutTheCheck_data();
    void savePromptsStoreWithoutTheCheck();
};

void TestQuestion::firstCardOfAnEmptyDeck()
{
    UiEnvironment env;
    frmMain &w = startEmpty(env, ExtendedDeck);
    frmQuestion &q = openBuilder(w);

    QVERIFY(q.isShown());
    // The builder hides the deck window and disables it.
    QVERIFY(!w.isShown() && !w.isFormEnabled());
    QCOMPARE(q.Label2[1]->text(), QStringLiteral("Card: 1"));
    verifyNewMode(q);
    // An empty card offers neither Add nor Cancel; typing the question enables only Cancel.
    QVERIFY(!q.Command2[1]->isEnabled() && !q.Command2[2]->isEnabled());
    QVERIFY(q.Option3[0]->value());
    QVERIFY(q.Frame1->isVisibleTo(&q) && !q.Frame2->isVisibleTo(&q));
    QCOMPARE(lineStates(q), QStringLiteral("ELLL"));
    QCOMPARE(choiceStates(q), QStringLiteral("----"));

    type(q.Text2, QStringLiteral("Capital of France?"));
    QVERIFY(q.Command2[2]->isEnabled());
    QVERIFY(!q.Command2[1]->isEnabled());
    type(q.Text1[0], QStringLiteral("Paris"));
    QCOMPARE(lineStates(q), QStringLiteral("EELL"));
    QCOMPARE(choiceStates(q), QStringLiteral("o---"));
    // Question, line A and a selected choice A together enable Add.
    pick(q.Option1[0]);
    QVERIFY(q.Command2[1]->isEnabled());
    click(&q, "Command2(1)");

    QCOMPARE(CardCount, qint16(1));
    QCOMPARE(CurrentCardNo, qint16(1));
    // Cards start at Deck[1]; row 0 is the deck information. The selected choice becomes the
    // answer letter, and unused choice columns stay empty.
    QCOMPARE(Deck[1][colCardType], "M");
    QCOMPARE(Deck[1][colFrontText], "Capital of France?");
    QCOMPARE(Deck[1][colCardNumber].toNumber(), 1);
    QCOMPARE(Deck[1][colChoiceA], "Paris");
    QCOMPARE(Deck[1][colChoiceB], "");
    QCOMPARE(Deck[1][colAnswerLetter], "A");
    QCOMPARE(Deck[1][colBackText], "");
    QCOMPARE(Used[1], qint16(1));
    QVERIFY(DeckChanged && DeckEdited);
    // After Add the builder stays on the same card, now as an existing card.
    verifyOldMode(q);
    QCOMPARE(q.Label2[1]->text(), QStringLiteral("Card: 1"));

    // Command2(3) closes the builder; the deck window then shows the new card with its line A in
    // Label2.
    click(&q, "Command2(3)");
    settle();
    QVERIFY(!frmQuestion::isLoaded());
    QVERIFY(deckWindowIsBack());
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Capital of France?"));
    QCOMPARE(w.Label2->text(), QStringLiteral("Paris"));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of 1"));
    QVERIFY(w.mnuPrint->isEnabled());
}

void TestQuestion::answerLinesUnlockInOrder()
{
    UiEnvironment env;
    frmQuestion &q = openBuilder(startEmpty(env, ExtendedDeck));
    type(q.Text2, QStringLiteral("Q"));

    // Line A typed unlocks B and enables choice A; emptied, it locks B
    // again and disables and unselects choice A.
    type(q.Text1[0], QStringLiteral("a"));
    pick(q.Option1[0]);
    QCOMPARE(lineStates(q), QStringLiteral("EELL"));
    QCOMPARE(choiceStates(q), QStringLiteral("x---"));
    // Erasing line A also removes the selection of choice A.
    erase(q.Text1[0]);
    QCOMPARE(lineStates(q), QStringLiteral("ELLL"));
    QCOMPARE(choiceStates(q), QStringLiteral("----"));

    // Emptying B while C has text leaves C editable and choice B enabled
    // but unselected.
    type(q.Text1[0], QStringLiteral("a"));
    type(q.Text1[1], QStringLiteral("b"));
    type(q.Text1[2], QStringLiteral("c"));
    pick(q.Option1[1]);
    // D stays editable because C still holds text, and choice B loses its selection though it
    // stays enabled.
    erase(q.Text1[1]);
    QCOMPARE(lineStates(q), QStringLiteral("EEEE"));
    QCOMPARE(choiceStates(q), QStringLiteral("ooo-"));

    // Emptying D locks D itself; typing into C again opens it.
    type(q.Text1[1], QStringLiteral("b"));
    type(q.Text1[3], QStringLiteral("d"));
    pick(q.Option1[3]);
    QCOMPARE(choiceStates(q), QStringLiteral("ooox"));
    erase(q.Text1[3]);
    QCOMPARE(lineStates(q), QStringLiteral("EEEL"));
    QCOMPARE(choiceStates(q), QStringLiteral("ooo-"));
    // The change to C opens D again.
    type(q.Text1[2], QStringLiteral("c"));
    QCOMPARE(lineStates(q), QStringLiteral("EEEE"));
}

void TestQuestion::addChangeFollowsTheLastAction()
{
    UiEnvironment env;
    frmQuestion &q = openBuilder(startEmpty(env, ExtendedDeck));
    // Command2[1] is Add in new-card mode.
    QPushButton *add = q.Command2[1];

    // A choice clicked needs only line A, not the question.
    type(q.Text1[0], QStringLiteral("a"));
    QVERIFY(!add->isEnabled());
    pick(q.Option1[0]);
    QVERIFY(add->isEnabled());
    erase(q.Text1[0]);
    QVERIFY(!add->isEnabled());

    // An answer line changed with no choice selected: not available, even
    // with the question filled.
    type(q.Text2, QStringLiteral("Q"));
    type(q.Text1[0], QStringLiteral("a"));
    QVERIFY(!add->isEnabled());
    pick(q.Option1[0]);
    QVERIFY(add->isEnabled());

    // The question emptied: not available; an answer line changed with a
    // choice selected: available again.
    erase(q.Text2);
    QVERIFY(!add->isEnabled());
    // Cancel stays available with the question empty.
    QVERIFY(q.Command2[2]->isEnabled());
    type(q.Text1[1], QStringLiteral("b"));
    // Add follows the last action, not a check of the whole card: with choice A still selected,
    // typing into line B enables it again although the question is empty.
    QVERIFY(add->isEnabled());
}

void TestQuestion::trueFalseCard()
{
    UiEnvironment env;
    frmQuestion &q = openBuilder(startEmpty(env, ExtendedDeck));
    // Option3[1] chooses a true/false card, and Frame2 replaces the answer lines of Frame1.
    pick(q.Option3[1]);
    QVERIFY(q.Frame2->isVisibleTo(&q) && !q.Frame1->isVisibleTo(&q));
    type(q.Text2, QStringLiteral("The sky is green."));
    QVERIFY(!q.Command2[1]->isEnabled());
    // Option2[1] is the False answer; it is stored as "F".
    pick(q.Option2[1]);
    QVERIFY(q.Command2[1]->isEnabled());
    click(&q, "Command2(1)");

    QCOMPARE(CardCount, qint16(1));
    QCOMPARE(Deck[1][colCardType], "T");
    QCOMPARE(Deck[1][colFrontText], "The sky is green.");
    QCOMPARE(Deck[1][colAnswerLetter], "F");
    // A true/false card leaves all four choice columns empty.
    for (int col = colChoiceA; col <= colChoiceD; ++col)
        QCOMPARE(Deck[1][col], "");

    // The next new card keeps the type.
    click(&q, "Command2(0)");
    QVERIFY(q.Option3[1]->value());
    QVERIFY(q.Frame2->isVisibleTo(&q));
    QVERIFY(!q.Option2[0]->value() && !q.Option2[1]->value());
    QCOMPARE(q.Label2[1]->text(), QStringLiteral("Card: 2"));
}

void TestQuestion::changedCardPrompt_data()
{
    yesNoRows();
}

void TestQuestion::changedCardPrompt()
{
    QFETCH(int, answer);
    UiEnvironment env;
    frmQuestion &q = openBuilder(startWith(env, questionCards(3)));
    // Editing card 1's question enables Change; moving on with cmdMove(1) asks whether to store
    // it.
    type(q.Text2, QStringLiteral(" edited"));
    QVERIFY(q.Command2[1]->isEnabled());
    env.prompts.expectMessage(kChanged, vbYesNo | vbQuestion, QStringLiteral("Changed Card"), answer);
    click(&q, "cmdMove(1)");

    QCOMPARE(env.prompts.pending(), 0);
    // Yes stores the edit before moving, No drops it; either way the builder moves to card 2.
    QCOMPARE(Deck[1][colFrontText], answer == vbYes ? "Question 1 edited" : "Question 1");
    QCOMPARE(CardCount, qint16(3));
    QCOMPARE(CurrentCardNo, qint16(2));
    QCOMPARE(q.Text2->text(), QStringLiteral("Question 2"));
    QCOMPARE(q.Label2[1]->text(), QStringLiteral("Card: 2"));
    // After No the card now shown still counts as changed.
    QCOMPARE(q.Command2[1]->isEnabled(), answer == vbNo);
}

void TestQuestion::cancelGoesToTheLastCard()
{
    UiEnvironment env;
    frmQuestion &q = openBuilder(startWith(env, questionCards(3)));
    // New goes to card CardCount + 1, here 4, with only line A open; Cancel then returns to the
    // last card without adding one.
    click(&q, "Command2(0)");
    QCOMPARE(CurrentCardNo, qint16(4));
    QCOMPARE(q.Label2[1]->text(), QStringLiteral("Card: 4"));
    QCOMPARE(lineStates(q), QStringLiteral("ELLL"));
    type(q.Text2, QStringLiteral("Started"));
    click(&q, "Command2(2)");

    QCOMPARE(CurrentCardNo, qint16(3));
    QCOMPARE(q.Text2->text(), QStringLiteral("Question 3"));
    QCOMPARE(q.Text1[0]->text(), QStringLiteral("Yes 3"));
    verifyOldMode(q);
    // Card 3's two filled lines open A, B and C; D stays locked, and choice A is selected from the
    // stored answer.
    QCOMPARE(lineStates(q), QStringLiteral("EEEL"));
    QCOMPARE(choiceStates(q), QStringLiteral("xo--"));
    // On the last card only the move back is enabled.
    QVERIFY(q.cmdMove[0]->isEnabled() && !q.cmdMove[1]->isEnabled());
}

void TestQuestion::deleteTheOnlyCard_data()
{
    yesNoRows();
}

void TestQuestion::deleteTheOnlyCard()
{
    QFETCH(int, answer);
    UiEnvironment env;
    frmMain &w = startWith(env, questionCards(1));
    frmQuestion &q = openBuilder(w);
    // Queues the deletion question for card 1 with the row's answer.
    expectDeletion(env, 1, answer);
    click(&q, "Command2(2)");

    QVERIFY(DeckChanged);
    QVERIFY(!q.Command2[1]->isEnabled());
    if (answer == vbNo) {
        QCOMPARE(CardCount, qint16(1));
        QCOMPARE(q.Text2->text(), QStringLiteral("Question 1"));
        verifyOldMode(q);
        return;
    }
    // Yes deletes the only card: the builder goes to new-card mode on card 0 with focus in the
    // question, and the deck window disables mnuGTP.
    QCOMPARE(CardCount, qint16(0));
    QCOMPARE(CurrentCardNo, qint16(0));
    QCOMPARE(q.Text2->text(), QString());
    verifyNewMode(q);
    QVERIFY(!q.Command2[2]->isEnabled());
    QCOMPARE(q.focusWidget(), static_cast<QWidget *>(q.Text2));
    QVERIFY(!w.mnuGTP->isEnabled());
}

void TestQuestion::checkAnswerLinesRefusals()
{
    UiEnvironment env;
    // Card 1 leaves line C locked; card 2 has an empty line B and a
    // filled line C.
    frmQuestion &q = openBuilder(startWith(
        env, {multipleChoice(QStringLiteral("One"), {"a"}, "A"), multipleChoice(QStringLiteral("Two"), {"x", "", "z"}, "A")}));
    // Card 1 has line A only, so A and B are open.
    QCOMPARE(lineStates(q), QStringLiteral("EELL"));
    click(&q, "cmdMove(1)");
    QCOMPARE(q.Text1[2]->text(), QStringLiteral("z"));
    // A line's lock follows the line before it: C holds "z" but is locked after the empty B, and D
    // is open because C has text.
    QCOMPARE(lineStates(q), QStringLiteral("EELE"));

    type(q.Text2, QStringLiteral(" more"));
    QVERIFY(q.Command2[1]->isEnabled());
    env.prompts.expectMessage(QStringLiteral("Answer line # 2 must have text."), vbOKOnly | vbCritical,
                              QStringLiteral("Error: Incomplete Question Builder Information!"));
    click(&q, "Command2(1)");
    QCOMPARE(q.Text1[1]->text(), kMissing);
    QCOMPARE(Deck[2][colFrontText], "Two");

    // The placeholder itself is refused until it is replaced.
    env.prompts.expectMessage(QStringLiteral("Unable to save card, PROGRAM text must be replaced on answer line # 2."),
                              vbOKOnly | vbCritical, QStringLiteral("Error: Unable To Save Card"));
    // The placeholder itself is refused with a second message; after both, nothing of the card has
    // reached the deck.
    click(&q, "Command2(1)");
    QCOMPARE(env.prompts.pending(), 0);
    QCOMPARE(Deck[2][colFrontText], "Two");

    // Focusing the line removes the placeholder so the answer can be typed.
    focus(q.Text1[1]);
    QCOMPARE(q.Text1[1]->text(), QString());
    type(q.Text1[1], QStringLiteral("y"));
    click(&q, "Command2(1)");
    QCOMPARE(Deck[2][colFrontText], "Two more");
    QCOMPARE(Deck[2][colChoiceB], "y");
    QCOMPARE(Deck[2][colChoiceC], "z");
    QCOMPARE(CardCount, qint16(2));

    // With a blank after it the text is the user's: kept and stored.
    type(q.Text1[3], kMissing + QLatin1Char(' '));
    focus(q.Text1[0]);
    focus(q.Text1[3]);
    QCOMPARE(q.Text1[3]->text(), kMissing + QLatin1Char(' '));
    click(&q, "Command2(1)");
    QCOMPARE(Deck[2][colChoiceD], kMissing + QLatin1Char(' '));
    QCOMPARE(env.prompts.calls().size(), 2);
}

void TestQuestion::capitalLetterLimitAcrossTwoOpenings()
{
    UiEnvironment env;
    frmMain &w = startEmpty(env, ExtendedDeck);
    frmQuestion &q = openBuilder(w);
    // 60 characters, more than any limit, so each typed line shows where typing stops.
    const QString many(60, QLatin1Char('x'));

    // The fifth capital limits its line to 40, and so every key typed into
    // another line before a sixth capital.
    type(q.Text1[0], QStringLiteral("ABCD"));
    QCOMPARE(q.Text1[0]->typingLimit(), 48);
    // After the fifth capital, "E" and 60 "x" are cut at 40; line B, typed before any further
    // capital, also stops at 40.
    type(q.Text1[0], QStringLiteral("E") + many);
    QCOMPARE(q.Text1[0]->text().size(), 40);
    type(q.Text1[1], many);
    QCOMPARE(q.Text1[1]->text().size(), 40);
    // The sixth capital, "F", brings the limit back to 48.
    type(q.Text1[2], QStringLiteral("F") + many);
    QCOMPARE(q.Text1[2]->text().size(), 48);

    click(&q, "Command2(3)");
    settle();
    QVERIFY(deckWindowIsBack());
    // The capital count outlives the closed builder: after ten more capitals in the reopened
    // builder, CapitalCount still reads 6 and the limit 48.
    frmQuestion &again = openBuilder(w);
    type(again.Text1[0], QStringLiteral("GHIJKLMNOP") + many);
    QCOMPARE(again.Text1[0]->text().size(), 48);
    QCOMPARE(again.Text1[0]->typingLimit(), 48);
    QCOMPARE(CapitalCount, qint16(6));
}

void TestQuestion::closeWithAnUnsavedCard_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<int>("answer"); // 0: not asked
    QTest::addColumn<int>("shown");  // the card the deck window shows

    // Yes stores the new card as card 3 and the deck window shows it; No drops it and shows card
    // 2; with nothing pending no question is asked.
    QTest::newRow("new card, Yes") << true << int(vbYes) << 3;
    QTest::newRow("new card, No") << true << int(vbNo) << 2;
    QTest::newRow("nothing pending") << false << 0 << 2;
}

void TestQuestion::closeWithAnUnsavedCard()
{
    QFETCH(bool, pending);
    QFETCH(int, answer);
    QFETCH(int, shown);
    UiEnvironment env;
    frmMain &w = startWith(env, questionCards(2));
    frmQuestion &q = openBuilder(w);
    if (pending) {
        click(&q, "Command2(0)");
        type(q.Text2, QStringLiteral("New & improved?"));
        type(q.Text1[0], QStringLiteral("Yes & no"));
        pick(q.Option1[0]);
        QVERIFY(q.Command2[1]->isEnabled());
        // On Yes a "Changes Saved!" notice follows the close question.
        env.prompts.expectMessage(kClosePrompt, vbYesNo, QStringLiteral("Quillo"), answer);
        if (answer == vbYes)
            env.prompts.expectMessage(QStringLiteral("Changes Saved!"), vbOKOnly, QStringLiteral("Quillo"));
    }
    click(&q, "Command2(3)");
    settle();

    QCOMPARE(env.prompts.pending(), 0);
    QVERIFY(!frmQuestion::isLoaded());
    QCOMPARE(CardCount, qint16(answer == vbYes ? 3 : 2));
    QCOMPARE(CurrentCardNo, qint16(shown));
    // DeckChanged is set only when Yes stored the new card.
    QCOMPARE(DeckChanged, answer == vbYes);
    QVERIFY(deckWindowIsBack());
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("%1 of %2").arg(shown).arg(CardCount));
    // The deck window's texts hold each "&" doubled, as checked here.
    const QString question = answer == vbYes ? QStringLiteral("New && improved?") : QStringLiteral("Question 2");
    QCOMPARE(w.Tavlet1->CardText(), question);
    QCOMPARE(w.Label2->text(), answer == vbYes ? QStringLiteral("Yes && no") : QStringLiteral("Yes 2"));
}

void TestQuestion::closeBoxKeepsTheCurrentCardInTheDeck()
{
    UiEnvironment env;
    frmMain &w = startWith(env, questionCards(2));
    frmQuestion &q = openBuilder(w);
    click(&q, "Command2(0)");
    type(q.Text2, QStringLiteral("Pending"));
    QCOMPARE(CurrentCardNo, qint16(3));

    // Closing through the sub-window's close box asks nothing and drops the pending card 3; the
    // deck window returns to card 2.
    QVERIFY(q.subWindow()->close());
    settle();
    QCOMPARE(env.prompts.calls().size(), 0);
    QCOMPARE(CardCount, qint16(2));
    QCOMPARE(CurrentCardNo, qint16(2));
    QVERIFY(deckWindowIsBack());
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("2 of 2"));
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Question 2"));
}

void TestQuestion::newCardGoesBehindTheDeckWhenCardOneHasNoQuestion()
{
    UiEnvironment env;
    QList<Card> cards = questionCards(3);
    // Card 1's question is emptied and the deck window moved to card 2 before the builder opens.
    cards[0].front.clear();
    frmMain &w = startWith(env, cards);
    click(&w, "cmdMove(1)");
    QCOMPARE(CurrentCardNo, qint16(2));
    frmQuestion &q = openBuilder(w);
    verifyNewMode(q);
    // The builder then opens in new-card mode on card 4 instead of the current card.
    QCOMPARE(q.Label2[1]->text(), QStringLiteral("Card: 4"));

    type(q.Text2, QStringLiteral("Fourth"));
    type(q.Text1[0], QStringLiteral("four"));
    pick(q.Option1[0]);
    click(&q, "Command2(1)");
    QCOMPARE(CardCount, qint16(4));
    // The added card goes behind the deck as card 4; cards 2 and 3 stay untouched.
    QCOMPARE(Deck[4][colFrontText], "Fourth");
    QCOMPARE(Deck[4][colCardNumber].toNumber(), 4);
    QCOMPARE(Deck[2][colFrontText], "Question 2");
    QCOMPARE(Deck[3][colFrontText], "Question 3");
}

// A full deck takes no 201st card, whatever card 1 holds.
void TestQuestion::fullDeckWhoseCardOneHasNoQuestion()
{
    UiEnvironment env;
    QList<Card> cards = questionCards(200);
    cards[0].front.clear();
    frmMain &w = startWith(env, cards);
    frmQuestion &q = openBuilder(w);
    verifyOldMode(q);
    QVERIFY(!q.Command2[0]->isEnabled());
    // A full deck opens in existing-card mode on card 1, empty question included, with New
    // disabled.
    QCOMPARE(q.Label2[1]->text(), QStringLiteral("Card: 1"));
    QCOMPARE(q.Text2->text(), QString());
    QCOMPARE(q.Text1[0]->text(), QStringLiteral("Yes 1"));
    QVERIFY(!q.cmdMove[0]->isEnabled() && q.cmdMove[1]->isEnabled());

    click(&q, "Command2(3)");
    settle();
    QCOMPARE(CardCount, qint16(200));
    // Used[201] shows that no record beyond the 200th was taken.
    QCOMPARE(Used[201], qint16(0));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("200 of 200"));
}

// The editing rules let card 1's question be erased; the deck still holds
// its cards: Save writes them all and closing asks as for any deck.
void TestQuestion::cardOneWithItsQuestionErasedIsSaved()
{
    UiEnvironment env;
    frmMain &w = startWith(env, questionCards(3));
    const QString path = QFileInfo(env.path(QStringLiteral("deck.qvr"))).canonicalFilePath();
    frmQuestion &q = openBuilder(w);
    erase(q.Text2);
    // With the question erased, picking choice B enables Change, which stores an empty question.
    pick(q.Option1[1]);
    QVERIFY(q.Command2[1]->isEnabled());
    click(&q, "Command2(1)");
    QCOMPARE(Deck[1][colFrontText], "");
    click(&q, "Command2(3)");
    settle();

    saveDeck(env, w, path);
    QCOMPARE(env.prompts.pending(), 0);
    const QByteArray file = fileBytes(path);
    // Three cards give five records, as two cards give four in deckBuiltFromNothingIsSavedAsTyped.
    QCOMPARE(file.size(), 5 * CardRecord::kSize);
    QCOMPARE(fieldOnDisk(file, 1, CardRecord::FrontText), QString());
    QCOMPARE(fieldOnDisk(file, 1, CardRecord::AnswerLetter), QStringLiteral("B"));
    QCOMPARE(fieldOnDisk(file, 3, CardRecord::FrontText), QStringLiteral("Question 3"));
    QCOMPARE(CardCount, qint16(3));

    // Exit asks for confirmation; answering No keeps the program and its three cards.
    env.prompts.expectMessage(QStringLiteral("ARE YOU SURE?"), vbYesNo | vbQuestion, QStringLiteral("Close Quillo"),
                              vbNo);
    choose(&w, "mnuExit");
    settle();
    QCOMPARE(env.prompts.pending(), 0);
    QVERIFY(frmMain::isLoaded() && w.isShown());
    QCOMPARE(CardCount, qint16(3));
}

void TestQuestion::deckWindowClosedWithTheBuilder()
{
    UiEnvironment env;
    frmMain &w = startEmpty(env, ExtendedDeck);
    openBuilder(w);
    // The deck window's Close closes the question builder too, and the
    // closing builder does not bring the closed deck window back.
    w.mnuExit_Click();
    QVERIFY(!frmQuestion::isLoaded());
    QVERIFY(!w.isShown());
    settle();
    // The deck window is unloaded only once the pending events have run.
    QVERIFY(!frmMain::isLoaded());
}

void TestQuestion::deckBuiltFromNothingIsSavedAsTyped()
{
    UiEnvironment env;
    frmMain &w = startEmpty(env, ExtendedDeck);
    frmQuestion &q = openBuilder(w);
    type(q.Text2, QStringLiteral("What & why?"));
    type(q.Text1[0], QStringLiteral("Alpha & omega"));
    // A character outside Windows-1252 shows as the deck file keeps it.
    type(q.Text1[1], QStringLiteral("Beta \u03a9"));
    // Omega, outside Windows-1252, shows as "?".
    QCOMPARE(q.Text1[1]->text(), QStringLiteral("Beta ?"));
    pick(q.Option1[1]);
    click(&q, "Command2(1)");
    click(&q, "Command2(0)");
    pick(q.Option3[1]);
    // A line break typed into the question is saved as CR LF, as the later field check shows.
    type(q.Text2, QStringLiteral("Line one\nline two"));
    pick(q.Option2[0]);
    click(&q, "Command2(1)");
    click(&q, "Command2(3)");
    settle();

    const QString path = env.path(QStringLiteral("built.qvr"));
    saveDeck(env, w, path);
    // The deck window is closed so the file can be opened again from the main window.
    closeDeckWindow(env, w);

    const QByteArray file = fileBytes(path);
    QCOMPARE(file.size(), 4 * CardRecord::kSize);
    QCOMPARE(fieldOnDisk(file, 1, CardRecord::CardType), QStringLiteral("M"));
    QCOMPARE(fieldOnDisk(file, 1, CardRecord::FrontText), QStringLiteral("What & why?"));
    QCOMPARE(fieldOnDisk(file, 1, CardRecord::ChoiceA), QStringLiteral("Alpha & omega"));
    QCOMPARE(fieldOnDisk(file, 1, CardRecord::ChoiceB), QStringLiteral("Beta ?"));
    QCOMPARE(fieldOnDisk(file, 1, CardRecord::ChoiceC), QString());
    QCOMPARE(fieldOnDisk(file, 1, CardRecord::AnswerLetter), QStringLiteral("B"));
    QCOMPARE(fieldOnDisk(file, 2, CardRecord::CardType), QStringLiteral("T"));
    QCOMPARE(fieldOnDisk(file, 2, CardRecord::FrontText), QStringLiteral("Line one\r\nline two"));
    QCOMPARE(fieldOnDisk(file, 2, CardRecord::AnswerLetter), QStringLiteral("T"));

    env.prompts.answerFile(path);
    choose(&mainWindow(), "mnuOPenExisting");
    QCOMPARE(CardCount, qint16(2));
    // The reopened deck is read back as an extended deck.
    QCOMPARE(DeckType, qint32(ExtendedDeck));
    QCOMPARE(Deck[1][colChoiceA], "Alpha & omega");
    QCOMPARE(deckWindow().Label2->text(), QStringLiteral("Beta ?"));
    QCOMPARE(deckWindow().Tavlet1->CardText(), QStringLiteral("What && why?"));
}

void TestQuestion::placeholderGoesIntoALineThatTakesIt()
{
    UiEnvironment env;
    // Card 1 has no answer lines and leaves B to D locked; card 2 has only
    // line C, which stays locked, and so does the empty line B before it.
    frmQuestion &q = openBuilder(startWith(env, {trueFalse(QStringLiteral("One"), QStringLiteral("T")),
                                                 multipleChoice(QStringLiteral("Two"), {"", "", "z"}, "C")}));
    click(&q, "cmdMove(1)");
    // Card 2: B and C are locked, since A and B are empty, while D is open because C holds "z".
    QCOMPARE(lineStates(q), QStringLiteral("ELLE"));

    type(q.Text2, QStringLiteral(" more"));
    env.prompts.expectMessage(QStringLiteral("Answer line # 2 must have text."), vbOKOnly | vbCritical,
                              QStringLiteral("Error: Incomplete Question Builder Information!"));
    // The placeholder goes into locked line B, which opens it and the line after it.
    click(&q, "Command2(1)");
    QCOMPARE(env.prompts.pending(), 0);
    QCOMPARE(q.Text1[1]->text(), kMissing);
    // The line that holds the placeholder is open, and so is the line it
    // blocked.
    QCOMPARE(lineStates(q), QStringLiteral("EEEE"));

    focus(q.Text1[1]);
    QCOMPARE(q.Text1[1]->text(), QString());
    type(q.Text1[1], QStringLiteral("y"));
    click(&q, "Command2(1)");
    // Only the one refusal was shown; the second Change stored the card.
    QCOMPARE(env.prompts.calls().size(), 1);
    QCOMPARE(Deck[2][colFrontText], "Two more");
    QCOMPARE(Deck[2][colChoiceB], "y");
    QCOMPARE(Deck[2][colChoiceC], "z");
}

// A deck file whose cards are numbered with gaps or twice: a card added
// goes behind the deck's cards, and the save keeps every one of them.
void TestQuestion::cardAddedToADeckNumberedWithGaps()
{
    // numberedDeckRows gives the numbers written into the file and which cards survive; keptFronts
    // turns them into the expected questions.
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, kept);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("gap.qvr")), questionCards(int(numbers.size())));
    frmMain &w = startWithNumbers(env, path, numbers);
    QStringList fronts = keptFronts(kept, QStringLiteral("Question"));
    QCOMPARE(int(CardCount), int(fronts.size()));

    frmQuestion &q = openBuilder(w);
    // Gaps or repeated numbers leave New enabled, and the new card takes the number after the kept
    // cards.
    QVERIFY(q.Command2[0]->isEnabled());
    click(&q, "Command2(0)");
    QCOMPARE(q.Label2[1]->text(), QStringLiteral("Card: %1").arg(fronts.size() + 1));
    type(q.Text2, QStringLiteral("Added"));
    type(q.Text1[0], QStringLiteral("Yes"));
    pick(q.Option1[0]);
    click(&q, "Command2(1)");
    click(&q, "Command2(3)");
    settle();
    fronts << QStringLiteral("Added");
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("%1 of %1").arg(fronts.size()));

    // Saves, reopens and checks that every kept question and the added one come back in order.
    verifySavedAndReopened(env, w, path, fronts);
}

void TestQuestion::savePromptsStoreWithoutTheCheck_data()
{
    QTest::addColumn<QByteArray>("button");
    // Each button that can ask about a changed card: move forward, New and Close.
    QTest::newRow(">>") << QByteArray("cmdMove(1)");
    QTest::newRow("New") << QByteArray("Command2(0)");
    QTest::newRow("Close") << QByteArray("Command2(3)");
}

void TestQuestion::savePromptsStoreWithoutTheCheck()
{
    // Only Add and Change check the answer lines: Yes to the changed-card
    // question or to the close question stores the card as it stands,
    // placeholder included.
    QFETCH(QByteArray, button);
    UiEnvironment env;
    frmQuestion &q = openBuilder(startWith(env, {multipleChoice(QStringLiteral("One"), {"a"}, "A"),
                                                 multipleChoice(QStringLiteral("Two"), {"x", "", "z"}, "A"),
                                                 multipleChoice(QStringLiteral("Three"), {"b"}, "A")}));
    click(&q, "cmdMove(1)");
    type(q.Text2, QStringLiteral(" more"));
    env.prompts.expectMessage(QStringLiteral("Answer line # 2 must have text."), vbOKOnly | vbCritical,
                              QStringLiteral("Error: Incomplete Question Builder Information!"));
    // The refused Change leaves the placeholder in line B and Change still enabled.
    click(&q, "Command2(1)");
    QCOMPARE(q.Text1[1]->text(), kMissing);
    QVERIFY(q.Command2[1]->isEnabled());

    // Close asks its question and then shows the saved notice, three messages in all; the other
    // two buttons ask the changed-card question, two messages in all.
    if (button == "Command2(3)") {
        env.prompts.expectMessage(kClosePrompt, vbYesNo, QStringLiteral("Quillo"), vbYes);
        env.prompts.expectMessage(QStringLiteral("Changes Saved!"), vbOKOnly, QStringLiteral("Quillo"));
    } else {
        env.prompts.expectMessage(kChanged, vbYesNo | vbQuestion, QStringLiteral("Changed Card"), vbYes);
    }
    click(&q, button.constData());
    settle();
    QCOMPARE(env.prompts.pending(), 0);
    QCOMPARE(env.prompts.calls().size(), button == "Command2(3)" ? 3 : 2);
    // Yes stored the card as it stands, with the placeholder in line B.
    QCOMPARE(Deck[2][colFrontText], "Two more");
    QCOMPARE(Deck[2][colChoiceB], kMissing);
    QCOMPARE(Deck[2][colChoiceC], "z");
    QCOMPARE(CardCount, qint16(3));
}

QTEST_MAIN(TestQuestion)
#include "tst_frmquestion.moc"
