#include "lan/Winsock.h"

#include "lan/LocalAdapters.h"
#include "lan/MWinsock.h"
#include "platform/Encoding.h"

#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A listening socket whose request the host did not accept is looked at again after this pause, so an
// unanswered request never makes the thread spin.
constexpr int AcceptRetryMs = 50;

QString standardErrorText(qint64 number) {
    switch (number) {
    case 5:
        return QStringLiteral("Invalid procedure call or argument");
    case 13:
        return QStringLiteral("Type mismatch");
    case 380:
        return QStringLiteral("Invalid property value");
    case 40006:
        return QStringLiteral("Wrong protocol or connection state for the requested transaction or request");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

} // namespace

void IWinsockEvents::CloseConnection(Winsock &) {}
void IWinsockEvents::Connect(Winsock &) {}
void IWinsockEvents::ConnectionRequest(Winsock &, qint32) {}
void IWinsockEvents::DataArrival(Winsock &, qint32) {}
void IWinsockEvents::Error(Winsock &, qint64, const QString &) {}
void IWinsockEvents::SendComplete(Winsock &) {}
void IWinsockEvents::SendProgress(Winsock &, qint32, qint32) {}

Winsock::Winsock() = default;

Winsock::~Winsock() {
    *m_waitAbort = true;
    m_alive.reset();
    CloseSocket();
    releaseNotifiers();
    // Released inside one of its own events: a notifier may still be on the stack.
    for (auto &notifier : m_retiredNotifiers)
        m_dispatchDepth > 0 ? notifier.release()->deleteLater() : notifier.reset();
}

// Events -------------------------------------------------------------------------------------------------

bool Winsock::fireEvent(const std::function<void(IWinsockEvents &)> &call) {
    const AliveToken token = m_alive;
    if (EventHandler) {
        ++m_dispatchDepth;
        call(*EventHandler);
        if (!isAlive(token))
            return false;
        --m_dispatchDepth;
    }
    return true;
}

void Winsock::SetState(SocketState state) {
    m_state = state;
    *m_waitAbort = state == SocketState::Closed;
}

void Winsock::RaiseError(qint64 number, const QString &description) {
    m_lastError = MCommon::SocketError{number, QStringLiteral("Winsock"),
                                       description.isEmpty() ? standardErrorText(number) : description};
}

void Winsock::keepError(std::optional<MCommon::SocketError> error) {
    if (error)
        m_lastError = std::move(error);
}

// Properties ---------------------------------------------------------------------------------------------

qint32 Winsock::BytesReceived() const {
    if (m_fd < 0 || !madeForData())
        return 0;
    int readable = 0;
    if (::ioctl(m_fd, FIONREAD, &readable) != 0)
        return 0;
    return readable;
}

QString Winsock::LocalHostName() const {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return platform::fromAnsi(name);
}

QString Winsock::LocalIP() const {
    if (m_fd >= 0) {
        sockaddr_in local{};
        socklen_t length = sizeof local;
        if (::getsockname(m_fd, reinterpret_cast<sockaddr *>(&local), &length) == 0 && local.sin_addr.s_addr)
            return MWinsock::AddrToIPString(local.sin_addr.s_addr);
    }
    return MWinsock::AddrToIPString(lan::firstAdapterAddress());
}

int Winsock::LocalPort() const {
    if (m_fd >= 0) {
        sockaddr_in local{};
        socklen_t length = sizeof local;
        if (::getsockname(m_fd, reinterpret_cast<sockaddr *>(&local), &length) == 0)
            return ntohs(local.sin_port);
    }
    return m_localPort;
}

void Winsock::setLocalPort(int port) {
    if (m_state != SocketState::Closed)
        return RaiseError(40006);
    if (port < 0 || port > 65535)
        return RaiseError(380);
    m_localPort = port;
}

void Winsock::setProtocol(qint32 protocol) {
    if (m_state != SocketState::Closed)
        return RaiseError(40006);
    if (protocol != sckTCPProtocol && protocol != sckUDPProtocol)
        return RaiseError(380);
    m_protocol = protocol;
}

QString Winsock::RemoteHost() const {
    return m_remoteHost.isEmpty() ? MWinsock::GetHostNameByAddr(m_remoteAddress) : m_remoteHost;
}

void Winsock::setRemoteHost(const QString &host) {
    if (m_protocol == sckTCPProtocol && m_state != SocketState::Closed)
        return RaiseError(40006);
    m_remoteAddress = MWinsock::GetAddrByName(host);
    m_remoteHost = host;
}

QString Winsock::RemoteHostIP() const {
    return MWinsock::AddrToIPString(m_remoteAddress);
}

void Winsock::setRemotePort(int port) {
    if (m_protocol == sckTCPProtocol && m_state != SocketState::Closed)
        return RaiseError(40006);
    if (port < 0 || port > 65535)
        return RaiseError(380);
    m_remotePort = port;
}

int Winsock::SocketHandle() const {
    if (m_fd >= 0)
        return m_fd;
    return m_hadSocket ? -1 : 0;
}

void Winsock::setTextMode(qint32 mode) {
    if (mode != 0 && mode != 1)
        return RaiseError(380);
    m_textMode = mode;
}

int Winsock::SendTimeout() const {
    return m_fd >= 0 ? m_sendTimeout : 0;
}

namespace {

bool checkTimeout(int fd, int ms, MCommon::SocketError *error) {
    const auto fail = [error](qint64 number, const QString &text) {
        if (error)
            *error = {number, QStringLiteral("Winsock"), text};
        return false;
    };
    if (fd < 0)
        return fail(40006, standardErrorText(40006));
    if (ms < 0)
        return fail(380, standardErrorText(380));
    return true;
}

} // namespace

bool Winsock::setSendTimeout(int ms, MCommon::SocketError *error) {
    if (!checkTimeout(m_fd, ms, error))
        return false;
    m_sendTimeout = ms;
    return true;
}

// Notifications ------------------------------------------------------------------------------------------

void Winsock::setEventMask(quint32 mask) {
    m_eventMask = mask;
    updateNotifiers();
}

void Winsock::updateNotifiers() {
    if (m_dispatchDepth == 0)
        m_retiredNotifiers.clear();
    if (m_fd < 0)
        return;
    if (!m_readNotifier) {
        m_readNotifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_readNotifier.get(), &QSocketNotifier::activated, [this] { handleReadable(); });
        m_writeNotifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Write);
        QObject::connect(m_writeNotifier.get(), &QSocketNotifier::activated, [this] { handleWritable(); });
    }
    m_readNotifier->setEnabled(!m_readingPaused && (m_eventMask & (FD_READ | FD_ACCEPT | FD_CLOSE)));
    m_writeNotifier->setEnabled(m_eventMask & (FD_WRITE | FD_CONNECT));
}

void Winsock::pauseReading() {
    m_readingPaused = true;
    updateNotifiers();
}

// Notifiers are QObjects: one that is being dispatched must not be deleted under its own signal, so a
// close inside an event retires them until the dispatch has ended.
void Winsock::releaseNotifiers() {
    for (auto *notifier : {&m_readNotifier, &m_writeNotifier}) {
        if (!*notifier)
            continue;
        (*notifier)->setEnabled(false);
        m_retiredNotifiers.push_back(std::move(*notifier));
    }
    if (m_dispatchDepth == 0)
        m_retiredNotifiers.clear();
}

void Winsock::PumpMessage() {
    if (m_fd < 0 || !m_readNotifier || !m_readNotifier->isEnabled())
        return;
    pollfd entry{m_fd, POLLIN, 0};
    if (::poll(&entry, 1, 0) > 0)
        handleReadable();
}

void Winsock::handleReadable() {
    if (m_fd < 0)
        return;
    const AliveToken token = m_alive;
    ++m_dispatchDepth;
    const auto leave = [&] {
        if (isAlive(token))
            --m_dispatchDepth;
    };
    // A refused connect reports itself as readable too; it is the connect's outcome, not a close.
    if (m_state == SocketState::Connecting) {
        handleConnectResult();
        return leave();
    }
    if (m_state == SocketState::Listening && m_protocol == sckTCPProtocol) {
        const qint32 listener = m_fd;
        if (fireEvent([&](IWinsockEvents &h) { h.ConnectionRequest(*this, listener); }) && m_fd == listener) {
            pollfd entry{m_fd, POLLIN, 0};
            if (::poll(&entry, 1, 0) > 0) {
                pauseReading();
                QTimer::singleShot(AcceptRetryMs, m_readNotifier.get(), [this, token] {
                    if (!isAlive(token))
                        return;
                    m_readingPaused = false;
                    updateNotifiers();
                });
            }
        }
        return leave();
    }
    const qint32 readable = BytesReceived();
    if (readable > 0) {
        if (m_eventMask & FD_READ) {
            m_readDuringEvent = false;
            if (!fireEvent([&](IWinsockEvents &h) { h.DataArrival(*this, readable); }))
                return;
            // As the system reports new data only after a read, data the host leaves waiting raises no
            // further event until the host reads.
            if (!m_readDuringEvent && m_fd >= 0)
                pauseReading();
        } else {
            pauseReading();
        }
        setEventMask(m_eventMask & ~FD_CONNECT);
        return leave();
    }
    char probe = 0;
    const ssize_t peeked = ::recv(m_fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    if (m_protocol == sckUDPProtocol) {
        if (peeked == 0)
            (void)::recv(m_fd, &probe, 1, MSG_DONTWAIT); // an empty datagram
    } else if (peeked == 0) {
        handlePeerClose(0);
    } else if (peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        handlePeerClose(errno);
    }
    leave();
}

void Winsock::handlePeerClose(int error) {
    if (error != 0 &&
        !fireEvent([&](IWinsockEvents &h) { h.Error(*this, error, MCommon::ApiErrorText(error)); }))
        return;
    if (m_fd < 0)
        return;
    CloseSocket();
    fireEvent([&](IWinsockEvents &h) { h.CloseConnection(*this); });
}

void Winsock::handleWritable() {
    if (m_fd < 0)
        return;
    const AliveToken token = m_alive;
    ++m_dispatchDepth;
    if (m_state == SocketState::Connecting)
        handleConnectResult();
    else if (m_eventMask & FD_WRITE) {
        setEventMask(m_eventMask & ~FD_WRITE);
        drainSendQueue();
    } else
        updateNotifiers();
    if (isAlive(token))
        --m_dispatchDepth;
}

void Winsock::handleConnectResult() {
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
    if (error != 0) {
        CloseSocket();
        fireEvent([&](IWinsockEvents &h) { h.Error(*this, error, MCommon::ApiErrorText(error)); });
        return;
    }
    SetState(SocketState::Connected);
    setEventMask(m_eventMask & ~FD_CONNECT);
    fireEvent([&](IWinsockEvents &h) { h.Connect(*this); });
}

// A connection that fails before the system takes it up ends like a refused one: closed, then the Error
// event once the caller's Connect has returned. A newer Connect makes the report stale.
void Winsock::postConnectFailure(int code, const QString &description) {
    CloseSocket();
    const quint64 attempt = m_connectAttempt;
    const AliveToken token = m_alive;
    const QString text = description.isEmpty() ? MCommon::ApiErrorText(code) : description;
    QTimer::singleShot(0, [this, token, attempt, code, text] {
        if (!isAlive(token) || attempt != m_connectAttempt || m_state != SocketState::Closed)
            return;
        fireEvent([&](IWinsockEvents &h) { h.Error(*this, code, text); });
    });
}
