#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// Reading the answer to one ICMP echo out of what a socket received. Only an answer verified whole counts:
// a packet that is cut, damaged or meant for another request is no answer, and the echo goes on waiting.
namespace lan {

struct EchoReply {
    quint32 from = 0;  // network order
    qint32 status = 0; // 0 success, else one of the IP status codes 11001 to 11050
    qint32 roundTripMs = 0;
    qint32 dataSize = 0;
    qint32 timeToLive = 0;
};

// The echo request that the answer must belong to.
struct EchoRequest {
    quint32 destination = 0; // network order
    quint16 identifier = 0;
    quint16 sequence = 0;
    QByteArray payload;
};

// From an ICMP datagram socket: the ICMP message from its type on, which the system has already checked
// against its checksum and matched by identifier. An echo reply with the request's sequence number, from
// its destination, bringing back exactly the payload sent.
[[nodiscard]] std::optional<EchoReply> echoReplyOfDatagram(QByteArrayView message, quint32 from,
                                                           const EchoRequest &request, qint32 elapsedMs,
                                                           qint32 timeToLive);

// From a raw ICMP socket: the whole IPv4 packet, its header's length fields matching what came and the
// ICMP checksum verified. An echo reply as for the datagram socket (identifier included), or an error
// report whose quoted request is this one, sent to its destination.
[[nodiscard]] std::optional<EchoReply> echoReplyOfRawPacket(QByteArrayView packet, quint32 from,
                                                            const EchoRequest &request, qint32 elapsedMs);

// The IP status code of an ICMP error message type and code.
[[nodiscard]] qint32 statusOfIcmpError(int type, int code);

// The internet checksum of the bytes: what goes into an ICMP header, and 0 over a message that carries
// its right checksum.
[[nodiscard]] quint16 internetChecksum(QByteArrayView bytes);

} // namespace lan
