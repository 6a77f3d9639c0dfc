#pragma once

#include "lan/IWinsockEvents.h"
#include "lan/MCommon.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;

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
// about the network through the events of its EventHandler. The socket is non-blocking; the system's
// readiness reports arrive through socket notifiers on the program's one thread, so events run whenever
// that thread processes events (its event loop, platform::DoEvents, and the waits of a pending send or
// receive). An event handler may release the object; the object touches nothing of itself afterwards.
//
// Failures that the caller does not see as an event or a result (a call in the wrong state, a caught
// failure of an operation) stop that operation and are kept in LastError().
class Winsock {
public:
    Winsock();
    ~Winsock();
    Winsock(const Winsock &) = delete;
    Winsock &operator=(const Winsock &) = delete;

    // Not owned. Without a handler the events go nowhere.
    IWinsockEvents *EventHandler = nullptr;

    // Properties
    [[nodiscard]] qint32 BytesReceived() const;
    [[nodiscard]] QString LocalHostName() const;
    // The local address of the connection; without a socket the first address of a local adapter.
    [[nodiscard]] QString LocalIP() const;
    // The bound port while there is a socket, else the value set.
    [[nodiscard]] int LocalPort() const;
    void setLocalPort(int port);
    [[nodiscard]] qint32 Protocol() const { return m_protocol; }
    void setProtocol(qint32 protocol);
    // The text last set; when empty, the name of the remote address.
    [[nodiscard]] QString RemoteHost() const;
    // Resolves the text at once; a text that does not resolve leaves the remote address 0.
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

    // Connections. Connect with an empty host and port 0 uses the RemoteHost and RemotePort properties;
    // its arguments do not change them. An asynchronous Connect returns Connecting; the outcome is the
    // Connect event (Connected) or the Error event (Closed). A host that does not resolve, port 0 and an
    // immediate refusal also end in the Error event, never in a connection elsewhere.
    void Connect(const QString &RemoteHost = {}, int RemotePort = 0, bool Synchronous = false);
    // Closes the socket and raises CloseConnection (State already Closed) unless it was Closed.
    void CloseConnection();
    void Listen();
    void Bind(int LocalPort = 0, const QString &LocalIP = {});
    void Accept(qint32 RequestID);

    // Data. An asynchronous send copies the bytes and sends them when the socket can write, in call order;
    // a synchronous one returns after the bytes are handed to the system (SendProgress and SendComplete
    // come first) and then delivers a notification that is already waiting.
    void SendData(const QByteArray &data, bool Synchronous = false);
    void SendData(const QString &text, bool Synchronous = false);
    // Reads what is readable now (MaxLen 0: all of it, else at most MaxLen). A failure gives an empty
    // result and fills *error.
    [[nodiscard]] QByteArray GetData(qint32 MaxLen = 0, MCommon::SocketError *error = nullptr);
    [[nodiscard]] QString GetDataAsString(qint32 MaxLen = 0, MCommon::SocketError *error = nullptr);
    [[nodiscard]] QByteArray PeekData(qint32 MaxLen = 0, MCommon::SocketError *error = nullptr);
    [[nodiscard]] QString PeekDataAsString(qint32 MaxLen = 0, MCommon::SocketError *error = nullptr);

    [[nodiscard]] const std::optional<MCommon::SocketError> &LastError() const { return m_lastError; }

private:
    enum NetworkEvent : quint32 { FD_READ = 1, FD_WRITE = 2, FD_ACCEPT = 8, FD_CONNECT = 16, FD_CLOSE = 32 };
    using AliveToken = std::weak_ptr<int>;

    // Winsock.cpp: state, events and the socket's notifications
    void SetState(SocketState state);
    void RaiseError(qint64 number, const QString &description = {});
    void keepError(std::optional<MCommon::SocketError> error);
    [[nodiscard]] bool isAlive(const AliveToken &token) const { return !token.expired(); }
    // False when the handler released the object.
    bool fireEvent(const std::function<void(IWinsockEvents &)> &call);
    void setEventMask(quint32 mask);
    void updateNotifiers();
    void pauseReading();
    void PumpMessage();
    void handleReadable();
    void handleWritable();
    void handleConnectResult();
    void handlePeerClose(int error);
    void postConnectFailure(int code, const QString &description);
    void releaseNotifiers();

    // Winsock_connections.cpp
    [[nodiscard]] bool CreateSocket();
    void CloseSocket();

    // Winsock_transfer.cpp
    [[nodiscard]] QByteArray textBytes(const QString &text) const;
    [[nodiscard]] QString bytesText(const QByteArray &bytes) const;
    void SendBytes(const QByteArray &bytes);
    void drainSendQueue();
    [[nodiscard]] QByteArray ReceiveBytes(qint32 maxLen, bool peek, MCommon::SocketError *error);
    [[nodiscard]] bool madeForData() const;

    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    // Shared with a running wait, which may outlive the object when a handler releases it.
    std::shared_ptr<bool> m_waitAbort = std::make_shared<bool>(true);
    int m_fd = -1;
    bool m_hadSocket = false;
    qint32 m_protocol = sckTCPProtocol;
    quint32 m_remoteAddress = 0; // network order
    int m_remotePort = 0;
    QString m_remoteHost;
    int m_localPort = 0;
    quint32 m_eventMask = 0;
    SocketState m_state = SocketState::Closed;
    std::deque<QByteArray> m_sendQueue;
    qint32 m_textMode = 0;
    int m_sendTimeout = 0;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    std::vector<std::unique_ptr<QSocketNotifier>> m_retiredNotifiers;
    bool m_readingPaused = false;
    bool m_readDuringEvent = false;
    int m_dispatchDepth = 0;
    quint64 m_connectAttempt = 0;
    std::optional<MCommon::SocketError> m_lastError;
};
