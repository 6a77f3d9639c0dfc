/*
 * Each function reads the maker's data afresh from the settings on every call, with its
 * placeholder as the default. addressBlock builds its text from nine such reads and marks line
 * breaks with the "[CRLF]" marker that ReplaceCRLFMark turns into CR LF.
 */
#include "text/MakerData.h"

#include "platform/Settings.h"

#include <QStringList>

namespace maker {

namespace {

// The placeholder is decoded as UTF-8 because defaults such as the street name hold non-ASCII
// letters.
QString setting(const char *key, const char *placeholder) {
    return platform::GetSetting(QLatin1String(SettingsSection), QLatin1String(key),
                                QString::fromUtf8(placeholder));
}

} // namespace

QString shortName() {
    return setting("ShortName", "Musterfirma");
}

QString companyName() {
    return setting("Company", "Musterfirma Elektronik GmbH");
}

QString mailAddress() {
    return setting("Mail", "support@example.com");
}

QString webAddress() {
    return setting("Web", "www.example.com");
}

QString addressBlock() {
    const QStringList lines = {
        shortName(),
        companyName(),
        QString(),
        setting("Street", "Musterstraße 1"),
        setting("Town", "12345 Musterstadt / Musterland"),
        setting("Country", "Deutschland"),
        QString(),
        setting("Phone", "Tel. +49 (0)123 456789-0"),
        setting("Fax", "Fax +49 (0)123 456789-9"),
    };
    const QString marker = QStringLiteral("[CRLF]");
    // The join puts eight markers between the nine lines; the appended marker ends the last line,
    // nine in all.
    return lines.join(marker) + marker;
}

} // namespace maker
