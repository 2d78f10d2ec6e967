#pragma once

#include "desktop.h"

#include <QStringList>

namespace quillo {

// The desktop of tests: records every target it is asked to open and
// answers with a result set in advance (Opened unless told). Installs
// itself for its lifetime.
class RecordingDesktop final : public Desktop {
public:
    RecordingDesktop();
    ~RecordingDesktop() override;
    RecordingDesktop(const RecordingDesktop &) = delete;
    RecordingDesktop &operator=(const RecordingDesktop &) = delete;

    void setResult(ShellResult result) { m_result = result; }
    const QStringList &opened() const { return m_opened; }
    void clear() { m_opened.clear(); }

    ShellResult open(const QString &target) override;

private:
    ShellResult m_result = ShellResult::Opened;
    QStringList m_opened;
    Desktop *m_previous = nullptr;
};

} // namespace quillo
