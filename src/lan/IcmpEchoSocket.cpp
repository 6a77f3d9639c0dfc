#include "lan/IcmpEchoSocket.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <atomic>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lan {

namespace {

quint16 checksum(const QByteArray &bytes) {
    quint32 sum = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        sum += quint32(quint8(bytes[i])) << 8 | quint8(bytes[i + 1]);
    if (bytes.size() % 2)
        sum += quint32(quint8(bytes.back())) << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

QByteArray echoRequest(quint16 identifier, quint16 sequence, const QByteArray &payload) {
    QByteArray packet(8, '\0');
    packet[0] = char(ICMP_ECHO);
    packet[4] = char(identifier >> 8);
    packet[5] = char(identifier & 0xFF);
    packet[6] = char(sequence >> 8);
    packet[7] = char(sequence & 0xFF);
    packet += payload;
    const quint16 sum = checksum(packet);
    packet[2] = char(sum >> 8);
    packet[3] = char(sum & 0xFF);
    return packet;
}

quint16 word(const unsigned char *bytes) {
    return quint16(bytes[0] << 8 | bytes[1]);
}

// Every echo of the process gets a sequence number of its own, so a reply that comes too late for one
// request never passes for the answer to a later one, whichever socket sends it.
quint16 nextSequence() {
    static std::atomic<quint16> sequence{quint16(QRandomGenerator::global()->generate())};
    return ++sequence;
}

} // namespace

qint32 statusOfIcmpError(int type, int code) {
    switch (type) {
    case ICMP_DEST_UNREACH:
        switch (code) {
        case ICMP_NET_UNREACH:
            return 11002;
        case ICMP_PROT_UNREACH:
            return 11004;
        case ICMP_PORT_UNREACH:
            return 11005;
        case ICMP_FRAG_NEEDED:
            return 11009;
        case ICMP_SR_FAILED:
            return 11012;
        default:
            return 11003;
        }
    case ICMP_TIME_EXCEEDED:
        return code == ICMP_EXC_FRAGTIME ? 11014 : 11013;
    case ICMP_PARAMETERPROB:
        return 11015;
    case ICMP_SOURCE_QUENCH:
        return 11016;
    default:
        return 11050;
    }
}

std::unique_ptr<IcmpEchoSocket> IcmpEchoSocket::open(int *errorNumber, QString *reason) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0) {
        const int on = 1;
        ::setsockopt(fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
        ::setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
        return std::unique_ptr<IcmpEchoSocket>(new IcmpEchoSocket(fd, false));
    }
    const int datagramError = errno;
    fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0)
        return std::unique_ptr<IcmpEchoSocket>(new IcmpEchoSocket(fd, true));
    if (errorNumber)
        *errorNumber = datagramError;
    if (reason)
        *reason =
            QStringLiteral("This system allows neither an ICMP datagram socket to this user (see "
                           "net.ipv4.ping_group_range) nor a raw socket (needs root or CAP_NET_RAW): %1.")
                .arg(QString::fromLocal8Bit(std::strerror(datagramError)));
    return nullptr;
}

// A raw socket sees every echo reply of the machine; the identifier tells ours from other programs'.
IcmpEchoSocket::IcmpEchoSocket(int fd, bool raw)
    : m_fd(fd), m_raw(raw), m_identifier(quint16(QRandomGenerator::global()->generate())) {}

IcmpEchoSocket::~IcmpEchoSocket() {
    ::close(m_fd);
}

std::optional<EchoReply> IcmpEchoSocket::echo(quint32 destination, int timeToLive, const QByteArray &payload,
                                              int timeoutMs) {
    const quint16 sequence = nextSequence();
    ::setsockopt(m_fd, IPPROTO_IP, IP_TTL, &timeToLive, sizeof timeToLive);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = destination;
    const QByteArray packet = echoRequest(m_identifier, sequence, payload);
    QElapsedTimer clock;
    clock.start();
    if (::sendto(m_fd, packet.constData(), size_t(packet.size()), 0, reinterpret_cast<sockaddr *>(&peer),
                 sizeof peer) < 0)
        return std::nullopt;
    const QDeadlineTimer deadline(std::max(timeoutMs, 0));
    while (!deadline.hasExpired()) {
        pollfd entry{m_fd, POLLIN, 0};
        if (::poll(&entry, 1, int(deadline.remainingTime())) <= 0)
            break;
        const qint32 elapsed = qint32(clock.elapsed());
        std::optional<EchoReply> reply;
        if (m_raw)
            reply = readRawReply(destination, sequence, elapsed);
        else if (entry.revents & POLLERR)
            reply = readErrorQueue(sequence, elapsed);
        else
            reply = readDatagramReply(sequence, elapsed);
        if (reply)
            return reply;
    }
    return std::nullopt;
}

std::optional<EchoReply> IcmpEchoSocket::readDatagramReply(quint16 sequence, qint32 elapsedMs) {
    unsigned char buffer[1500];
    char control[256];
    sockaddr_in from{};
    iovec part{buffer, sizeof buffer};
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(m_fd, &message, MSG_DONTWAIT);
    // The system fills in the identifier of a datagram socket itself; the sequence tells replies apart.
    if (n < 8 || buffer[0] != ICMP_ECHOREPLY || word(buffer + 6) != sequence)
        return std::nullopt;
    EchoReply reply{from.sin_addr.s_addr, 0, elapsedMs, qint32(n - 8), 0};
    for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL)
            std::memcpy(&reply.timeToLive, CMSG_DATA(c), sizeof reply.timeToLive);
    return reply;
}

std::optional<EchoReply> IcmpEchoSocket::readErrorQueue(quint16 sequence, qint32 elapsedMs) {
    unsigned char buffer[1500];
    char control[512];
    iovec part{buffer, sizeof buffer};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    // The queue hands back the request the report is about.
    const ssize_t n = ::recvmsg(m_fd, &message, MSG_ERRQUEUE | MSG_DONTWAIT);
    if (n < 8 || word(buffer + 6) != sequence)
        return std::nullopt;
    for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR)
            continue;
        const auto *error = reinterpret_cast<const sock_extended_err *>(CMSG_DATA(c));
        if (error->ee_origin != SO_EE_ORIGIN_ICMP)
            continue;
        const auto *offender = reinterpret_cast<const sockaddr_in *>(SO_EE_OFFENDER(error));
        return EchoReply{offender->sin_addr.s_addr, statusOfIcmpError(error->ee_type, error->ee_code),
                         elapsedMs, 0, 0};
    }
    return std::nullopt;
}

std::optional<EchoReply> IcmpEchoSocket::readRawReply(quint32 destination, quint16 sequence,
                                                      qint32 elapsedMs) {
    unsigned char buffer[1500];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n =
        ::recvfrom(m_fd, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr *>(&from), &length);
    if (n < 20)
        return std::nullopt;
    const int headerLength = (buffer[0] & 0x0F) * 4;
    if (n < headerLength + 8)
        return std::nullopt;
    const unsigned char *icmp = buffer + headerLength;
    const int timeToLive = buffer[8];
    if (icmp[0] == ICMP_ECHOREPLY) {
        if (word(icmp + 4) != m_identifier || word(icmp + 6) != sequence ||
            from.sin_addr.s_addr != destination)
            return std::nullopt;
        return EchoReply{from.sin_addr.s_addr, 0, elapsedMs, qint32(n - headerLength - 8), timeToLive};
    }
    if (icmp[0] == ICMP_ECHO)
        return std::nullopt; // our own request, seen on the loopback
    // An error report quotes the request's IP header and the first eight bytes of our echo.
    const unsigned char *quoted = icmp + 8;
    if (n < headerLength + 8 + 20)
        return std::nullopt;
    const int quotedHeader = (quoted[0] & 0x0F) * 4;
    const unsigned char *quotedEcho = quoted + quotedHeader;
    if (n < headerLength + 8 + quotedHeader + 8 || quotedEcho[0] != ICMP_ECHO ||
        word(quotedEcho + 4) != m_identifier || word(quotedEcho + 6) != sequence)
        return std::nullopt;
    return EchoReply{from.sin_addr.s_addr, statusOfIcmpError(icmp[0], icmp[1]), elapsedMs, 0, timeToLive};
}

} // namespace lan
