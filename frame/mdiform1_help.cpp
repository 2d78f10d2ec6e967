// The main window's Set Up command, its Help menu and the help, and what
// it watches of its client area and its children.
#include "mdiform1.h"

#include "frmabout.h"
#include "frminstruct.h"
#include "frmsetup.h"
#include "helpviewer.h"
#include "windowroutines.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace quillo {

void MDIForm1::ShowHelpTopic()
{
    helpViewer().showContents(HelpFile());
}

void MDIForm1::mnuSetup_Click()
{
    ShowFormCentered(&FrmSetUp::instance(), 4350, 6330);
}

void MDIForm1::mnuHelpTopics_Click()
{
    ShowHelpTopic();
}

void MDIForm1::mnuAbout_Click()
{
    frmAbout::instance().Show();
}

void MDIForm1::mnuSC_Click()
{
    frmInstruct::ShowModal();
}

bool MDIForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mdiArea->viewport() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        UnloadAboutBox();
    // A child window opens or closes.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && qobject_cast<QMdiSubWindow *>(watched))
        EnableDeckCommands();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace quillo
