// The deck window's File and Utility commands and its closing rules.
#include "frmmain.h"

#include "accesskeylabel.h"
#include "cardnumber.h"
#include "deckfile.h"
#include "deckstore.h"
#include "frmquestion.h"
#include "prompts.h"
#include "windowroutines.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QPushButton>

namespace quillo {

namespace {

// The filter passed to every open and save dialog in this file; its pattern part is also what
// noFileChosen treats as no choice.
const QString kDeckFilter = QStringLiteral("Serivan|*.qvr");

// True when the dialog gave back nothing usable: an empty path, or the filter pattern "*.qvr"
// itself instead of a file name.
bool noFileChosen(const QString &path)
{
    return path.isEmpty() || path == QLatin1String("*.qvr");
}

void fileNotSaved(const QString &text)
{
    MsgBox(text, vbOKOnly | vbInformation, QStringLiteral("File Not Saved"));
}

// Saves the deck to path as its file. When the write fails the deck keeps
// the file it had, so that a deck never saved asks for a name again.
bool saveUnder(const QString &path)
{
    // DeckFile is set before the write because SaveQuilloToFile is handed DeckFile itself; the old
    // value comes back only when the write fails.
    const QString before = DeckFile;
    DeckFile = path;
    if (SaveQuilloToFile(DeckFile))
        return true;
    DeckFile = before;
    return false;
}

} // namespace

// Offers to save unsaved changes and returns false only when a save was tried and failed; callers
// go on to close or replace the deck only on true. With no cards, or no changes, nothing is asked
// and the answer is true. Answering No also returns true, and the changes stay marked until the
// caller discards the deck.
bool frmMain::ChkSave()
{
    if (!DeckHasCards() || !DeckChanged)
        return true;
    if (MsgBox(QStringLiteral("There have been changes to this Quillo.Do you want to save them?"), vbYesNo | vbQuestion,
               QStringLiteral("Unsaved Changes: "))
        != vbYes)
        return true;
    bool failed = false;
    // A deck with a file is written straight to it; a deck without one asks for a name with the
    // same save dialog the Save commands use.
    if (!DeckFile.isEmpty()) {
        failed = !SaveQuilloToFile(DeckFile);
    } else {
        const QString path = GetFileName(1, kDeckFilter);
        if (noFileChosen(path))
            fileNotSaved(QStringLiteral("This file was not saved"));
        else
            failed = !saveUnder(path);
    }
    // A write that failed leaves the changes marked as unsaved; a declined
    // file name counts as an answer.
    if (!failed)
        DeckChanged = false;
    // The save menu is refreshed through the window instance only when the window is loaded.
    if (isLoaded())
        instance().ConfigSaveMenu();
    return !failed;
}

// Empties the deck and resets the card display, counters and flags for an unnamed deck.
// DeckChanged is not touched here, so callers that discard the deck clear it themselves, as
// clearDeck does.
void frmMain::NewQuillo()
{
    ClearAllCards();
    Tavlet1->setMaxCards(QStringLiteral("0"));
    Tavlet1->setCardText(QString());
    Label2->setText(QString());
    setCaption(QStringLiteral("New Deck"));
    CardCount = 0;
    DeckFile.clear();
    DeckEdited = false;
    Score = 0;
    UpdateMoveButtons();
    mnuPrint->setEnabled(false);
    // Command3[1] is the flip button (Show Back, Show Answer); with no cards there is nothing to
    // flip.
    Command3[1]->setEnabled(false);
}

// Only the Delete item follows xState.
void frmMain::MenuOp(bool xState)
{
    mnuDelete->setEnabled(xState);
}

// The full reset for File New: besides NewQuillo it clears the header and marks the deck unchanged
// and not on disk. It also disables New, the Mode menu and Go To Card, which a later load turns on
// again.
void frmMain::clearDeck()
{
    NewQuillo();
    ClearDeckHeader();
    MenuOp(false);
    DeckChanged = false;
    ConfigSaveMenu();
    Score = 0;
    DeckOnDisk = false;
    mnuNQL->setEnabled(false);
    mnuMode->menuAction()->setEnabled(false);
    mnuGTP->setEnabled(false);
}

// The deck is discarded only when ChkSave returns true, so a failed save keeps it in the window.
void frmMain::mnuNQL_Click()
{
    if (ChkSave())
        clearDeck();
}

void frmMain::mnuOQL_Click()
{
    SetMousePointer(MousePointer::Hourglass);
    const QString path = GetFileName(0, kDeckFilter);
    // Three checks in order: a cancelled dialog, a name that is not a deck file, and a deck
    // already open. Each returns without touching the current deck.
    if (noFileChosen(path) || !IsDeckFileName(path) || IsDeckAlreadyOpen(path))
        return;
    // The deck in the window stays until another has been read.
    if (!ChkSave() || !LoadDeckInPlace(path))
        return;
    // The caption is built from DeckFile after the load, not from path.
    showLoadedDeck(DeckFile);
    DeckOnDisk = true;
}

void frmMain::mnuSave_Click()
{
    // A deck whose caption still starts with "New" (as NewQuillo and ShowImportedDeck set it) and
    // that has been edited is saved like Save As. Any other deck is written to DeckFile.
    if (Caption().left(3) == QLatin1String("New") && DeckEdited) {
        const QString path = GetFileName(1, kDeckFilter);
        if (noFileChosen(path)) {
            fileNotSaved(QStringLiteral("This file was not saved."));
            return;
        }
        // The flags change only when the write succeeded; the save menu is refreshed either way.
        if (saveUnder(path)) {
            DeckEdited = false;
            DeckOnDisk = true;
            DeckChanged = false;
        }
    } else if (SaveQuilloToFile(DeckFile)) {
        DeckOnDisk = true;
        DeckChanged = false;
    }
    ConfigSaveMenu();
}

void frmMain::mnuSaveAs_Click()
{
    // Save As always asks for a name, even for a deck that has a file; on success saveUnder makes
    // the new path the deck's file.
    const QString path = GetFileName(1, kDeckFilter);
    if (noFileChosen(path)) {
        fileNotSaved(QStringLiteral("This file was not saved."));
        return;
    }
    if (saveUnder(path)) {
        DeckChanged = false;
        DeckEdited = false;
    }
    ConfigSaveMenu();
}

void frmMain::mnuExit_Click()
{
    // With cards present, a failed save in ChkSave cancels the exit; an empty deck skips the
    // question.
    if (DeckHasCards() && !ChkSave())
        return;
    // With both flags cleared, any later ChkSave returns at once without asking.
    DeckChanged = false;
    DeckEdited = false;
    Unload();
    // The question window, if loaded, is closed together with the deck window.
    if (frmQuestion::isLoaded())
        frmQuestion::instance().Unload();
}

// Returns false to keep the window open in three cases: outside Study mode, when a save fails, and
// when the user answers No to the confirmation. On true the deck is emptied and its counters reset
// before the window goes.
bool frmMain::Form_Unload()
{
    if (DeckMode != StudyMode) {
        MsgBox(QStringLiteral("Quillo must be in study mode before quiting."), vbOKOnly, QStringLiteral("Quit"));
        return false;
    }
    if (!ChkSave())
        return false;
    if (DeckHasCards()
        && MsgBox(QStringLiteral("ARE YOU SURE?"), vbYesNo | vbQuestion, QStringLiteral("Close Quillo")) == vbNo)
        return false;
    NewQuillo();
    ClearDeckHeader();
    CurrentCardNo = 0;
    CardCount = 0;
    Score = 0;
    DeckOnDisk = false;
    return true;
}

// Every close of the window runs through Form_Unload's checks, and any refusal ignores the event.
void frmMain::closeEvent(QCloseEvent *event)
{
    if (Form_Unload())
        event->accept();
    else
        event->ignore();
}

void frmMain::mnuDelete_Click()
{
    // After DeleteCard the window shows the card and answer at CurrentCardNo, and sets the menus
    // from the new CardCount.
    DeleteCard(CurrentCardNo, this);
    showCard(CurrentCardNo);
    Label2->setText(EscapeAmpersands(GetAnswerText(DeckCell(CurrentCardNo, colAnswerLetter), CurrentCardNo)));
    DeckChanged = true;
    ConfigSaveMenu();
    // With no cards left, the blank ruled card is shown and Delete, the flip button and Go To Card
    // are disabled.
    if (CardCount < 1) {
        MenuOp(false);
        Command3[1]->setEnabled(false);
        Tavlet1->setShowBlueLines(true);
        Tavlet1->setShowRedLine(true);
        mnuGTP->setEnabled(false);
    } else {
        MenuOp(true);
        Command3[1]->setEnabled(true);
        SetGoToCardMenu();
    }
    mnuPrint->setEnabled(CardCount >= 1);
    // For an extended deck the flip button is usable only outside Study mode, which overrides the
    // choice made above.
    if (DeckType == ExtendedDeck)
        Command3[1]->setEnabled(DeckMode != StudyMode);
}

void frmMain::mnuGTP_Click()
{
    // The box starts with the current card number; an empty entry does nothing.
    const QString entry = InputBox(QStringLiteral("Please enter a card number."), QStringLiteral("Go To Card"),
                                   QString::number(CurrentCardNo));
    if (entry.isEmpty())
        return;
    qint16 n = 0;
    // ReadCardNumber reads the entry into the 16-bit n. An out-of-range entry returns silently,
    // while text that is not a number gets a message.
    const CardNumberText reading = ReadCardNumber(entry, &n);
    if (reading == CardNumberText::NotANumber) {
        MsgBox(QStringLiteral("Please enter numbers only!!!"), vbOKOnly | vbCritical, QStringLiteral("Invalid Entry"));
        return;
    }
    if (reading == CardNumberText::OutOfRange)
        return;
    // For a number past the end, the message uses singular or plural wording by CardCount; with no
    // cards it returns without a message.
    if (n > CardCount) {
        const QString title = QStringLiteral("Go To card # ") + entry;
        if (CardCount == 1) {
            MsgBox(QStringLiteral("Card # ") + entry + QStringLiteral(" does not exist there is only ")
                       + QString::number(CardCount) + QStringLiteral(" card in this deck. Please try again"),
                   vbOKOnly | vbCritical, title);
        } else if (CardCount >= 2) {
            MsgBox(QStringLiteral("Card # ") + entry + QStringLiteral(" does not exist there are only ")
                       + QString::number(CardCount) + QStringLiteral(" cards in this deck. Please try again"),
                   vbOKOnly | vbCritical, title);
        }
        return;
    }
    // Numbers from 1 to CardCount move to that card. Zero or a negative number falls through to
    // the invalid-number message: with 5 cards, "0" passes the check above and gets "0 is not a
    // valid card number."
    if (n >= 1) {
        CurrentCardNo = n;
        showCard(CurrentCardNo);
        SelectCardOp_Mode(CurrentCardNo);
        UpdateMoveButtons();
        Tavlet1->setMaxCards(QString::number(CardCount));
        Tavlet1->setCurrentCard(QString::number(n));
        return;
    }
    MsgBox(entry + QStringLiteral(" is not a valid card number."), vbOKOnly | vbCritical, QStringLiteral("Invalid Entry"));
}

} // namespace quillo
