#include "settings.h"

#include <QSettings>

namespace quillo {

namespace {

const QString kSection = QStringLiteral("Settings");


} // namespace

QString GetSetting(const QString &key, const QString &defaultValue)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillo"), QStringLiteral("Quillo"));
    return s.value(kSection + QLatin1Char('/') + key, defaultValue).toString();
}

void SaveSetting(const QString &key, const QString &value)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillo"), QStringLiteral("Quillo"));
    s.setValue(kSection + QLatin1Char('/') + key, value);
    s.sync();
}

void UseSettingsFolderForTests(const QString &folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace quillo
