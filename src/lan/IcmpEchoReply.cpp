/*
 * Parses received ICMP data into an EchoReply for one outstanding request, rejecting anything cut
 * short, damaged or belonging to another request. A datagram socket hands over the bare ICMP
 * message; a raw socket hands over a whole IPv4 packet, whose header is measured, checked against
 * the received size and stripped before the same echo test runs. On the raw path, error messages
 * count only when the IP and echo headers they quote match the request, and their type and code
 * become an IP status code.
 */
#include "lan/IcmpEchoReply.h"

#include <algorithm>
#include <cstring>

#include <netinet/ip_icmp.h>

namespace lan {

namespace {

constexpr int ipv4 = 4;
constexpr int minIpHeader = 20;
constexpr int icmpHeader = 8;
constexpr int icmpProtocol = 1;

// Multi-byte fields are read big-endian, as they travel on the network.
quint8 byteAt(QByteArrayView bytes, qsizetype i) {
    return quint8(bytes[i]);
}

quint16 wordAt(QByteArrayView bytes, qsizetype i) {
    return quint16(byteAt(bytes, i) << 8 | byteAt(bytes, i + 1));
}

// Copies the four bytes as they lie, so the address stays in network order and compares directly
// with EchoRequest::destination.
quint32 addressAt(QByteArrayView bytes, qsizetype i) {
    quint32 address = 0;
    std::memcpy(&address, bytes.data() + i, sizeof address);
    return address;
}

// The length of the IPv4 header at the start of the bytes, when it is one and fits into them.
std::optional<qsizetype> ipHeaderLength(QByteArrayView bytes) {
    if (bytes.size() < minIpHeader || byteAt(bytes, 0) >> 4 != ipv4)
        return std::nullopt;
    // The low nibble counts 32-bit words: a first byte of 0x45 gives 5 * 4 = 20 bytes, 0x4F gives
    // 60.
    const qsizetype length = (byteAt(bytes, 0) & 0x0F) * 4;
    if (length < minIpHeader || length > bytes.size())
        return std::nullopt;
    return length;
}

bool echoesTheRequest(QByteArrayView message, quint32 from, const EchoRequest &request) {
    // The identifier at bytes 4–5 is not compared here: the datagram path leaves it to the system,
    // and the raw path checks it before calling.
    return message.size() >= icmpHeader && byteAt(message, 0) == ICMP_ECHOREPLY && byteAt(message, 1) == 0 &&
           wordAt(message, 6) == request.sequence && from == request.destination &&
           message.sliced(icmpHeader) == QByteArrayView(request.payload);
}

// An error report quotes the request's IP header and the first eight bytes of the echo it is about.
bool quotesTheRequest(QByteArrayView quoted, const EchoRequest &request) {
    const auto header = ipHeaderLength(quoted);
    if (!header || quoted.size() < *header + icmpHeader)
        return false;
    const QByteArrayView echo = quoted.sliced(*header);
    // Byte 9 of the quoted IP header is its protocol and bytes 16–19 its destination; in the
    // quoted echo, bytes 4–5 hold the identifier and 6–7 the sequence.
    return byteAt(quoted, 9) == icmpProtocol && addressAt(quoted, 16) == request.destination &&
           byteAt(echo, 0) == ICMP_ECHO && wordAt(echo, 4) == request.identifier &&
           wordAt(echo, 6) == request.sequence;
}

} // namespace

quint16 internetChecksum(QByteArrayView bytes) {
    quint32 sum = 0;
    // Sums big-endian 16-bit words; an odd last byte is padded with a zero low byte, so a trailing
    // 0xAB adds 0xAB00.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        sum += wordAt(bytes, i);
    if (bytes.size() % 2)
        sum += quint32(byteAt(bytes, bytes.size() - 1)) << 8;
    // Carries are folded back in until the sum fits 16 bits: 0x1FFFE becomes 0xFFFE + 1 = 0xFFFF,
    // whose complement gives 0.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

qint32 statusOfIcmpError(int type, int code) {
    // Unreachable codes not listed map to 11003, time exceeded maps by code to 11014 or 11013, and
    // any type not listed maps to 11050.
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

std::optional<EchoReply> echoReplyOfDatagram(QByteArrayView message, quint32 from, const EchoRequest &request,
                                             qint32 elapsedMs, qint32 timeToLive) {
    if (!echoesTheRequest(message, from, request))
        return std::nullopt;
    // The TTL is clamped into 0–255, and the data size leaves out the 8-byte ICMP header.
    return EchoReply{from, 0, elapsedMs, qint32(message.size() - icmpHeader), std::clamp(timeToLive, 0, 255)};
}

std::optional<EchoReply> echoReplyOfRawPacket(QByteArrayView packet, quint32 from, const EchoRequest &request,
                                              qint32 elapsedMs) {
    const auto header = ipHeaderLength(packet);
    // The system hands a raw socket the packet with its total length as it came on the wire.
    if (!header || wordAt(packet, 2) != packet.size() || packet.size() < *header + icmpHeader)
        return std::nullopt;
    const QByteArrayView message = packet.sliced(*header);
    // Summing a message that carries its right checksum gives 0, so any other result means the
    // message was damaged.
    if (internetChecksum(message) != 0)
        return std::nullopt;
    // Byte 8 of the IP header is the packet's remaining TTL as received.
    const int timeToLive = byteAt(packet, 8);
    switch (byteAt(message, 0)) {
    case ICMP_ECHOREPLY:
        // A raw socket receives every echo reply on the machine, so the identifier is checked here
        // too.
        if (wordAt(message, 4) != request.identifier || !echoesTheRequest(message, from, request))
            return std::nullopt;
        return EchoReply{from, 0, elapsedMs, qint32(message.size() - icmpHeader), timeToLive};
    case ICMP_ECHO:
        return std::nullopt; // our own request, seen on the loopback
    default:
        // An error message quotes the offending packet after its own 8-byte header; the reply gets
        // a nonzero status and a data size of 0.
        if (!quotesTheRequest(message.sliced(icmpHeader), request))
            return std::nullopt;
        return EchoReply{from, statusOfIcmpError(byteAt(message, 0), byteAt(message, 1)), elapsedMs, 0,
                         timeToLive};
    }
}

} // namespace lan
