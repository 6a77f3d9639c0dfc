#pragma once

#include "lan/IcmpEchoReply.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// One ICMP echo at a time: an unprivileged ICMP datagram socket where the system allows one
// (net.ipv4.ping_group_range), else a raw socket (root or CAP_NET_RAW).
namespace lan {

class IcmpEchoSocket {
public:
    // Null with the system's error number and a text that says why when neither kind is allowed.
    [[nodiscard]] static std::unique_ptr<IcmpEchoSocket> open(int *errorNumber, QString *reason);
    ~IcmpEchoSocket();
    IcmpEchoSocket(const IcmpEchoSocket &) = delete;
    IcmpEchoSocket &operator=(const IcmpEchoSocket &) = delete;

    // Sends one echo request and waits up to timeoutMs for its answer (an echo reply or an error report
    // about it); nullopt when none came.
    [[nodiscard]] std::optional<EchoReply> echo(quint32 destination, int timeToLive,
                                                const QByteArray &payload, int timeoutMs);

private:
    IcmpEchoSocket(int fd, bool raw);
    [[nodiscard]] std::optional<EchoReply> readDatagramReply(const EchoRequest &request, qint32 elapsedMs);
    [[nodiscard]] std::optional<EchoReply> readErrorQueue(quint16 sequence, qint32 elapsedMs);
    [[nodiscard]] std::optional<EchoReply> readRawReply(const EchoRequest &request, qint32 elapsedMs);

    int m_fd;
    bool m_raw;
    quint16 m_identifier;
};

} // namespace lan
