// The deck window's Print Deck command.
#include "frmmain.h"

#include "printcard.h"
#include "programstate.h"
#include "prompts.h"

namespace quillo {

void frmMain::mnuPrint_Click()
{
    // The warning appears only when PrintAvailable is false; PrintCard::instance() is reached in
    // either case, after the message box is closed.
    if (!PrintAvailable) {
        MsgBox(QStringLiteral("Card printing has been disabled for this computer.")
                   + QStringLiteral(" Either you have the wrong version of Excel [Excel 97")
                   + QStringLiteral(" or greater required] or the Pindra.xlt file is missing")
                   + QStringLiteral(" from the Quillo program directory."),
               vbOKOnly | vbCritical, QStringLiteral("Card Printing Disabled"));
    }
    PrintCard::instance();
}

} // namespace quillo
