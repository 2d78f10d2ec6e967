/*
 * Logs each target it is asked to open and returns the preset result. Destruction puts back the
 * desktop it replaced.
 */
#include "recordingdesktop.h"

namespace quillo {

RecordingDesktop::RecordingDesktop()
    : m_previous(setDesktop(this))
{
}

RecordingDesktop::~RecordingDesktop()
{
    setDesktop(m_previous);
}

ShellResult RecordingDesktop::open(const QString &target)
{
    m_opened << target;
    return m_result;
}

} // namespace quillo
