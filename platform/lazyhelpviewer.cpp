#include "lazyhelpviewer.h"

#include "programfolder.h"
#include "qthelpviewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QScreen>
#include <QTextBrowser>

namespace quillo {

LazyHelpViewer::LazyHelpViewer() = default;

// The library's viewer goes with this one; the library itself stays loaded
// until the program ends.
LazyHelpViewer::~LazyHelpViewer()
{
    delete m_message;
}

namespace {

QString libraryFile()
{
    return ProgramFolder() + QStringLiteral("/libquillo_help.so");
}

} // namespace

void LazyHelpViewer::showContents(const QString &helpFile)
{
    if (HelpViewer *viewer = libraryViewer()) {
        viewer->showContents(helpFile);
        return;
    }
    // The help is not installed when a part of it is missing; a library
    // that is there but cannot be loaded is a help that cannot be opened.
    const bool installed = QFileInfo::exists(libraryFile()) && HelpFilesPresent(helpFile);
    showMessage(installed ? HelpNotOpenedText() : HelpNotInstalledText());
}

HelpViewer *LazyHelpViewer::libraryViewer()
{
    if (!m_opened) {
        m_opened = true;
        QLibrary library(libraryFile());
        const auto create = reinterpret_cast<decltype(&CreateHelpViewer)>(library.resolve("CreateHelpViewer"));
        if (create)
            m_viewer.reset(create());
        else
            qWarning("The help window cannot be opened: %s", qPrintable(library.errorString()));
    }
    return m_viewer.get();
}

void LazyHelpViewer::showMessage(const QString &text)
{
    if (!m_message) {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        auto *window = new QTextBrowser;
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setWindowTitle(QStringLiteral("Quillo Help"));
        window->setAttribute(Qt::WA_QuitOnClose, false);
        window->resize(820, 600);
        if (QScreen *screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() - window->rect().center());
        m_message = window;
    }
    m_message->setPlainText(text);
    m_message->show();
    m_message->raise();
    m_message->activateWindow();
}

} // namespace quillo
