#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace quillo {

// Deck and import files hold Windows-1252 text, one byte per character,
// so that decks move between platforms unchanged.
QString FromWindows1252(const char *data, qsizetype size);
inline QString FromWindows1252(const QByteArray &bytes)
{
    return FromWindows1252(bytes.constData(), bytes.size());
}

// Writes text into dest as Windows-1252, at most width bytes; returns the
// number of bytes written. A character the code page lacks becomes "?".
qsizetype ToWindows1252(QStringView text, char *dest, qsizetype width);
QByteArray ToWindows1252(QStringView text);

// The text as Windows-1252 keeps it: a character the code page lacks
// becomes "?" (a pair of UTF-16 units beyond the basic plane one "?"), and
// with a width at most that many characters are kept.
QString Windows1252Text(const QString &text, qsizetype width = -1);

} // namespace quillo
