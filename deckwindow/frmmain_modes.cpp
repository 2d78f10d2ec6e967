// The Study, Quiz and Test modes: mode entries, moving, flipping, credit
// and answer marking, and the score.
#include "frmmain.h"

#include "accesskeylabel.h"
#include "deckfile.h"
#include "deckstore.h"
#include "prompts.h"
#include "windowroutines.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace quillo {

namespace {

// The flip button's captions. Code compares Command3[1]->text() against these to tell which face
// or answer state is showing, so they must match exactly the texts set elsewhere, such as in
// frmmain_load.cpp.
const QString kShowBack = QStringLiteral("&Show Back");
const QString kShowFront = QStringLiteral("&Show Front");
const QString kShowAnswer = QStringLiteral("&Show Answer");
const QString kHideAnswer = QStringLiteral("&Hide Answer");

// Numbers in texts the user reads follow the system's number formatting.
QString scoreText(double value)
{
    // Uses up to 15 significant digits and no digit grouping; a score of 7.5 reads "7.5" or "7,5"
    // depending on the system's decimal separator.
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

// A percentage as a whole number. The quotient is first taken to twelve
// significant digits, so that a value such as 23 / 40 * 100, which is
// 57.49999... in binary, counts as the 57.5 it stands for; halves then
// round away from zero (12.5 gives 13).
QString percentText(double value)
{
    const double decimal = QString::number(value, 'g', 12).toDouble();
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(std::round(decimal), 'f', 0);
}

QString answerText(int n)
{
    return EscapeAmpersands(GetAnswerText(DeckCell(n, colAnswerLetter), n));
}

} // namespace

// Only the front text; flipping shows the back.
void frmMain::showCard(int n)
{
    Tavlet1->setCardText(EscapeAmpersands(DeckCell(n, colFrontText)));
}

void frmMain::showCounter()
{
    Tavlet1->setCurrentCard(QString::number(CurrentCardNo));
}

void frmMain::setModeCaption(const char *tag)
{
    setCaption(DeckCaption(DeckFile, QLatin1String(tag)));
}

// Returns to Study mode at card 1 with the front side up. The Next button is blanked, File and
// Utility are enabled again and the score is reset.
void frmMain::mnuStudy_Click()
{
    ChkModeMenu(StudyMode);
    CurrentCardNo = 1;
    Tavlet1->setCurrentCard(QStringLiteral("1"));
    if (DeckType == ExtendedDeck) {
        ShowFirstCard(ExtendedDeck);
        ConfigureExtendedCard(StudyMode);
    } else {
        ShowFirstCard(StandardDeck);
        ConfigureStandardCard(StudyMode);
        ShowCardBack(false);
    }
    UpdateMoveButtons();
    DeckMode = StudyMode;
    Tavlet1->setCardHeader(QString());
    setModeCaption("[STUDY]");
    Command3[0]->setEnabled(false);
    Command3[0]->setText(QString());
    Score = 0;
    mnuFile->menuAction()->setEnabled(true);
    mnuUtility->menuAction()->setEnabled(true);
    // The answer label is filled for card 1 even for a standard deck.
    Label2->setText(answerText(1));
}

// Like mnuStudy_Click, but the current card and its text stay as shown; the window calls it when
// it first opens a deck.
void frmMain::startInStudy()
{
    // A caption that names Quiz or Test names the mode the deck leaves.
    if (DeckMode != StudyMode)
        setModeCaption("[STUDY]");
    DeckMode = StudyMode;
    Score = 0;
    ChkModeMenu(StudyMode);
    Tavlet1->setCardHeader(QString());
    ShowCardBack(false);
    Command3[0]->setEnabled(false);
    Command3[0]->setText(QString());
    mnuFile->menuAction()->setEnabled(true);
    mnuUtility->menuAction()->setEnabled(true);
}

// Quiz starts at card 1 and only moves forward, with Back disabled. File and Utility stay locked
// until Study mode.
void frmMain::mnuQuiz_Click()
{
    ChkModeMenu(QuizMode);
    if (DeckType == ExtendedDeck)
        ConfigureExtendedCard(QuizMode);
    else
        ConfigureStandardCard(QuizMode);
    DeckMode = QuizMode;
    CurrentCardNo = 1;
    showCard(1);
    Tavlet1->setCurrentCard(QStringLiteral("1"));
    cmdMove[0]->setEnabled(false);
    // Next is available only when there is a second card.
    cmdMove[1]->setEnabled(CardCount > 1);
    setModeCaption("[QUIZ]");
    Command3[0]->setEnabled(false);
    Command3[0]->setText(QString());
    Score = 0;
    mnuFile->menuAction()->setEnabled(false);
    mnuUtility->menuAction()->setEnabled(false);
    Tavlet1->setCardHeader(QString());
}

// Test starts at card 1 with the score at zero. An extended deck is answered through the Option1
// buttons in Frame2. A standard deck is self-marked through Command1 in Frame1, which stays
// disabled until the back is shown (TestModeFlip), and its move buttons are off because
// Command1_Click advances.
void frmMain::mnuTest_Click()
{
    ChkModeMenu(TestMode);
    OpDefaultForeColor();
    CurrentCardNo = 1;
    Tavlet1->setCurrentCard(QStringLiteral("1"));
    showCard(1);
    // An earlier selection is cleared before the choices are filled.
    ClrAnsOptions();
    if (DeckType == ExtendedDeck) {
        ConfigureExtendedCard(TestMode);
        Frame2->setEnabled(true);
        Command3[0]->setText(QStringLiteral("Next Question"));
    } else {
        ConfigureStandardCard(TestMode);
        Frame1->setEnabled(false);
        Command3[0]->setText(QString());
        Command3[1]->setText(kShowBack);
        cmdMove[1]->setEnabled(false);
        cmdMove[0]->setEnabled(false);
        ShowCardBack(false);
    }
    FillChoices(CurrentCardNo);
    DeckMode = TestMode;
    setModeCaption("[TEST]");
    Score = 0;
    Tavlet1->setCardHeader(QString());
    mnuFile->menuAction()->setEnabled(false);
    mnuUtility->menuAction()->setEnabled(false);
}

// Only Study and Quiz move through these buttons; in Test mode they do nothing.
void frmMain::cmdMove_Click(int Index)
{
    if (DeckMode == StudyMode)
        StudyModeScroll(qint16(Index));
    else if (DeckMode == QuizMode)
        QuizModeScroll();
}

// Index 0 goes back one card and 1 forward; after the move the card keeps the side the flip button
// says is showing.
void frmMain::StudyModeScroll(qint16 Index)
{
    if (Index == 0)
        --CurrentCardNo;
    else if (Index == 1)
        ++CurrentCardNo;
    else
        return;
    showCard(CurrentCardNo);
    SelectCardOp_Mode(CurrentCardNo);
    UpdateMoveButtons();
    showCounter();
}

void frmMain::SelectCardOp_Mode(qint16 ThisRecord)
{
    if (DeckType == ExtendedDeck)
        ExtCardOp_Scroll(ThisRecord);
    else
        StdCardOp_Scroll(ThisRecord);
}

// "&Show Front" means the back is up, so the new card is shown back side too; "&Show Back" shows
// the front. Other captions leave the text unchanged.
void frmMain::StdCardOp_Scroll(qint16 xCurRec)
{
    const QString caption = Command3[1]->text();
    if (caption == kShowFront) {
        ShowCardBack(true);
        Tavlet1->setCardText(EscapeAmpersands(DeckCell(xCurRec, colBackText)));
    } else if (caption == kShowBack) {
        ShowCardBack(false);
        Tavlet1->setCardText(EscapeAmpersands(DeckCell(xCurRec, colFrontText)));
    }
}

// With "&Hide Answer" the answer picture stays shown, and with "&Show Answer" it is left as it is.
// In both cases the new card's question and answer are shown. Any other caption changes nothing.
void frmMain::ExtCardOp_Scroll(qint16 xCurRec)
{
    const QString caption = Command3[1]->text();
    if (caption == kHideAnswer) {
        Picture1->show();
    } else if (caption != kShowAnswer) {
        return;
    }
    showCard(xCurRec);
    Label2->setText(answerText(xCurRec));
}

void frmMain::QuizModeScroll()
{
    if (DeckType == ExtendedDeck)
        QuizModeScroll_Ext();
    else
        QuizModeScroll_Std();
}

// Quiz moves forward only, and each new card starts front side up with "&Show Back". Next turns
// off on the last card: with 3 cards, moving from 2 to 3 disables it.
void frmMain::QuizModeScroll_Std()
{
    ShowCardBack(false);
    Command3[1]->setText(kShowBack);
    cmdMove[0]->setEnabled(false);
    ++CurrentCardNo;
    showCard(CurrentCardNo);
    showCounter();
    cmdMove[1]->setEnabled(CurrentCardNo < CardCount);
}

void frmMain::QuizModeScroll_Ext()
{
    Picture1->hide();
    Command3[1]->setText(kShowAnswer);
    cmdMove[0]->setEnabled(false);
    ++CurrentCardNo;
    showCard(CurrentCardNo);
    showCounter();
    cmdMove[1]->setEnabled(CurrentCardNo < CardCount);
}

// Index 0 is Next or Show Score in Test mode, 1 is the flip button and 2 closes the window.
void frmMain::Command3_Click(int Index)
{
    switch (Index) {
    case 0: {
        // Next question, or the score after the last one.
        OpDefaultForeColor();
        // With no cards (CardCount < 1) this takes the advance path, so the division by CardCount
        // below is never reached with zero.
        if (CurrentCardNo != CardCount || CardCount < 1) {
            ++CurrentCardNo;
            Command3[0]->setEnabled(false);
            showCard(CurrentCardNo);
            showCounter();
            FillChoices(CurrentCardNo);
            ClrAnsOptions();
            Tavlet1->setCardHeader(QString());
            Frame2->setEnabled(true);
        } else {
            // Score counts correct answers; for example 3 right out of 8 gives 37.5, shown as
            // "38".
            const QString percent = percentText(Score / CardCount * 100);
            MsgBox(QStringLiteral(" Your score is ") + percent + QStringLiteral("% please return to STUDY mode."), vbOKOnly,
                   QStringLiteral("Test Complete"));
            Command3[0]->setEnabled(false);
            Tavlet1->setCardHeader(QStringLiteral("SCORE: ") + percent + QStringLiteral("%")
                                   + QStringLiteral(" ... RETURN TO STUDY MODE"));
        }
        break;
    }
    case 1:
        if (DeckType == ExtendedDeck) {
            ExtCardOp_Flip();
            // The completion check runs in every mode for an extended deck, but for a standard
            // deck only in Quiz mode.
            if (CurrentCardNo == CardCount) {
                cmdMove[1]->setEnabled(false);
                Tavlet1->setCardHeader(QStringLiteral("You have completed this quiz, please return to study mode"));
            }
        } else {
            StdCardOp_Flip();
            // In Test mode, showing a standard card's back unlocks self-marking.
            TestModeFlip();
            if (CurrentCardNo == CardCount && DeckMode == QuizMode) {
                cmdMove[1]->setEnabled(false);
                Tavlet1->setCardHeader(QStringLiteral("This quiz is complete, please return to study mode"));
            }
        }
        break;
    case 2:
        Unload();
        break;
    default:
        break;
    }
}

// The caption names the face to show next, and the toggle swaps both text and caption; any other
// caption does nothing.
void frmMain::StdCardOp_Flip()
{
    const QString caption = Command3[1]->text();
    if (caption == kShowBack) {
        ShowCardBack(true);
        Tavlet1->setCardText(EscapeAmpersands(DeckCell(CurrentCardNo, colBackText)));
        Command3[1]->setText(kShowFront);
    } else if (caption == kShowFront) {
        ShowCardBack(false);
        Tavlet1->setCardText(EscapeAmpersands(DeckCell(CurrentCardNo, colFrontText)));
        Command3[1]->setText(kShowBack);
    }
}

void frmMain::ExtCardOp_Flip()
{
    // The answer label is refreshed before the picture that holds it is shown or hidden.
    Label2->setText(answerText(CurrentCardNo));
    const QString caption = Command3[1]->text();
    if (caption == kHideAnswer) {
        Picture1->hide();
        Command3[1]->setText(kShowAnswer);
    } else if (caption == kShowAnswer) {
        Picture1->show();
        Command3[1]->setText(kHideAnswer);
    }
}

void frmMain::TestModeFlip()
{
    if (DeckMode != TestMode)
        return;
    // Once Command1_Click has written the "Complete" header after the last card, marking stays
    // disabled, so that card cannot be scored twice.
    if (Tavlet1->CardHeader().left(8) != QLatin1String("Complete"))
        Frame1->setEnabled(true);
}

// Self-marking for a standard deck in Test mode: Index 1 adds a point, 2 half a point and anything
// else nothing. Frame1 stays disabled until the next flip. After the last card the header shows a
// total such as "4.5 points out of a possible 6".
void frmMain::Command1_Click(int Index)
{
    if (Index == 1)
        Score += 1.0;
    else if (Index == 2)
        Score += 0.5;
    Frame1->setEnabled(false);
    if (CurrentCardNo >= CardCount) {
        MsgBox(QStringLiteral("You have completed this test. After ")
                   + QStringLiteral("viewing your score at the top of the last card, please return to STUDY mode."),
               vbOKOnly, QStringLiteral("Test Complete"));
        Tavlet1->setCardHeader(QStringLiteral("Complete: You scored ") + scoreText(Score)
                               + QStringLiteral(" points out of a possible ") + QString::number(CardCount));
    } else {
        ++CurrentCardNo;
        ShowCardBack(false);
        Command3[1]->setText(kShowBack);
        showCard(CurrentCardNo);
        showCounter();
    }
}

void frmMain::Option1_Click(int Index)
{
    if (DeckMode != TestMode)
        return;
    const Cell &type = DeckCell(CurrentCardNo, colCardType);
    const bool multiple = type == QStringLiteral("M");
    const bool trueFalse = type == QStringLiteral("T");
    QString code;
    switch (Index) {
    // The option index maps to an answer code by card type. For "M", 0 to 3 give A to D; for "T",
    // 0 and 1 give T and F. Other types get an empty code for 0 and 1, and "C" or "D" for 2 and 3.
    case 0: code = multiple ? QStringLiteral("A") : trueFalse ? QStringLiteral("T") : QString(); break;
    case 1: code = multiple ? QStringLiteral("B") : trueFalse ? QStringLiteral("F") : QString(); break;
    case 2: code = QStringLiteral("C"); break;
    case 3: code = QStringLiteral("D"); break;
    default: break;
    }
    // The stored answer letter is trimmed before comparing, so surrounding blanks in the cell do
    // not cause a miss.
    const QString answer = TrimBlanks(DeckCell(CurrentCardNo, colAnswerLetter).toText());
    if (code == answer && CardCount > 0) {
        Tavlet1->setCardHeader(QStringLiteral("CORRECT"));
        Frame2->setEnabled(false);
        Score += 1.0;
    } else if (CardCount > 0) {
        Tavlet1->setCardHeader(QStringLiteral("WRONG"));
        Frame2->setEnabled(false);
        // On a wrong answer, AnswerIndex finds the option that holds the right answer and colours
        // it blue.
        SetForeColor(Option1[AnswerIndex(answer)], QColor(0, 0, 255));
    }
    // Next is enabled after any answer. On the last card its text becomes "Show Score", which
    // leads to the score branch of Command3_Click.
    Command3[0]->setEnabled(true);
    if (CurrentCardNo == CardCount)
        Command3[0]->setText(QStringLiteral("Show Score"));
}

// All options are emptied and then filled for the card's type. Buttons left with empty text are
// hidden, so True/False shows two and multiple choice shows those whose choice text is not empty.
void frmMain::FillChoices(qint16 xRec)
{
    for (QRadioButton *option : Option1)
        option->setText(QString());
    const Cell &type = DeckCell(xRec, colCardType);
    if (type == QStringLiteral("M")) {
        Option1[0]->setText(EscapeAmpersands(DeckCell(xRec, colChoiceA)));
        Option1[1]->setText(EscapeAmpersands(DeckCell(xRec, colChoiceB)));
        Option1[2]->setText(EscapeAmpersands(DeckCell(xRec, colChoiceC)));
        Option1[3]->setText(EscapeAmpersands(DeckCell(xRec, colChoiceD)));
    } else if (type == QStringLiteral("T")) {
        Option1[0]->setText(QStringLiteral("TRUE"));
        Option1[1]->setText(QStringLiteral("FALSE"));
    }
    for (QRadioButton *option : Option1)
        option->setVisible(!option->text().isEmpty());
}

void frmMain::ClrAnsOptions()
{
    // Auto-exclusive options refuse to leave the group with none selected;
    // exclusivity is lifted for the moment of clearing.
    for (QRadioButton *option : Option1) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

} // namespace quillo
