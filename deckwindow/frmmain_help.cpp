// The deck window's Help menu: the help, the About box and the
// card-separating instructions, available in every mode.
#include "frmmain.h"

#include "frmabout.h"
#include "frminstruct.h"
#include "mdiform1.h"

namespace quillo {

void frmMain::mnuHelpTopic_Click()
{
    MDIForm1::instance().ShowHelpTopic();
}

void frmMain::mnuAbout_Click()
{
    frmAbout::instance().Show();
}

void frmMain::mnuSC_Click()
{
    frmInstruct::ShowModal();
}

} // namespace quillo
