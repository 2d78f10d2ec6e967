#include "recordingdesktop.h"

namespace quillo {

namespace {
Desktop *installed = nullptr;
}

RecordingDesktop::RecordingDesktop()
    : m_previous(installed)
{
    installed = this;
    setDesktop(this);
}

RecordingDesktop::~RecordingDesktop()
{
    installed = m_previous;
    setDesktop(m_previous);
}

ShellResult RecordingDesktop::open(const QString &target)
{
    m_opened << target;
    return m_result;
}

} // namespace quillo
