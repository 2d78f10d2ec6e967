#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace quillo {

// The text of a text file's bytes: UTF-8 when the bytes are valid UTF-8
// (a byte-order mark in front is dropped), otherwise Windows-1252.
QString DecodeText(QByteArrayView bytes);

// The lines of a text, each without its line end. A line ends with LF, CR
// LF or CR; a line end at the very end of the text starts no further line,
// so "a\n" is one line and "a\n\n" two ("a" and the empty line).
class TextLines {
public:
    explicit TextLines(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    // The next line; the empty line once atEnd().
    QStringView next();
    // Lines handed out so far.
    qsizetype lineNumber() const { return m_lineNumber; }

private:
    // Where the next CR or LF at or after the current position stands;
    // size() for none.
    qsizetype nextBreak();

    QStringView m_text;
    qsizetype m_pos = 0;
    qsizetype m_lineNumber = 0;
};

} // namespace quillo
