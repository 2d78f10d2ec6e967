/*
 * Keeps the installed HelpViewer behind helpViewer() and setHelpViewer(), and places the help
 * collection in the program folder.
 */
#include "helpviewer.h"

#include "programfolder.h"

#include <utility>

namespace quillo {

namespace {
HelpViewer *current = nullptr;
}

HelpViewer &helpViewer()
{
    if (!current)
        qFatal("No help viewer installed");
    return *current;
}

HelpViewer *setHelpViewer(HelpViewer *v)
{
    return std::exchange(current, v);
}

QString HelpFile()
{
    return ProgramFolder() + QStringLiteral("/QuilloHelp.qhc");
}

} // namespace quillo
