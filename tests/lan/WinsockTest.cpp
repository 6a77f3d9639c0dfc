/*
 * Tests of Winsock over loopback: each test drives the object against a PlainPeer or another
 * Winsock, runs the event loop through pumpUntil or pumpFor, and checks the events an
 * EventRecorder wrote down as text, along with state, properties and LastError. The tests cover
 * defaults and refused property values, synchronous and asynchronous connects and sends, reading
 * and peeking, text modes, time limits, closes from either side, a handler that releases the
 * object in its own event, a listening server, and UDP.
 */
#include "EventRecorder.h"
#include "PlainPeer.h"

#include "lan/Winsock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <sys/resource.h>
#include <thread>

namespace {

// Serves both as the address to connect to and as the value RemoteHostIP and LocalIP must report.
const QString Loopback = QStringLiteral("127.0.0.1");

// Each test gets a listening peer, a recorder and a closed socket; the socket is declared last, so
// it is destroyed before the recorder its EventHandler points to.
class WinsockTest : public ::testing::Test {
protected:
    // Wired before any call, so events raised by the first Connect reach the recorder.
    void SetUp() override { socket.EventHandler = &recorder; }

    // Connects asynchronously to the peer and takes the connection on the peer's side.
    void connectToPeer() {
        socket.Connect(Loopback, peer.port());
        ASSERT_TRUE(pumpUntil([&] { return socket.State() == SocketState::Connected; }));
        ASSERT_TRUE(peer.accept());
        // Dropped so the test sees only what happens after the connection, not the Connect event
        // itself.
        recorder.events.clear();
    }

    PlainPeer peer;
    EventRecorder recorder;
    Winsock socket;
};

// User plus system CPU time of the whole process in microseconds; 1 s user and 250000 µs system
// give 1250000. The tests compare two readings around a pump to tell waiting from spinning.
qint64 cpuMicroseconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 + usage.ru_utime.tv_usec +
           usage.ru_stime.tv_usec;
}

} // namespace

TEST(WinsockObject, newObjectIsClosedTcpInTextModeWithoutSocket) {
    Winsock socket;
    EXPECT_EQ(socket.State(), SocketState::Closed);
    EXPECT_EQ(socket.SocketHandle(), 0);
    EXPECT_EQ(socket.TextMode(), 0);
    EXPECT_EQ(socket.Protocol(), sckTCPProtocol);
    EXPECT_EQ(socket.SendTimeout(), 0);
    EXPECT_EQ(socket.BytesReceived(), 0);
}

// A refused value keeps the old one: text mode 2 gives error 380, protocol 7 leaves UDP, and a
// send time limit before a socket exists gives 40006.
TEST(WinsockObject, invalidPropertyValuesAreRefusedAndKeepTheOldValue) {
    Winsock socket;
    socket.setTextMode(2);
    EXPECT_EQ(socket.TextMode(), 0);
    ASSERT_TRUE(socket.LastError().has_value());
    EXPECT_EQ(socket.LastError()->Number, 380);
    socket.setProtocol(sckUDPProtocol);
    socket.setProtocol(7);
    EXPECT_EQ(socket.Protocol(), sckUDPProtocol);
    MCommon::SocketError error;
    EXPECT_FALSE(socket.setSendTimeout(100, &error)) << "no socket yet";
    EXPECT_EQ(error.Number, 40006);
}

// A host text that does not resolve is kept, but the address of the earlier host must be cleared.
TEST(WinsockObject, remoteHostThatDoesNotResolveKeepsTheTextAndHasNoAddress) {
    Winsock socket;
    socket.setRemoteHost(QStringLiteral("127.0.0.1"));
    EXPECT_EQ(socket.RemoteHostIP(), Loopback);
    socket.setRemoteHost(QStringLiteral("no such host"));
    EXPECT_EQ(socket.RemoteHost(), QStringLiteral("no such host"));
    EXPECT_EQ(socket.RemoteHostIP(), QString()) << "the previous address must not stay";
}

// An asynchronous Connect returns in Connecting and raises Connect only once the loop runs;
// RemotePort stays 0 because the arguments do not write the properties.
TEST_F(WinsockTest, asyncConnectReturnsConnectingThenRaisesConnectWhenConnected) {
    socket.Connect(Loopback, peer.port());
    EXPECT_EQ(socket.State(), SocketState::Connecting);
    EXPECT_TRUE(recorder.events.isEmpty());
    ASSERT_TRUE(pumpUntil([&] { return !recorder.events.isEmpty(); }));
    EXPECT_EQ(recorder.events, QStringList{"Connect@7"});
    EXPECT_EQ(socket.RemoteHostIP(), Loopback);
    EXPECT_EQ(socket.LocalIP(), Loopback);
    EXPECT_EQ(socket.RemotePort(), 0) << "the arguments do not change the properties";
}

TEST_F(WinsockTest, connectWithoutArgumentsUsesTheProperties) {
    socket.setRemoteHost(Loopback);
    socket.setRemotePort(peer.port());
    socket.Connect();
    EXPECT_TRUE(pumpUntil([&] { return socket.State() == SocketState::Connected; }));
    EXPECT_TRUE(peer.accept());
}

TEST_F(WinsockTest, synchronousConnectReturnsConnectedWithoutEvent) {
    // The third argument makes the connect synchronous: it returns Connected, and the pump
    // afterwards must not bring a late Connect event.
    socket.Connect(Loopback, peer.port(), true);
    EXPECT_EQ(socket.State(), SocketState::Connected);
    pumpFor(50);
    EXPECT_TRUE(recorder.events.isEmpty());
}

// A refused connect raises a single Error carrying ECONNREFUSED and a text ending in a full stop,
// and the handle is already -1.
TEST_F(WinsockTest, refusedConnectClosesFirstThenRaisesError) {
    socket.Connect(Loopback, closedLoopbackPort());
    ASSERT_TRUE(pumpUntil([&] { return !recorder.events.isEmpty(); }));
    EXPECT_EQ(recorder.events, QStringList{"Error@0"});
    EXPECT_EQ(recorder.lastErrorNumber, ECONNREFUSED);
    EXPECT_TRUE(recorder.lastErrorText.endsWith(u'.'));
    EXPECT_EQ(socket.SocketHandle(), -1);
}

TEST_F(WinsockTest, connectThatCannotStartEndsInErrorInsteadOfConnectingElsewhere) {
    struct Case {
        QString host;
        int port;
        int error;
    };
    const Case cases[] = {
        {QStringLiteral("no such host"), peer.port(), EHOSTUNREACH},
        {QStringLiteral("1.2.3"), peer.port(), EHOSTUNREACH},      // a short number form, not an address
        {QStringLiteral("0x7f.0.0.1"), peer.port(), EHOSTUNREACH}, // hexadecimal is not read either
        {Loopback, 0, EADDRNOTAVAIL},
    };
    for (const Case &c : cases) {
        Winsock attempt;
        EventRecorder events;
        attempt.EventHandler = &events;
        // The port property is 0, so a connect that cannot use its arguments has no other target
        // to fall back on.
        attempt.setRemotePort(0);
        attempt.Connect(c.host, c.port);
        ASSERT_TRUE(pumpUntil([&] { return !events.events.isEmpty(); })) << qPrintable(c.host);
        EXPECT_EQ(events.events, QStringList{"Error@0"}) << qPrintable(c.host);
        EXPECT_EQ(events.lastErrorNumber, c.error) << qPrintable(c.host);
    }
    // A fresh object and recorder for each case; afterwards the listening peer must have no
    // pending connection from any of them.
    EXPECT_FALSE(peer.accept(100)) << "nothing may reach the listening peer";
}

// The listener never answers, so only the 300 ms limit ends the attempt; pumpUntil waits up to
// 5000 ms.
TEST_F(WinsockTest, connectThatIsNeverAnsweredFailsWithTimedOutAtTheTimeLimit) {
    const UnansweringListener silent;
    socket.setConnectTimeout(300);
    socket.Connect(Loopback, silent.port());
    ASSERT_TRUE(pumpUntil([&] { return !recorder.events.isEmpty(); }, 5000)) << "the connect never gave up";
    EXPECT_EQ(recorder.events, QStringList{"Error@0"});
    EXPECT_EQ(recorder.lastErrorNumber, ETIMEDOUT);
    EXPECT_EQ(recorder.lastErrorText, QStringLiteral("Connection timed out."));
    EXPECT_EQ(socket.SocketHandle(), -1);
}

// A name is resolved after Connect returns, in ResolvingHost, and the connect then goes on to the
// address found.
TEST_F(WinsockTest, hostNameIsLookedUpWithoutBlockingThenConnected) {
    socket.Connect(QStringLiteral("localhost"), peer.port());
    EXPECT_EQ(socket.State(), SocketState::ResolvingHost) << "Connect returns before the lookup is done";
    ASSERT_TRUE(pumpUntil([&] { return !recorder.events.isEmpty(); }));
    EXPECT_EQ(recorder.events, QStringList{"Connect@7"});
    EXPECT_EQ(socket.RemoteHostIP(), Loopback);
    EXPECT_TRUE(peer.accept());
}

// After CloseConnection the same object connects again, and the peer takes the new connection.
TEST_F(WinsockTest, closedObjectConnectsAgainOnANewSocket) {
    connectToPeer();
    socket.CloseConnection();
    peer.close();
    socket.Connect(Loopback, peer.port());
    EXPECT_TRUE(pumpUntil([&] { return socket.State() == SocketState::Connected; }));
    EXPECT_TRUE(peer.accept());
}

// A Connect while Connected is refused with 40006 and the existing connection stays.
TEST_F(WinsockTest, connectWhileConnectedIsRefusedAndLeavesTheConnection) {
    connectToPeer();
    socket.Connect(Loopback, peer.port());
    EXPECT_EQ(socket.State(), SocketState::Connected);
    ASSERT_TRUE(socket.LastError().has_value());
    EXPECT_EQ(socket.LastError()->Number, 40006);
}

TEST_F(WinsockTest, arrivingDataRaisesDataArrivalWithTheReadableCount) {
    connectToPeer();
    peer.send("login: ");
    ASSERT_TRUE(pumpUntil([&] { return !recorder.events.isEmpty(); }));
    // The count in parentheses is the readable byte count, 7 for "login: ".
    EXPECT_EQ(recorder.events.first(), "DataArrival(7)@7");
    EXPECT_EQ(recorder.received, "login: ");
}

TEST_F(WinsockTest, dataLeftUnreadRaisesOneEventAndNeverSpins) {
    connectToPeer();
    recorder.readOnArrival = false;
    peer.send("unread");
    ASSERT_TRUE(pumpUntil([&] { return !recorder.events.isEmpty(); }));
    const qint64 cpuBefore = cpuMicroseconds();
    pumpFor(300);
    EXPECT_EQ(recorder.events, QStringList{"DataArrival(6)@7"});
    EXPECT_LT(cpuMicroseconds() - cpuBefore, 250000) << "waiting for a read must not busy the processor";
    EXPECT_EQ(socket.GetData(), "unread");
    peer.send("more");
    EXPECT_TRUE(pumpUntil([&] { return recorder.events.size() == 2; }));
    EXPECT_EQ(recorder.events.last(), "DataArrival(4)@7") << "a read asks for the next data again";
}

TEST_F(WinsockTest, readsHonourMaxLenAndPeekLeavesTheBytes) {
    connectToPeer();
    recorder.readOnArrival = false;
    EXPECT_EQ(socket.GetData(), QByteArray()) << "nothing readable";
    peer.send("0123456789");
    ASSERT_TRUE(pumpUntil([&] { return socket.BytesReceived() == 10; }));
    // Peek leaves the bytes, Get removes them: after Get(4) six remain, Get(100) returns only
    // those six, and a negative length returns nothing with error 5.
    EXPECT_EQ(socket.PeekData(4), "0123");
    EXPECT_EQ(socket.GetData(4), "0123");
    EXPECT_EQ(socket.PeekDataAsString(), "456789");
    EXPECT_EQ(socket.GetData(100), "456789") << "only what is readable";
    EXPECT_EQ(socket.GetData(-1), QByteArray());
    EXPECT_EQ(socket.LastError()->Number, 5);
}

TEST_F(WinsockTest, textModeDecidesTheBytesOfAText) {
    connectToPeer();
    // In text mode 0 each character goes out as one byte: "reboot\r" is 7 bytes and "Grüße" is 5.
    socket.SendData(QStringLiteral("reboot\r"), true);
    EXPECT_EQ(peer.receive(10000, 7), "reboot\r");
    socket.SendData(QStringLiteral("Grüße"), true);
    EXPECT_EQ(peer.receive(10000, 5), QByteArray("Gr\xFC\xDF"
                                                 "e"));
    // A text the code page cannot hold whole sends nothing, no stand-in either.
    EXPECT_FALSE(socket.SendData(QString::fromUtf8("A\u03A9B\r"), true));
    // The Omega cannot be sent, so the whole send returns false with 380; the next receive getting
    // only "end\r" shows that no part of "A…B\r" went out.
    EXPECT_EQ(socket.LastError()->Number, 380);
    socket.SendData(QStringLiteral("end\r"), true);
    EXPECT_EQ(peer.receive(10000, 4), "end\r");
    // Text mode 1 sends two bytes per character, so "reboot\r" becomes 14 bytes, and the arriving
    // "O\0K\0" is received as the two UTF-16 units of "OK".
    socket.setTextMode(1);
    socket.SendData(QStringLiteral("reboot\r"), true);
    EXPECT_EQ(peer.receive(10000, 14).size(), 14);
    peer.send(QByteArray("O\0K\0", 4));
    ASSERT_TRUE(pumpUntil([&] { return !recorder.received.isEmpty(); }));
    socket.setTextMode(0);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(recorder.received.constData()), 2), "OK");
}

TEST_F(WinsockTest, synchronousSendReportsProgressAndCompletionBeforeItReturns) {
    connectToPeer();
    socket.SendData(QByteArray("get\r"), true);
    // A synchronous send raises SendProgress(sent,remaining) and SendComplete before it returns; 4
    // bytes sent with 0 remaining.
    EXPECT_EQ(recorder.events, (QStringList{"SendProgress(4,0)@7", "SendComplete@7"}));
    EXPECT_EQ(peer.receive(10000, 4), "get\r");
}

TEST_F(WinsockTest, asynchronousSendsGoOutInCallOrderEachWithItsEvents) {
    connectToPeer();
    // Each asynchronous send returns at once; the bytes and the events of both sends follow in
    // call order, 6 and then 7 bytes.
    socket.SendData(QByteArray("first\r"));
    socket.SendData(QByteArray("second\r"));
    EXPECT_TRUE(recorder.events.isEmpty()) << "an asynchronous send returns at once";
    ASSERT_TRUE(pumpUntil([&] { return recorder.events.size() == 4; }));
    EXPECT_EQ(recorder.events, (QStringList{"SendProgress(6,0)@7", "SendComplete@7", "SendProgress(7,0)@7",
                                            "SendComplete@7"}));
    EXPECT_EQ(peer.receive(10000, 13), "first\rsecond\r");
}

TEST_F(WinsockTest, largeSynchronousSendWaitsForTheBufferAndArrivesWhole) {
    connectToPeer();
    // Far more than the system's buffers hold while the peer reads nothing.
    const QByteArray block(16 * 1024 * 1024, 'x');
    // The peer starts reading once the send has filled the buffers, then reads on its own thread at
    // whatever pace the machine gives it, so the send has to wait for room however the threads are run.
    std::atomic<bool> filled = false;
    // Taken from the first SendProgress: section after the comma gives "remaining)@7", and section
    // before ")" gives the number. With 65536 of 16777216 bytes sent, it reads 16711680.
    std::atomic<int> remainingWhenFilled = -1;
    recorder.onEvent = [&](Winsock &, const QString &event) {
        if (event.startsWith(QLatin1String("SendProgress")) && !filled) {
            remainingWhenFilled = event.section(u',', 1).section(u')', 0, 0).toInt();
            filled = true;
        }
    };
    QByteArray received;
    std::thread drain([&] {
        while (!filled)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        received = peer.receive(120000, int(block.size()));
    });
    const bool sent = socket.SendData(block, true);
    // Set again in case no SendProgress came, so the drain thread leaves its wait and join cannot
    // hang.
    filled = true;
    drain.join();
    EXPECT_TRUE(sent);
    EXPECT_GT(remainingWhenFilled, 0) << "the first progress came with bytes still waiting for room";
    EXPECT_EQ(received.size(), block.size());
    EXPECT_EQ(recorder.events.last(), "SendComplete@7");
}

TEST_F(WinsockTest, sendToAPeerThatNeverReadsEndsAtTheTimeLimitWithoutSendComplete) {
    connectToPeer();
    MCommon::SocketError refused;
    // A negative limit is refused with 380.
    EXPECT_FALSE(socket.setSendTimeout(-1, &refused));
    EXPECT_EQ(refused.Number, 380);
    constexpr int limitMs = 150;
    ASSERT_TRUE(socket.setSendTimeout(limitMs));
    // Should the limit not end the send, this does, and the error below tells which ended it.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // A 60 s backstop: if it ends the send, the error number differs from the time limit checked
    // below.
    QObject::connect(&watchdog, &QTimer::timeout, [this] { socket.CloseConnection(); });
    watchdog.start(60000);
    const QByteArray block(64 * 1024 * 1024, 'x');
    QElapsedTimer clock;
    clock.start();
    socket.SendData(block, true);
    EXPECT_GE(clock.elapsed(), limitMs) << "the limit counts from the start of the send";
    EXPECT_FALSE(recorder.events.contains("SendComplete@7"));
    ASSERT_TRUE(socket.LastError().has_value());
    // The limit shows as 0x80070000 plus ETIMEDOUT, and the socket stays connected.
    EXPECT_EQ(socket.LastError()->Number, 0x80070000LL + ETIMEDOUT) << "ended by its time limit";
    EXPECT_TRUE(socket.LastError()->Description.startsWith(QLatin1String("Could not send data.")));
    EXPECT_EQ(socket.State(), SocketState::Connected) << "a failed send does not close the socket";
}

TEST_F(WinsockTest, peerThatClosesDuringALongSendEndsTheSendAndTheConnection) {
    connectToPeer();
    ASSERT_TRUE(socket.setSendTimeout(5000));
    // The peer closes at the first progress, so the send fails before it completes; the close is
    // seen only once the loop runs, and it leaves the object Closed.
    recorder.onEvent = [&](Winsock &, const QString &event) {
        if (event.startsWith(QLatin1String("SendProgress")))
            peer.close();
    };
    EXPECT_FALSE(socket.SendData(QByteArray(64 * 1024 * 1024, 'x'), true));
    EXPECT_FALSE(recorder.events.contains("SendComplete@7"));
    ASSERT_TRUE(
        pumpUntil([&] { return recorder.events.last().startsWith(QLatin1String("CloseConnection")); }));
    EXPECT_EQ(socket.State(), SocketState::Closed);
    EXPECT_TRUE(socket.LastError()->Description.startsWith(QLatin1String("Could not send data.")));
}

// A send while Closed raises no event and sets 40006.
TEST_F(WinsockTest, sendWhileClosedSendsNothing) {
    socket.SendData(QByteArray("x"), true);
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_EQ(socket.LastError()->Number, 40006);
}

// Data sent before the peer's close comes in first, then CloseConnection.
TEST_F(WinsockTest, peerCloseDeliversTheLastDataThenCloseConnection) {
    connectToPeer();
    peer.send("bye\r\n");
    peer.close();
    ASSERT_TRUE(pumpUntil([&] { return recorder.events.size() == 2; }));
    EXPECT_EQ(recorder.events, (QStringList{"DataArrival(5)@7", "CloseConnection@0"}));
    EXPECT_EQ(recorder.received, "bye\r\n");
}

// A CloseConnection called inside its own event, or on an object already Closed, raises nothing
// more; the peer's empty receive shows it saw the close.
TEST_F(WinsockTest, closeConnectionRaisesItsEventOnceWithStateClosed) {
    connectToPeer();
    int closes = 0;
    recorder.onEvent = [&](Winsock &s, const QString &event) {
        if (event.startsWith(QLatin1String("CloseConnection"))) {
            ++closes;
            s.CloseConnection(); // a receiver may close again: nothing happens
        }
    };
    socket.CloseConnection();
    EXPECT_EQ(recorder.events, QStringList{"CloseConnection@0"});
    socket.CloseConnection();
    EXPECT_EQ(closes, 1) << "a Closed object raises no event";
    EXPECT_EQ(peer.receive(200), QByteArray()) << "the peer sees the close";
}

// Bytes still unread are dropped on close without a DataArrival.
TEST_F(WinsockTest, closingDropsUnreadBytesWithoutAnEvent) {
    connectToPeer();
    recorder.readOnArrival = false;
    peer.send("pending");
    ASSERT_TRUE(pumpUntil([&] { return socket.BytesReceived() == 7; }));
    recorder.events.clear();
    socket.CloseConnection();
    pumpFor(50);
    EXPECT_EQ(recorder.events, QStringList{"CloseConnection@0"});
}

TEST_F(WinsockTest, handlerMayReleaseTheObjectInsideItsOwnEvents) {
    // For each event name the handler destroys the object inside that event. The connect, send,
    // arriving data and close that follow make every one of these events come, and each step first
    // checks whether the object still exists. farEnd and events are declared before owned, so the
    // object goes first at the end of each pass, and pumpFor(20) lets whatever was queued for it
    // run while they still exist.
    const QStringList releasingEvents = {"CloseConnection", "DataArrival", "Connect", "SendComplete"};
    for (const QString &releaseOn : releasingEvents) {
        PlainPeer farEnd;
        EventRecorder events;
        auto owned = std::make_unique<Winsock>();
        owned->EventHandler = &events;
        events.onEvent = [&](Winsock &, const QString &event) {
            if (event.startsWith(releaseOn))
                owned.reset();
        };
        owned->Connect(Loopback, farEnd.port());
        ASSERT_TRUE(farEnd.accept());
        pumpUntil([&] { return !owned || owned->State() == SocketState::Connected; });
        if (owned)
            owned->SendData(QByteArray("x"));
        farEnd.send("data");
        pumpUntil([&] { return !owned || events.events.size() >= 4; }, 10000);
        if (owned)
            owned->CloseConnection();
        EXPECT_EQ(owned, nullptr) << "released on " << qPrintable(releaseOn);
        pumpFor(20);
    }
}

TEST(WinsockServer, listenAcceptAndTalkBothWays) {
    Winsock server;
    Winsock accepted;
    Winsock client;
    EventRecorder serverEvents, acceptedEvents, clientEvents;
    server.EventHandler = &serverEvents;
    accepted.EventHandler = &acceptedEvents;
    client.EventHandler = &clientEvents;
    // The listening object's handle is passed to Accept inside ConnectionRequest, so the accepted
    // object takes the pending connection.
    serverEvents.onEvent = [&](Winsock &s, const QString &event) {
        if (event.startsWith(QLatin1String("ConnectionRequest")))
            accepted.Accept(s.SocketHandle());
    };
    // Port 0 takes any free port; LocalPort then gives the one chosen for the client.
    server.Bind(0, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(server.State(), SocketState::Open);
    server.Listen();
    EXPECT_EQ(server.State(), SocketState::Listening);
    client.Connect(QStringLiteral("127.0.0.1"), server.LocalPort());
    ASSERT_TRUE(pumpUntil([&] { return accepted.State() == SocketState::Connected; }));
    EXPECT_EQ(acceptedEvents.events, QStringList{"Connect@7"});
    accepted.SendData(QStringLiteral("login: "));
    ASSERT_TRUE(pumpUntil([&] { return clientEvents.received == "login: "; }));
    client.SendData(QStringLiteral("qorvu\r"));
    ASSERT_TRUE(pumpUntil([&] { return acceptedEvents.received == "qorvu\r"; }));
    client.CloseConnection();
    EXPECT_TRUE(pumpUntil([&] { return acceptedEvents.events.endsWith("CloseConnection@0"); }));
}

// A connection request nobody accepts may be raised again now and then, at most 10 times in 300
// ms, and must not busy the processor.
TEST(WinsockServer, unansweredConnectionRequestDoesNotSpin) {
    Winsock server;
    EventRecorder serverEvents;
    server.EventHandler = &serverEvents;
    server.Bind(0, QStringLiteral("127.0.0.1"));
    server.Listen();
    Winsock client;
    client.Connect(QStringLiteral("127.0.0.1"), server.LocalPort());
    ASSERT_TRUE(pumpUntil([&] { return !serverEvents.events.isEmpty(); }));
    const qint64 cpuBefore = cpuMicroseconds();
    pumpFor(300);
    EXPECT_LT(cpuMicroseconds() - cpuBefore, 250000);
    EXPECT_LE(serverEvents.events.size(), 10) << "asked again now and then, not in a loop";
}

TEST(WinsockUdp, listeningDatagramSocketsExchangeDatagrams) {
    Winsock receiver;
    EventRecorder events;
    receiver.EventHandler = &events;
    receiver.setProtocol(sckUDPProtocol);
    receiver.Bind(0, QStringLiteral("127.0.0.1"));
    receiver.Listen();
    EXPECT_EQ(receiver.State(), SocketState::Listening);

    Winsock sender;
    sender.setProtocol(sckUDPProtocol);
    // The sender listens without Bind, then sends one synchronous datagram to the receiver's port
    // from its properties.
    sender.Listen();
    sender.setRemoteHost(QStringLiteral("127.0.0.1"));
    sender.setRemotePort(receiver.LocalPort());
    sender.SendData(QByteArray("ping"), true);
    ASSERT_TRUE(pumpUntil([&] { return !events.received.isEmpty(); }));
    EXPECT_EQ(events.received, "ping");
}
