/*
 * Converts between dotted IPv4 text, host names and 32-bit network-order addresses. Dotted text is
 * parsed here rather than by the resolver, so each part is strictly decimal. Name lookups go
 * through QHostInfo::fromName, which blocks. GetAddrByName takes dotted text directly and refuses
 * what IsHostName rejects, so numeric forms such as "1.2.3" are never resolved.
 */
#include "lan/MWinsock.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QtEndian>

#include <algorithm>

namespace MWinsock {

namespace {

// A part of a dotted address: a decimal number from 0 to 255 with optional blanks around it. Leading
// zeros do not make it octal.
std::optional<quint8> octetOf(const QString &part) {
    // Ten digits at most always fit toULongLong, and the check below refuses anything over 255;
    // "010" reads as ten.
    static const QRegularExpression decimal(QStringLiteral(R"(^\s*\+?([0-9]{1,10})\s*$)"));
    const auto match = decimal.match(part);
    if (!match.hasMatch())
        return std::nullopt;
    const qulonglong value = match.capturedView(1).toULongLong();
    if (value > 255)
        return std::nullopt;
    return quint8(value);
}

} // namespace

std::optional<quint32> DottedToAddr(const QString &text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    quint32 hostOrder = 0;
    for (const QString &part : parts) {
        const auto octet = octetOf(part);
        if (!octet)
            return std::nullopt;
        hostOrder = (hostOrder << 8) | *octet;
    }
    return qToBigEndian(hostOrder);
}

bool IsIPAddress(const QString &text) {
    return DottedToAddr(text).has_value();
}

QString AddrToIPString(quint32 address) {
    return address == 0 ? QString() : ToHostAddress(address).toString();
}

QHostAddress ToHostAddress(quint32 address) {
    return QHostAddress(qFromBigEndian(address));
}

quint32 FromHostAddress(const QHostAddress &address) {
    bool isIPv4 = false;
    // An IPv6 address gives 0, the value for no address.
    const quint32 hostOrder = address.toIPv4Address(&isIPv4);
    return isIPv4 ? qToBigEndian(hostOrder) : 0;
}

bool IsHostName(const QString &text) {
    static const QRegularExpression name(
        QStringLiteral(R"(^[A-Za-z0-9]([A-Za-z0-9-]{0,62})(\.[A-Za-z0-9]([A-Za-z0-9-]{0,62}))*\.?$)"));
    // 253 characters is the DNS name limit. Labels are 1 to 63 characters, never begin with a
    // hyphen, and a final dot is allowed.
    if (text.size() > 253 || !name.match(text).hasMatch())
        return false;
    // QHostAddress reads the resolver's other number forms, so what it takes is no name.
    if (!QHostAddress(text).isNull())
        return false;
    // A top-level label is never all digits; "1.2.3.4.5" is a mistyped address.
    const QString last = text.endsWith(u'.') ? text.chopped(1).section(u'.', -1) : text.section(u'.', -1);
    // "1.2.3.4.5" ends in "5", which holds no letter, so it is refused; "host.example" passes.
    return std::any_of(last.begin(), last.end(), [](QChar c) { return c.isLetter(); });
}

quint32 GetAddrByName(const QString &host) {
    const QString name = host.trimmed();
    // Dotted text is taken as an address without any lookup.
    if (const auto address = DottedToAddr(name))
        return *address;
    if (!IsHostName(name))
        return 0;
    // The first IPv4 result in QHostInfo's order wins; IPv6 results give 0 and are skipped.
    for (const QHostAddress &found : QHostInfo::fromName(name).addresses())
        if (const quint32 address = FromHostAddress(found))
            return address;
    return 0;
}

quint32 HostToAddr(const QString &host) {
    if (const auto address = DottedToAddr(host))
        return *address;
    return GetAddrByName(host);
}

QString GetHostNameByAddr(quint32 address) {
    if (address == 0)
        return {};
    const QString dotted = AddrToIPString(address);
    // Looking up dotted text makes QHostInfo do a reverse lookup.
    const QHostInfo found = QHostInfo::fromName(dotted);
    // Without a name the lookup gives the address text back.
    return found.error() == QHostInfo::NoError && found.hostName() != dotted ? found.hostName() : QString();
}

std::optional<MCommon::SocketError> RaiseSocketError(qint64 code, const QString &description) {
    return MCommon::RaiseApiError(code, QStringLiteral("MWinsock"), description);
}

} // namespace MWinsock
