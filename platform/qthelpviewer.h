#pragma once

#include "helpviewer.h"
#include "helpwindow.h"

#include <QPointer>

namespace quillo {

// The help in a window of the program, through Qt Help. One window serves
// every call; it stays until the viewer goes.
class QtHelpViewer final : public HelpViewer {
public:
    // workFolder: where the window keeps its copy of the collection and the
    // search index; empty: the user's cache folder.
    explicit QtHelpViewer(const QString &workFolder = QString());
    ~QtHelpViewer() override;
    QtHelpViewer(const QtHelpViewer &) = delete;
    QtHelpViewer &operator=(const QtHelpViewer &) = delete;

    void showContents(const QString &helpFile) override;

    HelpWindow *window() const { return m_window; }

private:
    QString m_workFolder;
    QPointer<HelpWindow> m_window;
};

} // namespace quillo

// The entry point of libquillo_help.so, which the program looks up by this
// name when it opens the library (lazyhelpviewer.h): a new QtHelpViewer
// that works in the user's cache folder, owned by the caller.
extern "C" Q_DECL_EXPORT quillo::HelpViewer *CreateHelpViewer();
