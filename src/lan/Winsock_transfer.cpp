#include "lan/MWinsock.h"
#include "lan/Winsock.h"

#include "platform/Encoding.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

QByteArray Winsock::textBytes(const QString &text) const {
    if (m_textMode == 1)
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return platform::toAnsi(text);
}

QString Winsock::bytesText(const QByteArray &bytes) const {
    if (m_textMode == 1)
        return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
    return platform::fromAnsi(bytes);
}

bool Winsock::madeForData() const {
    return m_state == SocketState::Connected || m_state == SocketState::Listening;
}

void Winsock::SendData(const QString &text, bool Synchronous) {
    SendData(textBytes(text), Synchronous);
}

void Winsock::SendData(const QByteArray &data, bool Synchronous) {
    if (!madeForData() || m_fd < 0)
        return RaiseError(40006);
    if (!Synchronous) {
        m_sendQueue.push_back(data);
        setEventMask(m_eventMask | FD_WRITE);
        return;
    }
    const AliveToken token = m_alive;
    SendBytes(data);
    if (isAlive(token))
        PumpMessage();
}

void Winsock::drainSendQueue() {
    const AliveToken token = m_alive;
    while (!m_sendQueue.empty() && isAlive(token)) {
        const QByteArray block = std::move(m_sendQueue.front());
        m_sendQueue.pop_front();
        SendBytes(block);
    }
}

// Hands the bytes to the system, waiting (with events processed) while its buffer is full. A failure
// ends this block without SendComplete and is kept in LastError.
void Winsock::SendBytes(const QByteArray &bytes) {
    const AliveToken token = m_alive;
    const auto abort = m_waitAbort;
    const qint64 length = bytes.size();
    sockaddr_in peer{};
    if (m_protocol == sckUDPProtocol) {
        peer.sin_family = AF_INET;
        peer.sin_port = htons(quint16(m_remotePort));
        peer.sin_addr.s_addr = MWinsock::HostToAddr(m_remoteHost);
    }
    const auto fail = [&](int code) {
        keepError(MWinsock::RaiseSocketError(code, QStringLiteral("Could not send data.")));
    };
    qint64 sent = 0;
    while (sent < length) {
        if (m_fd < 0)
            return fail(ENOTCONN);
        const char *from = bytes.constData() + sent;
        const size_t count = size_t(length - sent);
        const ssize_t n =
            m_protocol == sckUDPProtocol
                ? ::sendto(m_fd, from, count, MSG_NOSIGNAL, reinterpret_cast<sockaddr *>(&peer), sizeof peer)
                : ::send(m_fd, from, count, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            const bool ready = MCommon::WaitForSocket(m_fd, POLLOUT, m_sendTimeout, abort.get());
            if (!isAlive(token))
                return;
            if (!ready)
                return fail(ETIMEDOUT);
            continue;
        }
        if (n < 0)
            return fail(errno);
        sent += n;
        if (!fireEvent(
                [&](IWinsockEvents &h) { h.SendProgress(*this, qint32(sent), qint32(length - sent)); }))
            return;
    }
    fireEvent([&](IWinsockEvents &h) { h.SendComplete(*this); });
}

QByteArray Winsock::ReceiveBytes(qint32 maxLen, bool peek, MCommon::SocketError *error) {
    if (!madeForData() || m_fd < 0) {
        RaiseError(40006);
        return {};
    }
    if (maxLen < 0) {
        RaiseError(5);
        return {};
    }
    const qint32 readable = BytesReceived();
    const qint32 length = (maxLen == 0 || maxLen > readable) ? readable : maxLen;
    // A read, not a peek, tells the system the host wants to hear of the next data.
    if (!peek)
        m_readDuringEvent = true;
    if (m_readingPaused && !peek) {
        m_readingPaused = false;
        updateNotifiers();
    }
    if (length < 1)
        return {};
    QByteArray bytes(length, Qt::Uninitialized);
    // The bytes are readable already, so one call takes them; a peer that closed in between gives fewer.
    const ssize_t n = ::recv(m_fd, bytes.data(), size_t(length), (peek ? MSG_PEEK : 0) | MSG_DONTWAIT);
    if (n < 0) {
        if (const auto failure = MWinsock::RaiseSocketError(errno, QStringLiteral("Could not read data."));
            failure && error)
            *error = *failure;
        return {};
    }
    bytes.truncate(n);
    return bytes;
}

QByteArray Winsock::GetData(qint32 MaxLen, MCommon::SocketError *error) {
    return ReceiveBytes(MaxLen, false, error);
}

QByteArray Winsock::PeekData(qint32 MaxLen, MCommon::SocketError *error) {
    return ReceiveBytes(MaxLen, true, error);
}

QString Winsock::GetDataAsString(qint32 MaxLen, MCommon::SocketError *error) {
    return bytesText(GetData(MaxLen, error));
}

QString Winsock::PeekDataAsString(qint32 MaxLen, MCommon::SocketError *error) {
    return bytesText(PeekData(MaxLen, error));
}
