/*
 * The question card builder, where each card is either multiple choice (a question, up to four
 * answer lines A–D and the correct letter) or true/false. Option3 selects the type and swaps
 * Frame1 and Frame2, which share one position. Answer lines open one at a time: each line unlocks
 * once the line before it has text. CheckAnswerLines refuses a card with text on a locked line or
 * a leftover placeholder. After each edit not under SuppressEvents, CardChange recomputes
 * Add/Change and Delete/Cancel from CardComplete and CardHasInput. writeCard stores a card into a
 * Deck row and marks the row Used.
 */
#include "frmquestion.h"

#include "accesskeylabel.h"
#include "builderroutines.h"
#include "controlplacement.h"
#include "deckfile.h"
#include "deckstore.h"
#include "frmmain.h"
#include "optionbutton.h"
#include "programstate.h"
#include "prompts.h"
#include "textbox.h"
#include "windowroutines.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>

namespace quillo {

namespace {

// CheckAnswerLines puts this placeholder into a line that must be filled. Focusing that line
// clears it, and a card still holding it cannot be saved.
const QString kTextMissing = QStringLiteral("[TEXT MISSING HERE]");
// The starting typing limit of an answer line; Text1_KeyPress can lower it to
// kLoweredAnswerLineLength.
constexpr int kAnswerLineLength = 48;
constexpr int kLoweredAnswerLineLength = 40;

// The background of an editable line (the window colour) and of a locked
// one (the button face colour).
QColor editableColor()
{
    // The colour is read from the application palette on each call, not cached.
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor lockedColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

} // namespace

frmQuestion::frmQuestion()
{
    setObjectName(QStringLiteral("frmQuestion"));
    buildControls();
}

void frmQuestion::buildControls()
{
    Label1 = createTitle(2655);
    Label2[1] = PlaceControl(new AccessKeyLabel(QStringLiteral("Card:"), this), IndexedName("Label2", 1), 3600, 120, 1695, 255);
    Label2[1]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    frmMain::SetForeColor(Label2[1], QColor(192, 0, 0));
    const int moveLefts[2] = {3600, 4440};
    createMoveButtons(480, 855, moveLefts);
    Option3[0] = PlaceControl(new OptionButton(QStringLiteral("Multiple Choice"), this), IndexedName("Option3", 0), 1560,
                              600, 1095, 375);
    Option3[1] = PlaceControl(new OptionButton(QStringLiteral("True/False"), this), IndexedName("Option3", 1), 2520, 600,
                              735, 375);
    Label2[0] = PlaceControl(new AccessKeyLabel(QStringLiteral("QUESTION"), this), IndexedName("Label2", 0), 120, 720, 1095, 255);
    Text2 = PlaceControl(new MultiLineTextBox(MultiLineTextBox::NoScrollBars, this), QStringLiteral("Text2"), 120, 1080,
                         5175, 1575);
    // The question takes what the deck file keeps of it.
    Text2->setTypingLimit(CardRecord::FrontText.size);

    Frame1 = PlaceControl(new QGroupBox(QStringLiteral("Enter Answer Choices"), this), QStringLiteral("Frame1"), 120, 2760,
                          5175, 2055);
    const int lineTops[4] = {360, 720, 1080, 1440};
    for (int i = 0; i < 4; ++i) {
        // The letter of a choice needs more room beside its circle than
        // the layout's 255 twips; the option reaches towards its line.
        Option1[i] = PlaceControl(new OptionButton(QString(QChar(u'A' + i)), Frame1), IndexedName("Option1", i), 480,
                                  lineTops[i], 495, 255);
        Text1[i] = PlaceControl(new TextBox(Frame1), IndexedName("Text1", i), 1080, lineTops[i], 3735, 285);
        Text1[i]->setTypingLimit(kAnswerLineLength);
    }
    // Frame2 sits at the same left and top as Frame1; ChoiceForm and TrueFalseForm show only one
    // of them.
    Frame2 = PlaceControl(new QGroupBox(this), QStringLiteral("Frame2"), 120, 2760, 5175, 855);
    Option2[0] = PlaceControl(new OptionButton(QStringLiteral("True"), Frame2), IndexedName("Option2", 0), 720, 360, 855, 255);
    Option2[1] = PlaceControl(new OptionButton(QStringLiteral("False"), Frame2), IndexedName("Option2", 1), 3360, 360, 855, 255);

    // The design caption of Delete/Cancel is replaced while the window loads.
    createCommandButtons(Command2, "Command2", 4920, "&Delete from deck");
    for (int i = 0; i < 4; ++i)
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    // Add/Change and Delete/Cancel start disabled; the load and later edits set their state.
    Command2[1]->setEnabled(false);
    Command2[2]->setEnabled(false);

    for (int i = 0; i < 4; ++i) {
        connect(Text1[i], &TextBox::Change, this, [this, i] { Text1_Change(i); });
        connect(Text1[i], &TextBox::GotFocus, this, [this, i] { Text1_GotFocus(i); });
        connect(Text1[i], &TextBox::KeyPress, this, [this, i](int key) { Text1_KeyPress(i, key); });
        connect(Option1[i], &OptionButton::Click, this, [this, i] { Option1_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        connect(Option2[i], &OptionButton::Click, this, [this, i] { Option2_Click(i); });
        connect(Option3[i], &OptionButton::Click, this, [this, i] { Option3_Click(i); });
    }
    connect(Text2, &MultiLineTextBox::Change, this, &frmQuestion::Text2_Change);

    SetTabOrder({Text2, Text1[0], Text1[1], Text1[2], Text1[3], Option1[0], Option1[1], Option1[2], Option1[3],
                 Option2[0], Option2[1], Option3[0], Option3[1], cmdMove[0], cmdMove[1], Command2[0], Command2[1],
                 Command2[2], Command2[3]});
}

void frmQuestion::Form_Load()
{
    // The form is cleared first, so the New branch starts empty.
    ClrForm();
    // A full deck takes no new card: it opens on its current card, with New
    // disabled, also when its card 1 has no question.
    if (CardOneHasText() || CardCount >= kMaxCards) {
        ShowCard(CurrentCardNo);
        SetEditMode(QStringLiteral("Old"));
    } else {
        // A new card starts as multiple choice.
        Option3[0]->setValue(true);
        SetEditMode(QStringLiteral("New"));
        // A new card goes behind the cards the deck holds, also when its
        // card 1 has no question, and never over a stored card.
        CurrentCardNo = qint16(CardCount + 1);
        Label2[1]->setText(CardLabel(CardCount + 1));
        Command2[2]->setEnabled(false);
    }
    // Locking and then unlocking leaves open line A, each line with text, and the first empty
    // line. For example, with A and B filled, lines A, B and C are open and D stays locked.
    LockAnswerLines();
    UnlockAnswerLines();
    SuppressEvents = false;
    frmMain::instance().Hide();
}

// Keeps the deck window's card count in step with CardCount on each resize, provided the deck
// window exists.
void frmQuestion::Form_Resize()
{
    if (frmMain::isLoaded())
        frmMain::instance().Tavlet1->setMaxCards(QString::number(CardCount));
}

QWidget *frmQuestion::firstBox() const
{
    return Text2;
}

void frmQuestion::ShowCard(qint16 n)
{
    // ShowCard does not set SuppressEvents itself; callers such as cmdMove_Click and
    // deleteOrCancel set it around the call.
    MarkQuestType(DeckCell(n, colCardType).toText());
    Text2->setText(DeckCell(n, colFrontText).toText());
    for (int i = 0; i < 4; ++i)
        Text1[i]->setText(DeckCell(n, colChoiceA + i).toText());
    MarkCorrAns(DeckCell(n, colAnswerLetter).toText());
    // The number shown is the one stored in the card's cell, not n.
    Label2[1]->setText(QStringLiteral("Card: ") + DeckCell(n, colCardNumber).toText());
    SetMoveButtons(this);
}

void frmQuestion::TrueFalseForm()
{
    Frame2->show();
    Frame1->hide();
    Option3[1]->setValue(true);
}

void frmQuestion::ChoiceForm()
{
    Frame1->show();
    Frame2->hide();
    Option3[0]->setValue(true);
}

QString frmQuestion::SelChoice() const
{
    // For multiple choice, the answer is the chosen letter's caption, A to D. For true/false, it
    // is the first letter of "True" or "False", for example "F". With nothing chosen, the answer
    // is empty.
    if (Option3[0]->value()) {
        for (OptionButton *choice : Option1) {
            if (choice->value())
                return choice->text();
        }
    } else if (Option3[1]->value()) {
        for (OptionButton *choice : Option2) {
            if (choice->value())
                return choice->text().left(1);
        }
    }
    return QString();
}

QString frmQuestion::SelectedQuestType() const
{
    // Anything other than multiple choice counts as "T", even when neither type is selected.
    return Option3[0]->value() ? QStringLiteral("M") : QStringLiteral("T");
}

void frmQuestion::writeCard(int row, const QString &type)
{
    if (row < 0 || row >= kDeckRows)
        return;
    Cell *cells = Deck[row];
    cells[colCardType] = Cell(type);
    cells[colFrontText] = Cell(Text2->text());
    // The card-number cell holds the row, as in the Standard builder's SaveCard.
    cells[colCardNumber] = Cell(row);
    for (int i = 0; i < 4; ++i)
        cells[colChoiceA + i] = Cell(Text1[i]->text());
    cells[colAnswerLetter] = Cell(SelChoice());
    // The back-text column is blanked, so a question card keeps nothing there.
    cells[colBackText] = Cell(QString());
    Used[row] = 1;
}

void frmQuestion::SaveMultipleChoice(const QString &xQuestType)
{
    if (CurrentCardNo == 0)
        CurrentCardNo = 1;
    writeCard(CurrentCardNo, xQuestType);
    DeckChanged = true;
}

void frmQuestion::SaveCard_Gen()
{
    if (Option3[0]->value())
        SaveMultipleChoice(QStringLiteral("M"));
    else if (Option3[1]->value())
        SaveMultipleChoice(QStringLiteral("T"));
    // CardCount rises by one after the write. This is called only for a new card, whose row is one
    // past the deck.
    ++CardCount;
}

void frmQuestion::ChangeCurrentCard(qint16 xRecNbr, const QString &QuestType)
{
    writeCard(xRecNbr, QuestType);
}

void frmQuestion::MarkQuestType(const QString &xType)
{
    // Only "T" selects true/false; any other type, including an empty cell, marks multiple choice.
    Option3[xType == QLatin1String("T") ? 1 : 0]->setValue(true);
}

void frmQuestion::MarkCorrAns(const QString &xAns)
{
    const bool trueFalse = xAns == QLatin1String("T") || xAns == QLatin1String("F");
    // One index from AnswerIndex picks either a True/False button or one of the four letter
    // options, depending on whether the answer is "T" or "F".
    const int index = AnswerIndex(xAns);
    if (trueFalse)
        Option2[index]->setValue(true);
    else
        Option1[index]->setValue(true);
}

void frmQuestion::ClrForm()
{
    for (int i = 0; i < 4; ++i) {
        Text1[i]->setText(QString());
        Option1[i]->setValue(false);
    }
    Text2->setText(QString());
    Option2[0]->setValue(false);
    Option2[1]->setValue(false);
}

void frmQuestion::SetEditMode(const QString &mode)
{
    // The shared mode changes come first; this override then adds the question builder's own
    // rules.
    CardBuilder::SetEditMode(mode);
    // A new card can be of either type and be cancelled; the type of a
    // stored card cannot be changed.
    const bool newMode = mode == QLatin1String("New");
    if (newMode || mode == QLatin1String("Old")) {
        // In New mode Delete/Cancel acts as Cancel and is always enabled. In Old mode it keeps the
        // state CardBuilder set from the card count.
        if (newMode)
            Command2[2]->setEnabled(true);
        Option3[0]->setEnabled(newMode);
        Option3[1]->setEnabled(newMode);
    }
}

void frmQuestion::PrepareNewCard()
{
    CardBuilder::PrepareNewCard();
    // The new card keeps the type selected.
    if (Option3[0]->value())
        ChoiceForm();
    else
        TrueFalseForm();
}

void frmQuestion::Option3_Click(int Index)
{
    if (Index == 0)
        ChoiceForm();
    else
        TrueFalseForm();
    // Focus returns to the question after the type changes.
    Text2->setFocus();
}

void frmQuestion::AskSaveChangedCard()
{
    if (!Command2[1]->isEnabled())
        return;
    if (MsgBox(QStringLiteral("You have changed this card, do you want to save changes?"), vbYesNo | vbQuestion,
               QStringLiteral("Changed Card"))
        == vbYes) {
        // The changed card is written with SaveMultipleChoice, which writes row CurrentCardNo
        // without raising CardCount. Declining leaves Add/Change enabled.
        SaveMultipleChoice(SelectedQuestType());
        Command2[1]->setEnabled(false);
    }
}

void frmQuestion::Command2_Click(int Index)
{
    switch (Index) {
    case 0: // New
        newCard();
        // After the new card is prepared, the answer lines are locked again, so only line A is
        // open.
        LockAnswerLines();
        break;
    case 1:
        addOrChange();
        break;
    case 2:
        deleteOrCancel();
        break;
    case 3:
        closeBuilder();
        break;
    default:
        break;
    }
}

void frmQuestion::addOrChange()
{
    // A card with text on a locked line, or with a placeholder left in it, is not stored;
    // CheckAnswerLines has already shown the reason.
    if (CheckAnswerLines())
        return;
    if (!isNewMode()) {
        ChangeCurrentCard(CurrentCardNo, SelectedQuestType());
        Command2[1]->setEnabled(false);
    } else {
        SaveCard_Gen();
        ShowCard(CurrentCardNo);
        Command2[0]->setEnabled(true);
        Command2[1]->setEnabled(false);
        SetEditMode(QStringLiteral("Old"));
        SetGoToCardMenu();
    }
    DeckChanged = true;
    DeckEdited = true;
}

void frmQuestion::deleteOrCancel()
{
    if (isCancelCaption()) {
        // Cancel first makes the last stored card current; with no cards that is 0.
        CurrentCardNo = CardCount;
        if (CardCount < 1) {
            PrepareNewCard();
            SetEditMode(QStringLiteral("New"));
            SuppressEvents = false;
            Command2[2]->setEnabled(false);
            Text2->setFocus();
            LockAnswerLines();
        } else {
            SuppressEvents = true;
            ShowCard(CardCount);
            SetEditMode(QStringLiteral("Old"));
            LockAnswerLines();
            UnlockAnswerLines();
            SuppressEvents = false;
        }
    } else {
        deleteShownCard();
    }
    Command2[1]->setEnabled(false);
}

void frmQuestion::closeBuilder()
{
    frmMain &deckWindow = frmMain::instance();
    if (Command2[1]->isEnabled()) {
        // With builder 1, SaveCardChanges writes through this window's ChangeCurrentCard and
        // raises CardCount unless the button reads "&Change". If the user declines, the current
        // card falls back to the last stored card.
        if (!SaveCardChanges(Command2[1], 1))
            CurrentCardNo = CardCount;
        // Tavlet1 and Label2 are refreshed only after an edit was asked about; without one, the
        // current card is simply set to the last.
        deckWindow.Tavlet1->setMaxCards(QString::number(CardCount));
        deckWindow.Tavlet1->setCardText(EscapeAmpersands(DeckCell(CurrentCardNo, colFrontText)));
        deckWindow.Label2->setText(
            EscapeAmpersands(GetAnswerText(DeckCell(CurrentCardNo, colAnswerLetter), CurrentCardNo)));
    } else {
        CurrentCardNo = CardCount;
    }
    deckWindow.mnuPrint->setEnabled(CardCount >= 1);
    Unload();
}

// The answer lines and the editing rules.

void frmQuestion::setLineState(int i, bool editable)
{
    Text1[i]->setEnabled(editable);
    Text1[i]->setBackColor(editable ? editableColor() : lockedColor());
}

void frmQuestion::LockAnswerLines()
{
    for (int i = 0; i < 4; ++i) {
        setLineState(i, false);
        Option1[i]->setEnabled(false);
    }
    // Line A is always left editable, so a card can start there.
    setLineState(0, true);
}

void frmQuestion::UnlockAnswerLines()
{
    for (int i = 0; i < 4; ++i) {
        if (!Text1[i]->text().isEmpty()) {
            setLineState(i, true);
            Option1[i]->setEnabled(true);
        }
    }
    // Only the first empty line opens; later empty lines stay locked until the line before them
    // gets text.
    for (int i = 0; i < 4; ++i) {
        if (Text1[i]->text().isEmpty()) {
            setLineState(i, true);
            break;
        }
    }
}

void frmQuestion::EnableResponceLine(int i)
{
    const bool hasText = !Text1[i]->text().isEmpty();
    // Clearing a line also clears its answer mark, so an empty line is never the marked answer.
    if (!hasText)
        Option1[i]->setValue(false);
    // When the next line already has text, its state is left mostly as it is rather than tied to
    // this line.
    if (i < 3 && !Text1[i + 1]->text().isEmpty()) {
        // The next line keeps its state, except that a line left locked
        // with text (a card shown after one that locked it) opens again
        // once the line before it has text: otherwise the check before
        // storing would refuse the card for ever.
        if (hasText && !Text1[i + 1]->isEnabled())
            setLineState(i + 1, true);
        return;
    }
    // Otherwise, this line's option and the next line follow whether this line has text. For
    // example, typing into an empty line B opens line C, and clearing B locks C again. Line D has
    // no next line, so it sets its own state.
    Option1[i]->setEnabled(hasText);
    setLineState(i < 3 ? i + 1 : 3, hasText);
}

void frmQuestion::Text1_Change(int Index)
{
    if (!SuppressEvents)
        CardChange();
    // This runs even while events are suppressed, so loading a card still sets the line states.
    EnableResponceLine(Index);
    // This replaces CardChange's result: after an answer-line edit, Add/Change depends only on
    // whether a letter is chosen.
    if (!SuppressEvents)
        Command2[1]->setEnabled(AnsSelected());
}

void frmQuestion::Text1_GotFocus(int Index)
{
    // Focusing a line that holds the placeholder empties it, ready for typing.
    if (Text1[Index]->text() == kTextMissing)
        Text1[Index]->setText(QString());
}

void frmQuestion::Text1_KeyPress(int Index, int KeyAscii)
{
    // Only whether the count equals 5 matters; it stops rising past that.
    if (KeyAscii >= 65 && KeyAscii <= 90 && CapitalCount <= 5)
        ++CapitalCount;
    // When the count reaches 5, the line being typed in gets the lower limit.
    if (CapitalCount == 5)
        Text1[Index]->setTypingLimit(kLoweredAnswerLineLength);
}

void frmQuestion::Text2_Change()
{
    if (!SuppressEvents)
        CardChange();
}

void frmQuestion::Option1_Click(int)
{
    if (SuppressEvents)
        return;
    CardChange();
    // This replaces CardChange's result: after a letter is clicked, Add/Change needs only text on
    // line A.
    Command2[1]->setEnabled(!Text1[0]->text().isEmpty());
}

void frmQuestion::Option2_Click(int)
{
    if (!SuppressEvents)
        CardChange();
}

void frmQuestion::CardChange()
{
    // Both buttons are recomputed from the whole card on each change, not from the control that
    // changed.
    Command2[1]->setEnabled(CardComplete());
    Command2[2]->setEnabled(CardHasInput());
}

bool frmQuestion::CardComplete() const
{
    return !Text2->text().isEmpty() && ChkOptions();
}

bool frmQuestion::ChkOptions() const
{
    // A multiple-choice card needs text on at least one line and a chosen letter. A true/false
    // card needs True or False chosen. With no type chosen, no card is complete.
    if (Option3[0]->value()) {
        bool anyLine = false;
        for (TextBox *line : Text1)
            anyLine = anyLine || !line->text().isEmpty();
        return anyLine && AnsSelected();
    }
    if (Option3[1]->value())
        return Option2[0]->value() || Option2[1]->value();
    return false;
}

bool frmQuestion::CardHasInput() const
{
    // Any question text, any text on line A or any true/false choice counts as input, which
    // enables Delete/Cancel.
    return !Text2->text().isEmpty() || !Text1[0]->text().isEmpty() || Option2[0]->value() || Option2[1]->value();
}

bool frmQuestion::AnsSelected() const
{
    for (OptionButton *choice : Option1) {
        if (choice->value())
            return true;
    }
    return false;
}

bool frmQuestion::CheckAnswerLines()
{
    // Line A is never locked, so the first pass looks from line B on.
    for (int i = 1; i < 4; ++i) {
        // The message names the line that receives the placeholder, numbered from 1. For example,
        // line C (index 2) locked with text reports "# 2", and line B is opened and filled.
        if (!Text1[i]->text().isEmpty() && !Text1[i]->isEnabled()) {
            MsgBox(QStringLiteral("Answer line # ") + QString::number(i) + QStringLiteral(" must have text."),
                   vbOKOnly | vbCritical, QStringLiteral("Error: Incomplete Question Builder Information!"));
            // The line that receives the placeholder is opened, so that the
            // user can click it and type.
            setLineState(i - 1, true);
            Text1[i - 1]->setText(kTextMissing);
            return true;
        }
    }
    // This pass also catches a placeholder left from an earlier refusal, naming its line from 1.
    for (int i = 0; i < 4; ++i) {
        if (Text1[i]->text() == kTextMissing) {
            MsgBox(QStringLiteral("Unable to save card, PROGRAM text must be replaced on answer line # ")
                       + QString::number(i + 1) + QStringLiteral("."),
                   vbOKOnly | vbCritical, QStringLiteral("Error: Unable To Save Card"));
            return true;
        }
    }
    return false;
}

} // namespace quillo
