#include "lan/MWinsock.h"
#include "lan/Winsock.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in ipv4Address(quint32 address, int port) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(quint16(port));
    result.sin_addr.s_addr = address;
    return result;
}

} // namespace

bool Winsock::CreateSocket() {
    if (m_fd >= 0)
        return true;
    const int type = m_protocol == sckUDPProtocol ? SOCK_DGRAM : SOCK_STREAM;
    const int fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        keepError(MWinsock::RaiseSocketError(errno, QStringLiteral("Could not create socket.")));
        return false;
    }
    m_fd = fd;
    m_hadSocket = true;
    m_readingPaused = false;
    m_eventMask = 0;
    SetState(SocketState::Open);
    return true;
}

void Winsock::CloseSocket() {
    if (m_fd < 0)
        return;
    // Unread data is dropped so that the peer sees an orderly close rather than a reset.
    char discard[4096];
    while (::recv(m_fd, discard, sizeof discard, MSG_DONTWAIT) > 0) {
    }
    releaseNotifiers();
    ::shutdown(m_fd, SHUT_RDWR);
    ::close(m_fd);
    m_fd = -1;
    m_eventMask = 0;
    SetState(SocketState::Closed);
}

void Winsock::Connect(const QString &RemoteHost, int RemotePort, bool Synchronous) {
    if (m_state != SocketState::Closed)
        return RaiseError(40006);
    const QString host = RemoteHost.isEmpty() ? m_remoteHost : RemoteHost;
    const int port = RemotePort > 0 ? RemotePort : m_remotePort;
    ++m_connectAttempt;
    m_lastError.reset();
    if (!CreateSocket())
        return;
    SetState(SocketState::ResolvingHost);
    m_remoteAddress = MWinsock::HostToAddr(host);
    SetState(SocketState::HostResolved);
    m_sendQueue.clear();
    // Address 0 would reach this very machine; a name that does not resolve is a failure of its own.
    if (m_remoteAddress == 0)
        return postConnectFailure(EHOSTUNREACH, QStringLiteral("Host not found: \"%1\".").arg(host));
    if (port <= 0 || port > 65535)
        return postConnectFailure(EADDRNOTAVAIL, QStringLiteral("No remote port."));
    if (!Synchronous)
        setEventMask(FD_READ | FD_CONNECT | FD_CLOSE);
    SetState(SocketState::Connecting);
    const sockaddr_in peer = ipv4Address(m_remoteAddress, port);
    if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&peer), sizeof peer) == 0) {
        SetState(SocketState::Connected);
    } else if (errno != EINPROGRESS) {
        return postConnectFailure(errno, {});
    } else if (Synchronous) {
        const AliveToken token = m_alive;
        const auto abort = m_waitAbort;
        if (!MCommon::WaitForSocket(m_fd, POLLOUT, 0, abort.get()) || !isAlive(token) || m_fd < 0)
            return;
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0)
            return postConnectFailure(error, {});
        SetState(SocketState::Connected);
    }
    if (Synchronous)
        setEventMask(FD_READ | FD_CLOSE);
}

void Winsock::CloseConnection() {
    if (m_state == SocketState::Closed)
        return;
    CloseSocket();
    fireEvent([&](IWinsockEvents &h) { h.CloseConnection(*this); });
}

void Winsock::Bind(int LocalPort, const QString &LocalIP) {
    if (m_state != SocketState::Closed)
        return RaiseError(40006);
    if (!CreateSocket())
        return;
    SetState(SocketState::Open);
    quint32 address = INADDR_ANY;
    if (!LocalIP.isEmpty()) {
        const auto dotted = MWinsock::DottedToAddr(LocalIP);
        if (!dotted)
            return RaiseError(5, QStringLiteral("Not a local address: ") + LocalIP);
        address = *dotted;
    }
    const int reuse = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    const sockaddr_in local = ipv4Address(address, LocalPort > 0 ? LocalPort : m_localPort);
    if (::bind(m_fd, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0)
        keepError(MWinsock::RaiseSocketError(errno, QStringLiteral("Could not bind the socket.")));
}

void Winsock::Listen() {
    if (m_state != SocketState::Closed && m_state != SocketState::Open)
        return RaiseError(40006);
    if (m_state != SocketState::Open)
        Bind();
    if (m_fd < 0)
        return;
    m_sendQueue.clear();
    // A datagram socket has no connections to wait for: listening means receiving at its port.
    if (m_protocol == sckUDPProtocol) {
        SetState(SocketState::Listening);
        return setEventMask(FD_READ);
    }
    if (::listen(m_fd, SOMAXCONN) != 0) {
        keepError(MWinsock::RaiseSocketError(errno, QStringLiteral("Could not listen.")));
        return CloseSocket();
    }
    SetState(SocketState::Listening);
    setEventMask(FD_ACCEPT | FD_CLOSE);
}

void Winsock::Accept(qint32 RequestID) {
    if ((m_state != SocketState::Closed && m_state != SocketState::Listening) || m_protocol != sckTCPProtocol)
        return RaiseError(40006);
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int accepted =
        ::accept4(RequestID, reinterpret_cast<sockaddr *>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // A failed accept leaves the object as it was instead of going on with an invalid socket.
    if (accepted < 0)
        return keepError(
            MWinsock::RaiseSocketError(errno, QStringLiteral("Could not accept the connection.")));
    CloseSocket();
    m_fd = accepted;
    m_hadSocket = true;
    m_readingPaused = false;
    m_remoteAddress = peer.sin_addr.s_addr;
    m_remotePort = ntohs(peer.sin_port);
    m_sendQueue.clear();
    SetState(SocketState::Connected);
    setEventMask(FD_READ | FD_WRITE | FD_CLOSE);
    fireEvent([&](IWinsockEvents &h) { h.Connect(*this); });
}
