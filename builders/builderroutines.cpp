/*
 * Routines shared by the card builders and the deck information window. ReturnToDeckWindow
 * restores the deck window only while its subwindow is still listed in the main window's MDI area.
 * SaveCardChanges runs the close-time save prompt and writes the card through whichever builder it
 * is given. CardLabel formats a card number for display.
 */
#include "builderroutines.h"

#include "deckstore.h"
#include "frmessay.h"
#include "frmmain.h"
#include "frmquestion.h"
#include "mdiform1.h"
#include "prompts.h"

#include <QAbstractButton>
#include <QMdiArea>

namespace quillo {

void ReturnToDeckWindow()
{
    if (!frmMain::isLoaded())
        return;
    frmMain &deckWindow = frmMain::instance();
    // A deck window that is closing is no longer among the main window's
    // children; it must not come back.
    if (!MDIForm1::instance().mdiArea()->subWindowList().contains(deckWindow.subWindow()))
        return;
    deckWindow.setFormEnabled(true);
    deckWindow.Show();
}

bool SaveCardChanges(QAbstractButton *button, int builder)
{
    // A disabled Add/Change button means there is no unsaved edit, so no prompt appears.
    if (!button->isEnabled())
        return false;
    if (MsgBox(QStringLiteral("This card has been changed. Do you want to save these changes?"), vbYesNo,
               QStringLiteral("Quillo"))
        == vbNo)
        return false;
    // As in the builders' own saves, a current card of zero is written as card 1.
    if (CurrentCardNo == 0)
        CurrentCardNo = 1;
    if (builder == 1) {
        frmQuestion &question = frmQuestion::instance();
        question.ChangeCurrentCard(CurrentCardNo, question.SelectedQuestType());
        // Only a new card raises the count: its button reads "&Add to deck", not "&Change".
        if (button->text() != QLatin1String("&Change"))
            ++CardCount;
    } else if (frmEssay::isLoaded()) {
        frmEssay::instance().ChangeCurrentCard(CurrentCardNo, QStringLiteral("E"));
    }
    MsgBox(QStringLiteral("Changes Saved!"), vbOKOnly, QStringLiteral("Quillo"));
    DeckChanged = true;
    return true;
}

QString CardLabel(int n)
{
    return QStringLiteral("Card: ") + QString::number(n);
}

} // namespace quillo
