/*
 * Sends one ICMP echo request and waits for its answer through a socket that is opened once and
 * can be reused for many calls. open tries an unprivileged ICMP datagram socket first, asking the
 * system for each reply's TTL and for ICMP errors on an error queue, and falls back to a raw
 * socket. echo builds and sends the request, then polls until its deadline, passing each readable
 * packet to one of three readers chosen by socket kind and by a pending error. A reader returns an
 * EchoReply only for this request; anything else is consumed and dropped while the wait goes on.
 */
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

// The checksum is computed while bytes 2–3 are still zero, as the sum must cover the header with
// its checksum field empty; identifier and sequence are stored big-endian at bytes 4–7.
QByteArray echoRequest(quint16 identifier, quint16 sequence, const QByteArray &payload) {
    QByteArray packet(8, '\0');
    packet[0] = char(ICMP_ECHO);
    packet[4] = char(identifier >> 8);
    packet[5] = char(identifier & 0xFF);
    packet[6] = char(sequence >> 8);
    packet[7] = char(sequence & 0xFF);
    packet += payload;
    const quint16 sum = internetChecksum(packet);
    packet[2] = char(sum >> 8);
    packet[3] = char(sum & 0xFF);
    return packet;
}

// Every echo of the process gets a sequence number of its own, so a reply that comes too late for one
// request never passes for the answer to a later one, whichever socket sends it.
quint16 nextSequence() {
    // Starts from a random value; the atomic increment gives concurrent callers distinct numbers
    // and wraps from 65535 to 0.
    static std::atomic<quint16> sequence{quint16(QRandomGenerator::global()->generate())};
    return ++sequence;
}

} // namespace

std::unique_ptr<IcmpEchoSocket> IcmpEchoSocket::open(int *errorNumber, QString *reason) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0) {
        const int on = 1;
        ::setsockopt(fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
        ::setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
        return std::unique_ptr<IcmpEchoSocket>(new IcmpEchoSocket(fd, false));
    }
    // The error reported is the datagram socket's; the raw attempt's errno is not passed on.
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
    // Each call takes a fresh sequence number, so a late reply to an earlier call fails the
    // sequence test.
    const quint16 sequence = nextSequence();
    ::setsockopt(m_fd, IPPROTO_IP, IP_TTL, &timeToLive, sizeof timeToLive);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = destination;
    const EchoRequest request{destination, m_identifier, sequence, payload};
    const QByteArray packet = echoRequest(m_identifier, sequence, payload);
    QElapsedTimer clock;
    // The clock starts before sendto, so the round trip includes the time spent sending.
    clock.start();
    if (::sendto(m_fd, packet.constData(), size_t(packet.size()), 0, reinterpret_cast<sockaddr *>(&peer),
                 sizeof peer) < 0)
        return std::nullopt;
    // A negative timeout counts as 0.
    const QDeadlineTimer deadline(std::max(timeoutMs, 0));
    while (!deadline.hasExpired()) {
        pollfd entry{m_fd, POLLIN, 0};
        // Polls only for the time left; a timeout (0) or a failure (-1) ends the wait, while a
        // packet that is not our answer loops back with less time remaining.
        if (::poll(&entry, 1, int(deadline.remainingTime())) <= 0)
            break;
        const qint32 elapsed = qint32(clock.elapsed());
        std::optional<EchoReply> reply;
        // On the datagram socket POLLERR signals a queued error report; the raw socket gets ICMP
        // errors as ordinary packets instead.
        if (m_raw)
            reply = readRawReply(request, elapsed);
        else if (entry.revents & POLLERR)
            reply = readErrorQueue(sequence, elapsed);
        else
            reply = readDatagramReply(request, elapsed);
        if (reply)
            return reply;
    }
    return std::nullopt;
}

std::optional<EchoReply> IcmpEchoSocket::readDatagramReply(const EchoRequest &request, qint32 elapsedMs) {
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
    // MSG_DONTWAIT keeps the read from blocking past the deadline when nothing is left to read.
    const ssize_t n = ::recvmsg(m_fd, &message, MSG_DONTWAIT);
    // A message larger than the buffer would come cut; no echo of ours is that long.
    if (n < 0 || (message.msg_flags & MSG_TRUNC))
        return std::nullopt;
    qint32 timeToLive = 0;
    // The TTL comes from the control data when IP_RECVTTL delivered it, and stays 0 otherwise.
    for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL)
            std::memcpy(&timeToLive, CMSG_DATA(c), sizeof timeToLive);
    // The datagram socket delivers the ICMP message without an IP header, so n is the message
    // length.
    return echoReplyOfDatagram(QByteArrayView(reinterpret_cast<const char *>(buffer), n),
                               from.sin_addr.s_addr, request, elapsedMs, timeToLive);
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
    // Bytes 6–7 of the returned request hold its sequence, big-endian; a report about another
    // call's request is consumed and dropped.
    if (n < 8 || quint16(buffer[6] << 8 | buffer[7]) != sequence)
        return std::nullopt;
    for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR)
            continue;
        const auto *error = reinterpret_cast<const sock_extended_err *>(CMSG_DATA(c));
        // Only reports raised by an incoming ICMP message count; errors of any other origin are
        // skipped.
        if (error->ee_origin != SO_EE_ORIGIN_ICMP)
            continue;
        // SO_EE_OFFENDER gives the address of the host or router that sent the report, which
        // becomes the reply's sender.
        const auto *offender = reinterpret_cast<const sockaddr_in *>(SO_EE_OFFENDER(error));
        return EchoReply{offender->sin_addr.s_addr, statusOfIcmpError(error->ee_type, error->ee_code),
                         elapsedMs, 0, 0};
    }
    return std::nullopt;
}

std::optional<EchoReply> IcmpEchoSocket::readRawReply(const EchoRequest &request, qint32 elapsedMs) {
    unsigned char buffer[1500];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    // With MSG_TRUNC recvfrom returns the packet's full length even when only the buffer's 1500
    // bytes were copied.
    const ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, MSG_DONTWAIT | MSG_TRUNC,
                                 reinterpret_cast<sockaddr *>(&from), &length);
    // With MSG_TRUNC the length is the packet's own, so a packet larger than the buffer shows as one.
    if (n < 0 || size_t(n) > sizeof buffer)
        return std::nullopt;
    return echoReplyOfRawPacket(QByteArrayView(reinterpret_cast<const char *>(buffer), n),
                                from.sin_addr.s_addr, request, elapsedMs);
}

} // namespace lan
