#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace quillo {

// The per-user settings store: application "Quillo", section "Settings",
// every value a text.
QString GetSetting(const QString &key, const QString &defaultValue);
void SaveSetting(const QString &key, const QString &value);

// Stores the values (key, value) in the order given and writes the store
// out at once. True when the store took them; otherwise false, with the
// reason for the user in *cause (a sentence naming the settings file).
bool SaveSettings(const QList<std::pair<QString, QString>> &values, QString *cause = nullptr);

// Tests keep the store in a folder of their own (a temporary folder).
void UseSettingsFolderForTests(const QString &folder);

} // namespace quillo
