#pragma once

#include "lan/IWinsockEvents.h"
#include "lan/MCommon.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QTcpServer;

// The numbers are visible to callers and fixed.
enum class SocketState : qint32 {
    Closed = 0,
    Open = 1,
    Listening = 2,
    ResolvingHost = 4,
    HostResolved = 5,
    Connecting = 6,
    Connected = 7,
};

enum WinsockProtocol : qint32 { sckTCPProtocol = 0, sckUDPProtocol = 1 };

// One TCP or UDP socket that works like a control: the caller sets properties, calls methods and learns
// about the network through the events of its EventHandler. Underneath are Qt's sockets, whose signals
// arrive on the program's one thread whenever it processes events (its event loop, platform::DoEvents,
// and the waits of a synchronous send or connect). An event handler may release the object; the object
// touches nothing of itself afterwards, and its Qt sockets, whose signal may be on the stack, go once
// control is back in the event loop.
//
// Failures that the caller does not see as an event or a result (a call in the wrong state, a caught
// failure of an operation) stop that operation and are kept in LastError().
class Winsock {
public:
    // What the system the protocol was made for waits for a connect before it gives up.
    static constexpr int DefaultConnectTimeoutMs = 20000;

    Winsock();
    ~Winsock();
    Winsock(const Winsock &) = delete;
    Winsock &operator=(const Winsock &) = delete;

    // Not owned. Without a handler the events go nowhere.
    IWinsockEvents *EventHandler = nullptr;

    // Properties
    [[nodiscard]] qint32 BytesReceived() const;
    [[nodiscard]] QString LocalHostName() const;
    // The local address of the connection; without one the first address of a local adapter.
    [[nodiscard]] QString LocalIP() const;
    // The bound port while there is a socket, else the value set.
    [[nodiscard]] int LocalPort() const;
    void setLocalPort(int port);
    [[nodiscard]] qint32 Protocol() const { return m_protocol; }
    void setProtocol(qint32 protocol);
    // The text last set; when empty, the name of the remote address.
    [[nodiscard]] QString RemoteHost() const;
    // A dotted address is taken at once; a name is looked up by Connect, without blocking, so until then
    // the remote address is 0 (as it stays for a text that does not resolve).
    void setRemoteHost(const QString &host);
    [[nodiscard]] QString RemoteHostIP() const;
    [[nodiscard]] int RemotePort() const { return m_remotePort; }
    void setRemotePort(int port);
    // 0 before the first socket, -1 after a close.
    [[nodiscard]] int SocketHandle() const;
    [[nodiscard]] SocketState State() const { return m_state; }
    // 0: one Windows-1252 byte per character; 1: two bytes per character (UTF-16, low byte first).
    [[nodiscard]] qint32 TextMode() const { return m_textMode; }
    void setTextMode(qint32 mode);
    QVariant UserData;
    // Time limit in ms of a send that waits for room in the system's buffer (0 = none); 0 without a
    // socket. A read never waits: it takes only what is readable.
    [[nodiscard]] int SendTimeout() const;
    [[nodiscard]] bool setSendTimeout(int ms, MCommon::SocketError *error = nullptr);
    // How long a Connect may take, name lookup included, before it fails with the Error event for
    // ETIMEDOUT. 0 or less: no limit.
    [[nodiscard]] int ConnectTimeout() const { return m_connectTimeout; }
    void setConnectTimeout(int ms) { m_connectTimeout = ms; }

    // Connections. Connect with an empty host and port 0 uses the RemoteHost and RemotePort properties;
    // its arguments do not change them. An asynchronous Connect returns ResolvingHost or Connecting; the
    // outcome is the Connect event (Connected) or the Error event (Closed). A host that does not resolve,
    // port 0, a refusal and the time limit all end in the Error event, never in a connection elsewhere.
    void Connect(const QString &RemoteHost = {}, int RemotePort = 0, bool Synchronous = false);
    // Closes the socket and raises CloseConnection (State already Closed) unless it was Closed.
    void CloseConnection();
    void Listen();
    void Bind(int LocalPort = 0, const QString &LocalIP = {});
    void Accept(qint32 RequestID);

    // Data. An asynchronous send copies the bytes and sends them once control is back in the event loop,
    // in call order; a synchronous one returns after the bytes are handed to the system (SendProgress and
    // SendComplete come first). False when the bytes could not be queued or sent; a text the code page
    // cannot hold whole (TextMode 0) sends nothing.
    bool SendData(const QByteArray &data, bool Synchronous = false);
    bool SendData(const QString &text, bool Synchronous = false);
    // Reads what is readable now (MaxLen 0: all of it, else at most MaxLen).
    [[nodiscard]] QByteArray GetData(qint32 MaxLen = 0);
    [[nodiscard]] QString GetDataAsString(qint32 MaxLen = 0);
    [[nodiscard]] QByteArray PeekData(qint32 MaxLen = 0);
    [[nodiscard]] QString PeekDataAsString(qint32 MaxLen = 0);

    [[nodiscard]] const std::optional<MCommon::SocketError> &LastError() const { return m_lastError; }

private:
    using AliveToken = std::weak_ptr<int>;

    // Winsock.cpp: state, events and the socket's signals
    void SetState(SocketState state);
    void RaiseError(qint64 number, const QString &description = {});
    void keepError(std::optional<MCommon::SocketError> error);
    [[nodiscard]] bool isAlive(const AliveToken &token) const { return !token.expired(); }
    // False when the handler released the object.
    bool fireEvent(const std::function<void(IWinsockEvents &)> &call);
    // Runs the call once control is back in the event loop (and delayMs have passed), unless the object
    // or its socket is gone by then.
    void later(const std::function<void()> &call, int delayMs = 0);
    // The events carry the system's error numbers, as the hosts and their messages expect.
    [[nodiscard]] static qint64 systemCodeOf(QAbstractSocket::SocketError error);
    void onConnected();
    void onReadyRead();
    void onSocketError(QAbstractSocket::SocketError error);
    void onDisconnected();
    void onConnectionRequest();
    void collectDatagrams();
    [[nodiscard]] bool usesDatagrams() const;

    // Winsock_connections.cpp
    // A new socket of the protocol, or the one a listener accepted.
    void CreateSocket(std::unique_ptr<QAbstractSocket> accepted = nullptr);
    void CloseSocket();
    void connectTo(quint32 address, int port);
    void failConnect(qint64 code, const QString &description);

    // Winsock_transfer.cpp
    // None in TextMode 0 for a text with a character the code page cannot hold.
    [[nodiscard]] std::optional<QByteArray> textBytes(const QString &text) const;
    [[nodiscard]] QString bytesText(const QByteArray &bytes) const;
    bool SendBytes(const QByteArray &bytes);
    bool failSend(qint64 code);
    void drainSendQueue();
    [[nodiscard]] QByteArray ReceiveBytes(qint32 maxLen, bool peek);
    [[nodiscard]] bool madeForData() const;

    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    // Shared with a running wait, which may outlive the object when a handler releases it.
    std::shared_ptr<bool> m_waitAbort = std::make_shared<bool>(true);
    std::unique_ptr<QAbstractSocket> m_socket;
    std::unique_ptr<QTcpServer> m_server;
    // Counts the sockets made, so that a wait or a queued call notices when its socket was replaced.
    quint64 m_socketGeneration = 0;
    int m_lookupId = -1;
    QByteArray m_datagrams;
    bool m_hadSocket = false;
    qint32 m_protocol = sckTCPProtocol;
    quint32 m_remoteAddress = 0; // network order
    int m_remotePort = 0;
    QString m_remoteHost;
    int m_localPort = 0;
    SocketState m_state = SocketState::Closed;
    std::deque<QByteArray> m_sendQueue;
    bool m_drainQueued = false;
    qint32 m_textMode = 0;
    int m_sendTimeout = 0;
    int m_connectTimeout = DefaultConnectTimeoutMs;
    bool m_synchronousConnect = false;
    bool m_readDuringEvent = false;
    std::optional<MCommon::SocketError> m_lastError;
};
