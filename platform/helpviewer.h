#pragma once

#include <QFileInfo>
#include <QString>

namespace quillo {

// The program's help: its pages with their table of contents, keyword
// index and search, in a window of its own. The Qt implementation uses Qt
// Help (platform/qthelpviewer.h), which the program opens from a library
// of its own on first use (platform/lazyhelpviewer.h); tests install
// RecordingHelpViewer.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Shows the help of the compiled help collection helpFile, opened on
    // its table of contents. A missing or unreadable file is no error: the
    // window then says that the help is not installed, or that it cannot be
    // opened.
    virtual void showContents(const QString &helpFile) = 0;
};

// What the help window shows when the help files are missing.
inline QString HelpNotInstalledText()
{
    return QStringLiteral("The Quillo help is not installed.");
}

// What it shows when they are there but cannot be read, or the help
// window's library cannot be loaded.
inline QString HelpNotOpenedText()
{
    return QStringLiteral("The Quillo help cannot be opened.");
}

// The compiled pages that belong to the help collection helpFile: the file
// of the same name ending in ".qch".
inline QString HelpPagesFile(const QString &helpFile)
{
    const QFileInfo collection(helpFile);
    return collection.absolutePath() + QLatin1Char('/') + collection.completeBaseName() + QStringLiteral(".qch");
}

// Whether the collection and its pages are there (readable or not).
inline bool HelpFilesPresent(const QString &helpFile)
{
    return QFileInfo(helpFile).isFile() && QFileInfo(HelpPagesFile(helpFile)).isFile();
}

// The help viewer in use; asking for it before one is installed fails loudly.
HelpViewer &helpViewer();
// Installs v (not owned; nullptr uninstalls) and returns the one it replaces.
HelpViewer *setHelpViewer(HelpViewer *v);

// The compiled help collection in the program folder.
QString HelpFile();

} // namespace quillo
