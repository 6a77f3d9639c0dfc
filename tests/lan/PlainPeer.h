#pragma once

#include <QByteArray>
#include <QByteArrayList>

// The far end of a loopback TCP connection, made with plain system calls on the test's own thread: it
// listens on 127.0.0.1 at a free port, takes the connection the code under test makes, and sends,
// receives or closes when the test says so.
class PlainPeer {
public:
    PlainPeer();
    ~PlainPeer();
    PlainPeer(const PlainPeer &) = delete;
    PlainPeer &operator=(const PlainPeer &) = delete;

    [[nodiscard]] int port() const { return m_port; }
    // Takes the pending connection, waiting up to ms; false when none came.
    [[nodiscard]] bool accept(int ms = 10000);
    void send(const QByteArray &bytes);
    // Everything that arrives within the time; stops early once `expected` bytes are in.
    [[nodiscard]] QByteArray receive(int ms = 500, int expected = -1);
    // Closes the accepted connection (an orderly close).
    void close();
    // Stops listening, so that a connect to the port is refused.
    void stopListening();

private:
    int m_listener = -1;
    int m_connection = -1;
    int m_port = 0;
};

// A free loopback port that nothing listens on.
[[nodiscard]] int closedLoopbackPort();

// A loopback port whose listener never answers a connect: its backlog is full, so the system drops
// further connection requests and a client waits as for an address that does not answer.
class UnansweringListener {
public:
    UnansweringListener();
    ~UnansweringListener();
    UnansweringListener(const UnansweringListener &) = delete;
    UnansweringListener &operator=(const UnansweringListener &) = delete;

    [[nodiscard]] int port() const { return m_port; }

private:
    int m_listener = -1;
    int m_filler = -1;
    int m_port = 0;
};

// A plain TCP client on the test's thread, for talking to a simulator directly.
class PlainClient {
public:
    explicit PlainClient(int port);
    ~PlainClient();
    PlainClient(const PlainClient &) = delete;
    PlainClient &operator=(const PlainClient &) = delete;

    [[nodiscard]] bool isConnected() const { return m_fd >= 0; }
    void send(const QByteArray &bytes);
    // What arrives until one of the texts has come (or the time is up, or the peer closed).
    QByteArray receiveUntil(const QByteArrayList &texts, int ms = 10000);
    QByteArray receiveUntil(const QByteArray &text, int ms = 10000) {
        return receiveUntil(QByteArrayList{text}, ms);
    }
    // True when the peer has closed the connection within the time.
    [[nodiscard]] bool peerClosed(int ms = 10000);

private:
    int m_fd = -1;
};
