#include "windows1252.h"

namespace quillo {

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page equals ISO 8859-1. The five
// unassigned bytes map to the control characters of the same value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QString FromWindows1252(const char *data, qsizetype size)
{
    // Latin-1 conversion is vectorised; only 0x80-0x9F need fixing up.
    QString s = QString::fromLatin1(data, size);
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (b >= 0x80 && b < 0xA0)
            s[i] = QChar(kHigh[b - 0x80]);
    }
    return s;
}

qsizetype ToWindows1252(QStringView text, char *dest, qsizetype width)
{
    const char16_t *src = text.utf16();
    const qsizetype size = text.size();
    qsizetype written = 0;
    for (qsizetype i = 0; i < size && written < width; ++i) {
        // A character beyond the basic plane is one "?", not two.
        if (QChar::isHighSurrogate(src[i]) && i + 1 < size && QChar::isLowSurrogate(src[i + 1]))
            ++i;
        dest[written++] = encodeChar(src[i]);
    }
    return written;
}

QByteArray ToWindows1252(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(ToWindows1252(text, out.data(), out.size()));
    return out;
}

} // namespace quillo
