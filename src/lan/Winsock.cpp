#include "lan/Winsock.h"

#include "lan/ListeningServer.h"
#include "lan/LocalAdapters.h"
#include "lan/MWinsock.h"

#include <QHostInfo>
#include <QTimer>
#include <QUdpSocket>

#include <cerrno>

namespace {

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
}

// Events -------------------------------------------------------------------------------------------------

bool Winsock::fireEvent(const std::function<void(IWinsockEvents &)> &call) {
    if (!EventHandler)
        return true;
    const CallFrame frame(*this);
    call(*EventHandler);
    return frame.alive();
}

void Winsock::later(const std::function<void()> &call) {
    const AliveToken token = m_alive;
    const quint64 generation = m_socketGeneration;
    QTimer::singleShot(0, [this, token, generation, call] {
        if (isAlive(token) && generation == m_socketGeneration)
            call();
    });
}

void Winsock::dispose(QObject *object) {
    if (!object)
        return;
    QObject::disconnect(object, nullptr, nullptr, nullptr);
    if (m_callDepth > 0)
        object->deleteLater();
    else
        delete object;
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

// The events carry the system's error numbers, as the hosts and their messages expect.
qint64 Winsock::systemCodeOf(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return ECONNREFUSED;
    case QAbstractSocket::RemoteHostClosedError:
        return ECONNRESET;
    case QAbstractSocket::HostNotFoundError:
        return EHOSTUNREACH;
    case QAbstractSocket::SocketAccessError:
        return EACCES;
    case QAbstractSocket::SocketResourceError:
        return EMFILE;
    case QAbstractSocket::SocketTimeoutError:
        return ETIMEDOUT;
    case QAbstractSocket::DatagramTooLargeError:
        return EMSGSIZE;
    case QAbstractSocket::NetworkError:
        return ENETUNREACH;
    case QAbstractSocket::AddressInUseError:
        return EADDRINUSE;
    case QAbstractSocket::SocketAddressNotAvailableError:
        return EADDRNOTAVAIL;
    case QAbstractSocket::UnsupportedSocketOperationError:
        return EOPNOTSUPP;
    default:
        return EIO;
    }
}

// Properties ---------------------------------------------------------------------------------------------

bool Winsock::usesDatagrams() const {
    return m_protocol == sckUDPProtocol && m_state == SocketState::Listening;
}

qint32 Winsock::BytesReceived() const {
    if (!m_socket || !madeForData())
        return 0;
    return qint32(usesDatagrams() ? m_datagrams.size() : m_socket->bytesAvailable());
}

QString Winsock::LocalHostName() const {
    return QHostInfo::localHostName();
}

QString Winsock::LocalIP() const {
    if (const quint32 local = m_socket ? MWinsock::FromHostAddress(m_socket->localAddress()) : 0)
        return MWinsock::AddrToIPString(local);
    return MWinsock::AddrToIPString(lan::firstAdapterAddress());
}

int Winsock::LocalPort() const {
    if (m_server)
        return m_server->serverPort();
    if (m_socket && m_socket->localPort() != 0)
        return m_socket->localPort();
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
    m_remoteAddress = MWinsock::DottedToAddr(host).value_or(0);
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
    if (m_server && m_server->isListening())
        return int(m_server->socketDescriptor());
    if (m_socket && m_socket->socketDescriptor() >= 0)
        return int(m_socket->socketDescriptor());
    return m_hadSocket ? -1 : 0;
}

void Winsock::setTextMode(qint32 mode) {
    if (mode != 0 && mode != 1)
        return RaiseError(380);
    m_textMode = mode;
}

int Winsock::SendTimeout() const {
    return m_socket ? m_sendTimeout : 0;
}

bool Winsock::setSendTimeout(int ms, MCommon::SocketError *error) {
    const auto fail = [error](qint64 number) {
        if (error)
            *error = {number, QStringLiteral("Winsock"), standardErrorText(number)};
        return false;
    };
    if (!m_socket)
        return fail(40006);
    if (ms < 0)
        return fail(380);
    m_sendTimeout = ms;
    return true;
}

// The socket's signals ------------------------------------------------------------------------------------

void Winsock::onConnected() {
    const CallFrame frame(*this);
    if (m_connectTimer)
        m_connectTimer->stop();
    SetState(SocketState::Connected);
    if (!m_synchronousConnect)
        fireEvent([&](IWinsockEvents &h) { h.Connect(*this); });
}

void Winsock::collectDatagrams() {
    auto *socket = static_cast<QUdpSocket *>(m_socket.get());
    while (socket->hasPendingDatagrams()) {
        QByteArray datagram(qsizetype(std::max<qint64>(socket->pendingDatagramSize(), 0)), Qt::Uninitialized);
        datagram.truncate(
            qsizetype(std::max<qint64>(socket->readDatagram(datagram.data(), datagram.size()), 0)));
        m_datagrams += datagram;
    }
}

void Winsock::onReadyRead() {
    const CallFrame frame(*this);
    if (usesDatagrams())
        collectDatagrams();
    const qint32 readable = BytesReceived();
    if (readable <= 0)
        return;
    m_readDuringEvent = false;
    if (!fireEvent([&](IWinsockEvents &h) { h.DataArrival(*this, readable); }))
        return;
    // Qt reports no data while its report is being handled, so what came meanwhile is reported now,
    // once the host has shown it reads. Data the host leaves unread raises nothing until more arrives.
    if (m_readDuringEvent && BytesReceived() > 0)
        later([this] { onReadyRead(); });
}

void Winsock::onSocketError(QAbstractSocket::SocketError error) {
    const CallFrame frame(*this);
    const qint64 code = systemCodeOf(error);
    const bool connecting = m_state != SocketState::Connected && m_state != SocketState::Listening;
    if (connecting) {
        CloseSocket();
        fireEvent([&](IWinsockEvents &h) { h.Error(*this, code, MCommon::ApiErrorText(code)); });
        return;
    }
    // The peer's orderly close is no error; the close itself follows as disconnected().
    if (error != QAbstractSocket::RemoteHostClosedError)
        fireEvent([&](IWinsockEvents &h) { h.Error(*this, code, MCommon::ApiErrorText(code)); });
}

void Winsock::onDisconnected() {
    const CallFrame frame(*this);
    if (m_state == SocketState::Closed)
        return;
    CloseSocket();
    fireEvent([&](IWinsockEvents &h) { h.CloseConnection(*this); });
}

void Winsock::onConnectionRequest() {
    const CallFrame frame(*this);
    const qint32 listener = SocketHandle();
    fireEvent([&](IWinsockEvents &h) { h.ConnectionRequest(*this, listener); });
}
