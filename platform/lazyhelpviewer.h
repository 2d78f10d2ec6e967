#pragma once

#include "helpviewer.h"

#include <QPointer>

#include <memory>

class QTextBrowser;

namespace quillo {

// The program's help viewer. The help window and Qt Help under it (with
// Qt SQL) live in a library of their own beside the program,
// libquillo_help.so, so that they are loaded only when help is first shown:
// this viewer opens the library then and hands every call on to the viewer
// the library makes (platform/qthelpviewer.h). When the library cannot be
// opened, a window says so, as the help window does without its files:
// that the help is not installed when the library or the help files are
// missing, that it cannot be opened otherwise. Without a GUI application
// nothing is shown.
class LazyHelpViewer final : public HelpViewer {
public:
    LazyHelpViewer();
    ~LazyHelpViewer() override;
    LazyHelpViewer(const LazyHelpViewer &) = delete;
    LazyHelpViewer &operator=(const LazyHelpViewer &) = delete;

    void showContents(const QString &helpFile) override;

private:
    // The library's viewer, after the first call opened the library;
    // nullptr when it could not be opened.
    HelpViewer *libraryViewer();
    // The window that stands in for the help window with a message.
    void showMessage(const QString &text);

    bool m_opened = false;
    std::unique_ptr<HelpViewer> m_viewer;
    QPointer<QTextBrowser> m_message;
};

} // namespace quillo
