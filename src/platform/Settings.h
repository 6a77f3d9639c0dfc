#pragma once

#include <QString>

// The per-user settings store of the application "Tolvex": string values by section and key, kept in
// $XDG_CONFIG_HOME/Tolvex/Tolvex.conf (INI). Every call reads the location anew, so a test or the demo
// that points XDG_CONFIG_HOME elsewhere gets its own store.
namespace platform {

[[nodiscard]] QString settingsFilePath();
[[nodiscard]] QString GetSetting(const QString &section, const QString &key,
                                 const QString &defaultValue = {});
void SaveSetting(const QString &section, const QString &key, const QString &value);
void DeleteSetting(const QString &section, const QString &key);

} // namespace platform
