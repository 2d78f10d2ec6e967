#pragma once

#include "helpviewer.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace quillo {

// The program's help viewer. The help window and Qt Help under it (with
// Qt SQL) live in a library of their own beside the program,
// libquillo_help.so, so that they are loaded only when help is first shown:
// this viewer opens the library then and hands every call on to the viewer
// the library makes (platform/qthelpviewer.h). When the library cannot be
// opened, a window says that the help is not installed, as the help window
// does without its files; without a GUI application nothing is shown.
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
    void showNotInstalled();

    bool m_opened = false;
    std::unique_ptr<HelpViewer> m_viewer;
    QPointer<QWidget> m_notInstalled;
};

} // namespace quillo
