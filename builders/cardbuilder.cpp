/*
 * The behaviour both card builders share. It builds the title, move and command buttons at twip
 * positions. It switches between "New" and "Old" mode by rewriting button captions and enabled
 * states. It also holds the paging, new-card, delete and close handlers. These handlers call the
 * subclass's pure virtual steps and read and write the shared globals CurrentCardNo, CardCount,
 * DeckChanged and SuppressEvents. createCommandButtons must run before any mode test, because
 * isNewMode, isCancelCaption and SetEditMode dereference the button pointers it stores.
 */
#include "cardbuilder.h"

#include "accesskeylabel.h"
#include "builderroutines.h"
#include "controlplacement.h"
#include "deckstore.h"
#include "frmmain.h"
#include "picturelist.h"
#include "windowroutines.h"
#include "windowsfont.h"

#include <QCloseEvent>
#include <QPushButton>

namespace quillo {

CardBuilder::CardBuilder()
{
    setWindowTitle(QStringLiteral("Serivan"));
    setWindowIcon(ArtworkPicture(QStringLiteral(":/artwork/icons/frmMain"), "ico"));
}

AccessKeyLabel *CardBuilder::createTitle(int width)
{
    auto *title = PlaceControl(new AccessKeyLabel(QStringLiteral("Card Builder:"), this), QStringLiteral("Label1"), 120,
                               120, width, 375);
    title->setFont(WindowsFont(QStringLiteral("MS Sans Serif"), 9.75));
    frmMain::SetForeColor(title, QColor(0, 0, 255));
    return title;
}

void CardBuilder::createMoveButtons(int top, int width, const int lefts[2])
{
    const char *captions[2] = {"<<", ">>"};
    for (int i = 0; i < 2; ++i) {
        cmdMove[i] = PlaceControl(new QPushButton(QLatin1String(captions[i]), this), IndexedName("cmdMove", i), lefts[i],
                                  top, width, 375);
        // Each lambda captures its index, so cmdMove_Click receives 0 from "<<" and 1 from ">>".
        connect(cmdMove[i], &QPushButton::clicked, this, [this, i] { cmdMove_Click(i); });
    }
}

void CardBuilder::createCommandButtons(QPushButton *buttons[4], const char *name, int top, const char *deleteCaption)
{
    const struct {
        const char *caption;
        int left;
        int width;
    } layout[4] = {{"&New", 120, 1215}, {kAddCaption, 1320, 1215}, {deleteCaption, 2520, 1455}, {"&Close", 4080, 1215}};
    for (int i = 0; i < 4; ++i) {
        buttons[i] = PlaceControl(new QPushButton(QLatin1String(layout[i].caption), this), IndexedName(name, i),
                                  layout[i].left, top, layout[i].width, 495);
    }
    // The mode methods work through these three pointers; Close is reached only through the
    // builder's own array.
    m_new = buttons[0];
    m_addChange = buttons[1];
    m_deleteCancel = buttons[2];
}

bool CardBuilder::isNewMode() const
{
    // The mode is read back from the caption, so any code that renames this button also changes
    // the mode.
    return m_addChange->text() == QLatin1String(kAddCaption);
}

bool CardBuilder::isCancelCaption() const
{
    return m_deleteCancel->text() == QLatin1String(kCancelCaption);
}

void CardBuilder::SetEditMode(const QString &mode)
{
    if (mode == QLatin1String("New")) {
        m_new->setEnabled(false);
        m_addChange->setEnabled(false);
        m_addChange->setText(QLatin1String(kAddCaption));
        m_deleteCancel->setText(QLatin1String(kCancelCaption));
        cmdMove[0]->setEnabled(false);
        cmdMove[1]->setEnabled(false);
    } else if (mode == QLatin1String("Old")) {
        // New is enabled only while CardCount is below kMaxCards, so a full deck cannot start
        // another card.
        m_new->setEnabled(CardCount < kMaxCards);
        m_addChange->setEnabled(false);
        m_addChange->setText(QLatin1String(kChangeCaption));
        // With no cards there is nothing to delete.
        m_deleteCancel->setEnabled(CardCount > 0);
        m_deleteCancel->setText(QLatin1String(kDeleteCaption));
        SetMoveButtons(this);
    }
}

void CardBuilder::cmdMove_Click(int Index)
{
    // SuppressEvents stays set while the card is replaced, so the change handlers fired by the
    // boxes do not treat the loaded card as an edit.
    SuppressEvents = true;
    // The prompt must come before CurrentCardNo moves, because a save writes row CurrentCardNo.
    AskSaveChangedCard();
    // Index 0 steps back one card and 1 steps forward; for example, on card 3, "<<" shows card 2.
    CurrentCardNo = qint16(CurrentCardNo + (Index == 0 ? -1 : 1));
    ShowCard(CurrentCardNo);
    SetMoveButtons(this);
    SuppressEvents = false;
}

void CardBuilder::PrepareNewCard()
{
    m_new->setEnabled(false);
    m_addChange->setText(QLatin1String(kAddCaption));
    clearCard();
    firstBox()->setFocus();
    // The label shows the number the card will take, one past the deck: with 4 cards it reads
    // "Card: 5".
    cardNumberLabel()->setText(CardLabel(CardCount + 1));
    // Events end up enabled here even when the caller had suppressed them.
    SuppressEvents = false;
}

void CardBuilder::newCard()
{
    SuppressEvents = true;
    AskSaveChangedCard();
    PrepareNewCard();
    SetEditMode(QStringLiteral("New"));
    m_deleteCancel->setEnabled(true);
    SuppressEvents = false;
    // CurrentCardNo is set last, after the save prompt has written to the previously current row.
    CurrentCardNo = qint16(CardCount + 1);
}

void CardBuilder::deleteShownCard()
{
    DeleteCard(CurrentCardNo, this);
    // The deck counts as changed whatever the answer was.
    SuppressEvents = true;
    clearCard();
    SuppressEvents = false;
    DeckChanged = true;
    // With cards left, the card now at CurrentCardNo is shown in Old mode. With none, the builder
    // falls back to an empty New card with Cancel disabled.
    if (CardCount > 0) {
        SuppressEvents = true;
        ShowCard(CurrentCardNo);
        SuppressEvents = false;
        SetEditMode(QStringLiteral("Old"));
    } else {
        SetEditMode(QStringLiteral("New"));
        m_deleteCancel->setEnabled(false);
        firstBox()->setFocus();
    }
    // SetGoToCardMenu runs after both branches, once the count has settled.
    SetGoToCardMenu();
}

void CardBuilder::closeEvent(QCloseEvent *event)
{
    // Closed by its close box after New, a builder would leave the current
    // card one past the last; the deck window needs it within the deck.
    if (CurrentCardNo > CardCount)
        CurrentCardNo = CardCount;
    // The instance is forgotten before the deck window comes back, so the single-instance accessor
    // does not return a window that is closing.
    forgetInstance();
    ReturnToDeckWindow();
    event->accept();
}

} // namespace quillo
