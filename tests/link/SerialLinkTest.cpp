/*
 * Exercises the serial link of modRS232 against the LinkTest fixture's simulated controller.
 * SendReceive writes one request, then gathers the reply until the line has been quiet for 50 ms,
 * within a bound set by its tries and initial delay. Before the next request, bytes left over from
 * an earlier reply are purged. Every wait keeps the event loop turning, and a closed port answers
 * empty at once without writing. The tests also cover the busy guard that refuses a nested
 * exchange, how OpenPort reads parity, baud and port text, SendReceiveOnce's own probe port, and
 * how a stop request ends WaitReceive. All cases share the fixture's open port (ComHandle) and the
 * simulator's request log, so each case waits until its scripted bursts are on the line before
 * sending again.
 */
#include "LinkFixture.h"

#include "harness/EventLoopTurns.h"
#include "harness/Harness.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/RunStop.h"
#include "platform/Settings.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace modRS232;

namespace {

// The simulator's reply to identificationRequest. Several tests send it after a disturbed exchange
// to show that the next exchange gets its own reply.
const QString identification = QStringLiteral("QLV A/V 730\r\n");
const QString identificationRequest = QStringLiteral("V\r");

} // namespace

TEST_F(LinkTest, replyIsCollectedUntilTheLineStaysQuietFor50ms) {
    struct Case {
        QByteArray request;
        std::vector<qlvsim::Burst> bursts;
        QString reply;
    };
    // Each burst is a delay in ms and its bytes. In "CLOSE" the 20 ms gap is under the 50 ms quiet
    // limit, so both bursts join. In "APART" the 1000 ms gap ends the reply after "AB".
    const Case cases[] = {
        {"ONE", {{0, "ONE\r\nOK\r\n"}}, QStringLiteral("ONE\r\nOK\r\n")},
        {"CLOSE", {{0, "AB"}, {20, "CD\r\n"}}, QStringLiteral("ABCD\r\n")},
        // Far apart, so that a loaded machine that holds the reader back for a while still sees the quiet.
        {"APART", {{0, "AB"}, {1000, "CD\r\n"}}, QStringLiteral("AB")},
        {"ZERO", {{0, QByteArray("A\0B", 3)}}, QString::fromLatin1("A\0B", 3)},
        {"HIGH", {{0, "\xC4\xE9\r\n"}}, QString::fromUtf8("\xC3\x84\xC3\xA9\r\n")}, // Windows-1252 bytes
    };
    for (const Case &c : cases) {
        sim().setScriptedReply(c.request, c.bursts);
        // The request goes out with a CR appended; the simulator logs it without the CR.
        EXPECT_EQ(SendReceive(QString::fromLatin1(c.request) + QLatin1Char('\r'), 100, 0), c.reply)
            << c.request.constData();
        // The next request's purge must find every burst of this reply on the line.
        waitForReplyBursts(c.request, int(c.bursts.size()));
    }
}

// The 200 ms pause between the bursts exceeds the quiet limit, so the first exchange returns
// "FIRST\r\n" alone. "LATE\r\n" is already on the line when the identification request goes out,
// and the answer still equals identification.
TEST_F(LinkTest, restOfASplitReplyWaitingBeforeTheNextRequestIsDiscarded) {
    sim().setScriptedReply("SPLIT", {{0, "FIRST\r\n"}, {200, "LATE\r\n"}});
    EXPECT_EQ(SendReceive(QStringLiteral("SPLIT\r"), 100, 0), QStringLiteral("FIRST\r\n"));
    waitForReplyBursts("SPLIT", 2);
    EXPECT_EQ(SendReceive(identificationRequest, 100, 0), identification);
}

// A late reply belongs to its own exchange: an answer that comes after its exchange gave up on it, or the
// rest of one cut by a pause that comes after the next request went out, never passes for the next reply.
TEST_F(LinkTest, lateReplyOrTheRestOfACutOneGoesToNoLaterExchange) {
    const struct {
        const char *situation;
        QByteArray request;
        std::vector<qlvsim::Burst> bursts;
        QString first;
    } cases[] = {
        {"after the time limit", "CB05ON", {{qlvsim::lateReplyMs, "OK\r\n"}}, QString()},
        {"its rest after a pause", "PV0340", {{0, "PV03"}, {1000, "40\r\n"}}, QStringLiteral("PV03")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        sim().setScriptedReply(c.request, c.bursts);
        // In the first case the reply comes only after the time limit, so the first result is
        // empty. In the second case the rest "40\r\n" follows 1000 ms after "PV03".
        EXPECT_EQ(SendReceive(QString::fromLatin1(c.request) + QLatin1Char('\r'), UsualTries, 0), c.first);
        EXPECT_EQ(SendReceive(identificationRequest, UsualTries, 0), identification)
            << "the next reply is its own";
    }
}

TEST_F(LinkTest, triesBoundTheWaitAndTheInitialDelayCountsForTheFirstPoll) {
    // The scripted reply comes 400 ms after the request. Tries 2 gives three 50 ms polls, about
    // 150 ms, so the first exchange returns empty. Tries 20 gives 21 polls, about 1050 ms, so the
    // repeated request's reply arrives in time.
    script("LATE", "LATE\r\n", 400);
    EXPECT_EQ(SendReceive(QStringLiteral("LATE\r"), 2, 0), QString()) << "three polls end before 400 ms";
    waitForReplyBursts("LATE", 1);
    EXPECT_EQ(SendReceive(QStringLiteral("LATE\r"), 20, 0), QStringLiteral("LATE\r\n"));

    // Tries 0 polls once, after 50 ms, which is before the reply at 120 ms. With an initial delay
    // of 250 ms, the single poll comes after 120 ms and finds the reply.
    script("SOON", "SOON\r\n", 120);
    EXPECT_EQ(SendReceive(QStringLiteral("SOON\r"), 0, 0), QString()) << "tries 0 polls once, after 50 ms";
    waitForReplyBursts("SOON", 1);
    EXPECT_EQ(SendReceive(QStringLiteral("SOON\r"), 0, 250), QStringLiteral("SOON\r\n"))
        << "what arrives during the initial delay is read by the first poll";
}

// Each wait below lasts about half a second. Waiting in the event loop gives the window a turn whenever
// something comes; 50 ms steps could give a 1 ms timer no more than 13 turns, counting the fixed event points
// of the exchange.
TEST_F(LinkTest, everyWaitOfTheLinkLetsTheWindowTurn) {
    // SILENT has no bursts and is never answered. TRICKLE sends 20 bytes 25 ms apart: each gap is
    // below the quiet limit, so one reply lasts about 500 ms.
    sim().setScriptedReply("SILENT", {});
    sim().setScriptedReply("TRICKLE", std::vector<qlvsim::Burst>(20, {25, "T"}));
    struct Case {
        const char *wait;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"fixed pause", [] { LinkPause(500); }},
        {"polls of an unanswered request", [] { (void)SendReceive(QStringLiteral("SILENT\r"), 9, 0); }},
        {"initial delay", [] { (void)SendReceive(identificationRequest, 100, 450); }},
        {"quiet gaps of a reply that trickles in",
         [] { (void)SendReceive(QStringLiteral("TRICKLE\r"), 100, 0); }},
    };
    for (const Case &c : cases) {
        // The turns are counted while c.run() blocks, and each wait must reach at least 15.
        harness::EventLoopTurns turns;
        c.run();
        EXPECT_GE(turns.count(), 15) << c.wait;
    }
}

TEST_F(LinkTest, noOpenPortGivesEmptyRepliesAtOnceWithoutWriting) {
    ClosePort();
    // With no port open, every call returns its empty result.
    EXPECT_EQ(ComHandle, -1);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(SendReceive(identificationRequest, 100, 0), QString());
    EXPECT_EQ(WaitReceive(0), QString());
    QString buffer = QStringLiteral("kept");
    EXPECT_EQ(ReadComm(-1, buffer, 0), 0);
    EXPECT_EQ(ReadComm(0, buffer, 0), 0);
    EXPECT_EQ(WriteComm(-1, identificationRequest), 0);
    EXPECT_FALSE(CloseComm(-1));
    // Waiting for the reply would poll 100 times 50 ms; the bound, half of that, tells the two apart
    // however loaded the machine is.
    EXPECT_LT(clock.elapsed(), 2500) << "nothing waits for a reply";
    // An empty request log shows that none of these calls wrote to the line.
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(LinkTest, writeCommWritesTheWholeTextOrReportsNothingToWrite) {
    // An empty text returns 0. A text holding two CR-ended requests returns 1, and the simulator
    // logs them as two separate requests.
    EXPECT_EQ(WriteComm(ComHandle, QString()), 0);
    EXPECT_EQ(WriteComm(ComHandle, QStringLiteral("PXM??\rCM??\r")), 1);
    EXPECT_EQ(requestsOnceThereAre(2), (QByteArrayList{"PXM??", "CM??"}));
}

TEST_F(LinkTest, vanishedControllerGivesAnEmptyReplyInsteadOfAHang) {
    stopController();
    // With the controller stopped, three tries end in an empty reply, and ClosePort still leaves
    // the handle at -1.
    EXPECT_EQ(SendReceive(identificationRequest, 3, 0), QString());
    ClosePort();
    EXPECT_EQ(ComHandle, -1);
}

// Re-plugging the adapter: the port was closed when its device vanished, and the search's probe may be
// given the same descriptor number again. The probe must still wait its whole time for a slow reply.
TEST_F(LinkTest, aProbeOnTheNumberOfAVanishedPortWaitsForItsReply) {
    const int vanished = ComHandle;
    stopController();
    harness::SimulatedController replugged({.comPort = 2});
    ASSERT_TRUE(replugged.isRunning());
    // The replugged controller answers only after 300 ms, so a probe that gave up early would
    // return empty.
    replugged.simulator()->setScriptedReply("V", {{300, "QLV A/V 730\r\n"}});
    // CheckPort finds that the device has vanished and closes the port, freeing its descriptor
    // number.
    CheckPort();
    ASSERT_EQ(ComHandle, -1) << "the vanished device's port is closed";

    // Every lower descriptor is taken, so the probe's open is given the vanished port's number.
    std::vector<int> lower;
    int next = -1;
    // open returns the lowest free descriptor, so this loop takes every free number below the
    // vanished one. It stops when open returns that number itself.
    while ((next = ::open("/dev/null", O_RDONLY)) >= 0 && next < vanished)
        lower.push_back(next);
    // Closing exactly this number leaves it as the lowest free descriptor for the probe's open.
    ASSERT_EQ(next, vanished);
    ::close(next);

    // The parity argument is passed by reference: the call may rewrite it to a single letter.
    QString parity = QStringLiteral("N");
    EXPECT_EQ(
        SendReceiveOnce(replugged.portName(), QStringLiteral("9600"), identificationRequest, 100, 0, parity),
        identification);
    for (const int fd : lower)
        ::close(fd);
}

TEST_F(LinkTest, exchangeStartedFromAnEventHandlerDuringAWaitIsRefused) {
    script("SLOW", "SLOW\r\nOK\r\n", 300);
    bool busyInHandler = false;
    QString replyInHandler = QStringLiteral("not run");
    // The timer fires at 100 ms, while SLOW's 300 ms wait is running its event loop. So the
    // handler runs inside that exchange and finds the link busy.
    QTimer::singleShot(100, [&] {
        busyInHandler = LinkBusy();
        replyInHandler = SendReceive(identificationRequest, 100, 0);
    });
    EXPECT_EQ(SendReceive(QStringLiteral("SLOW\r"), 100, 0), QStringLiteral("SLOW\r\nOK\r\n"))
        << "the waiting exchange keeps its own reply";
    EXPECT_TRUE(busyInHandler);
    EXPECT_EQ(replyInHandler, QString());
    // The request log holds only SLOW, so the refused identification request was never written.
    EXPECT_EQ(requests(), QByteArrayList{"SLOW"}) << "the refused exchange never touched the port";
    EXPECT_FALSE(LinkBusy());
}

TEST_F(LinkTest, guardsNestWithinOneExchange) {
    {
        LinkBusyGuard sequence;
        EXPECT_TRUE(sequence.acquired());
        EXPECT_TRUE(LinkBusy());
        EXPECT_EQ(SendReceive(identificationRequest, 100, 0), identification);
        // A second guard taken while the outer one is held is still acquired. Once both leave
        // scope, the link is free again.
        LinkBusyGuard step;
        EXPECT_TRUE(step.acquired());
    }
    EXPECT_FALSE(LinkBusy());
}

TEST_F(LinkTest, openPortTakesTheFirstParityLetterOrClosesAndRefuses) {
    struct Case {
        const char *parity;
        const char *letter;
        bool opened;
    };
    // Parity is reduced to its first letter in upper case. "Xtra" becomes "X" but is refused. An
    // empty text stays empty and is refused too. No case shows a message box.
    const Case cases[] = {
        {"None", "N", true}, {"none", "N", true},  {"Odd", "O", true},   {"even", "E", true},
        {"Mark", "M", true}, {"Space", "S", true}, {"Xtra", "X", false}, {"", "", false},
    };
    for (const Case &c : cases) {
        QString parity = QString::fromLatin1(c.parity);
        EXPECT_EQ(OpenPort(portName(), QStringLiteral("9600"), parity), c.opened) << c.parity;
        EXPECT_EQ(parity, QString::fromLatin1(c.letter)) << "the caller gets the letter back";
        EXPECT_EQ(ComHandle != -1, c.opened) << c.parity << ": a refused parity leaves no port open";
    }
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

TEST_F(LinkTest, portTextIsCutToItsFirstFourCharacters) {
    QString parity = QStringLiteral("N");
    // Only the first four characters, "COM1", choose the port, so "COM10:" reaches the same
    // controller.
    ASSERT_TRUE(OpenPort(QStringLiteral("COM10:"), QStringLiteral("9600"), parity));
    EXPECT_EQ(SendReceive(identificationRequest, 100, 0), identification);
}

TEST_F(LinkTest, lineSettingsThatCannotBeAppliedShowTheReasonAndCloseThePort) {
    ClosePort();
    // None of "fast", "12345" and "0" can be applied. Each shows one critical box, checked below,
    // and leaves ComHandle at -1.
    for (const char *baud : {"fast", "12345", "0"}) {
        QString parity = QStringLiteral("N");
        EXPECT_FALSE(OpenPort(portName(), QString::fromLatin1(baud), parity)) << baud;
        EXPECT_EQ(ComHandle, -1);
    }
    const auto &shown = harness::boxes().shown();
    ASSERT_EQ(shown.size(), 3);
    for (const auto &box : shown) {
        EXPECT_FALSE(box.text.isEmpty());
        EXPECT_EQ(box.style, platform::vbOKOnly | platform::vbCritical | platform::vbMsgBoxSetForeground);
        EXPECT_EQ(box.title, QStringLiteral("Tolvex"));
    }
    QString parity = QStringLiteral("N");
    // A valid baud still opens the port afterwards, so each failed attempt released it.
    EXPECT_TRUE(OpenPort(portName(), QStringLiteral("9600"), parity))
        << "the port was closed again each time";
}

TEST_F(LinkTest, absentPortOpensWithoutMessageAndLeavesItsErrorText) {
    // COM2 is mapped to a path that does not exist. The port gives a maximum baud of 0 and
    // OpenComm returns -1 without showing a box.
    platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM2"), harness::scratchPath("missing"));
    EXPECT_EQ(GetPortMaxBaud(QStringLiteral("COM2:")), 0);
    EXPECT_EQ(OpenComm(QStringLiteral("COM2:9600,N,8,1"), 9600), -1);
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    EXPECT_FALSE(GetLastErrorText().isEmpty());
    // The first read of the error text returns it and clears it, so the second read is empty.
    EXPECT_EQ(GetLastErrorText(), QString()) << "reading the error resets it";
}

TEST_F(LinkTest, probeExchangeUsesAPortOfItsOwnAndFailsOnAHeldOne) {
    QString parity = QStringLiteral("none");
    // While ComHandle holds the port, GetPortMaxBaud reports 0 and the probe returns empty. Even
    // so, the probe rewrites "none" to "N".
    EXPECT_EQ(GetPortMaxBaud(portName()), 0) << "held by ComHandle";
    EXPECT_EQ(SendReceiveOnce(portName(), QStringLiteral("9600"), identificationRequest, 10, 0, parity),
              QString());
    EXPECT_EQ(parity, QStringLiteral("N"));

    ClosePort();
    EXPECT_EQ(GetPortMaxBaud(portName()), 115200);
    // Spaces around the baud are accepted. A 300 ms initial delay precedes the first poll. The
    // probe closes its own port, so ComHandle stays -1 and the port reports 115200 again.
    EXPECT_EQ(SendReceiveOnce(portName(), QStringLiteral(" 9600 "), identificationRequest, 10, 300, parity),
              identification);
    EXPECT_EQ(ComHandle, -1);
    EXPECT_EQ(GetPortMaxBaud(portName()), 115200) << "the probe closed its port again";

    parity = QStringLiteral("Bad");
    EXPECT_EQ(SendReceiveOnce(portName(), QStringLiteral("9600"), identificationRequest, 10, 0, parity),
              QString());
    // Only one "V" was logged: the probe on the held port and the probe with "Bad" parity wrote
    // nothing.
    EXPECT_EQ(requests(), QByteArrayList{"V"});
}

TEST_F(LinkTest, waitReceiveTakesWhatArrivesOrStopsWhenTheRunIsAskedToStop) {
    // As in learning an infrared code: the controller acknowledges, and the code follows much later.
    sim().setScriptedReply("LEARN", {{0, "OK\r\n"}, {300, "CODE\r\n"}});
    ASSERT_EQ(SendReceive(QStringLiteral("LEARN\r"), 100, 0), QStringLiteral("OK\r\n"));
    EXPECT_EQ(WaitReceive(0), QStringLiteral("CODE\r\n"));

    // "A" comes 300 ms after "OK\r\n" and "B" 150 ms after "A". With 200 ms added to the quiet
    // limit, 150 ms is not a gap, so both letters are joined.
    sim().setScriptedReply("LONG", {{0, "OK\r\n"}, {300, "A"}, {150, "B"}});
    ASSERT_EQ(SendReceive(QStringLiteral("LONG\r"), 100, 0), QStringLiteral("OK\r\n"));
    EXPECT_EQ(WaitReceive(200), QStringLiteral("AB")) << "the extra pause lengthens the quiet gap";

    // The stop is requested at 200 ms, while WaitReceive(0) has nothing to read. It ends with an
    // empty reply, and the stop request stays set.
    QTimer::singleShot(200, [] { runs::requestStop(); });
    EXPECT_EQ(WaitReceive(0), QString());
    EXPECT_TRUE(runs::stopRequested());
}
