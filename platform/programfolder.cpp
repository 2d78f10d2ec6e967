/*
 * Returns the folder of the running program, or the folder that tests set in its place while that
 * text is non-empty.
 */
#include "programfolder.h"

#include <QCoreApplication>

namespace quillo {

namespace {
QString overrideFolder;
}

QString ProgramFolder()
{
    if (!overrideFolder.isEmpty())
        return overrideFolder;
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolderForTests(const QString &folder)
{
    overrideFolder = folder;
}

} // namespace quillo
