#include "lan/MWinsock.h"
#include "lan/Winsock.h"

#include "platform/Encoding.h"
#include "platform/Events.h"

#include <QDeadlineTimer>
#include <QUdpSocket>

#include <algorithm>
#include <cerrno>

namespace {

// How long a send waits for room in the system's buffer before it looks again.
constexpr int WaitStepMs = 10;

} // namespace

std::optional<QByteArray> Winsock::textBytes(const QString &text) const {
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

bool Winsock::SendData(const QString &text, bool Synchronous) {
    // Nothing goes out of a text the code page cannot hold whole, not even with a stand-in.
    const std::optional<QByteArray> bytes = textBytes(text);
    if (!bytes) {
        RaiseError(380);
        return false;
    }
    return SendData(*bytes, Synchronous);
}

bool Winsock::SendData(const QByteArray &data, bool Synchronous) {
    if (!madeForData() || !m_socket) {
        RaiseError(40006);
        return false;
    }
    if (Synchronous)
        return SendBytes(data);
    m_sendQueue.push_back(data);
    if (!m_drainQueued) {
        m_drainQueued = true;
        later([this] {
            m_drainQueued = false;
            drainSendQueue();
        });
    }
    return true;
}

void Winsock::drainSendQueue() {
    const AliveToken token = m_alive;
    // A handler may release the object inside SendBytes: nothing of it is touched before that is known.
    while (isAlive(token) && !m_sendQueue.empty() && madeForData()) {
        const QByteArray block = std::move(m_sendQueue.front());
        m_sendQueue.pop_front();
        SendBytes(block);
    }
}

bool Winsock::failSend(qint64 code) {
    keepError(MWinsock::RaiseSocketError(code, QStringLiteral("Could not send data.")));
    return false;
}

// Hands the bytes to the system, waiting (with events processed) while its buffer is full. A failure
// ends this block without SendComplete and is kept in LastError; bytes Qt holds already still go out.
bool Winsock::SendBytes(const QByteArray &bytes) {
    const AliveToken token = m_alive;
    const auto abort = m_waitAbort;
    const quint64 generation = m_socketGeneration;
    // Events run during the wait; they may close the socket, make a new one or release the object.
    const auto sameSocket = [&] { return isAlive(token) && m_socket && generation == m_socketGeneration; };
    const auto lost = [&] { return isAlive(token) ? failSend(ENOTCONN) : false; };
    const qint64 length = bytes.size();
    // A listening datagram socket sends to the RemoteHost and RemotePort properties.
    const qint64 taken =
        usesDatagrams()
            ? static_cast<QUdpSocket *>(m_socket.get())
                  ->writeDatagram(bytes, MWinsock::ToHostAddress(MWinsock::HostToAddr(m_remoteHost)),
                                  quint16(m_remotePort))
            : m_socket->write(bytes);
    if (taken != length)
        return failSend(systemCodeOf(m_socket->error()));
    const QDeadlineTimer deadline = m_sendTimeout > 0 ? QDeadlineTimer(m_sendTimeout, Qt::PreciseTimer)
                                                      : QDeadlineTimer(QDeadlineTimer::Forever);
    for (qint64 reported = 0; reported < length;) {
        m_socket->flush();
        if (!sameSocket())
            return lost();
        // What a failed send left behind goes out first; this block counts only from then on.
        const qint64 sent = std::clamp(length - m_socket->bytesToWrite(), qint64(0), length);
        if (sent > reported) {
            reported = sent;
            if (!fireEvent(
                    [&](IWinsockEvents &h) { h.SendProgress(*this, qint32(sent), qint32(length - sent)); }))
                return false;
        } else if (deadline.hasExpired()) {
            return failSend(ETIMEDOUT);
        } else {
            // Closing the socket ends the wait at once.
            platform::WaitUntil([&] { return *abort; }, WaitStepMs);
        }
        if (!sameSocket())
            return lost();
    }
    fireEvent([&](IWinsockEvents &h) { h.SendComplete(*this); });
    return true;
}

QByteArray Winsock::ReceiveBytes(qint32 maxLen, bool peek) {
    if (!madeForData() || !m_socket) {
        RaiseError(40006);
        return {};
    }
    if (maxLen < 0) {
        RaiseError(5);
        return {};
    }
    const qint32 readable = BytesReceived();
    const qint32 length = (maxLen == 0 || maxLen > readable) ? readable : maxLen;
    // A read, not a peek, tells the object the host wants to hear of the next data.
    if (!peek)
        m_readDuringEvent = true;
    if (length < 1)
        return {};
    if (usesDatagrams()) {
        const QByteArray bytes = m_datagrams.left(length);
        if (!peek)
            m_datagrams.remove(0, length);
        return bytes;
    }
    return peek ? m_socket->peek(length) : m_socket->read(length);
}

QByteArray Winsock::GetData(qint32 MaxLen) {
    return ReceiveBytes(MaxLen, false);
}

QByteArray Winsock::PeekData(qint32 MaxLen) {
    return ReceiveBytes(MaxLen, true);
}

QString Winsock::GetDataAsString(qint32 MaxLen) {
    return bytesText(GetData(MaxLen));
}

QString Winsock::PeekDataAsString(qint32 MaxLen) {
    return bytesText(PeekData(MaxLen));
}
