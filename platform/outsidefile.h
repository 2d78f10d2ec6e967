#pragma once

#include <QByteArray>
#include <QString>

namespace quillo {

// A file named from outside the program (the command line, a file dialog)
// can be anything: a FIFO that blocks the first read, a device that never
// ends, a file far larger than any the program writes. It is read only
// when it is a regular file, and only up to a bound.
struct OutsideFile {
    enum Status {
        Read,           // bytes holds the file's start, at most the bound
        CannotOpen,     // missing, not permitted, ...
        NotRegularFile, // a folder, a FIFO, a device, a socket
        ReadFailed,     // an error while reading
    };
    Status status = CannotOpen;
    QByteArray bytes;
    bool more = false;   // the file goes on behind the bytes read
    QString errorString; // why, when the file was not read
};

// Opens the file without waiting (a FIFO with no writer does not block),
// checks its kind on the opened file itself, and reads at most maxBytes.
OutsideFile ReadOutsideFile(const QString &path, qint64 maxBytes);

} // namespace quillo
