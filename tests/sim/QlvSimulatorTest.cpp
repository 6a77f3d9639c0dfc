/*
 * Runs the serial-line controller simulator end to end: each test starts a SimulatedController,
 * opens its port with the local Client through the platform serial calls, and compares the bytes
 * that come back with fixed replies or with what a fresh qlvsim::Controller answers to the same
 * request. After the exchange, tests read the simulator's in-memory log, its request list, its
 * ControllerState and the log and state files it writes, to confirm what faults, reply damage,
 * strict timing and line settings do. Option parsing, log-line escaping and the standalone qlv-sim
 * program are checked directly or through QProcess.
 */
#include "harness/Harness.h"
#include "harness/SimulatedController.h"
#include "platform/SerialPort.h"
#include "platform/Settings.h"
#include "platform/SystemError.h"
#include "qlv/Controller.h"
#include "qlv/StateFile.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using harness::SimulatedController;
using qlvsim::Fault;
using qlvsim::LogEntry;

namespace {

// The identification reply, CR LF included, that an unfaulted controller with the default state
// gives to "V".
const QByteArray identificationReply = "QLV A/V 730\r\n";

// The program's side of the line, kept simple: the reply is what arrives until the line has been quiet
// for quietMs, or nothing when nothing came within waitMs.
class Client {
public:
    // Opening and configuring are checked with EXPECT, not ASSERT, so a failed open still builds
    // the object and the test goes on with noSerialHandle; the system error text is printed to
    // explain the failure.
    explicit Client(const QString &port, int baud = 9600, char parity = 'N') {
        m_handle = platform::serialOpen(port);
        EXPECT_NE(m_handle, platform::noSerialHandle)
            << qPrintable(platform::systemErrorText(platform::serialLastError()));
        EXPECT_TRUE(platform::serialConfigure(m_handle, baud, parity));
    }
    ~Client() { platform::serialClose(m_handle); }

    // A short write fails the test, because serialWrite's result must equal the full request
    // length.
    void send(const QByteArray &bytes) { EXPECT_EQ(platform::serialWrite(m_handle, bytes), bytes.size()); }

    // A reply has no terminator the client can rely on, since dumps span many lines and damaged
    // replies may be cut. Its end is therefore a silence of quietMs after the last byte, while
    // waitMs only limits how long the first byte may take.
    QByteArray receive(int waitMs = 1000, int quietMs = 100) {
        QByteArray reply;
        QDeadlineTimer wait(waitMs);
        QDeadlineTimer quiet(quietMs);
        // Until a byte arrives, the wait deadline decides. After that only the quiet deadline
        // does, and every read moves it forward. With waitMs 1000 and quietMs 100, a reply whose
        // pieces come 30 ms apart keeps being read and returns 100 ms after its last piece, even
        // past the first second.
        while (reply.isEmpty() ? !wait.hasExpired() : !quiet.hasExpired()) {
            const int waiting = platform::serialBytesWaiting(m_handle);
            // A negative count means the device is gone, as after the simulator stops, so the loop
            // ends with whatever has arrived.
            if (waiting < 0)
                break;
            if (waiting > 0) {
                EXPECT_TRUE(platform::serialRead(m_handle, waiting, reply));
                quiet.setRemainingTime(quietMs);
            }
            // Polls every 5 ms. That is fine enough for quiet gaps of 60 ms and more, the shortest
            // the tests use.
            QThread::msleep(5);
        }
        return reply;
    }

    QByteArray exchange(const QByteArray &request, int waitMs = 1000, int quietMs = 100) {
        send(request);
        return receive(waitMs, quietMs);
    }

    platform::SerialHandle handle() const { return m_handle; }

private:
    platform::SerialHandle m_handle = platform::noSerialHandle;
};

// ASSERT_TRUE inside a void helper only returns from the helper. The calling test goes on, with
// the failure recorded.
void writeFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so comparisons against expected content fail
    // rather than crash.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(QlvSimulator, identificationRequestGetsTheIdentificationLine) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    // A default SimulatedController stands for COM1, so the device path the platform layer gives
    // for "COM1:" must be the simulator's link.
    EXPECT_EQ(platform::serialDevicePath(QStringLiteral("COM1:")), controller.linkPath());
    Client client(controller.portName());
    EXPECT_EQ(client.exchange("V\r"), identificationReply);
}

TEST(QlvSimulator, requestsItDoesNotKnowAreRefused) {
    SimulatedController controller;
    Client client(controller.portName());
    // Only an exact request is known: a different case, trailing characters, a doubled letter, an
    // empty line and non-text bytes each get ER.
    for (const QByteArray request : {"XY", "", "V1", "v", "VV", "PZ??", "\x01\xFF"}) {
        SCOPED_TRACE(request.toStdString());
        EXPECT_EQ(client.exchange(request + '\r'), "ER\r\n");
    }
}

TEST(QlvSimulator, requestLinesEndAtCarriageReturnsWhateverTheWritesAre) {
    SimulatedController controller;
    Client client(controller.portName());
    client.send("V");
    // With no CR yet, the lone "V" is still an unfinished line, so 200 ms of waiting must bring
    // nothing.
    EXPECT_TRUE(client.receive(200).isEmpty()) << "no reply before the CR";
    EXPECT_EQ(client.exchange("\r"), identificationReply);
    // Three requests in one write get three replies, concatenated in request order.
    EXPECT_EQ(client.exchange("V\rXY\rV\r"), identificationReply + "ER\r\n" + identificationReply)
        << "several requests in one write are answered in order";
    // The LF after the first CR begins the next line, so that line is "\nV" and is refused.
    EXPECT_EQ(client.exchange("V\r\nV\r"), identificationReply + "ER\r\n")
        << "an LF belongs to no request: the line it starts is refused";
    EXPECT_EQ(client.exchange("V\nV\r"), QByteArray("ER\r\n"));
    // Trace of the recorded lines: "V" from the split write, then "V", "XY", "V" from the triple
    // write, then "V" and "\nV", then "V\nV". The LF stays inside a request, and CR alone
    // separates requests.
    EXPECT_EQ(controller.requests(), (QByteArrayList{"V", "V", "XY", "V", "V", "\nV", "V\nV"}));
}

TEST(QlvSimulator, faultsChangeWhatGoesOnTheWire) {
    const struct {
        Fault fault;
        bool replies;
    } cases[] = {{Fault::Silent, false}, {Fault::Error, true}, {Fault::Garbage, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(qlvsim::faultName(c.fault)));
        SimulatedController controller({.fault = c.fault});
        Client client(controller.portName());
        // A silent controller never answers, so a shorter 500 ms wait keeps the test quick.
        const QByteArray reply = client.exchange("V\r", c.replies ? 1000 : 500);
        switch (c.fault) {
        case Fault::Silent:
            EXPECT_TRUE(reply.isEmpty());
            break;
        case Fault::Error:
            EXPECT_EQ(reply, "ER\r\n");
            break;
        default:
            ASSERT_FALSE(reply.isEmpty());
            // Garbage is checked only for having the top bit set in every byte, so no byte can be
            // a printable ASCII character.
            for (char byte : reply)
                EXPECT_GE(quint8(byte), 0x80) << "garbage never reads as text";
        }
        // Faults act only on the reply. The request is recorded before a fault applies.
        EXPECT_EQ(controller.requests(), QByteArrayList{"V"}) << "the request is logged under every fault";
    }
}

TEST(QlvSimulator, splitReplyComesInTwoBurstsWithAPauseThatEndsAReply) {
    SimulatedController controller({.fault = Fault::Split});
    Client client(controller.portName());
    client.send("V\r");
    // A 60 ms quiet gap is just above the program's 50 ms. The split pause is longer, so each
    // receive returns one burst.
    const QByteArray first = client.receive(1000, 60);
    const QByteArray second = client.receive(1000, 60);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_FALSE(second.isEmpty()) << "the rest came after more than the program's 50 ms of quiet";
    EXPECT_EQ(first + second, identificationReply);
    const auto log = controller.log();
    // The log holds the request and then one Reply entry for each burst. The gap between the
    // bursts must be at least splitPauseMs, with 10 ms allowed for timer coarseness.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].kind, LogEntry::Kind::Reply);
    EXPECT_EQ(log[2].kind, LogEntry::Kind::Reply);
    EXPECT_GE(log[1].time.msecsTo(log[2].time), qlvsim::splitPauseMs - 10);
}

TEST(QlvSimulator, damagedReplyReachesTheLineAsChosenWhileTheControllerActs) {
    using qlvsim::ReplyDamage;
    SimulatedController controller;
    qlvsim::Simulator &sim = *controller.simulator();
    Client client(controller.portName());
    const QByteArray dump = client.exchange("PIGD10\r");
    ASSERT_TRUE(dump.startsWith("PIGD10\r\n00 ")) << dump.constData();
    const qsizetype lineF = dump.indexOf("\r\n0F ") + 2;
    const QByteArray withoutLineF = dump.left(lineF) + dump.mid(dump.indexOf("\r\n", lineF) + 2);

    sim.setReplyDamage("PIGD10", {ReplyDamage::dropLine("0F"), ReplyDamage::changeByte("00", 9, '4')});
    QByteArray expected = withoutLineF;
    expected[dump.indexOf("\r\n00 ") + 2 + 9] = '4';
    EXPECT_EQ(client.exchange("PIGD10\r"), expected) << "line 0F left out, one digit of line 00 changed";
    // PIGD11 has no damage set, so its dump is compared only by length with the undamaged PIGD10
    // dump.
    EXPECT_EQ(client.exchange("PIGD11\r").size(), dump.size()) << "other requests are not damaged";

    // An empty line start makes the offset count from the start of the whole reply. It splits
    // after 4 bytes, "QLV ", and pauses 150 ms, more than the 60 ms quiet gap.
    sim.setReplyDamage("V", {ReplyDamage::splitAt({}, 4, 150)});
    client.send("V\r");
    EXPECT_EQ(client.receive(1000, 60), "QLV ");
    EXPECT_EQ(client.receive(1000, 60), "A/V 730\r\n") << "the rest after a pause longer than the quiet gap";

    sim.setReplyDamage("PXLOF", {ReplyDamage::refuse()});
    EXPECT_EQ(client.exchange("PXLOF\r"), "ER\r\n");
    // The default state has the front light on. PXLOF would switch it off, so the light staying on
    // shows that refusal happens before the controller acts.
    EXPECT_TRUE(sim.state().frontLight) << "a refused request is not acted on";
    sim.setReplyDamage("PXLOF", {ReplyDamage::changeByte({}, 0, 'X')});
    // changeByte with no line start and offset 0 alters the first reply byte, so "OK" reaches the
    // line as "XK" while the light is switched off.
    EXPECT_EQ(client.exchange("PXLOF\r"), "XK\r\n");
    EXPECT_FALSE(sim.state().frontLight) << "a damaged reply still comes from a controller that acted";

    sim.setReplyDamage("PXLON", {ReplyDamage::garble()});
    // garble sets the top bit of every reply byte. For example 'O' (0x4F) becomes 0xCF and LF
    // (0x0A) becomes 0x8A.
    QByteArray noise = "OK\r\n";
    for (char &byte : noise)
        byte = char(0x80 | quint8(byte));
    EXPECT_EQ(client.exchange("PXLON\r"), noise);
    EXPECT_TRUE(sim.state().frontLight) << "a garbled reply comes from a controller that acted";
    sim.setReplyDamage("PXLOF", {ReplyDamage::lose()});
    client.send("PXLOF\r");
    // A lost reply gives nothing within 500 ms, yet the state shows the request was carried out.
    EXPECT_EQ(client.receive(500, 60), QByteArray()) << "no reply at all";
    EXPECT_FALSE(sim.state().frontLight) << "a lost reply comes from a controller that acted";
    sim.setReplyDamage("PXLON", {ReplyDamage::late(600)});
    client.send("PXLON\r");
    EXPECT_EQ(client.receive(5000, 60), "OK\r\n") << "the whole reply, late";
    EXPECT_TRUE(sim.state().frontLight) << "a late reply comes from a controller that acted";
    const auto log = sim.log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].kind, LogEntry::Kind::Request);
    // The last two entries are the request and its single late reply. Their times must be at least
    // 600 ms apart, with 10 ms of slack.
    EXPECT_GE(log[log.size() - 2].time.msecsTo(log.back().time), 600 - 10);

    sim.clearReplyDamage();
    // After clearReplyDamage the same request again returns the dump exactly as first read.
    EXPECT_EQ(client.exchange("PIGD10\r"), dump);

    // A trailing '*' makes the damage key match any request that begins with "PIPM00", whatever
    // follows it.
    sim.setReplyDamage("PIPM00*", {ReplyDamage::refuse()});
    // Sixteen characters become 32 upper-case hex digits, the form the name request is sent in.
    const QByteArray model = QByteArray("New name        ").toHex().toUpper();
    EXPECT_EQ(client.exchange("PIPM00" + model + "\r"), "ER\r\n") << "a request that begins so";
    EXPECT_NE(client.exchange("PIPM01" + model + "\r"), "ER\r\n");
    // Only page 00 was refused and page 01 was accepted, so model 0 still does not hold the new
    // name.
    EXPECT_NE(sim.state().ir.models[0], "New name        ");
}

TEST(QlvSimulator, slowReplyArrivesLateButWithinTheUsualFiveSeconds) {
    SimulatedController controller({.fault = Fault::Slow});
    Client client(controller.portName());
    client.send("V\r");
    // The slow reply comes after the first second but within the following four, inside the five
    // seconds the program waits.
    EXPECT_TRUE(client.receive(1000).isEmpty()) << "nothing within the first second";
    EXPECT_EQ(client.receive(4000), identificationReply);
}

// The program empties its input after the learn request, so a key press that came too early is lost to
// it; the user presses again for as long as the controller stays in learning.
TEST(QlvSimulator, learnKeyIsPressedAfterTheRequestAndAgainUntilLearningEnds) {
    SimulatedController controller;
    qlvsim::Simulator &sim = *controller.simulator();
    // The learned code in the state is what the simulated key press puts on the line.
    const QByteArray code = sim.state().ir.learnedCode;
    Client client(controller.portName());
    EXPECT_EQ(client.exchange("PIL2\r"), "PIL2\r\nOK\r\n");
    // Each receive waits up to five seconds, so presses spaced a few seconds apart after the
    // request are each seen once.
    EXPECT_EQ(client.receive(5000), code) << "the first press";
    EXPECT_EQ(client.receive(5000), code) << "the press again";
    EXPECT_EQ(client.exchange("PIL5\r"), "PIL5\r\nOK\r\n");
    // After PIL5 no further press is sent, so 2.5 s of waiting stays empty.
    EXPECT_TRUE(client.receive(2500).isEmpty()) << "no press after learning ended";

    // With the press delayed by a minute, PIL5 ends learning first. The press that is due is then
    // cancelled and a remark records it.
    sim.setKeyPressAfterLearnRequest(std::chrono::minutes(1));
    EXPECT_EQ(client.exchange("PIL1\r"), "PIL1\r\nOK\r\n");
    EXPECT_EQ(client.exchange("PIL5\r"), "PIL5\r\nOK\r\n");
    const auto log = controller.log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const LogEntry &entry) {
        return entry.kind == LogEntry::Kind::Remark &&
               entry.bytes == "learning ended before a key was pressed";
    })) << "the press that was due is withdrawn at once";
}

TEST(QlvSimulator, faultCanChangeWhileRunning) {
    SimulatedController controller;
    Client client(controller.portName());
    EXPECT_EQ(client.exchange("V\r"), identificationReply);
    controller.simulator()->setFault(Fault::Silent);
    // Setting a fault takes effect for the next request on the already open line, with no restart.
    EXPECT_TRUE(client.exchange("V\r", 300).isEmpty());
    controller.simulator()->setFault(Fault::None);
    EXPECT_EQ(client.exchange("V\r"), identificationReply);
}

TEST(QlvSimulator, lineSetToAnotherSpeedOrParityGetsNoAnswer) {
    SimulatedController controller;
    // Each setting differs from the simulator's 9600 baud, no parity, either in speed or in
    // parity. Each client is closed at the end of its loop pass.
    for (auto [baud, parity] : {std::pair{19200, 'N'}, {9600, 'E'}, {9600, 'M'}, {4800, 'N'}}) {
        SCOPED_TRACE(std::to_string(baud) + parity);
        Client client(controller.portName(), baud, parity);
        EXPECT_TRUE(client.exchange("V\r", 300).isEmpty());
    }
    const auto log = controller.log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().kind, LogEntry::Kind::Remark);
    // The last remark names the last mismatched setting tried, 4800 baud with no parity.
    EXPECT_TRUE(log.back().bytes.contains("4800,N")) << log.back().bytes.constData();
    Client client(controller.portName());
    // A client with the matching default setting is still answered after the mismatched ones, so
    // they left nothing behind.
    EXPECT_EQ(client.exchange("V\r"), identificationReply);
}

// "PU" and the first digit of a rate (9600, 19200, 38400) is confirmed at the rate the line had; from then on
// the controller listens at the new one only. Any other rate is refused and changes nothing.
TEST(QlvSimulator, baudChangeIsConfirmedAtTheOldRateAndHeardAtTheNewOneAfter) {
    SimulatedController controller;
    {
        Client client(controller.portName());
        // A bare "PU", a digit that starts no listed rate, and more than one digit are all
        // refused.
        for (const QByteArray request : {"PU", "PU2", "PU19", "PU5"})
            EXPECT_EQ(client.exchange(request + '\r'), "ER\r\n") << request.constData();
        // PU1 selects 19200. The OK still goes out at 9600, and a "V" sent at 9600 afterwards is
        // not heard.
        EXPECT_EQ(client.exchange("PU1\r"), "OK\r\n");
        EXPECT_TRUE(client.exchange("V\r", 300).isEmpty()) << "the old rate is no longer heard";
    }
    for (auto [request, oldBaud, newBaud] :
         {std::tuple{"PU3", 19200, 38400}, {"PU9", 38400, 9600}, {"PU1", 9600, 19200}}) {
        SCOPED_TRACE(request);
        // Each temporary Client closes at the end of its statement, so the rate change and the
        // check use separate opens. Chain: 19200 to 38400 by PU3, to 9600 by PU9, back to 19200 by
        // PU1.
        EXPECT_EQ(Client(controller.portName(), oldBaud).exchange(QByteArray(request) + '\r'), "OK\r\n");
        EXPECT_EQ(Client(controller.portName(), newBaud).exchange("V\r"), identificationReply);
    }
    EXPECT_EQ(controller.simulator()->state().line.baudRate, 19200);
}

TEST(QlvSimulator, stateFileSetsTheLineAndTheIdentificationAndIsSavedAtStop) {
    const QString statePath = harness::scratchPath(QStringLiteral("state.json"));
    // The file gives only the line speed and the identification. The client therefore opens at
    // 19200, and "V" returns the identification from the file.
    writeFile(statePath, R"({"line": {"baud": 19200}, "system": {"identification": "QLV A/V 730 V2"}})");
    {
        SimulatedController controller({.statePath = statePath});
        Client client(controller.portName(), 19200);
        EXPECT_EQ(client.exchange("V\r"), "QLV A/V 730 V2\r\n");
        qlvsim::ControllerState changed = controller.simulator()->state();
        changed.frontLight = false;
        // The change is made through setState. It reaches the file only because the controller
        // leaves scope at the closing brace, which saves the state.
        controller.simulator()->setState(changed);
    }
    qlvsim::ControllerState saved;
    QString error;
    ASSERT_TRUE(qlvsim::loadState(statePath, saved, &error)) << qPrintable(error);
    EXPECT_EQ(saved.line.baudRate, 19200);
    EXPECT_EQ(saved.system.identification, QStringLiteral("QLV A/V 730 V2"));
    EXPECT_FALSE(saved.frontLight);
}

TEST(QlvSimulator, badStateFileStopsTheStartAndStaysAsItWas) {
    const QString statePath = harness::scratchPath(QStringLiteral("state.json"));
    const QByteArray bad = R"({"zones": 3})";
    writeFile(statePath, bad);
    qlvsim::Simulator simulator(
        {harness::scratchPath(QStringLiteral("link")), {}, statePath, Fault::None, false, {}});
    QString error;
    // The unknown "zones" key makes start fail. The error names both the file and the key, no link
    // is created, and the file is left byte for byte as written.
    EXPECT_FALSE(simulator.start(&error));
    EXPECT_TRUE(error.contains(statePath) && error.contains(QStringLiteral("zones"))) << qPrintable(error);
    EXPECT_FALSE(QFileInfo::exists(harness::scratchPath(QStringLiteral("link"))));
    EXPECT_EQ(readFile(statePath), bad);
}

TEST(QlvSimulator, linkReplacesOnlyAStaleLinkAndGoesAwayAtStop) {
    const QString link = harness::scratchPath(QStringLiteral("com"));
    writeFile(link, "someone's file");
    {
        qlvsim::Simulator simulator({link, {}, {}, Fault::None, false, {}});
        QString error;
        // A regular file at the link path is not a stale link. Start refuses, names the path, and
        // leaves the file untouched.
        EXPECT_FALSE(simulator.start(&error));
        EXPECT_TRUE(error.contains(link)) << qPrintable(error);
        EXPECT_EQ(readFile(link), "someone's file");
    }
    QFile::remove(link);
    // A symlink to a terminal that does not exist counts as stale, so start replaces it with a
    // link to the simulator's own device. Stop then removes it.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/pts/no-such-terminal"), link));
    qlvsim::Simulator simulator({link, {}, {}, Fault::None, false, {}});
    ASSERT_TRUE(simulator.start());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), simulator.devicePath());
    EXPECT_TRUE(simulator.stop());
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(QlvSimulatorStrictTiming, slowRequestComesBackCutToAReaderThatDoesNotWait) {
    for (const QByteArray request : {"PA??", "PKI", "PAFA"}) {
        SCOPED_TRACE(request.constData());
        SimulatedController controller({.strictTiming = true});
        Client client(controller.portName());
        // A fresh Controller answers from the default state, giving the full reply the line would
        // carry without strict timing.
        const QByteArray whole = qlvsim::Controller().answer(request);

        client.send(request + '\r');
        const QByteArray early = client.receive(1000, 60);

        EXPECT_FALSE(early.isEmpty());
        // Under strict timing the reply is still being produced when the 60 ms quiet gap ends, so
        // the client gets a proper, non-empty prefix of it.
        EXPECT_TRUE(whole.startsWith(early) && early != whole) << early.constData();
    }
}

TEST(QlvSimulatorStrictTiming, userCommandHalfAskedForRightAfterTheLastOneIsLost) {
    qlvsim::Controller fresh;
    // Both halves come from one Controller in this order, so secondHalf is what follows PKUG00.
    const QByteArray firstHalf = fresh.answer("PKUG00");
    const QByteArray secondHalf = fresh.answer("PKUP01");
    for (bool strict : {true, false}) {
        SCOPED_TRACE(strict ? "strict" : "plain");
        SimulatedController controller({.strictTiming = strict});
        Client client(controller.portName());

        // Sent back to back, the second half is lost only under strict timing. Without it both
        // answers arrive concatenated.
        EXPECT_EQ(client.exchange("PKUG00\rPKUP01\r", 1000, 200),
                  strict ? firstHalf : firstHalf + secondHalf);
        EXPECT_FALSE(client.exchange("PKUP01\r", 1000, 200).isEmpty())
            << "asked for again after the busy spell";
        // PKTG is not a half, so even under strict timing it is answered right after PKUG00.
        EXPECT_EQ(client.exchange("PKUG00\rPKTG\r"), firstHalf + fresh.answer("PKTG"))
            << "only halves wait for a half";
    }
}

TEST(QlvSimulator, stoppedControllerIsAVanishedDeviceForTheProgram) {
    SimulatedController controller;
    Client client(controller.portName());
    EXPECT_EQ(client.exchange("V\r"), identificationReply);
    controller.stop();
    // The handle stays open after stop, but both the byte count and writes report -1, as for a
    // device that has vanished.
    EXPECT_EQ(platform::serialBytesWaiting(client.handle()), -1);
    EXPECT_EQ(platform::serialWrite(client.handle(), "V\r"), -1);
}

TEST(QlvSimulatorLog, fileHasOneTimedLineForEachRequestAndReply) {
    {
        SimulatedController controller({.fault = Fault::Error});
        Client client(controller.portName());
        EXPECT_EQ(client.exchange("V\r"), "ER\r\n");
        // The request holds a backslash and the byte 0x7F, which the log must write in escaped
        // form.
        EXPECT_EQ(client.exchange("PA\\\x7F\r"), "ER\r\n");
    }
    const QList<QByteArray> lines =
        readFile(harness::scratchPath(QStringLiteral("qlv-com1.log"))).split('\n');
    // Splitting on LF leaves an empty piece after the final newline, so four entries give five
    // pieces.
    ASSERT_EQ(lines.size(), 5) << "four lines and the end of the last";
    const QString expected[] = {QStringLiteral("> V"), QStringLiteral("< ER\\r\\n"),
                                QStringLiteral("> PA\\\\\\x7F"), QStringLiteral("< ER\\r\\n")};
    for (int i = 0; i < 4; ++i) {
        const QString line = QString::fromLatin1(lines[i]);
        EXPECT_TRUE(QTime::fromString(line.left(12), QStringLiteral("HH:mm:ss.zzz")).isValid())
            << qPrintable(line);
        // The first 12 characters are the HH:mm:ss.zzz time and the 13th is a space, so the
        // direction mark starts at index 13.
        EXPECT_EQ(line.mid(13), expected[i]);
    }
    EXPECT_TRUE(lines[4].isEmpty());
}

TEST(QlvSimulatorLog, fileNeverHoldsTheLanModulesPassword) {
    const struct {
        const char *name;
        SimulatedController::Setup setup;
    } cases[] = {
        {"in one burst", {.comPort = 1}},
        {"split across bursts", {.fault = Fault::Split, .comPort = 2}},
        {"strictly timed", {.comPort = 3, .strictTiming = true}},
    };
    qlvsim::Controller fresh;
    // The reply to setting the password and the factory-set listing are taken from a fresh
    // Controller. The listing must end with the admin user and that same password.
    const QByteArray accepted = fresh.answer("PAAPGe heim42");
    QByteArray factorySet = fresh.answer("PA??");
    ASSERT_TRUE(factorySet.endsWith(" admin Ge heim42\r\n"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedController controller(c.setup);
        {
            Client client(controller.portName());
            client.send("PAAPGe heim42\r");
            // Quiet gaps of 400 and 800 ms are long enough for split and strictly timed replies to
            // arrive whole, so the three setups compare equal.
            EXPECT_EQ(client.receive(1000, 400), accepted);
            client.send("PA??\r");
            EXPECT_EQ(client.receive(1000, 800), factorySet);
        }
        controller.stop();
        // Masking applies to the file only. The in-memory request keeps the password bytes.
        EXPECT_EQ(controller.requests().first(), "PAAPGe heim42") << "the entries in memory keep the bytes";

        QByteArray requests;
        QByteArray replies;
        for (const QByteArray &line : readFile(controller.logPath()).split('\n')) {
            const auto entry = qlvsim::parseLogLine(QString::fromLatin1(line));
            if (entry && entry->kind == LogEntry::Kind::Request)
                requests += entry->bytes + '|';
            if (entry && entry->kind == LogEntry::Kind::Reply)
                replies += entry->bytes;
        }
        // The password is masked in both the echoed request and the listing, as eight asterisks
        // for this nine-character password, and the other logged bytes are unchanged.
        EXPECT_EQ(requests, "PAAP********|PA??|");
        EXPECT_EQ(replies,
                  "PAAP********\r\nOK\r\n" + QByteArray(factorySet).replace(" Ge heim42", " ********"));
    }
}

TEST(QlvSimulatorLog, escapedBytesReadBackExactly) {
    const struct {
        QByteArray bytes;
        const char *text;
    } cases[] = {
        {"V", "V"},
        {"OK\r\n", "OK\\r\\n"},
        {QByteArray("\0\x1B\x7F\x80\xFF", 5), "\\x00\\x1B\\x7F\\x80\\xFF"},
        {"a\\b", "a\\\\b"},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(qlvsim::escapeBytes(c.bytes), QString::fromLatin1(c.text));
        // Every case must survive both directions, including the empty string, which escapes to
        // empty text.
        EXPECT_EQ(qlvsim::unescapeBytes(QString::fromLatin1(c.text)), c.bytes) << c.text;
    }
    // Rejected: a lone backslash, an unknown escape letter, a \x with one hex digit or non-hex
    // digits, and a raw tab, which must appear escaped.
    for (const char *broken : {"\\", "\\q", "\\x4", "\\xZZ", "tab\there"})
        EXPECT_FALSE(qlvsim::unescapeBytes(QString::fromLatin1(broken))) << broken;
}

TEST(QlvSimulatorLog, malformedLinesAreNotTakenForEntries) {
    // A line with nothing after "> " is accepted as a request with no bytes, which a bare CR
    // produces.
    EXPECT_TRUE(qlvsim::parseLogLine(u"12:34:56.789 > ")) << "a bare CR is an empty request";
    const auto good = qlvsim::parseLogLine(u"12:34:56.789 < OK\\r\\n");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->kind, LogEntry::Kind::Reply);
    EXPECT_EQ(good->bytes, "OK\r\n");
    EXPECT_EQ(good->time, QTime(12, 34, 56, 789));
    // Rejected in turn: an empty line, no space after the mark, no milliseconds, an unknown mark,
    // hour 25, missing spaces, and a broken escape.
    for (const char16_t *line : {u"", u"12:34:56.789 >", u"12:34:56 > V", u"12:34:56.789 ? V",
                                 u"25:00:00.000 > V", u"12:34:56.789>V", u"12:34:56.789 > \\q"})
        EXPECT_FALSE(qlvsim::parseLogLine(line)) << QString::fromUtf16(line).toStdString();
}

TEST(QlvSimulatorProgram, runsBehindItsLinkAndEndsCleanlyOnSigterm) {
    // asProcess runs qlv-sim as its own program behind a COM2 link, and stop ends it with SIGTERM.
    SimulatedController controller({.comPort = 2, .asProcess = true});
    ASSERT_TRUE(controller.isRunning());
    EXPECT_EQ(controller.portName(), QStringLiteral("COM2:"));
    {
        Client client(controller.portName());
        EXPECT_EQ(client.exchange("V\r"), identificationReply);
        EXPECT_EQ(client.exchange("XY\r"), "ER\r\n");
    }
    controller.stop();
    EXPECT_FALSE(QFileInfo(controller.linkPath()).isSymLink()) << "the link goes with the program";
    EXPECT_EQ(controller.requests(), (QByteArrayList{"V", "XY"}));
    const auto log = controller.log();
    // Two requests each get one reply, so the log holds four entries, and entry 1 is the reply to
    // "V".
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].bytes, identificationReply);
}

TEST(QlvSimulatorProgram, badCommandLinesEndWithUsageAndExitCode) {
    const QString program = harness::binaryFolder() + QStringLiteral("/qlv-sim");
    const QStringList link{QStringLiteral("--link"), harness::scratchPath(QStringLiteral("com"))};
    const struct {
        QStringList arguments;
        const char *message;
    } cases[] = {
        {{}, "--link PATH is required"},
        {link + QStringList{QStringLiteral("--fault"), QStringLiteral("loud")}, "Unknown fault: loud"},
        {link + QStringList{QStringLiteral("--colour")}, "colour"},
        {link + QStringList{QStringLiteral("extra")}, "Unexpected argument: extra"},
        {link + QStringList{QStringLiteral("--damage"), QStringLiteral("V=drop")}, "Unknown damage: V=drop"},
        {link + QStringList{QStringLiteral("--name-pages"), QStringLiteral("96+257")},
         "Unknown name pages: 96+257"},
    };
    for (const auto &c : cases) {
        QProcess process;
        process.start(program, c.arguments);
        ASSERT_TRUE(process.waitForFinished(5000));
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        // Every bad command line must end with exit code 2, its own message, and the usage line on
        // standard error.
        EXPECT_EQ(process.exitCode(), 2) << c.message;
        EXPECT_TRUE(errors.contains(QLatin1String(c.message))) << qPrintable(errors);
        EXPECT_TRUE(errors.contains(QLatin1String("Usage: qlv-sim --link PATH"))) << qPrintable(errors);
    }
}

TEST(QlvSimulatorProgram, optionsAreReadAsGiven) {
    QString error;
    const auto options = qlvsim::parseOptions(
        {QStringLiteral("--link"), QStringLiteral("/tmp/com1"), QStringLiteral("--log"),
         QStringLiteral("sim.log"), QStringLiteral("--state"), QStringLiteral("state.json"),
         QStringLiteral("--fault"), QStringLiteral("split"), QStringLiteral("--strict-timing")},
        &error);
    ASSERT_TRUE(options) << qPrintable(error);
    EXPECT_EQ(options->linkPath, QStringLiteral("/tmp/com1"));
    EXPECT_EQ(options->logPath, QStringLiteral("sim.log"));
    EXPECT_EQ(options->statePath, QStringLiteral("state.json"));
    EXPECT_EQ(options->fault, Fault::Split);
    EXPECT_TRUE(options->strictTiming);
    EXPECT_FALSE(qlvsim::parseOptions({QStringLiteral("--link"), QStringLiteral("/tmp/com1")})->strictTiming);
    // With no --name-pages, the pages are 96 and 32 lines, labelled from 00.
    EXPECT_EQ(options->namePages, (qlvsim::NamePages{96, 32, 0x00}))
        << "96+32 lines labelled from 00 unless given";
    const auto halves = qlvsim::parseOptions({QStringLiteral("--link"), QStringLiteral("/tmp/com1"),
                                              QStringLiteral("--name-pages"), QStringLiteral("64+64@2a")});
    ASSERT_TRUE(halves);
    EXPECT_EQ(halves->namePages, (qlvsim::NamePages{64, 64, 0x2A}));
    const auto ownBases =
        qlvsim::parseOptions({QStringLiteral("--link"), QStringLiteral("/tmp/com1"),
                              QStringLiteral("--name-pages"), QStringLiteral("64+64@01/00")});
    ASSERT_TRUE(ownBases);
    EXPECT_EQ(ownBases->namePages, (qlvsim::NamePages{64, 64, 0x01, 0x00}));
    // Each listed text converts to NamePages and back unchanged. 256 is an allowed count, as
    // "0+256" shows.
    for (const char *pages :
         {"128+0", "32+96", "96+96@20", "0+256@FF", "96+31", "64+64@01/00", "64+64@00/01"})
        EXPECT_EQ(qlvsim::namePagesText(*qlvsim::namePagesFromText(QString::fromLatin1(pages))),
                  QString::fromLatin1(pages));
    // A default label of 00 is dropped when written back, and two equal labels are written once.
    EXPECT_EQ(qlvsim::namePagesText(*qlvsim::namePagesFromText(QStringLiteral("96+32@00"))),
              QStringLiteral("96+32"));
    EXPECT_EQ(qlvsim::namePagesText(*qlvsim::namePagesFromText(QStringLiteral("96+32@20/20"))),
              QStringLiteral("96+32@20"));
    // Rejected: a count above 256, a missing or third part, non-digits, a sign, an empty, non-hex,
    // three-digit or space-led label, a leading space, an empty or too-large second label, and a
    // slash without '@'.
    for (const char *bad : {"257+32", "96+257", "96", "x+32", "96+32+0", "-1+129", "96+32@", "96+32@G0",
                            "96+32@100", "96+32@ 2", " 96+32", "96+32@01/", "96+32@01/100", "96+32/01"})
        EXPECT_FALSE(qlvsim::namePagesFromText(QString::fromLatin1(bad))) << bad;
    // Each fault name maps to a Fault and back to the same name.
    for (const char *name : {"none", "silent", "error", "split", "garbage", "slow"})
        EXPECT_EQ(qlvsim::faultName(*qlvsim::faultFromName(QString::fromLatin1(name))),
                  QString::fromLatin1(name));
}

TEST(QlvSimulatorProgram, damageOptionsNameTheRequestAndEachDamage) {
    using Kind = qlvsim::ReplyDamage::Kind;
    const auto options = qlvsim::parseOptions(
        {QStringLiteral("--link"), QStringLiteral("/tmp/com1"), QStringLiteral("--damage"),
         QStringLiteral("PIGD10=drop:0F;byte:00:9:4;split::4:150"), QStringLiteral("--damage"),
         QStringLiteral("PIPM00=refuse"), QStringLiteral("--damage"), QStringLiteral("PIL1=lose"),
         QStringLiteral("--damage"), QStringLiteral("PIL5=garble"), QStringLiteral("--damage"),
         QStringLiteral("PIL2=late;late:800")});
    ASSERT_TRUE(options);
    ASSERT_EQ(options->damage.size(), 5u);
    const auto &[request, damages] = options->damage[0];
    EXPECT_EQ(request, "PIGD10");
    ASSERT_EQ(damages.size(), 3u);
    EXPECT_EQ(damages[0].kind, Kind::DropLine);
    EXPECT_EQ(damages[0].lineStart, "0F");
    EXPECT_EQ(damages[1].kind, Kind::ChangeByte);
    EXPECT_EQ(damages[1].offset, 9);
    EXPECT_EQ(damages[1].value, '4');
    EXPECT_EQ(damages[2].kind, Kind::SplitAt);
    EXPECT_TRUE(damages[2].lineStart.isEmpty());
    EXPECT_EQ(damages[2].pauseMs, 150);
    EXPECT_EQ(options->damage[1].second.front().kind, Kind::Refuse);
    EXPECT_EQ(options->damage[2].second.front().kind, Kind::Lose);
    EXPECT_EQ(options->damage[3].second.front().kind, Kind::Garble);
    const auto &late = options->damage[4].second;
    ASSERT_EQ(late.size(), 2u);
    EXPECT_EQ(late[0].kind, Kind::Late);
    // A bare "late" uses lateReplyMs. "late:800" sets 800 ms.
    EXPECT_EQ(late[0].pauseMs, qlvsim::lateReplyMs);
    EXPECT_EQ(late[1].pauseMs, 800);
    // Rejected: an empty request, an empty damage list, drop with no line, a non-numeric offset, a
    // value of two characters, a negative pause, arguments on refuse, lose and garble, a bad,
    // extra or negative late time, and an unknown word.
    for (const char *bad :
         {"=refuse", "V=", "V=drop", "V=byte:00:x:4", "V=byte:00:1:45", "V=split:00:1:-5", "V=refuse:1",
          "V=lose:1", "V=garble:00", "V=late:x", "V=late:1:2", "V=late:-5", "V=shout"})
        EXPECT_FALSE(qlvsim::parseRequestDamage(QString::fromLatin1(bad))) << bad;
}

} // namespace
