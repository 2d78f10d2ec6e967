#pragma once

#include <QByteArray>
#include <QList>

namespace quillo {

// One picture of a Windows icon file, re-encoded as a PNG file.
struct PngPicture {
    int width = 0;
    int height = 0;
    int bitCount = 0; // colour depth of the picture in the icon file
    QByteArray png;   // the bytes of a complete PNG file
};

// The pictures of a Windows icon (.ico) file as PNG files, in the order the
// icon file lists them. Pictures stored as PNG are passed through unchanged;
// bitmap pictures (1, 4, 8, 24 and 32 bits per pixel, uncompressed) are
// converted to 8-bit RGBA, transparent where the icon's mask says so or,
// for 32-bit pictures that carry one, by their own alpha channel. Pictures
// that are damaged or of another kind are left out; a file that is no icon
// yields none. Needs QtCore only.
QList<PngPicture> IcoToPng(const QByteArray &ico);

} // namespace quillo
