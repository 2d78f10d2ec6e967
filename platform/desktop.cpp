#include "desktop.h"

#include "programfolder.h"
#include "prompts.h"

#include <QDir>

namespace quillo {

namespace {

class NoDesktop final : public Desktop {
public:
    ShellResult open(const QString &target) override
    {
        qFatal("No desktop installed to open \"%s\"", qPrintable(target));
    }
};

NoDesktop noDesktop;
Desktop *current = nullptr;

} // namespace

Desktop &desktop()
{
    return current ? *current : noDesktop;
}

void setDesktop(Desktop *d)
{
    current = d;
}

void ShellOpen(QObject *, const QString &Target, int)
{
    desktop().open(Target);
}

void OpenProgramFile(const QString &FileName)
{
    const QString path = QDir(ProgramFolder()).absoluteFilePath(FileName);
    if (desktop().open(path) == ShellResult::FileNotFound)
        MsgBox(FileName + QStringLiteral(" was not found in the Quillo program directory."), vbOKOnly,
               QStringLiteral("File Not Found"));
}

} // namespace quillo
