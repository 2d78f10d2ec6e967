#include "lazyhelpviewer.h"
#include "qtdesktop.h"
#include "qtprinter.h"
#include "qtprompts.h"
#include "startup.h"

#include <QApplication>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <thread>

int main(int argc, char *argv[])
{
    // Reading the font configuration and building the font list are the
    // slowest parts of showing the first text; they run beside the start:
    // the configuration while the application object connects to the
    // display, the font list while the start-up screen shows.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    fontConfiguration.join();
    std::thread fontList([] { QFontDatabase::families(); });
    QApplication::setApplicationName(QStringLiteral("Quillo"));
    quillo::InstallQtPlatform();
    quillo::QtDesktop desktop;
    quillo::setDesktop(&desktop);
    quillo::LazyHelpViewer help;
    quillo::setHelpViewer(&help);
    quillo::QtPrinter printer;
    quillo::setPrinter(&printer);
    const bool started = quillo::Main(QApplication::arguments().mid(1));
    const int result = started ? app.exec() : 0;
    fontList.join();
    return result;
}
