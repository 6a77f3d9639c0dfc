/*
 * Loopback TCP endpoints for tests, built on raw socket calls. listenOnLoopback binds port 0 so
 * the system picks a free port, then reads it back with getsockname. PlainPeer listens from
 * construction, then accepts, sends, receives and closes on demand; its destructor drops the
 * connection before the listener. PlainClient connects at construction and keeps -1 on failure,
 * which turns every later call into a no-op. The read loops share one pattern: poll with the
 * deadline's remaining time, recv up to 4096 bytes, and stop on timeout, error or an orderly
 * close.
 */
#include "PlainPeer.h"

#include <QDeadlineTimer>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in loopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    return address;
}

// Returns -1 if any step fails; *port is written only on success.
int listenOnLoopback(int *port, int backlog = 4) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopbackAddress(0);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(fd, backlog) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return -1;
    *port = ntohs(address.sin_port);
    return fd;
}

} // namespace

PlainPeer::PlainPeer() {
    m_listener = listenOnLoopback(&m_port);
}

PlainPeer::~PlainPeer() {
    close();
    stopListening();
}

bool PlainPeer::accept(int ms) {
    // Polling first bounds the wait by ms, since accept4 alone would block until a client came.
    pollfd entry{m_listener, POLLIN, 0};
    if (m_listener < 0 || ::poll(&entry, 1, ms) != 1)
        return false;
    m_connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    return m_connection >= 0;
}

void PlainPeer::send(const QByteArray &bytes) {
    if (m_connection >= 0)
        (void)::send(m_connection, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
}

QByteArray PlainPeer::receive(int ms, int expected) {
    QByteArray received;
    const QDeadlineTimer deadline(ms);
    // A negative expected means no byte limit, so reading runs until the deadline or the peer's
    // close.
    while (m_connection >= 0 && !deadline.hasExpired() && (expected < 0 || received.size() < expected)) {
        pollfd entry{m_connection, POLLIN, 0};
        // The remaining time is clamped at 0 so poll gets a non-negative timeout and returns at
        // once once the deadline has passed.
        if (::poll(&entry, 1, int(std::max<qint64>(deadline.remainingTime(), 0))) != 1)
            break;
        char buffer[4096];
        const ssize_t n = ::recv(m_connection, buffer, sizeof buffer, 0);
        // Zero means the peer closed; together with errors, it ends the read with what has arrived
        // so far.
        if (n <= 0)
            break;
        received.append(buffer, n);
    }
    return received;
}

void PlainPeer::close() {
    if (m_connection >= 0)
        ::close(m_connection);
    // Resetting to -1 makes a repeated close, including the one in the destructor, do nothing.
    m_connection = -1;
}

void PlainPeer::stopListening() {
    if (m_listener >= 0)
        ::close(m_listener);
    m_listener = -1;
}

int closedLoopbackPort() {
    int port = 0;
    const int fd = listenOnLoopback(&port);
    ::close(fd);
    return port;
}

UnansweringListener::UnansweringListener() {
    // Backlog 0 here is what lets the single filler connection below fill the queue.
    m_listener = listenOnLoopback(&m_port, 0);
    // One connection that nobody accepts fills a backlog of 0.
    m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopbackAddress(m_port);
    (void)::connect(m_filler, reinterpret_cast<const sockaddr *>(&address), sizeof address);
}

UnansweringListener::~UnansweringListener() {
    for (const int fd : {m_filler, m_listener})
        if (fd >= 0)
            ::close(fd);
}

PlainClient::PlainClient(int port) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopbackAddress(port);
    // A failed connect closes the socket and leaves -1, which isConnected reports as false.
    if (m_fd >= 0 && ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

PlainClient::~PlainClient() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void PlainClient::send(const QByteArray &bytes) {
    if (m_fd >= 0)
        (void)::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
}

QByteArray PlainClient::receiveUntil(const QByteArrayList &texts, int ms) {
    QByteArray received;
    const QDeadlineTimer deadline(ms);
    // Searches the whole accumulated buffer each time, so a text split across two recv calls is
    // still found.
    const auto arrived = [&] {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const QByteArray &t) { return received.contains(t); });
    };
    while (m_fd >= 0 && !arrived() && !deadline.hasExpired()) {
        pollfd entry{m_fd, POLLIN, 0};
        if (::poll(&entry, 1, int(std::max<qint64>(deadline.remainingTime(), 0))) != 1)
            break;
        char buffer[4096];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        received.append(buffer, n);
    }
    return received;
}

bool PlainClient::peerClosed(int ms) {
    const QDeadlineTimer deadline(ms);
    while (m_fd >= 0 && !deadline.hasExpired()) {
        pollfd entry{m_fd, POLLIN, 0};
        if (::poll(&entry, 1, int(std::max<qint64>(deadline.remainingTime(), 0))) != 1)
            return false;
        char buffer[4096];
        // Bytes that still arrive are discarded and the wait goes on; only a recv result of zero
        // or an error counts as closed, while a poll timeout returns false.
        if (::recv(m_fd, buffer, sizeof buffer, 0) <= 0)
            return true;
    }
    return false;
}
