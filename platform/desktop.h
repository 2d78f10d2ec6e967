#pragma once

#include <QString>

class QObject;

namespace quillo {

// What the desktop answers when asked to open something.
enum class ShellResult {
    Opened,       // handed to the program that opens it
    FileNotFound, // a document that does not exist
    Failed,       // nothing could open it (no mail program, no viewer)
};

// Opening a document or a link (a "mailto:" address, a web page) with the
// program the desktop chooses for it. The Qt implementation asks the
// desktop (platform/qtdesktop.h); tests install RecordingDesktop.
class Desktop {
public:
    virtual ~Desktop() = default;
    // target: a URL with a scheme ("mailto:...") or the path of a file.
    virtual ShellResult open(const QString &target) = 0;
};

// The desktop in use; asking for it before one is installed fails loudly.
Desktop &desktop();
// Installs d (not owned; nullptr uninstalls) and returns the one it replaces.
Desktop *setDesktop(Desktop *d);

// How the opened program's window should appear; the desktop decides on
// this platform, so the value is only passed along.
enum ShowCommand : int { SW_SHOWNORMAL = 1, SW_SHOWMAXIMIZED = 3 };

// Asks the desktop to open Target. The owner window and the show command
// cannot be handed to the desktop here; the result is not examined.
void ShellOpen(QObject *Owner, const QString &Target, int ShowCommand);

// Opens a document with its program. A relative name is taken in the
// program folder. A document that does not exist is reported in a message
// box; other failures are not.
void OpenProgramFile(const QString &FileName);

} // namespace quillo
