/*
 * The Standard deck's card builder: two multi-line boxes for front and back, plus the move and
 * command buttons from CardBuilder. Form_Load either shows the current card in Old mode or starts
 * a blank card one past the deck in New mode, then hides the deck window. Cards are written
 * straight into the shared Deck rows, keeping Used, CardCount and DeckChanged in step. Add/Change
 * is enabled only when both sides have text, and the save prompts test that same button.
 * closeBuilder copies the final count, current card and back text into the deck window's Tavlet1
 * before unloading.
 */
#include "frmessay.h"

#include "accesskeylabel.h"
#include "builderroutines.h"
#include "controlplacement.h"
#include "deckfile.h"
#include "deckstore.h"
#include "frmmain.h"
#include "prompts.h"
#include "textbox.h"
#include "windowroutines.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QPushButton>

namespace quillo {

frmEssay::frmEssay()
{
    setObjectName(QStringLiteral("frmEssay"));
    buildControls();
}

void frmEssay::buildControls()
{
    Label1 = createTitle(2970);
    // Label2[2] starts empty; Form_Load or ShowCard fills it with the card number.
    Label2[2] = PlaceControl(new AccessKeyLabel(this), IndexedName("Label2", 2), 1440, 420, 1785, 240);
    frmMain::SetForeColor(Label2[2], QColor(255, 0, 0));
    const int moveLefts[2] = {3360, 4320};
    createMoveButtons(120, 975, moveLefts);
    Label2[0] = PlaceControl(new AccessKeyLabel(QStringLiteral("FRONT"), this), IndexedName("Label2", 0), 120, 480, 1095, 255);
    Label2[1] = PlaceControl(new AccessKeyLabel(QStringLiteral("BACK"), this), IndexedName("Label2", 1), 120, 2520, 975, 255);
    const int boxTops[2] = {720, 2760};
    for (int i = 0; i < 2; ++i) {
        Text1[i] = PlaceControl(new MultiLineTextBox(MultiLineTextBox::VerticalScrollBar, this), IndexedName("Text1", i),
                                120, boxTops[i], 5175, 1695);
        // The lambda passes the box index, so Text1_Change can tell the back box (1) from the
        // front box (0).
        connect(Text1[i], &MultiLineTextBox::Change, this, [this, i] { Text1_Change(i); });
    }
    // A side takes what the deck file keeps of it, so that nothing typed is
    // cut off at the next save.
    Text1[0]->setTypingLimit(CardRecord::FrontText.size);
    Text1[1]->setTypingLimit(CardRecord::BackText.size);

    createCommandButtons(Command1, "Command1", 4680, kDeleteCaption);
    for (int i = 0; i < 4; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });

    // Tab order runs through both sides, then New, Add/Change, the two move buttons, Delete/Cancel
    // and Close, which differs from the creation order.
    SetTabOrder({Text1[0], Text1[1], Command1[0], Command1[1], cmdMove[0], cmdMove[1], Command1[2], Command1[3]});
}

void frmEssay::Form_Load()
{
    // The boxes are emptied first, so the New branch starts blank; in the Old branch, ShowCard
    // overwrites them.
    ClrFrm();
    // A full deck takes no new card: it opens on its current card, with New
    // disabled, also when its card 1 has no front text.
    if (CardOneHasText() || CardCount >= kMaxCards) {
        ShowCard(CurrentCardNo);
        SetEditMode(QStringLiteral("Old"));
    } else {
        SetEditMode(QStringLiteral("New"));
        // A new card goes behind the cards the deck holds, also when its
        // card 1 has no front text, and never over a stored card.
        CurrentCardNo = qint16(CardCount + 1);
        Label2[2]->setText(CardLabel(CardCount + 1));
    }
    // Events are enabled only once the initial text is in place, so loading does not count as an
    // edit.
    SuppressEvents = false;
    frmMain::instance().Hide();
}

QWidget *frmEssay::firstBox() const
{
    return Text1[0];
}

void frmEssay::ClrFrm()
{
    Text1[0]->setText(QString());
    Text1[1]->setText(QString());
}

void frmEssay::ChangeCurrentCard(qint16 xRecNbr, const QString &QuestType)
{
    // Rows outside the Deck array are left untouched.
    if (xRecNbr < 0 || xRecNbr >= kDeckRows)
        return;
    Deck[xRecNbr][colCardType] = Cell(QuestType);
    Deck[xRecNbr][colFrontText] = Cell(Text1[0]->text());
    Deck[xRecNbr][colBackText] = Cell(Text1[1]->text());
}

void frmEssay::SaveCard(const QString &xQuestType)
{
    // An unset current card (0) is stored as card 1.
    if (CurrentCardNo == 0)
        CurrentCardNo = 1;
    const int n = CurrentCardNo;
    if (n < 0 || n >= kDeckRows)
        return;
    Deck[n][colCardType] = Cell(xQuestType);
    Deck[n][colFrontText] = Cell(Text1[0]->text());
    // The card-number cell holds the row itself; for example, row 5 stores 5.
    Deck[n][colCardNumber] = Cell(n);
    // A Standard card blanks every cell from colChoiceA through colAnswerLetter, so no
    // multiple-choice data lingers in a reused row.
    for (int col = colChoiceA; col <= colAnswerLetter; ++col)
        Deck[n][col] = Cell(QString());
    Deck[n][colBackText] = Cell(Text1[1]->text());
    Used[n] = 1;
    DeckChanged = true;
    // The count becomes the row just written. For example, with 3 cards a new card is numbered 4
    // by New, and writing it leaves 4 cards.
    CardCount = CurrentCardNo;
}

void frmEssay::Text1_Change(int Index)
{
    // The warning appears on every change while the back shows 10 or more lines, not just the
    // first time.
    if (Index == 1 && Text1[1]->displayedLineCount() >= 10) {
        MsgBox(QStringLiteral("You have reached the maximum number of lines that a card will show.")
                   + QStringLiteral(" Any further lines which are added will not be seen."),
               vbOKOnly | vbInformation, QStringLiteral("Maximum Lines Reached!"));
    }
    // While a card is being loaded, the edit buttons keep their state.
    if (!SuppressEvents)
        RefreshEditButtons();
}

void frmEssay::RefreshEditButtons()
{
    const bool front = !Text1[0]->text().isEmpty();
    const bool back = !Text1[1]->text().isEmpty();
    // Saving needs both sides; Delete/Cancel needs at least one. For example, a front with an
    // empty back enables only Delete/Cancel.
    Command1[1]->setEnabled(front && back);
    Command1[2]->setEnabled(front || back);
}

void frmEssay::ShowCard(qint16 n)
{
    Text1[0]->setText(DeckCell(n, colFrontText).toText());
    Text1[1]->setText(DeckCell(n, colBackText).toText());
    Label2[2]->setText(CardLabel(n));
    SetMoveButtons(this);
}

void frmEssay::AskSaveChangedCard()
{
    // A disabled Add/Change means there is no unsaved edit to ask about.
    if (!Command1[1]->isEnabled())
        return;
    if (MsgBox(QStringLiteral("You have changed this card, do you want to save changes?"), vbYesNo | vbQuestion,
               QStringLiteral("Changed Card"))
        == vbYes) {
        ChangeCurrentCard(CurrentCardNo, QStringLiteral("E"));
        DeckChanged = true;
    }
    // Add/Change is disabled whatever the answer, so the same edit is not offered again.
    Command1[1]->setEnabled(false);
}

void frmEssay::Command1_Click(int Index)
{
    switch (Index) {
    case 0: // New
        newCard();
        break;
    case 1: // Add/Change
        DeckChanged = true;
        // In New mode the card is appended and then shown as a stored card; in Old mode it is
        // rewritten in place.
        if (isNewMode()) {
            SaveCard(QStringLiteral("E"));
            ShowCard(CurrentCardNo);
            Command1[0]->setEnabled(true);
            Command1[1]->setEnabled(false);
            SetEditMode(QStringLiteral("Old"));
            SetGoToCardMenu();
        } else {
            ChangeCurrentCard(CurrentCardNo, QStringLiteral("E"));
            Command1[1]->setEnabled(false);
        }
        DeckEdited = true;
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

void frmEssay::deleteOrCancel()
{
    // Cancel returns to the last stored card, or to a fresh empty card when the deck has none.
    // Under the Delete caption, the button deletes the shown card.
    if (isCancelCaption()) {
        if (CardCount > 0) {
            CurrentCardNo = CardCount;
            ShowCard(CardCount);
            SetEditMode(QStringLiteral("Old"));
            SetGoToCardMenu();
        } else {
            PrepareNewCard();
            SetEditMode(QStringLiteral("New"));
            SuppressEvents = false;
            Command1[2]->setEnabled(false);
            // With no cards there is nothing to go to, so the deck window's mnuGTP is disabled.
            frmMain::instance().mnuGTP->setEnabled(false);
            Text1[0]->setFocus();
            // This sets CurrentCardNo to 0, which SaveCard later turns into 1.
            CurrentCardNo = CardCount;
        }
    } else {
        deleteShownCard();
    }
    Command1[1]->setEnabled(false);
}

void frmEssay::closeBuilder()
{
    // Declining the save drops the edit, and the current card falls back to the last stored card.
    if (Command1[1]->isEnabled()) {
        if (MsgBox(QStringLiteral("The last card added or changed was not saved. Would you like to return and save your "
                                  "changes before closing this window?"),
                   vbYesNo | vbQuestion, QStringLiteral("Unsaved Card"))
            == vbYes) {
            if (isNewMode()) {
                SaveCard(QStringLiteral("E"));
            } else {
                ChangeCurrentCard(CurrentCardNo, QStringLiteral("E"));
                DeckChanged = true;
            }
            MsgBox(QStringLiteral("Card is saved"), vbOKOnly, QStringLiteral("Save"));
        } else {
            CurrentCardNo = CardCount;
        }
    }
    frmMain &deckWindow = frmMain::instance();
    deckWindow.Tavlet1->setMaxCards(QString::number(CardCount));
    // A current card past the deck, as after an unsaved New card, is pulled back to the last card
    // before the deck window shows it.
    if (CurrentCardNo > CardCount)
        CurrentCardNo = CardCount;
    deckWindow.Tavlet1->setCurrentCard(QString::number(CurrentCardNo));
    // The deck window's Command3[1] is enabled only when card 1 has text.
    deckWindow.Command3[1]->setEnabled(CardOneHasText());
    deckWindow.Tavlet1->setCardText(EscapeAmpersands(DeckCell(CurrentCardNo, colBackText)));
    deckWindow.mnuPrint->setEnabled(CardCount > 0);
    Unload();
}

} // namespace quillo
