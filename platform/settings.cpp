#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>

namespace quillo {

namespace {

const QString kSection = QStringLiteral("Settings");

QString sectionKey(const QString &key)
{
    return kSection + QLatin1Char('/') + key;
}

// Why the settings file cannot be written. The store only says that it
// could not; the steps of its write are tried again by hand, without
// touching the file: the folder, the file itself, and a new file beside it
// (the store writes a new file and puts it in the old one's place).
QString writeProblem(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QString folder = file.absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder));
    if (file.exists() && (!file.isFile() || !file.isWritable()))
        return QStringLiteral("The file cannot be written.");
    QTemporaryFile probe(folder + QStringLiteral("/probe-XXXXXX"));
    if (!probe.open())
        return probe.errorString() + QLatin1Char('.');
    // As much as a settings file takes, past any buffer, so that a full
    // disk shows.
    const QByteArray block(4096, ' ');
    for (qsizetype done = 0; done < block.size();) {
        const ssize_t written = ::write(probe.handle(), block.constData() + done, size_t(block.size() - done));
        if (written < 0 && errno != EINTR)
            return qt_error_string(errno) + QLatin1Char('.');
        done += qMax<ssize_t>(written, 0);
    }
    return QStringLiteral("The settings store reported an error.");
}

} // namespace

QString GetSetting(const QString &key, const QString &defaultValue)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillo"), QStringLiteral("Quillo"));
    return s.value(sectionKey(key), defaultValue).toString();
}

void SaveSetting(const QString &key, const QString &value)
{
    SaveSettings({{key, value}});
}

bool SaveSettings(const QList<std::pair<QString, QString>> &values, QString *cause)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillo"), QStringLiteral("Quillo"));
    for (const auto &[key, value] : values)
        s.setValue(sectionKey(key), value);
    s.sync();
    // A format error only says that the old file held lines the store could
    // not read; it has been written anew all the same.
    if (s.status() != QSettings::AccessError)
        return true;
    if (cause) {
        *cause = QStringLiteral("The settings could not be saved to %1. %2")
                     .arg(QDir::toNativeSeparators(s.fileName()), writeProblem(s.fileName()));
    }
    return false;
}

void UseSettingsFolderForTests(const QString &folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace quillo
