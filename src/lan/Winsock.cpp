/*
 * Keeps the socket's state and properties, checks property writes and turns the Qt socket's
 * signals into the caller's events. Events go out through fireEvent, which checks a weak alive
 * token after the handler returns, so callers stop touching an object the handler released. Work
 * deferred with later runs from the event loop and is dropped if the object is gone or a newer
 * socket was made since. A call in the wrong state or with a bad value changes nothing and leaves
 * its number and text in LastError. Arriving data is counted through BytesReceived, and a
 * listening UDP socket first moves its datagrams into m_datagrams.
 */
#include "lan/Winsock.h"

#include "lan/LocalAdapters.h"
#include "lan/MWinsock.h"

#include <QHostInfo>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>

#include <cerrno>
#include <map>

namespace {

// Gives the fixed text of a known number and a generic text for any other, e.g. 380 gives "Invalid
// property value" and 42 the application-defined text.
QString standardErrorText(qint64 number) {
    static const std::map<qint64, const char *> texts = {
        {5, "Invalid procedure call or argument"},
        {13, "Type mismatch"},
        {380, "Invalid property value"},
        {40006, "Wrong protocol or connection state for the requested transaction or request"},
    };
    const auto found = texts.find(number);
    return QLatin1String(found != texts.end() ? found->second
                                              : "Application-defined or object-defined error");
}

} // namespace

Winsock::Winsock() = default;

// The abort flag is set first so a SendBytes wait still running ends. Resetting m_alive expires
// every copied token, so waits and queued calls see the object as gone before the socket is
// closed.
Winsock::~Winsock() {
    *m_waitAbort = true;
    m_alive.reset();
    CloseSocket();
}

// Events -------------------------------------------------------------------------------------------------

bool Winsock::fireEvent(const std::function<void(IWinsockEvents &)> &call) {
    // Without a handler nothing can release the object, so it counts as alive.
    if (!EventHandler)
        return true;
    // The copy is taken before the call: if the handler destroys the object, the destructor resets
    // m_alive and this copy expires, which is what the return value reports.
    const AliveToken token = m_alive;
    call(*EventHandler);
    return isAlive(token);
}

// Only CreateSocket raises the generation, so a queued call survives a close but not a new socket,
// e.g. the timeout of one Connect never acts on the socket of a later one.
void Winsock::later(const std::function<void()> &call, int delayMs) {
    const AliveToken token = m_alive;
    const quint64 generation = m_socketGeneration;
    QTimer::singleShot(delayMs, [this, token, generation, call] {
        // `this` is used only after the token shows the object still exists.
        if (isAlive(token) && generation == m_socketGeneration)
            call();
    });
}

// The abort flag is true exactly while Closed, so a close ends the send wait at once and any other
// state lets a new wait block.
void Winsock::SetState(SocketState state) {
    m_state = state;
    *m_waitAbort = state == SocketState::Closed;
}

// Only records the error; no event fires and the operation's caller must stop by itself.
void Winsock::RaiseError(qint64 number, const QString &description) {
    m_lastError = MCommon::SocketError{number, QStringLiteral("Winsock"),
                                       description.isEmpty() ? standardErrorText(number) : description};
}

// An empty optional leaves the earlier error in place rather than clearing it.
void Winsock::keepError(std::optional<MCommon::SocketError> error) {
    if (error)
        m_lastError = std::move(error);
}

qint64 Winsock::systemCodeOf(QAbstractSocket::SocketError error) {
    static const std::map<QAbstractSocket::SocketError, qint64> codes = {
        {QAbstractSocket::ConnectionRefusedError, ECONNREFUSED},
        {QAbstractSocket::RemoteHostClosedError, ECONNRESET},
        {QAbstractSocket::HostNotFoundError, EHOSTUNREACH},
        {QAbstractSocket::SocketAccessError, EACCES},
        {QAbstractSocket::SocketResourceError, EMFILE},
        {QAbstractSocket::SocketTimeoutError, ETIMEDOUT},
        {QAbstractSocket::DatagramTooLargeError, EMSGSIZE},
        {QAbstractSocket::NetworkError, ENETUNREACH},
        {QAbstractSocket::AddressInUseError, EADDRINUSE},
        {QAbstractSocket::SocketAddressNotAvailableError, EADDRNOTAVAIL},
    };
    const auto found = codes.find(error);
    // Kinds not listed, such as an unknown socket error, become EIO.
    return found != codes.end() ? found->second : EIO;
}

// Properties ---------------------------------------------------------------------------------------------

bool Winsock::usesDatagrams() const {
    // Only a listening UDP socket reads from m_datagrams; every other case reads the socket's byte
    // stream.
    return m_protocol == sckUDPProtocol && m_state == SocketState::Listening;
}

qint32 Winsock::BytesReceived() const {
    // Nothing counts as received unless the state is Connected or Listening.
    if (!m_socket || !madeForData())
        return 0;
    return qint32(usesDatagrams() ? m_datagrams.size() : m_socket->bytesAvailable());
}

QString Winsock::LocalHostName() const {
    return QHostInfo::localHostName();
}

QString Winsock::LocalIP() const {
    // A socket without a local address gives 0 here and falls back to the first adapter address.
    if (const quint32 local = m_socket ? MWinsock::FromHostAddress(m_socket->localAddress()) : 0)
        return MWinsock::AddrToIPString(local);
    return MWinsock::AddrToIPString(lan::firstAdapterAddress());
}

int Winsock::LocalPort() const {
    // A listening server's port comes first, then a socket's nonzero bound port, then the stored
    // property.
    if (m_server)
        return m_server->serverPort();
    if (m_socket && m_socket->localPort() != 0)
        return m_socket->localPort();
    return m_localPort;
}

void Winsock::setLocalPort(int port) {
    // On either error the property keeps its old value.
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
    // UDP allows a change while open because each datagram send reads m_remoteHost; TCP only while
    // Closed.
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
    // m_hadSocket is set by CreateSocket and never cleared.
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

// Unlike the other setters it reports failure through the return value and the out-parameter, not
// LastError.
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
    SetState(SocketState::Connected);
    // A synchronous Connect learns the outcome from State in its own wait, so it gets no Connect
    // event.
    if (!m_synchronousConnect)
        fireEvent([&](IWinsockEvents &h) { h.Connect(*this); });
}

// Datagrams are joined end to end, so a read can take bytes across their boundaries. A size or
// read result below 0 is clamped to 0 and adds nothing.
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
    if (usesDatagrams())
        collectDatagrams();
    const qint32 readable = BytesReceived();
    if (readable <= 0)
        return;
    // Cleared before the event so only a non-peek read inside this handler call sets it.
    m_readDuringEvent = false;
    if (!fireEvent([&](IWinsockEvents &h) { h.DataArrival(*this, readable); }))
        return;
    // Qt reports no data while its report is being handled, so what came meanwhile is reported now,
    // once the host has shown it reads. Data the host leaves unread raises nothing until more arrives.
    if (m_readDuringEvent && BytesReceived() > 0)
        later([this] { onReadyRead(); });
}

void Winsock::onSocketError(QAbstractSocket::SocketError error) {
    // Before Connected or Listening any error means the connect failed, so the socket is closed
    // and Error follows; an established socket stays open.
    if (m_state != SocketState::Connected && m_state != SocketState::Listening)
        CloseSocket(); // the connect failed
    else if (error == QAbstractSocket::RemoteHostClosedError)
        return; // an orderly close, which follows as disconnected()
    // e.g. a refused connection reaches the handler as ECONNREFUSED.
    const qint64 code = systemCodeOf(error);
    fireEvent([&](IWinsockEvents &h) { h.Error(*this, code, MCommon::ApiErrorText(code)); });
}

void Winsock::onDisconnected() {
    // A disconnect seen after the object already closed raises nothing.
    if (m_state == SocketState::Closed)
        return;
    CloseSocket();
    fireEvent([&](IWinsockEvents &h) { h.CloseConnection(*this); });
}

void Winsock::onConnectionRequest() {
    // The listener's descriptor serves as the RequestID: Accept on this or any other object finds
    // the server by it in the process-wide listener map.
    const qint32 listener = SocketHandle();
    fireEvent([&](IWinsockEvents &h) { h.ConnectionRequest(*this, listener); });
}
