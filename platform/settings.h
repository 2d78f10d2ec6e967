#pragma once

#include <QString>

namespace quillo {

// The per-user settings store: application "Quillo", section "Settings",
// every value a text.
QString GetSetting(const QString &key, const QString &defaultValue);
void SaveSetting(const QString &key, const QString &value);

// Tests keep the store in a folder of their own (a temporary folder).
void UseSettingsFolderForTests(const QString &folder);

} // namespace quillo
