#include "lazyhelpviewer.h"

#include "programfolder.h"
#include "qthelpviewer.h"

#include <QApplication>
#include <QLibrary>
#include <QScreen>
#include <QTextBrowser>

namespace quillo {

LazyHelpViewer::LazyHelpViewer() = default;

// The library's viewer goes with this one; the library itself stays loaded
// until the program ends.
LazyHelpViewer::~LazyHelpViewer()
{
    delete m_notInstalled;
}

void LazyHelpViewer::showContents(const QString &helpFile)
{
    if (HelpViewer *viewer = libraryViewer())
        viewer->showContents(helpFile);
    else
        showNotInstalled();
}

HelpViewer *LazyHelpViewer::libraryViewer()
{
    if (!m_opened) {
        m_opened = true;
        QLibrary library(ProgramFolder() + QStringLiteral("/libquillo_help.so"));
        const auto create = reinterpret_cast<decltype(&CreateHelpViewer)>(library.resolve("CreateHelpViewer"));
        if (create)
            m_viewer.reset(create());
        else
            qWarning("The help window cannot be opened: %s", qPrintable(library.errorString()));
    }
    return m_viewer.get();
}

void LazyHelpViewer::showNotInstalled()
{
    if (!m_notInstalled) {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        auto *window = new QTextBrowser;
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setWindowTitle(QStringLiteral("Quillo Help"));
        window->setAttribute(Qt::WA_QuitOnClose, false);
        window->setPlainText(HelpNotInstalledText());
        window->resize(820, 600);
        if (QScreen *screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() - window->rect().center());
        m_notInstalled = window;
    }
    m_notInstalled->show();
    m_notInstalled->raise();
    m_notInstalled->activateWindow();
}

} // namespace quillo
