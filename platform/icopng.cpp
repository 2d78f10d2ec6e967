/*
 * Turns each picture of a Windows icon file into a complete PNG file. IcoToPng walks the 16-byte
 * directory entries behind the 6-byte header and tries pngPicture first, which keeps a stored PNG
 * as it is. It then tries bitmapPicture, which decodes an uncompressed bitmap into top-down RGBA
 * rows for encodePng. encodePng writes IHDR, one IDAT and IEND chunks, each closed by crc32.
 */
#include "icopng.h"

#include <QtEndian>

#include <array>

namespace quillo {

namespace {

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

quint16 le16(const QByteArray &d, qint64 at)
{
    return qFromLittleEndian<quint16>(d.constData() + at);
}

quint32 le32(const QByteArray &d, qint64 at)
{
    return qFromLittleEndian<quint32>(d.constData() + at);
}

quint32 crc32(const QByteArray &data)
{
    // Entry n is the CRC of the single byte n, built once on first use by eight shift-and-xor
    // steps.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : data)
        c = table[(c ^ quint8(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void appendBe32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

// A chunk is the data length, the four type letters, the data and a CRC over type and data only,
// so IEND with no data comes to 12 bytes.
void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    appendBe32(out, quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    out.append(typed);
    appendBe32(out, crc32(typed));
}

// rgba: height rows of width * 4 bytes, top row first.
QByteArray encodePng(int width, int height, const QByteArray &rgba)
{
    QByteArray header;
    appendBe32(header, quint32(width));
    appendBe32(header, quint32(height));
    header.append(char(8)); // bits per channel
    header.append(char(6)); // RGBA
    header.append(3, '\0'); // deflate, adaptive filtering, no interlace

    QByteArray raw;
    // Each row gains one leading filter byte, so a 16 x 16 picture takes 16 * (64 + 1) = 1040
    // bytes.
    raw.reserve(qsizetype(height) * (width * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.append('\0'); // filter type None
        raw.append(rgba.constData() + qsizetype(y) * width * 4, qsizetype(width) * 4);
    }
    // qCompress yields a zlib stream behind a 4-byte length of its own.
    const QByteArray zlib = qCompress(raw, 9).mid(4);

    QByteArray png = kPngSignature;
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", zlib);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

// A stored PNG must start with the signature and have IHDR as its first chunk, whose width and
// height sit big-endian at offsets 16 and 20; bitCount is reported as 32 whatever the PNG's own
// depth.
bool pngPicture(const QByteArray &data, PngPicture *picture)
{
    if (data.size() < 24 || !data.startsWith(kPngSignature) || data.mid(12, 4) != "IHDR")
        return false;
    picture->width = int(qFromBigEndian<quint32>(data.constData() + 16));
    picture->height = int(qFromBigEndian<quint32>(data.constData() + 20));
    if (picture->width <= 0 || picture->height <= 0)
        return false;
    picture->bitCount = 32;
    picture->png = data;
    return true;
}

// A device-independent bitmap as stored in icon files: a header, a colour
// table for up to 8 bits per pixel, the colour rows and a 1-bit mask
// (1 = transparent), both bottom row first with rows padded to 4 bytes.
// The header's height counts both, so it is twice the picture's.
bool bitmapPicture(const QByteArray &data, PngPicture *picture)
{
    constexpr qint64 kMaxSide = 1024;
    const qint64 size = data.size();
    if (size < 40)
        return false;
    const qint64 headerSize = le32(data, 0);
    const qint64 width = qint32(le32(data, 4));
    // Halving the stored height leaves the colour rows, so a stored 64 gives 32. A negative stored
    // height comes out at most zero and is refused below.
    const qint64 height = qint32(le32(data, 8)) / 2;
    const int bitCount = le16(data, 14);
    const quint32 compression = le32(data, 16);
    const quint32 colorsUsed = le32(data, 32);
    if (headerSize < 40 || headerSize > size || width <= 0 || height <= 0 || width > kMaxSide
        || height > kMaxSide || compression != 0)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return false;

    qint64 colors = 0;
    if (bitCount <= 8) {
        // A zero colorsUsed means a full palette, so 4 bits give 16 entries of 4 bytes each.
        colors = colorsUsed != 0 ? qint64(colorsUsed) : qint64(1) << bitCount;
        if (colors > (qint64(1) << bitCount))
            return false;
    }
    const qint64 paletteAt = headerSize;
    // Rows are padded to whole 32-bit words: width 10 at 4 bits is 40 bits, so 8 bytes, and its
    // mask row takes 4.
    const qint64 colorStride = (width * bitCount + 31) / 32 * 4;
    const qint64 maskStride = (width + 31) / 32 * 4;
    const qint64 colorAt = paletteAt + colors * 4;
    const qint64 maskAt = colorAt + colorStride * height;
    if (maskAt > size)
        return false;
    // The colour rows must fit whole, and the mask is used only when all its rows fit as well.
    const bool hasMask = maskAt + maskStride * height <= size;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());

    // 32-bit pictures of old icons leave the alpha channel empty and rely on
    // the mask alone.
    bool ownAlpha = false;
    // One non-zero alpha byte anywhere is enough to take the alpha channel and ignore the mask.
    if (bitCount == 32) {
        for (qint64 y = 0; y < height && !ownAlpha; ++y)
            for (qint64 x = 0; x < width && !ownAlpha; ++x)
                ownAlpha = bytes[colorAt + y * colorStride + x * 4 + 3] != 0;
    }

    QByteArray rgba(width * height * 4, '\0');
    auto *out = reinterpret_cast<uchar *>(rgba.data());
    for (qint64 y = 0; y < height; ++y) {
        const qint64 row = height - 1 - y;
        const uchar *src = bytes + colorAt + row * colorStride;
        const uchar *mask = hasMask ? bytes + maskAt + row * maskStride : nullptr;
        for (qint64 x = 0; x < width; ++x) {
            uchar *px = out + (y * width + x) * 4;
            uchar b = 0, g = 0, r = 0, a = 255;
            if (bitCount >= 24) {
                const uchar *s = src + x * (bitCount / 8);
                b = s[0];
                g = s[1];
                r = s[2];
                if (ownAlpha)
                    a = s[3];
            } else {
                // Paletted pixels pack from the high bit down: at 4 bits, x = 3 is bit 12, in byte
                // 1 with shift 0, the low nibble.
                const qint64 bit = x * bitCount;
                const int shift = 8 - bitCount - int(bit % 8);
                const qint64 index = (src[bit / 8] >> shift) & ((1 << bitCount) - 1);
                // An index past the palette leaves the pixel black.
                if (index < colors) {
                    const uchar *c = bytes + paletteAt + index * 4;
                    b = c[0];
                    g = c[1];
                    r = c[2];
                }
            }
            // A set mask bit makes the pixel transparent; the bit for x is bit 7 - x % 8 of byte x
            // / 8.
            if (!ownAlpha && mask && ((mask[x / 8] >> (7 - x % 8)) & 1))
                a = 0;
            px[0] = r;
            px[1] = g;
            px[2] = b;
            px[3] = a;
        }
    }

    picture->width = int(width);
    picture->height = int(height);
    picture->bitCount = bitCount;
    picture->png = encodePng(int(width), int(height), rgba);
    return true;
}

} // namespace

QList<PngPicture> IcoToPng(const QByteArray &ico)
{
    QList<PngPicture> pictures;
    if (ico.size() < 6 || le16(ico, 0) != 0 || le16(ico, 2) != 1)
        return pictures;
    const int count = le16(ico, 4);
    for (int i = 0; i < count; ++i) {
        const qint64 entry = 6 + qint64(i) * 16;
        // The walk ends where the data ends, whatever count the header claims.
        if (entry + 16 > ico.size())
            break;
        const qint64 length = le32(ico, entry + 8);
        const qint64 offset = le32(ico, entry + 12);
        // Byte 8 of an entry is the picture's length and byte 12 its offset; a picture reaching
        // past the data is skipped.
        if (offset >= ico.size() || length > ico.size() - offset)
            continue;
        const QByteArray data = ico.mid(offset, length);
        PngPicture picture;
        if (pngPicture(data, &picture) || bitmapPicture(data, &picture))
            pictures.append(picture);
    }
    return pictures;
}

} // namespace quillo
