/*
 * Builds and reads the fixed-layout lines of the LAN search results and brings the
 * hardware-address and range boxes into form. The maker prefix is read from the settings anew on
 * every call.
 */
#include "lan/SearchResultLines.h"

#include "platform/Settings.h"
#include "text/MakerData.h"

#include <QRegularExpression>

namespace lanSearch {

namespace {

const QString defaultPrefix = QStringLiteral("02-51-4C");
constexpr int addressWidth = 15;

} // namespace

QString ModuleMacPrefix() {
    // The pattern accepts only capitals, so the stored text is upper-cased before it is matched.
    static const QRegularExpression form(QStringLiteral("^[0-9A-F]{2}-[0-9A-F]{2}-[0-9A-F]{2}$"));
    const QString stored = platform::GetSetting(QLatin1String(maker::SettingsSection),
                                                QStringLiteral("ModuleMacPrefix"), defaultPrefix)
                               .trimmed()
                               .toUpper();
    // Any stored text not of this form falls back to the default prefix.
    return form.match(stored).hasMatch() ? stored : defaultPrefix;
}

QString prefixByte(int n) {
    // Each byte takes three characters, two digits and a dash, so n = 2 reads characters 6 and 7.
    return ModuleMacPrefix().mid(n * 3, 2);
}

QString hardwareResultLine(const QString &address, const QString &macAddress) {
    return QStringLiteral("IP:") + address + QString(8, QLatin1Char(' ')) + QStringLiteral("MAC:") +
           macAddress;
}

QString addressOfResultLine(const QString &line) {
    if (line.startsWith(QLatin1String("IP:")))
        return line.mid(3, addressWidth).trimmed();
    return line.trimmed();
}

QString formMacByte(const QString &text, const QString &refill) {
    const QString byte = text.trimmed().toUpper();
    if (byte.isEmpty())
        return refill;
    // "7" becomes "07"; text of two or more characters is kept as it is.
    return byte.size() == 1 ? QStringLiteral("0") + byte : byte;
}

int octetBoxNumber(const QString &text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const QString trimmed = text.trimmed();
    // "999" still gives 999, so range checks are left to the caller; empty or signed text gives
    // -1.
    return digits.match(trimmed).hasMatch() ? trimmed.toInt() : -1;
}

} // namespace lanSearch
