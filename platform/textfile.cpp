#include "textfile.h"

#include "windows1252.h"

#include <QtAlgorithms>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillo {

namespace {

#if defined(__SSE2__)
// SSE2 is part of every x86-64 processor; elsewhere the loops below go one
// byte or character at a time.
constexpr qsizetype kBlock = 16;

__m128i load(const void *p)
{
    return _mm_loadu_si128(static_cast<const __m128i *>(p));
}
#endif

bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// Decodes the sequence of two to four bytes at src[i] (a byte of 0x80 or
// more) into out[o] and moves both on; false when it is not valid UTF-8.
// Overlong forms, surrogates, code points above U+10FFFF and a sequence
// cut off at the end are invalid.
inline bool decodeSequence(const unsigned char *src, qsizetype size, qsizetype &i, char16_t *out, qsizetype &o)
{
    const unsigned char b = src[i];
    char32_t c;
    qsizetype length;
    char32_t least;
    if (b >= 0xC2 && b <= 0xDF) {
        c = b & 0x1F;
        length = 2;
        least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        c = b & 0x0F;
        length = 3;
        least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        c = b & 0x07;
        length = 4;
        least = 0x10000;
    } else {
        return false;
    }
    if (size - i < length)
        return false;
    for (qsizetype k = 1; k < length; ++k) {
        if (!isContinuation(src[i + k]))
            return false;
        c = (c << 6) | (src[i + k] & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    if (c >= 0x10000) {
        out[o++] = QChar::highSurrogate(c);
        out[o++] = QChar::lowSurrogate(c);
    } else {
        out[o++] = char16_t(c);
    }
    i += length;
    return true;
}

// Decodes valid UTF-8 into out (room for one unit per byte); false when
// the bytes are not valid UTF-8.
bool decodeUtf8(const unsigned char *src, qsizetype size, char16_t *out, qsizetype *written)
{
    qsizetype i = 0;
    qsizetype o = 0;
    while (i < size) {
#if defined(__SSE2__)
        // Text is mostly ASCII: sixteen bytes at a time are widened at once
        // and used up to the first other byte (o never passes i, so the
        // block fits).
        if (size - i >= kBlock) {
            const __m128i bytes = load(src + i);
            const unsigned others = unsigned(_mm_movemask_epi8(bytes));
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + o), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + o + 8), _mm_unpackhi_epi8(bytes, zero));
            const qsizetype ascii = others ? qCountTrailingZeroBits(others) : kBlock;
            i += ascii;
            o += ascii;
            if (ascii == kBlock)
                continue;
        }
#endif
        if (src[i] < 0x80)
            out[o++] = src[i++];
        else if (!decodeSequence(src, size, i, out, o))
            return false;
    }
    *written = o;
    return true;
}

} // namespace

QString DecodeText(QByteArrayView bytes)
{
    const auto *src = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype size = bytes.size();
    if (size >= 3 && src[0] == 0xEF && src[1] == 0xBB && src[2] == 0xBF) {
        src += 3;
        size -= 3;
    }
    // UTF-8 never needs more UTF-16 units than it has bytes.
    QString text(size, Qt::Uninitialized);
    qsizetype written = 0;
    if (decodeUtf8(src, size, reinterpret_cast<char16_t *>(text.data()), &written)) {
        text.truncate(written);
        return text;
    }
    return FromWindows1252(bytes.data(), bytes.size());
}

qsizetype TextLines::nextBreak()
{
    const char16_t *text = m_text.utf16();
    const qsizetype size = m_text.size();
    qsizetype i = m_pos;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; size - i >= 8; i += 8) {
        const __m128i units = load(text + i);
        const __m128i ends = _mm_or_si128(_mm_cmpeq_epi16(units, cr), _mm_cmpeq_epi16(units, lf));
        if (const unsigned found = unsigned(_mm_movemask_epi8(ends)))
            return i + qCountTrailingZeroBits(found) / 2;
    }
#endif
    for (; i < size; ++i) {
        if (text[i] == u'\r' || text[i] == u'\n')
            return i;
    }
    return size;
}

QStringView TextLines::next()
{
    const qsizetype end = nextBreak();
    const QStringView line = m_text.sliced(m_pos, end - m_pos);
    m_pos = end;
    if (m_pos < m_text.size()) {
        const bool crlf = m_text[m_pos] == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n';
        m_pos += crlf ? 2 : 1;
    }
    ++m_lineNumber;
    return line;
}

} // namespace quillo
