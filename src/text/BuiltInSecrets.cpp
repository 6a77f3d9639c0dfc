/*
 * Each function reads its key of the "Secrets" section afresh through setting(), passing its
 * built-in word as the default; nothing is cached here.
 */
#include "text/BuiltInSecrets.h"

#include "platform/Settings.h"

namespace secrets {

namespace {

QString setting(const char *key, const char *builtIn) {
    return platform::GetSetting(QLatin1String(SettingsSection), QLatin1String(key),
                                QString::fromLatin1(builtIn));
}

} // namespace

QString lanLoginWord() {
    return setting("LanLoginWord", "qorvu");
}

QString pppoePassword() {
    return setting("PPPoEPassword", "kestrulo");
}

} // namespace secrets
