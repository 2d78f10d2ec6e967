// The deck window's commands that open the card builders and the deck
// information window. While one is open the deck window is disabled (the
// builders also hide it); it comes back when that window unloads.
#include "frmmain.h"

#include "deckstore.h"
#include "frmessay.h"
#include "frminfo.h"
#include "frmquestion.h"
#include "windowroutines.h"

namespace quillo {

void frmMain::mnuACTTD_Click()
{
    SuppressEvents = true;
    if (DeckType == ExtendedDeck)
        ShowFormCentered(&frmQuestion::instance(), 6000, 5535);
    else
        ShowFormCentered(&frmEssay::instance(), 5730, 5565);
    setFormEnabled(false);
}

void frmMain::mnuQLI_Click()
{
    ShowFormCentered(&frmInfo::instance(), 4650, 6270);
    setFormEnabled(false);
}

} // namespace quillo
