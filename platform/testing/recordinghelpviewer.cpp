#include "recordinghelpviewer.h"

namespace quillo {

namespace {
HelpViewer *installed = nullptr;
}

RecordingHelpViewer::RecordingHelpViewer()
    : m_previous(installed)
{
    installed = this;
    setHelpViewer(this);
}

RecordingHelpViewer::~RecordingHelpViewer()
{
    installed = m_previous;
    setHelpViewer(m_previous);
}

void RecordingHelpViewer::showContents(const QString &helpFile)
{
    m_shown << helpFile;
}

} // namespace quillo
