/*
 * Shows the help in one HelpWindow that the viewer makes on first use and deletes when it is
 * itself destroyed. The window is replaced when a different help file is asked for.
 */
#include "qthelpviewer.h"

#include "helpwindow.h"

#include <QStandardPaths>

namespace quillo {

QtHelpViewer::QtHelpViewer(const QString &workFolder)
    : m_workFolder(workFolder)
{
    if (m_workFolder.isEmpty())
        m_workFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
}

QtHelpViewer::~QtHelpViewer()
{
    delete m_window;
}

void QtHelpViewer::showContents(const QString &helpFile)
{
    // Deleting the window makes the QPointer read null, so the next step makes a window for the
    // new file.
    if (m_window && m_window->helpFile() != helpFile)
        delete m_window;
    if (!m_window)
        m_window = new HelpWindow(helpFile, m_workFolder);
    m_window->showContentsTab();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace quillo

quillo::HelpViewer *CreateHelpViewer()
{
    return new quillo::QtHelpViewer;
}
