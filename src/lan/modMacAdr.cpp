/*
 * Finds the DHCP server that configured a local adapter and the hardware address behind an IPv4
 * address by asking the system, with no state kept between calls. GetRemoteMacAddress turns the
 * text into an address with InetAddr and looks it up in the neighbour table file. If the address
 * is not there, it sends one empty datagram so that the system resolves the address, then polls
 * the table again until it finds an entry or the wait runs out. MakeMacString turns the six bytes
 * it finds into text.
 */
#include "lan/modMacAdr.h"

#include "lan/DhcpLeases.h"
#include "lan/LocalAdapters.h"
#include "lan/MWinsock.h"
#include "lan/NeighbourTable.h"
#include "platform/Events.h"

#include <QFile>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace modMacAdr {

namespace {

// About as long as the system's own first try at resolving a neighbour.
constexpr int ArpWaitMs = 1000;
constexpr quint16 DiscardPort = 9;

// The whole table is read again on each call, so an entry the system adds during the wait shows up
// at the next poll; a table that cannot be opened counts as no entry.
std::optional<QByteArray> lookUpNeighbour(quint32 address) {
    QFile table{QLatin1String(lan::NeighbourTablePath)};
    if (!table.open(QIODevice::ReadOnly))
        return std::nullopt;
    return lan::neighbourHardwareAddress(QString::fromLatin1(table.readAll()), address);
}

void sendProbe(quint32 address) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(DiscardPort);
    peer.sin_addr.s_addr = address;
    (void)::sendto(fd, "", 0, MSG_DONTWAIT, reinterpret_cast<sockaddr *>(&peer), sizeof peer);
    ::close(fd);
}

bool isLoopback(quint32 address) {
    return (ntohl(address) >> 24) == 127;
}

} // namespace

QString GetDhcpServerIP() {
    // Loopback adapters are skipped, and the first non-empty server in the list's order wins.
    for (const lan::LocalAdapter &adapter : lan::localAdapters()) {
        if (adapter.loopback)
            continue;
        const QString server = lan::dhcpServerOf(adapter.name, adapter.index);
        if (!server.isEmpty())
            return server;
    }
    return {};
}

bool GetDhcpServerOctets(quint8 &octet1, quint8 &octet2, quint8 &octet3, quint8 &octet4) {
    const QString server = GetDhcpServerIP();
    if (server.isEmpty())
        return false;
    const auto address = MWinsock::DottedToAddr(server);
    if (!address)
        return false;
    const quint32 h = ntohl(*address);
    octet1 = quint8(h >> 24);
    octet2 = quint8(h >> 16);
    octet3 = quint8(h >> 8);
    octet4 = quint8(h);
    return true;
}

bool GetRemoteMacAddress(const QString &address, QString &macAddress, const QString &delimiter) {
    const quint32 target = InetAddr(address);
    if (target == 0 || isLoopback(target))
        return false;
    auto found = lookUpNeighbour(target);
    if (!found) {
        sendProbe(target);
        // The lambda assigns each poll's result to found, so after the wait found holds the last
        // lookup.
        platform::WaitUntil([&] { return (found = lookUpNeighbour(target)).has_value(); }, ArpWaitMs);
    }
    if (!found)
        return false;
    macAddress = MakeMacString(*found, delimiter);
    return true;
}

QString MakeMacString(const QByteArray &bytes, const QString &delimiter) {
    if (bytes.isEmpty())
        return QStringLiteral("(error building MAC address)");
    if (bytes.size() != 6)
        return {};
    QStringList pairs;
    for (const char byte : bytes)
        pairs << QStringLiteral("%1").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper();
    return pairs.join(delimiter);
}

quint32 InetAddr(const QString &text) {
    return MWinsock::DottedToAddr(text).value_or(0);
}

QString TrimAtNul(const QString &text) {
    // Text without a NUL comes back unchanged.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

} // namespace modMacAdr
