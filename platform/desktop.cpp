/*
 * Holds the one installed Desktop behind desktop() and setDesktop(), and routes ShellOpen and
 * OpenProgramFile through it, so a Desktop must be installed before either is called.
 */
#include "desktop.h"

#include "programfolder.h"
#include "prompts.h"

#include <QDir>

#include <utility>

namespace quillo {

namespace {
Desktop *current = nullptr;
}

Desktop &desktop()
{
    if (!current)
        qFatal("No desktop installed");
    return *current;
}

Desktop *setDesktop(Desktop *d)
{
    return std::exchange(current, d);
}

void ShellOpen(QObject *, const QString &Target, int)
{
    desktop().open(Target);
}

void OpenProgramFile(const QString &FileName)
{
    const QString path = QDir(ProgramFolder()).absoluteFilePath(FileName);
    // Only FileNotFound is reported; Opened and Failed pass silently.
    if (desktop().open(path) == ShellResult::FileNotFound)
        MsgBox(FileName + QStringLiteral(" was not found in the Quillo program directory."), vbOKOnly,
               QStringLiteral("File Not Found"));
}

} // namespace quillo
