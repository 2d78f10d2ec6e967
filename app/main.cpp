#include "qtprompts.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillo"));
    quillo::InstallQtPlatform();
    if (!quillo::Main(QApplication::arguments().mid(1)))
        return 0;
    return app.exec();
}
