/*
 * Reads the program's artwork with a fixed image format and serves pictures from a keyed list. A
 * lookup finds the key's entry, returns a cached pixmap when there is one, and otherwise reads the
 * file and caches the result.
 */
#include "picturelist.h"

#include <QImageReader>
#include <QtDebug>

namespace quillo {

QPixmap ArtworkPicture(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    // With auto-detection off, the reader tries only the named format. A file in any other format
    // yields a null image, and so a null pixmap.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

PictureList::PictureList(const QString &resourceFolder, const QList<Entry> &entries)
    : m_folder(resourceFolder)
    , m_entries(entries)
{
}

qsizetype PictureList::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].key == key)
            return i;
    }
    // -1 marks a key the list does not hold. The scan stops at the first match, so a duplicated
    // key always resolves to its first entry.
    return -1;
}

QStringList PictureList::keys() const
{
    QStringList result;
    for (const Entry &e : m_entries)
        result << e.key;
    return result;
}

QPixmap PictureList::picture(const QString &key) const
{
    const qsizetype index = indexOf(key);
    if (index < 0) {
        qWarning("No picture \"%s\" in %s", qPrintable(key), qPrintable(m_folder));
        return QPixmap();
    }
    // m_loaded is mutable, so this const lookup can still fill the cache.
    auto it = m_loaded.constFind(key);
    if (it != m_loaded.constEnd())
        return *it;
    // The path is the folder, a slash, then the key: folder ":/artwork/bkg" with key "x" reads
    // ":/artwork/bkg/x". A failed read is cached too, so the file is not read again.
    const QPixmap pixmap = ArtworkPicture(m_folder + QLatin1Char('/') + key, m_entries[index].format);
    m_loaded.insert(key, pixmap);
    return pixmap;
}

} // namespace quillo
