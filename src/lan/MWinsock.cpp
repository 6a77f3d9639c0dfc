#include "lan/MWinsock.h"

#include "platform/Encoding.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace MWinsock {

namespace {

// A part of a dotted address: a decimal number from 0 to 255 with optional blanks around it. Leading
// zeros do not make it octal.
std::optional<quint8> octetOf(const QString &part) {
    static const QRegularExpression decimal(QStringLiteral(R"(^\s*\+?([0-9]{1,10})\s*$)"));
    const auto match = decimal.match(part);
    if (!match.hasMatch())
        return std::nullopt;
    const qulonglong value = match.capturedView(1).toULongLong();
    if (value > 255)
        return std::nullopt;
    return quint8(value);
}

// The resolver also reads short, octal and hexadecimal number forms ("1.2.3", "010.0.0.1", "0x7f.1");
// such a text is an address typed wrongly, not a host name.
bool isOtherNumberForm(const QString &text) {
    in_addr ignored{};
    return ::inet_aton(platform::toAnsi(text).constData(), &ignored) != 0;
}

bool isHostName(const QString &text) {
    static const QRegularExpression name(
        QStringLiteral(R"(^[A-Za-z0-9]([A-Za-z0-9-]{0,62})(\.[A-Za-z0-9]([A-Za-z0-9-]{0,62}))*\.?$)"));
    if (text.size() > 253 || !name.match(text).hasMatch())
        return false;
    // A top-level label is never all digits; "1.2.3.4.5" is a mistyped address.
    const QString last = text.endsWith(u'.') ? text.chopped(1).section(u'.', -1) : text.section(u'.', -1);
    return std::any_of(last.begin(), last.end(), [](QChar c) { return c.isLetter(); });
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
    return htonl(hostOrder);
}

bool IsIPAddress(const QString &text) {
    return DottedToAddr(text).has_value();
}

QString AddrToIPString(quint32 address) {
    if (address == 0)
        return {};
    const quint32 h = ntohl(address);
    return QStringLiteral("%1.%2.%3.%4")
        .arg(h >> 24)
        .arg((h >> 16) & 0xFF)
        .arg((h >> 8) & 0xFF)
        .arg(h & 0xFF);
}

quint32 GetAddrByName(const QString &host) {
    const QString name = host.trimmed();
    if (const auto address = DottedToAddr(name))
        return *address;
    if (!isHostName(name) || isOtherNumberForm(name))
        return 0;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(platform::toAnsi(name).constData(), nullptr, &hints, &found) != 0 || !found)
        return 0;
    quint32 address = 0;
    if (found->ai_addrlen >= sizeof(sockaddr_in))
        address = reinterpret_cast<const sockaddr_in *>(found->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(found);
    return address;
}

quint32 HostToAddr(const QString &host) {
    if (const auto address = DottedToAddr(host))
        return *address;
    return GetAddrByName(host);
}

QString GetHostNameByAddr(quint32 address) {
    if (address == 0)
        return {};
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = address;
    char name[NI_MAXHOST] = {};
    if (::getnameinfo(reinterpret_cast<const sockaddr *>(&peer), sizeof peer, name, sizeof name, nullptr, 0,
                      NI_NAMEREQD) != 0)
        return {};
    return platform::fromAnsi(name);
}

std::optional<MCommon::SocketError> RaiseSocketError(qint64 code, const QString &description) {
    return MCommon::RaiseApiError(code, QStringLiteral("MWinsock"), description);
}

} // namespace MWinsock
