#include "windows1252.h"

#include <QtAlgorithms>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillo {

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page equals ISO 8859-1. The five
// unassigned bytes map to the control characters of the same value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t decodeByte(unsigned char b)
{
    return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
}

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

// One character (a pair beyond the basic plane counts as one) into one
// byte; returns how many UTF-16 units it took.
qsizetype encodeOne(const char16_t *src, qsizetype left, char *dest)
{
    if (QChar::isHighSurrogate(src[0]) && left > 1 && QChar::isLowSurrogate(src[1])) {
        *dest = '?';
        return 2;
    }
    *dest = encodeChar(src[0]);
    return 1;
}

#if defined(__SSE2__)
// The code page equals Latin-1 but for the bytes 0x80-0x9F, so texts are
// widened and narrowed sixteen characters at a time (SSE2 is part of every
// x86-64 processor) and only those characters are looked up one by one.
constexpr qsizetype kBlock = 16;

__m128i load(const void *p)
{
    return _mm_loadu_si128(static_cast<const __m128i *>(p));
}
#endif

} // namespace

QString FromWindows1252(const char *data, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // As signed bytes, 0x80 to 0x9F are exactly those below 0xA0.
    const __m128i belowA0 = _mm_set1_epi8(char(0xA0));
    for (; size - i >= kBlock; i += kBlock) {
        const __m128i bytes = load(data + i);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
        for (unsigned special = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, belowA0))); special;
             special &= special - 1) {
            const qsizetype k = i + qCountTrailingZeroBits(special);
            out[k] = decodeByte(static_cast<unsigned char>(data[k]));
        }
    }
#endif
    for (; i < size; ++i)
        out[i] = decodeByte(static_cast<unsigned char>(data[i]));
    return text;
}

qsizetype ToWindows1252(QStringView text, char *dest, qsizetype width)
{
    const char16_t *src = text.utf16();
    const qsizetype size = text.size();
    qsizetype in = 0;
    qsizetype out = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i belowA0 = _mm_set1_epi8(char(0xA0));
    while (size - in >= kBlock && width - out >= kBlock) {
        const __m128i lo = load(src + in);
        const __m128i hi = load(src + in + 8);
        // Narrowing saturates every character above 0xFF, so those come back
        // different when widened again; 0x80-0x9F are found as below 0xA0.
        const __m128i bytes = _mm_packus_epi16(lo, hi);
        const __m128i kept = _mm_packs_epi16(_mm_cmpeq_epi16(_mm_unpacklo_epi8(bytes, zero), lo),
                                             _mm_cmpeq_epi16(_mm_unpackhi_epi8(bytes, zero), hi));
        const unsigned direct = unsigned(_mm_movemask_epi8(_mm_andnot_si128(_mm_cmplt_epi8(bytes, belowA0), kept)));
        if (direct == 0xFFFFu) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dest + out), bytes);
            in += kBlock;
            out += kBlock;
            continue;
        }
        // The characters before the first one that needs looking up, then it.
        const qsizetype k = qCountTrailingZeroBits(~direct & 0xFFFFu);
        for (qsizetype j = 0; j < k; ++j)
            dest[out + j] = char(src[in + j]);
        in += k;
        out += k;
        in += encodeOne(src + in, size - in, dest + out);
        ++out;
    }
#endif
    while (in < size && out < width) {
        in += encodeOne(src + in, size - in, dest + out);
        ++out;
    }
    return out;
}

QString Windows1252Text(const QString &text, qsizetype width)
{
    const qsizetype size = width < 0 ? text.size() : qMin(text.size(), width);
    // Most texts hold only characters of the code page: they are kept as
    // they are (shared, not copied), at most cut.
    qsizetype i = 0;
    while (i < size && (text[i].unicode() < 0x80 || encodeChar(text[i].unicode()) != '?'))
        ++i;
    if (i == size)
        return size == text.size() ? text : text.left(size);
    QByteArray bytes(size, Qt::Uninitialized);
    bytes.truncate(ToWindows1252(text, bytes.data(), size));
    return FromWindows1252(bytes);
}

QByteArray ToWindows1252(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(ToWindows1252(text, out.data(), out.size()));
    return out;
}

} // namespace quillo
