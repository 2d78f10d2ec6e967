#pragma once

#include <QString>

namespace quillo {

// What makes a file type open with the program from the desktop.
struct FileTypeAssociation {
    QString applicationName; // "Quillo": the desktop entry's name; lowercased, names the files written
    QString extension;       // without the dot: "qvr"
    QString mimeType;        // "application/x-quillo-deck"
    QString description;     // "Quillo File"
    QString iconFile;        // the type's icon, a Windows icon (.ico) file
    QString programFile;     // started with the file's path as its only argument
};

// Associates the file type with the program for the current user, the
// freedesktop way, under $XDG_DATA_HOME (default ~/.local/share):
//   mime/packages/<name>.xml     the MIME type: glob, description, icon
//   applications/<name>.desktop  the program, opening that MIME type
//   icons/hicolor/<N>x<N>/mimetypes/<icon>.png  the type's icon as PNG
// then refreshes the MIME and desktop-entry databases when their tools
// are installed. Existing files are replaced. Shows nothing and never
// waits long; returns false when a file could not be written (callers
// may ignore it). An icon file that is missing or unreadable is no
// failure: the type then shows the desktop's generic document icon.
bool RegisterFileType(const FileTypeAssociation &type);

// One argument of a desktop entry's Exec command, quoted by the Exec rules:
// an argument holding a blank, tab, newline or one of " ' \ > < ~ | & ; $
// * ? # ( ) ` is put in double quotes, inside which " ` $ and \ get a
// backslash; every % is doubled. The result still needs DesktopEntryEscape
// before it goes into the file.
QString DesktopExecQuote(const QString &argument);

// A text as the value of a desktop entry key of string type: backslash,
// newline, tab and carriage return as \\ \n \t \r, a leading blank as \s.
QString DesktopEntryEscape(const QString &value);

} // namespace quillo
