#include "helpviewer.h"

#include "programfolder.h"

namespace quillo {

namespace {

class NoHelpViewer final : public HelpViewer {
public:
    void showContents(const QString &helpFile) override
    {
        qFatal("No help viewer installed to show \"%s\"", qPrintable(helpFile));
    }
};

NoHelpViewer noHelpViewer;
HelpViewer *current = nullptr;

} // namespace

HelpViewer &helpViewer()
{
    return current ? *current : noHelpViewer;
}

void setHelpViewer(HelpViewer *v)
{
    current = v;
}

QString HelpFile()
{
    return ProgramFolder() + QStringLiteral("/QuilloHelp.qhc");
}

} // namespace quillo
