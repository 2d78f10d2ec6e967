/*
 * Logs the help file of each call. Destruction puts back the help viewer it replaced.
 */
#include "recordinghelpviewer.h"

namespace quillo {

RecordingHelpViewer::RecordingHelpViewer()
    : m_previous(setHelpViewer(this))
{
}

RecordingHelpViewer::~RecordingHelpViewer()
{
    setHelpViewer(m_previous);
}

void RecordingHelpViewer::showContents(const QString &helpFile)
{
    m_shown << helpFile;
}

} // namespace quillo
