#pragma once

#include "helpviewer.h"

#include <QStringList>

namespace quillo {

// The help viewer of tests: records the help file of every call. Installs
// itself for its lifetime.
class RecordingHelpViewer final : public HelpViewer {
public:
    RecordingHelpViewer();
    ~RecordingHelpViewer() override;
    RecordingHelpViewer(const RecordingHelpViewer &) = delete;
    RecordingHelpViewer &operator=(const RecordingHelpViewer &) = delete;

    const QStringList &shown() const { return m_shown; }

    void showContents(const QString &helpFile) override;

private:
    QStringList m_shown;
    HelpViewer *m_previous = nullptr;
};

} // namespace quillo
