#pragma once

#include "mdichildform.h"

#include <QtGlobal>

class QPushButton;

namespace quillo {

class AccessKeyLabel;

// What the two card builders share. Both hold their mode in the captions
// of their middle buttons ("New": "&Add to deck" and "&Cancel"; "Old":
// "&Change" and "&Delete form deck"), page through the stored cards with
// "<<" and ">>" after the changed-card prompt, delete the card shown the
// same way, start a new card alike, and give the deck window back when
// they unload.
class CardBuilder : public MdiChildForm {
    Q_OBJECT
public:
    QPushButton *cmdMove[2] = {}; // 0 "<<", 1 ">>"

public slots:
    void cmdMove_Click(int Index);

protected:
    // The builders' title and icon.
    CardBuilder();

    // The builder's own steps, which the shared handlers call.
    virtual void ShowCard(qint16 n) = 0;
    virtual void AskSaveChangedCard() = 0;
    // "New": New, Add/Change and the move buttons disabled, the captions
    // of "New" mode. "Old": New enabled below 200 cards, Add/Change
    // disabled, Delete/Cancel enabled with cards, the captions of "Old"
    // mode, the move buttons from the deck state. Any other text: nothing.
    virtual void SetEditMode(const QString &mode);
    // Empties the card's boxes (ClrFrm, ClrForm).
    virtual void clearCard() = 0;
    // The box a new card starts in.
    virtual QWidget *firstBox() const = 0;
    // The label that shows the card's number.
    virtual AccessKeyLabel *cardNumberLabel() const = 0;
    // Forgets the window's single instance: it is closing.
    virtual void forgetInstance() = 0;

    // The blue title "Card Builder:" of the given width.
    AccessKeyLabel *createTitle(int width);
    // The move buttons, placed in twips.
    void createMoveButtons(int top, int width, const int lefts[2]);
    // The bottom row, named name(0) to name(3): New, Add/Change,
    // Delete/Cancel (with its first caption) and Close.
    void createCommandButtons(QPushButton *buttons[4], const char *name, int top, const char *deleteCaption);
    // "New" mode: the Add/Change button reads "&Add to deck".
    bool isNewMode() const;
    bool isCancelCaption() const;
    // Empties the boxes for a card one past the deck: New disabled, the
    // Add/Change button reads "&Add to deck", the first box focused.
    virtual void PrepareNewCard();
    // The New button: offers to save a changed card, then starts a new
    // card in "New" mode, numbered one past the deck.
    void newCard();
    // Deletes the card shown after the deletion question and shows the
    // card now current, or a new card when the deck is empty.
    void deleteShownCard();

    void closeEvent(QCloseEvent *event) override;

    QPushButton *m_new = nullptr;
    QPushButton *m_addChange = nullptr;
    QPushButton *m_deleteCancel = nullptr;
};

} // namespace quillo
