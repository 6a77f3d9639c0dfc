/*
 * Keeps string settings in an INI file under the user's generic config folder, with each key
 * stored as section/key after slashes and backslashes in both parts become underscores. Each call
 * opens its own QSettings on a path computed anew, so no store object is shared between calls.
 */
#include "platform/Settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

// QSettings would turn "/" and "\" in names into groups; the store's sections and keys are flat names.
QString flatName(QString name) {
    return name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
}

// For example, section "A/B" and key "c\d" give "A_B/c_d", which is exactly one group level deep.
QString settingsKey(const QString &section, const QString &key) {
    return flatName(section) + QLatin1Char('/') + flatName(key);
}

} // namespace

QString settingsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tolvex/Tolvex.conf");
}

QString GetSetting(const QString &section, const QString &key, const QString &defaultValue) {
    QSettings store(settingsFilePath(), QSettings::IniFormat);
    return store.value(settingsKey(section, key), defaultValue).toString();
}

void SaveSetting(const QString &section, const QString &key, const QString &value) {
    QSettings store(settingsFilePath(), QSettings::IniFormat);
    store.setValue(settingsKey(section, key), value);
}

void DeleteSetting(const QString &section, const QString &key) {
    QSettings store(settingsFilePath(), QSettings::IniFormat);
    store.remove(settingsKey(section, key));
}

} // namespace platform
