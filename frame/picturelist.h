#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace quillo {

// A picture of the program's artwork, read in the given format (naming
// the format spares Qt from asking every image plugin what the file is).
QPixmap ArtworkPicture(const QString &path, const char *format);

// A list of pictures addressed by key, in list order. Pictures are read
// from the resources when first asked for.
class PictureList {
public:
    struct Entry {
        QString key;
        const char *format;
    };
    // resourceFolder: where the pictures live, one file per key, named by
    // the key (":/artwork/bkg" + "/" + key).
    PictureList(const QString &resourceFolder, const QList<Entry> &entries);

    bool contains(const QString &key) const { return indexOf(key) >= 0; }
    // The keys in list order.
    QStringList keys() const;
    // The picture of the key; no picture for a key the list does not hold.
    QPixmap picture(const QString &key) const;

private:
    qsizetype indexOf(const QString &key) const;

    QString m_folder;
    QList<Entry> m_entries;
    mutable QHash<QString, QPixmap> m_loaded;
};

} // namespace quillo
