#include "picturelist.h"

#include <QtDebug>

namespace quillo {

PictureList::PictureList(const QString &resourceFolder, const QStringList &keys)
    : m_folder(resourceFolder)
    , m_keys(keys)
{
}

QPixmap PictureList::picture(const QString &key) const
{
    if (!m_keys.contains(key)) {
        qWarning("No picture \"%s\" in %s", qPrintable(key), qPrintable(m_folder));
        return QPixmap();
    }
    auto it = m_loaded.constFind(key);
    if (it != m_loaded.constEnd())
        return *it;
    const QPixmap pixmap(m_folder + QLatin1Char('/') + key);
    m_loaded.insert(key, pixmap);
    return pixmap;
}

} // namespace quillo
