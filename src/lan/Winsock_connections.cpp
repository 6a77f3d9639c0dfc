/*
 * Makes, connects, binds, listens on and closes the Qt socket or server underneath a Winsock
 * object. Connect takes a dotted address at once, resolves a name either blocking or through an
 * asynchronous lookup, then connectTo moves through HostResolved and Connecting; every failure
 * goes through failConnect, which closes and defers the Error event. A TCP Listen replaces the
 * bound socket with a QTcpServer recorded by descriptor in a process-wide map, so Accept on any
 * object can take its pending connection, which CreateSocket then adopts. CloseSocket aborts a
 * pending lookup, silences the socket and defers its deletion.
 */
#include "lan/MWinsock.h"
#include "lan/Winsock.h"
#include "platform/Events.h"

#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <cerrno>
#include <map>

namespace {

// The listening sockets of the process by handle, so that any Winsock object can accept a connection
// that one of them holds.
std::map<qintptr, QTcpServer *> &listeners() {
    // Built on first use; Listen adds entries and CloseSocket removes them.
    static std::map<qintptr, QTcpServer *> byHandle;
    return byHandle;
}

} // namespace

void Winsock::CreateSocket(std::unique_ptr<QAbstractSocket> accepted) {
    // Does nothing while a socket exists, so callers close first.
    if (m_socket)
        return;
    if (accepted)
        m_socket = std::move(accepted);
    else if (m_protocol == sckUDPProtocol)
        m_socket = std::make_unique<QUdpSocket>();
    else
        m_socket = std::make_unique<QTcpSocket>();
    // Raising the generation drops later() calls and send waits tied to the previous socket.
    ++m_socketGeneration;
    m_hadSocket = true;
    // Cleared so bytes of an earlier socket are never read from the new one.
    m_datagrams.clear();
    QAbstractSocket *socket = m_socket.get();
    // Each connection uses the socket as context, so it ends when the socket is deleted.
    QObject::connect(socket, &QAbstractSocket::connected, socket, [this] { onConnected(); });
    QObject::connect(socket, &QIODevice::readyRead, socket, [this] { onReadyRead(); });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, socket,
                     [this](QAbstractSocket::SocketError error) { onSocketError(error); });
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, [this] { onDisconnected(); });
    SetState(SocketState::Open);
}

void Winsock::CloseSocket() {
    // An aborted lookup never reaches its callback, so connectTo cannot run after the close.
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
    m_lookupId = -1;
    if (m_socket) {
        // Quietly: what the socket reports while it closes is no news to anyone.
        QObject::disconnect(m_socket.get(), nullptr, nullptr, nullptr);
        // abort drops unsent data at once instead of flushing it.
        m_socket->abort();
        // Deferred deletion because CloseSocket can run inside one of this socket's own signals,
        // as in onDisconnected or onSocketError.
        m_socket.release()->deleteLater();
    }
    if (m_server) {
        // Erased while the server is open, since its descriptor is the map key.
        listeners().erase(m_server->socketDescriptor());
        m_server->close();
        m_server.release()->deleteLater();
    }
    m_datagrams.clear();
    SetState(SocketState::Closed);
}

void Winsock::Connect(const QString &RemoteHost, int RemotePort, bool Synchronous) {
    if (m_state != SocketState::Closed)
        return RaiseError(40006);
    const QString host = (RemoteHost.isEmpty() ? m_remoteHost : RemoteHost).trimmed();
    // A port of 0 or less falls back to the property.
    const int port = RemotePort > 0 ? RemotePort : m_remotePort;
    // Cleared so LastError after Connect speaks only of this attempt.
    m_lastError.reset();
    m_sendQueue.clear();
    CreateSocket();
    m_synchronousConnect = Synchronous;
    // Fires only if still neither Connected nor Closed, e.g. after the default 20000 ms while
    // still ResolvingHost or Connecting.
    if (m_connectTimeout > 0)
        later(
            [this] {
                if (m_state != SocketState::Connected && m_state != SocketState::Closed)
                    failConnect(ETIMEDOUT, {});
            },
            m_connectTimeout);
    SetState(SocketState::ResolvingHost);
    const QString notFound = QStringLiteral("Host not found: \"%1\".").arg(host);
    // A dotted address connects at once, text that is no host name fails, and a name is resolved
    // blocking when Synchronous, else asynchronously.
    if (const auto dotted = MWinsock::DottedToAddr(host)) {
        connectTo(*dotted, port);
    } else if (!MWinsock::IsHostName(host)) {
        failConnect(EHOSTUNREACH, notFound);
    } else if (Synchronous) {
        const quint32 address = MWinsock::GetAddrByName(host);
        address ? connectTo(address, port) : failConnect(EHOSTUNREACH, notFound);
    } else {
        m_lookupId =
            QHostInfo::lookupHost(host, m_socket.get(), [this, port, notFound](const QHostInfo &found) {
                m_lookupId = -1;
                quint32 address = 0;
                // The first address that converts to nonzero wins; if none does, the connect fails
                // as host not found.
                for (const QHostAddress &candidate : found.addresses())
                    if (!address)
                        address = MWinsock::FromHostAddress(candidate);
                address ? connectTo(address, port) : failConnect(EHOSTUNREACH, notFound);
            });
    }
}

void Winsock::connectTo(quint32 address, int port) {
    m_remoteAddress = address;
    SetState(SocketState::HostResolved);
    // Checked after resolution, so port 0 fails with EADDRNOTAVAIL once the address is known.
    if (port <= 0 || port > 65535)
        return failConnect(EADDRNOTAVAIL, QStringLiteral("No remote port."));
    SetState(SocketState::Connecting);
    // Taken before the wait because handlers that run during it may release the object.
    const AliveToken token = m_alive;
    m_socket->connectToHost(MWinsock::ToHostAddress(address), quint16(port));
    if (m_synchronousConnect && isAlive(token))
        platform::WaitUntil([&] { return !isAlive(token) || m_state != SocketState::Connecting; }, 0);
}

// A connection that fails ends closed, then with the Error event once the caller's Connect has returned.
// A newer Connect makes the report stale.
void Winsock::failConnect(qint64 code, const QString &description) {
    CloseSocket();
    const QString text = description.isEmpty() ? MCommon::ApiErrorText(code) : description;
    // Also reached from inside Connect itself, e.g. for an unresolvable host, so the deferral
    // keeps the handler from seeing Error during its own call.
    later([this, code, text] {
        if (m_state == SocketState::Closed)
            fireEvent([&](IWinsockEvents &h) { h.Error(*this, code, text); });
    });
}

void Winsock::CloseConnection() {
    if (m_state == SocketState::Closed)
        return;
    CloseSocket();
    // Unlike a remote disconnect, the caller's own close also raises CloseConnection.
    fireEvent([&](IWinsockEvents &h) { h.CloseConnection(*this); });
}

void Winsock::Bind(int LocalPort, const QString &LocalIP) {
    if (m_state != SocketState::Closed)
        return RaiseError(40006);
    // Without a LocalIP the socket binds to every IPv4 interface; a given one must be dotted.
    QHostAddress address(QHostAddress::AnyIPv4);
    if (!LocalIP.isEmpty()) {
        const auto dotted = MWinsock::DottedToAddr(LocalIP);
        if (!dotted)
            return RaiseError(5, QStringLiteral("Not a local address: ") + LocalIP);
        address = MWinsock::ToHostAddress(*dotted);
    }
    CreateSocket();
    // A positive argument overrides the property; the property's 0 leaves the port to the system.
    // On failure the socket stays and the state stays Open.
    if (!m_socket->bind(address, quint16(LocalPort > 0 ? LocalPort : m_localPort),
                        QAbstractSocket::ReuseAddressHint))
        keepError(MWinsock::RaiseSocketError(systemCodeOf(m_socket->error()),
                                             QStringLiteral("Could not bind the socket.")));
}

void Winsock::Listen() {
    if (m_state != SocketState::Closed && m_state != SocketState::Open)
        return RaiseError(40006);
    // From Closed it binds first to the LocalPort property; from Open the socket already bound is
    // reused.
    if (m_state != SocketState::Open)
        Bind();
    if (!m_socket)
        return;
    m_sendQueue.clear();
    // A datagram socket has no connections to wait for: listening means receiving at its port.
    if (m_protocol == sckUDPProtocol)
        return SetState(SocketState::Listening);
    // Read before CloseSocket discards the socket, so Bind(8080) then Listen serves port 8080.
    const QHostAddress address = m_socket->localAddress();
    const quint16 port = m_socket->localPort();
    CloseSocket();
    m_server = std::make_unique<QTcpServer>();
    // An unbound socket's null address falls back to any IPv4 interface.
    if (!m_server->listen(address.isNull() ? QHostAddress(QHostAddress::AnyIPv4) : address, port)) {
        keepError(MWinsock::RaiseSocketError(systemCodeOf(m_server->serverError()),
                                             QStringLiteral("Could not listen.")));
        // The server is closed again and the state ends Closed.
        return CloseSocket();
    }
    listeners()[m_server->socketDescriptor()] = m_server.get();
    QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(),
                     [this] { onConnectionRequest(); });
    SetState(SocketState::Listening);
}

void Winsock::Accept(qint32 RequestID) {
    // Allowed from Closed, so a fresh object can take a connection from another object's listener;
    // an object that accepts while listening closes its own listener in CloseSocket.
    if ((m_state != SocketState::Closed && m_state != SocketState::Listening) || m_protocol != sckTCPProtocol)
        return RaiseError(40006);
    const auto listener = listeners().find(RequestID);
    std::unique_ptr<QAbstractSocket> taken(
        listener == listeners().end() ? nullptr : listener->second->nextPendingConnection());
    // A failed accept leaves the object as it was instead of going on with an invalid socket.
    if (!taken)
        return keepError(
            MWinsock::RaiseSocketError(EAGAIN, QStringLiteral("Could not accept the connection.")));
    // The pending socket belongs to the server; clearing its parent lets the unique_ptr own it
    // alone and outlive the server.
    taken->setParent(nullptr);
    CloseSocket();
    CreateSocket(std::move(taken));
    m_remoteAddress = MWinsock::FromHostAddress(m_socket->peerAddress());
    m_remotePort = m_socket->peerPort();
    m_sendQueue.clear();
    // The state is Connected before the handler hears of it.
    SetState(SocketState::Connected);
    // What the client sent before the accept is reported like anything that follows.
    if (m_socket->bytesAvailable() > 0)
        later([this] { onReadyRead(); });
    fireEvent([&](IWinsockEvents &h) { h.Connect(*this); });
}
