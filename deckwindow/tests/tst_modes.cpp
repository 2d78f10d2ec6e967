// Study, Quiz and Test sessions walked through the deck window's buttons
// and Mode menu, on Standard and Extended decks.
#include "uitestsupport.h"

#include "accesskeylabel.h"
#include "deckstore.h"
#include "frmmain.h"
#include "mdiform1.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace quillo;
using namespace uitest;

// The score texts below are written with the C locale's numbers.
static void useCLocale()
{
    // This runs from Q_CONSTRUCTOR_FUNCTION during static initialisation, before QTEST_MAIN's main
    // builds the application. The locale is therefore already C when the application starts, so a
    // half point prints as "0.5" and "1.5" in the score titles.
    qputenv("LC_ALL", "C");
}
Q_CONSTRUCTOR_FUNCTION(useCLocale)

namespace {

// These are the only two colours compared against frmMain::ForeColor. Blue marks the right answer
// after a wrong pick (see the Extended test), and black is the colour every option must return to.
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// This is the title of every test-complete message box; both modes pass it to expectMessage with
// vbOKOnly.
const QString kTestComplete = QStringLiteral("Test Complete");
const QString kStandardTestDone = QStringLiteral(
    "You have completed this test. After viewing your score at the top of the last card, please return to STUDY mode.");
// The quiz completion title differs by deck kind, so each _data function pairs the Standard or
// Extended row with its own text.
const QString kStdQuizDone = QStringLiteral("This quiz is complete, please return to study mode");
const QString kExtQuizDone = QStringLiteral("You have completed this quiz, please return to study mode");

// Cards are numbered from 1, so card i reads "Front i" and "Back i"; the CardText and counter
// checks depend on that numbering.
QList<Card> standardCards(int count)
{
    QList<Card> cards;
    for (int i = 1; i <= count; ++i)
        cards.append(standard(QStringLiteral("Front %1").arg(i), QStringLiteral("Back %1").arg(i)));
    return cards;
}

// Card 1 multiple choice (B), card 2 true/false (T), card 3 multiple
// choice with two choices only (A).
QList<Card> extendedCards(int count)
{
    // mid(0, count) keeps the first count cards. A count above three still yields only these
    // three, and the answers the tests click (option 1, then option 1 wrong, then option 0) depend
    // on this order.
    const QList<Card> all = {
        multipleChoice(QStringLiteral("Question 1"), {"Alpha", "Beta", "Gamma", "Delta"}, QStringLiteral("B")),
        trueFalse(QStringLiteral("Question 2"), QStringLiteral("T")),
        multipleChoice(QStringLiteral("Question 3"), {"Yes", "No"}, QStringLiteral("A")),
    };
    return all.mid(0, count);
}

// Starts the program with a deck of that kind and size on the command line.
frmMain &openDeck(UiEnvironment &env, bool extended, int count)
{
    // The deck is written into the environment's own folder and passed as the only command-line
    // argument. The captions compared later all begin with "deck".
    const QString path = writeDeck(env.path(QStringLiteral("deck.qvr")),
                                   extended ? extendedCards(count) : standardCards(count));
    // If the program does not start, the failure is recorded against this file and line.
    if (!startQuillo(env, {path}))
        QTest::qFail("The program did not start", __FILE__, __LINE__);
    return deckWindow();
}

// An option takes a click on its round mark or its text only, as a user
// clicks it.
void clickOption(frmMain &w, int index)
{
    // Option1 is indexed from 0, so index 1 is the second choice, for example "Beta" on card 1.
    QRadioButton *option = w.Option1[index];
    // A real mouse click at x 6, centred vertically, hits the round mark. Unlike calling click(),
    // it goes through the widget's event handling, so a disabled option ignores it, which the
    // second click on card 1 relies on.
    QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(6, option->height() / 2));
}

bool ruledLines(const frmMain &w)
{
    // A Standard front shows both the blue lines and the red line, and a back shows neither.
    // Grading or moving back to a front brings both back.
    return w.Tavlet1->areBlueLinesVisible() && w.Tavlet1->isRedLineVisible();
}

bool noLines(const frmMain &w)
{
    return !w.Tavlet1->areBlueLinesVisible() && !w.Tavlet1->isRedLineVisible();
}

bool fileAndUtilityEnabled(const frmMain &w)
{
    // The menus are checked through their menu actions, the entries the menu bar enables and
    // disables. Quiz and Test turn both off, and Study turns both back on.
    return w.mnuFile->menuAction()->isEnabled() && w.mnuUtility->menuAction()->isEnabled();
}

bool fileAndUtilityDisabled(const frmMain &w)
{
    return !w.mnuFile->menuAction()->isEnabled() && !w.mnuUtility->menuAction()->isEnabled();
}

// Hidden options are left out, so the list holds just the current card's choices: four on card 1,
// two on a True/False card.
QStringList shownOptions(const frmMain &w)
{
    QStringList shown;
    // isHidden, not isVisible, is used so the result does not depend on whether the window itself
    // is on screen.
    for (const QRadioButton *option : w.Option1) {
        if (!option->isHidden())
            shown.append(option->text());
    }
    return shown;
}

// This holds only if no option is checked and every option is black, the state each new question
// must start from after the last answer's marks.
bool optionsClearAndBlack(const frmMain &w)
{
    for (const QRadioButton *option : w.Option1) {
        if (option->isChecked() || frmMain::ForeColor(option) != kBlack)
            return false;
    }
    return true;
}

} // namespace

class TestModes : public QObject {
    Q_OBJECT
private slots:
    void singleCardStudyAndQuiz_data();
    void singleCardStudyAndQuiz();
    void singleCardStandardTest_data();
    void singleCardStandardTest();
    void singleCardExtendedTest_data();
    void singleCardExtendedTest();
    void standardTestGradesEachCardOnce();
    void choosingTestAgainRestartsIt();
    void extendedTestMarksAnswers();
    void testOptionsShowChoicesAsStored();
    void percentageIsRounded_data();
    void percentageIsRounded();
    void quizGoesForwardOnly_data();
    void quizGoesForwardOnly();
    void clicksWithoutMeaningInTheModeDoNothing();
    void returnToStudy_data();
    void returnToStudy();
    void studyMovesKeepTheSideShown();
    void focusMovesOnFromADisabledControl_data();
    void focusMovesOnFromADisabledControl();
};

void TestModes::singleCardStudyAndQuiz_data()
{
    // Each row pairs the deck kind with the completion title that kind shows.
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("completion");
    QTest::newRow("standard") << false << kStdQuizDone;
    QTest::newRow("extended") << true << kExtQuizDone;
}

void TestModes::singleCardStudyAndQuiz()
{
    QFETCH(bool, extended);
    QFETCH(QString, completion);
    UiEnvironment env;
    // With a single card there is nowhere to move, so both move buttons start off and the counter
    // reads "1 of 1".
    frmMain &w = openDeck(env, extended, 1);

    QVERIFY(!w.cmdMove[0]->isEnabled());
    QVERIFY(!w.cmdMove[1]->isEnabled());
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of 1"));

    choose(&w, "mnuQuiz");
    QCOMPARE(w.Caption(), QStringLiteral("deck  [QUIZ]"));
    QVERIFY(w.mnuQuiz->isChecked() && !w.mnuStudy->isChecked());
    QVERIFY(!w.cmdMove[0]->isEnabled());
    QVERIFY(!w.cmdMove[1]->isEnabled());
    // The header stays empty during the quiz and is set only once the quiz ends.
    QCOMPARE(w.Tavlet1->CardHeader(), QString());

    // Command3(1) is the flip button. With one card, showing its back already ends the quiz, so
    // the completion text appears both as header and as title.
    click(&w, "Command3(1)");
    QCOMPARE(w.Tavlet1->CardHeader(), completion);
    QCOMPARE(w.Tavlet1->titleText(), completion);
    QVERIFY(!w.cmdMove[1]->isEnabled());
    // Finishing a quiz raises no message box; the prompt recorder saw no calls.
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
}

void TestModes::singleCardStandardTest_data()
{
    // Command1(1) gives full credit, Command1(2) half and Command1(0) none. One card out of a
    // possible 1 then scores 1, 0.5 or 0.
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("score");
    QTest::newRow("full") << "Command1(1)" << "1";
    QTest::newRow("partial") << "Command1(2)" << "0.5";
    QTest::newRow("no") << "Command1(0)" << "0";
}

void TestModes::singleCardStandardTest()
{
    QFETCH(QString, credit);
    QFETCH(QString, score);
    UiEnvironment env;
    frmMain &w = openDeck(env, false, 1);

    choose(&w, "mnuTest");
    QCOMPARE(w.Caption(), QStringLiteral("deck  [TEST]"));
    QVERIFY(w.Frame1->isVisible());
    // The credit frame is shown from the start but stays disabled until the card has been turned.
    QVERIFY(!w.Frame1->isEnabled());
    QVERIFY(!w.cmdMove[0]->isEnabled() && !w.cmdMove[1]->isEnabled());
    QVERIFY(fileAndUtilityDisabled(w));
    // No grading before the card has been turned.
    click(&w, qPrintable(credit));
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));

    click(&w, "Command3(1)");
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Back 1"));
    QVERIFY(w.Frame1->isEnabled());
    // The expectation is registered before the grading click because that click itself ends the
    // test and raises the message.
    env.prompts.expectMessage(kStandardTestDone, vbOKOnly, kTestComplete);
    click(&w, qPrintable(credit));
    QCOMPARE(w.Tavlet1->CardHeader(),
             QStringLiteral("Complete: You scored %1 points out of a possible 1").arg(score));
    QVERIFY(!w.Frame1->isEnabled());
    // No pending expectation is left, so the message was shown exactly as expected.
    QCOMPARE(env.prompts.pending(), qsizetype(0));
}

void TestModes::singleCardExtendedTest_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("percent");
    // Option 1, "Beta", is card 1's answer B, and option 3, "Delta", is wrong. Over one card the
    // percent is therefore 100 or 0.
    QTest::newRow("right") << 1 << "CORRECT" << "100";
    QTest::newRow("wrong") << 3 << "WRONG" << "0";
}

void TestModes::singleCardExtendedTest()
{
    QFETCH(int, option);
    QFETCH(QString, mark);
    QFETCH(QString, percent);
    UiEnvironment env;
    frmMain &w = openDeck(env, true, 1);

    choose(&w, "mnuTest");
    QVERIFY(w.Frame2->isVisible() && w.Frame2->isEnabled());
    // Picture1 holds the answer in Study and Quiz, so it stays hidden during a test.
    QVERIFY(!w.Picture1->isVisible());
    QVERIFY(!w.Command3[1]->isEnabled());
    QCOMPARE(w.Command3[0]->text(), QStringLiteral("Next Question"));
    QVERIFY(!w.Command3[0]->isEnabled());
    QCOMPARE(shownOptions(w), QStringList({"Alpha", "Beta", "Gamma", "Delta"}));

    clickOption(w, option);
    QCOMPARE(w.Tavlet1->CardHeader(), mark);
    QVERIFY(!w.Frame2->isEnabled());
    // On the last card the next button reads "Show Score" instead of "Next Question", and
    // answering enables it.
    QCOMPARE(w.Command3[0]->text(), QStringLiteral("Show Score"));
    QVERIFY(w.Command3[0]->isEnabled());

    // The message text begins with a space, which the expectation must match exactly.
    env.prompts.expectMessage(QStringLiteral(" Your score is %1% please return to STUDY mode.").arg(percent), vbOKOnly,
                              kTestComplete);
    click(&w, "Command3(0)");
    QCOMPARE(w.Tavlet1->CardHeader(), QStringLiteral("SCORE: %1% ... RETURN TO STUDY MODE").arg(percent));
    QVERIFY(!w.Command3[0]->isEnabled());
    // The blue mark of a wrong answer is gone once the score is shown.
    QCOMPARE(frmMain::ForeColor(w.Option1[1]), kBlack);
    QCOMPARE(env.prompts.pending(), qsizetype(0));
}

void TestModes::standardTestGradesEachCardOnce()
{
    UiEnvironment env;
    frmMain &w = openDeck(env, false, 3);
    // Start from the back of a card: the test shows fronts.
    click(&w, "Command3(1)");
    choose(&w, "mnuTest");
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Front 1"));
    QCOMPARE(w.Command3[1]->text(), QStringLiteral("&Show Back"));
    QVERIFY(ruledLines(w));

    // Card 1: turned over and back again, graded once.
    click(&w, "Command3(1)");
    click(&w, "Command3(1)");
    QVERIFY(w.Frame1->isEnabled());
    // Full credit grades card 1, moves to card 2's front and disables grading until that card is
    // turned too.
    click(&w, "Command1(1)");
    QVERIFY(!w.Frame1->isEnabled());
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Front 2"));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("2 of 3"));
    QCOMPARE(w.Command3[1]->text(), QStringLiteral("&Show Back"));
    QVERIFY(ruledLines(w));
    // Both move buttons stay off during a test; only grading moves on.
    QVERIFY(!w.cmdMove[0]->isEnabled() && !w.cmdMove[1]->isEnabled());

    click(&w, "Command3(1)");
    // The back shows no lines. Half credit then brings card 3's front with its lines back.
    QVERIFY(noLines(w));
    click(&w, "Command1(2)");
    QVERIFY(ruledLines(w));
    click(&w, "Command3(1)");
    QCOMPARE(w.Tavlet1->CardHeader(), QString());
    env.prompts.expectMessage(kStandardTestDone, vbOKOnly, kTestComplete);
    click(&w, "Command1(0)");
    // Full, half and no credit sum to 1 + 0.5 + 0 = 1.5 out of a possible 3.
    const QString done = QStringLiteral("Complete: You scored 1.5 points out of a possible 3");
    QCOMPARE(w.Tavlet1->CardHeader(), done);
    QCOMPARE(env.prompts.pending(), qsizetype(0));

    // The finished test: the card still turns, grading stays off.
    click(&w, "Command3(1)");
    // After the end the last card stays. The flip shows its front, since its back was showing when
    // the final grade was given.
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Front 3"));
    QVERIFY(!w.Frame1->isEnabled());
    click(&w, "Command3(1)");
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Back 3"));
    QVERIFY(!w.Frame1->isEnabled());
    click(&w, "Command1(1)");
    QCOMPARE(w.Tavlet1->CardHeader(), done);
    // The global Score is still 1.5 despite the extra Full Credit click, and only one message was
    // ever raised.
    QCOMPARE(Score, 1.5);
    QCOMPARE(env.prompts.calls().size(), qsizetype(1));
}

void TestModes::choosingTestAgainRestartsIt()
{
    UiEnvironment env;
    frmMain &w = openDeck(env, false, 3);
    // Halfway through, card 1 is graded with full credit and card 2 is turned when Test is chosen
    // again.
    choose(&w, "mnuTest");
    click(&w, "Command3(1)");
    click(&w, "Command1(1)");
    click(&w, "Command3(1)");

    choose(&w, "mnuTest");
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Front 1"));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of 3"));
    QCOMPARE(w.Command3[1]->text(), QStringLiteral("&Show Back"));
    QVERIFY(!w.Frame1->isEnabled());
    // Every card gets no credit. The message is expected only before the third grading, the one
    // that ends the test.
    for (int card = 1; card <= 3; ++card) {
        click(&w, "Command3(1)");
        if (card == 3)
            env.prompts.expectMessage(kStandardTestDone, vbOKOnly, kTestComplete);
        click(&w, "Command1(0)");
    }
    // A total of 0 shows that the full credit given before the restart was dropped.
    QCOMPARE(w.Tavlet1->CardHeader(), QStringLiteral("Complete: You scored 0 points out of a possible 3"));
}

void TestModes::extendedTestMarksAnswers()
{
    UiEnvironment env;
    frmMain &w = openDeck(env, true, 3);
    choose(&w, "mnuTest");
    QCOMPARE(w.Caption(), QStringLiteral("deck  [TEST]"));
    QVERIFY(w.mnuTest->isChecked());
    QVERIFY(!w.cmdMove[0]->isEnabled() && !w.cmdMove[1]->isEnabled());
    QVERIFY(fileAndUtilityDisabled(w));

    // Option 1, "Beta", is card 1's answer B.
    clickOption(w, 1);
    QCOMPARE(w.Tavlet1->CardHeader(), QStringLiteral("CORRECT"));
    QVERIFY(!w.Frame2->isEnabled());
    QCOMPARE(w.Command3[0]->text(), QStringLiteral("Next Question"));
    // A second click on the disabled options changes nothing.
    clickOption(w, 0);
    QCOMPARE(w.Tavlet1->CardHeader(), QStringLiteral("CORRECT"));

    // Command3(0), "Next Question", loads card 2 and re-enables the answer frame.
    click(&w, "Command3(0)");
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Question 2"));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("2 of 3"));
    // A True/False card shows just these two choices, in this order.
    QCOMPARE(shownOptions(w), QStringList({"TRUE", "FALSE"}));
    QVERIFY(optionsClearAndBlack(w));
    QVERIFY(w.Frame2->isEnabled());
    QVERIFY(!w.Command3[0]->isEnabled());

    // Wrong: the right answer, TRUE, is marked blue.
    clickOption(w, 1);
    QCOMPARE(w.Tavlet1->CardHeader(), QStringLiteral("WRONG"));
    QCOMPARE(frmMain::ForeColor(w.Option1[0]), kBlue);
    QCOMPARE(frmMain::ForeColor(w.Option1[1]), kBlack);
    QVERIFY(w.Option1[1]->isChecked());
    QVERIFY(!w.Frame2->isEnabled());
    QVERIFY(w.Command3[0]->isEnabled());

    click(&w, "Command3(0)");
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Question 3"));
    QCOMPARE(w.Tavlet1->CardHeader(), QString());
    QCOMPARE(shownOptions(w), QStringList({"Yes", "No"}));
    QVERIFY(optionsClearAndBlack(w));
    QVERIFY(w.Frame2->isEnabled());

    // Option 0, "Yes", is card 3's answer A.
    clickOption(w, 0);
    QCOMPARE(w.Tavlet1->CardHeader(), QStringLiteral("CORRECT"));
    QCOMPARE(w.Command3[0]->text(), QStringLiteral("Show Score"));
    // Two right out of three is 66.67 percent, shown rounded as 67.
    env.prompts.expectMessage(QStringLiteral(" Your score is 67% please return to STUDY mode."), vbOKOnly,
                              kTestComplete);
    click(&w, "Command3(0)");
    QCOMPARE(w.Tavlet1->CardHeader(), QStringLiteral("SCORE: 67% ... RETURN TO STUDY MODE"));
    QVERIFY(!w.Command3[0]->isEnabled());
    QCOMPARE(env.prompts.pending(), qsizetype(0));
}

void TestModes::testOptionsShowChoicesAsStored()
{
    UiEnvironment env;
    // Each choice text carries an ampersand, single or doubled.
    const QString path = writeDeck(
        env.path(QStringLiteral("amp.qvr")),
        {multipleChoice(QStringLiteral("Which?"), {QStringLiteral("A & B"), QStringLiteral("R&&D"), QStringLiteral("&C")},
                        QStringLiteral("A"))});
    QVERIFY(startQuillo(env, {path}));
    frmMain &w = deckWindow();
    choose(&w, "mnuTest");
    // Doubled, an ampersand is shown as itself and makes no access key.
    QCOMPARE(shownOptions(w), QStringList({"A && B", "R&&&&D", "&&C"}));
    for (const QRadioButton *option : w.Option1)
        QVERIFY(option->shortcut().isEmpty());
    // The first choice, "A & B", is the answer A.
    clickOption(w, 0);
    QCOMPARE(w.Tavlet1->CardHeader(), QStringLiteral("CORRECT"));
}

void TestModes::percentageIsRounded_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("percent");
    // 1 of 3 is 33.33 percent, shown as 33. 1 of 8 is 12.5, shown as 13, and 7 of 8 is 87.5, shown
    // as 88; halves round up.
    QTest::newRow("1 of 3") << 3 << 1 << "33";
    QTest::newRow("1 of 8, half up") << 8 << 1 << "13";
    QTest::newRow("7 of 8, half up") << 8 << 7 << "88";
    // Quotients whose binary value lies just below the half.
    QTest::newRow("23 of 40") << 40 << 23 << "58";
    // Each row is an exact half in decimal: 46/80 gives 57.5 and shows 58, and 29/200 gives 14.5
    // and shows 15.
    QTest::newRow("46 of 80") << 80 << 46 << "58";
    QTest::newRow("29 of 200") << 200 << 29 << "15";
    QTest::newRow("57 of 200") << 200 << 57 << "29";
    QTest::newRow("113 of 200") << 200 << 113 << "57";
    QTest::newRow("115 of 200") << 200 << 115 << "58";
}

void TestModes::percentageIsRounded()
{
    QFETCH(int, cards);
    QFETCH(int, right);
    QFETCH(QString, percent);
    UiEnvironment env;
    QList<Card> deck;
    for (int i = 1; i <= cards; ++i)
        deck.append(trueFalse(QStringLiteral("Statement %1").arg(i), QStringLiteral("T")));
    QVERIFY(startQuillo(env, {writeDeck(env.path(QStringLiteral("facts.qvr")), deck)}));
    frmMain &w = deckWindow();

    choose(&w, "mnuTest");
    for (int i = 1; i <= cards; ++i) {
        // The first `right` cards get TRUE and the rest FALSE. For 8 cards with 1 right, card 1 is
        // correct and cards 2 to 8 are wrong: 1/8.
        clickOption(w, i <= right ? 0 : 1);
        if (i == cards)
            env.prompts.expectMessage(QStringLiteral(" Your score is %1% please return to STUDY mode.").arg(percent),
                                      vbOKOnly, kTestComplete);
        // On the last card Command3(0) is "Show Score", so the message expectation is set just
        // before that final press.
        click(&w, "Command3(0)");
    }
    QCOMPARE(w.Tavlet1->CardHeader(), QStringLiteral("SCORE: %1% ... RETURN TO STUDY MODE").arg(percent));
    QCOMPARE(env.prompts.pending(), qsizetype(0));
}

void TestModes::quizGoesForwardOnly_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("completion");
    QTest::newRow("standard") << false << kStdQuizDone;
    QTest::newRow("extended") << true << kExtQuizDone;
}

void TestModes::quizGoesForwardOnly()
{
    QFETCH(bool, extended);
    QFETCH(QString, completion);
    UiEnvironment env;
    frmMain &w = openDeck(env, extended, 3);
    // The card text and the reveal label differ by kind: Extended shows a question and an answer,
    // Standard a front and a back.
    const QString question = extended ? QStringLiteral("Question %1") : QStringLiteral("Front %1");
    const QString reveal = extended ? QStringLiteral("&Show Answer") : QStringLiteral("&Show Back");

    choose(&w, "mnuQuiz");
    QVERIFY(fileAndUtilityDisabled(w));
    QVERIFY(!w.Command3[0]->isEnabled());
    // The quiz shows neither the answer picture nor either grading frame.
    QVERIFY(!w.Picture1->isVisible() && !w.Frame1->isVisible() && !w.Frame2->isVisible());
    for (int card = 1; card <= 3; ++card) {
        QCOMPARE(w.Tavlet1->CardText(), question.arg(card));
        QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("%1 of 3").arg(card));
        QCOMPARE(w.Command3[1]->text(), reveal);
        QVERIFY(w.Command3[1]->isEnabled());
        QVERIFY(!w.cmdMove[0]->isEnabled());
        // The back move is always off in a quiz, and the forward move is on only before the last
        // card.
        QCOMPARE(w.cmdMove[1]->isEnabled(), card < 3);
        QCOMPARE(w.Tavlet1->CardHeader(), QString());
        if (extended)
            QVERIFY(!w.Picture1->isVisible());
        else
            QVERIFY(ruledLines(w));

        // Revealing shows Picture1 with the answer in Label2 on an Extended card, and the back,
        // without lines, on a Standard card.
        click(&w, "Command3(1)");
        if (extended) {
            QVERIFY(w.Picture1->isVisible());
            // The answers of cards 1 to 3 are B, T and A, shown as their texts "Beta", "TRUE" and
            // "Yes".
            QCOMPARE(w.Label2->text(), QStringList({"Beta", "TRUE", "Yes"})[card - 1]);
        } else {
            QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Back %1").arg(card));
            QVERIFY(noLines(w));
        }
        QVERIFY(!w.cmdMove[0]->isEnabled());
        // Card 1 moves on with ">>" and card 2 with "<<" after leaving and returning. Card 3 is
        // last, so revealing it ends the quiz without a move.
        if (card == 1) {
            QCOMPARE(w.Tavlet1->CardHeader(), QString());
            click(&w, "cmdMove(1)");
        } else if (card == 2) {
            // Coming back to the window sets the move buttons by position;
            // "<<" then goes forward too, and is disabled again.
            leaveAndReturn(w);
            QVERIFY(w.cmdMove[0]->isEnabled());
            click(&w, "cmdMove(0)");
        }
    }
    // The completion title appears on revealing card 3, and the forward move stays off.
    QCOMPARE(w.Tavlet1->CardHeader(), completion);
    QVERIFY(!w.cmdMove[1]->isEnabled());
    // Flipping on keeps the completion title.
    click(&w, "Command3(1)");
    // A second flip puts the reveal label back.
    QCOMPARE(w.Command3[1]->text(), reveal);
    QCOMPARE(w.Tavlet1->CardHeader(), completion);
    QVERIFY(!w.cmdMove[0]->isEnabled() && !w.cmdMove[1]->isEnabled());
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
}

void TestModes::clicksWithoutMeaningInTheModeDoNothing()
{
    UiEnvironment env;
    frmMain &w = openDeck(env, true, 3);

    // Answer options outside Test (they are hidden there, so a click can
    // only come from the program).
    for (const char *mode : {"mnuStudy", "mnuQuiz"}) {
        choose(&w, mode);
        // Checking each option directly must grade nothing: no header, no enabled Next, no blue
        // mark, and Score stays 0.0 in both modes.
        w.Option1[0]->click();
        w.Option1[1]->click();
        QCOMPARE(w.Tavlet1->CardHeader(), QString());
        QVERIFY(!w.Command3[0]->isEnabled());
        QCOMPARE(frmMain::ForeColor(w.Option1[1]), kBlack);
        QCOMPARE(Score, 0.0);
    }

    // Move buttons in Test, enabled by coming back to the window.
    choose(&w, "mnuTest");
    // Coming back to the window enables ">>" even in Test. Clicking it must leave card 1, and the
    // global CurrentCardNo, where they were.
    leaveAndReturn(w);
    QVERIFY(w.cmdMove[1]->isEnabled());
    click(&w, "cmdMove(1)");
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Question 1"));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of 3"));
    QCOMPARE(CurrentCardNo, qint16(1));
    QCOMPARE(shownOptions(w), QStringList({"Alpha", "Beta", "Gamma", "Delta"}));
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
}

void TestModes::returnToStudy_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("mode");
    // Each deck kind is left from both Quiz and Test.
    QTest::newRow("standard quiz") << false << "mnuQuiz";
    QTest::newRow("standard test") << false << "mnuTest";
    QTest::newRow("extended quiz") << true << "mnuQuiz";
    QTest::newRow("extended test") << true << "mnuTest";
}

void TestModes::returnToStudy()
{
    QFETCH(bool, extended);
    QFETCH(QString, mode);
    UiEnvironment env;
    frmMain &w = openDeck(env, extended, 3);

    // Some way into the mode, with a title on the card.
    choose(&w, qPrintable(mode));
    // Quiz walks to card 3 and reveals it, ending the quiz. An Extended test answers card 1
    // wrongly, and a Standard test grades all three cards with full credit.
    if (mode == QLatin1String("mnuQuiz")) {
        click(&w, "cmdMove(1)");
        click(&w, "cmdMove(1)");
        click(&w, "Command3(1)");
    } else if (extended) {
        clickOption(w, 3);
        QVERIFY(w.Command3[0]->isEnabled());
    } else {
        click(&w, "Command3(1)");
        click(&w, "Command1(1)");
        click(&w, "Command3(1)");
        click(&w, "Command1(1)");
        click(&w, "Command3(1)");
        // The last grading ends the test and raises the completion message, so an answer to it is
        // set up first.
        env.prompts.answerMessage();
        click(&w, "Command1(1)");
    }
    // Every path leaves a non-empty header, so the checks that Study clears it test a real change.
    QVERIFY(!w.Tavlet1->CardHeader().isEmpty());

    choose(&w, "mnuStudy");
    QCOMPARE(w.Caption(), QStringLiteral("deck  [STUDY]"));
    QVERIFY(w.mnuStudy->isChecked() && !w.mnuQuiz->isChecked() && !w.mnuTest->isChecked());
    QCOMPARE(w.Tavlet1->CardHeader(), QString());
    // Study starts again at card 1, with the next button's text cleared and disabled.
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of 3"));
    QVERIFY(!w.Command3[0]->isEnabled());
    QCOMPARE(w.Command3[0]->text(), QString());
    QVERIFY(fileAndUtilityEnabled(w));
    QVERIFY(!w.cmdMove[0]->isEnabled() && w.cmdMove[1]->isEnabled());
    QVERIFY(!w.Frame1->isVisible() && !w.Frame2->isVisible());
    // An Extended card shows its answer at once in Study, with the flip button disabled and
    // reading "&Hide Answer". A Standard card starts on its front.
    if (extended) {
        QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Question 1"));
        QVERIFY(w.Picture1->isVisible());
        QCOMPARE(w.Label2->text(), QStringLiteral("Beta"));
        QCOMPARE(w.Command3[1]->text(), QStringLiteral("&Hide Answer"));
        QVERIFY(!w.Command3[1]->isEnabled());
    } else {
        QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Front 1"));
        QVERIFY(ruledLines(w));
        QVERIFY(!w.Picture1->isVisible());
        QCOMPARE(w.Command3[1]->text(), QStringLiteral("&Show Back"));
        QVERIFY(w.Command3[1]->isEnabled());
    }
    // Study browses both ways again; an Extended card brings its answer.
    click(&w, "cmdMove(1)");
    if (extended) {
        QCOMPARE(w.Label2->text(), QStringLiteral("TRUE"));
        QVERIFY(w.Picture1->isVisible());
    } else {
        QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Front 2"));
    }
    click(&w, "cmdMove(0)");
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of 3"));
    QCOMPARE(env.prompts.pending(), qsizetype(0));
}

void TestModes::studyMovesKeepTheSideShown()
{
    UiEnvironment env;
    frmMain &w = openDeck(env, false, 3);
    // Card 1 is flipped to its back, so the flip button offers the front.
    click(&w, "Command3(1)");
    QCOMPARE(w.Command3[1]->text(), QStringLiteral("&Show Front"));

    // Moving in Study keeps the side shown: card 2 appears back first, without lines.
    click(&w, "cmdMove(1)");
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Back 2"));
    QVERIFY(noLines(w));
    QCOMPARE(w.Command3[1]->text(), QStringLiteral("&Show Front"));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("2 of 3"));
    QVERIFY(w.cmdMove[0]->isEnabled() && w.cmdMove[1]->isEnabled());

    click(&w, "cmdMove(1)");
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Back 3"));
    // On the last card only the back move remains on.
    QVERIFY(w.cmdMove[0]->isEnabled() && !w.cmdMove[1]->isEnabled());

    // Back on the front, moving back shows card 2's front with its lines.
    click(&w, "Command3(1)");
    click(&w, "cmdMove(0)");
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Front 2"));
    QVERIFY(ruledLines(w));
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
}

void TestModes::focusMovesOnFromADisabledControl_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("focused"); // the control the user works with
    QTest::addColumn<QString>("next");    // where the focus goes once it is off
    // Grading disables the credit frame around the button just pressed;
    // the flip button follows in the tab order, and Alt+S turns the card.
    QTest::newRow("Full Credit in a Standard test") << false << "Command1(1)" << "Command3(1)";
    // Answering disables the answer frame; "Next Question" is on by then.
    QTest::newRow("an answer in an Extended test") << true << "Option1(1)" << "Command3(0)";
}

void TestModes::focusMovesOnFromADisabledControl()
{
    QFETCH(bool, extended);
    QFETCH(QString, focused);
    QFETCH(QString, next);
    UiEnvironment env;
    frmMain &w = openDeck(env, extended, 3);
    // Key presses are sent only once the main window is active, so Alt+S and Enter reach the
    // focused control.
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow()));
    choose(&w, "mnuTest");
    if (extended) {
        // Option 1 answers card 1 correctly; answering disables the answer frame and enables Next.
        clickOption(w, 1);
    } else {
        // Alt+S presses the flip button through its "&Show" access key, and QTRY_COMPARE waits for
        // the card to turn. Full credit then disables its own frame.
        typeKey(Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(w.Command3[1]->text(), QStringLiteral("&Show Front"));
        click(&w, qPrintable(focused));
    }
    // The control that had the focus is now disabled, so focus must move somewhere.
    QVERIFY(!button(&w, qPrintable(focused))->isEnabled());

    // QTRY_COMPARE polls until the focus settles on the expected button.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button(&w, qPrintable(next))));
    if (extended) {
        // Enter presses it: the next question.
        typeKey(Qt::Key_Return);
        QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Question 2"));
    } else {
        // Card 2's front is showing, so Alt+S turns it to "Back 2".
        typeKey(Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(w.Tavlet1->CardText(), QStringLiteral("Back 2"));
    }
}

QTEST_MAIN(TestModes)
#include "tst_modes.moc"
