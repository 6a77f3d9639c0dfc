/*
 * Runs the IR commands against the simulated controller of IRLinkTest. Each test scripts the
 * simulator's replies, calls a command, and then checks the requests logged by requests(), the
 * return value and ProjectData.ControllerState. The commands are GetIRVersion, SendIRTest, the KNX
 * and ZEBBus sends, EraseIRMemory and LearnIRCode. The version tests fix how a reply is parsed and
 * how late it may arrive. The others fix request formats, refused ranges, erase progress, and that
 * no command runs while another exchange waits.
 */
#include "IRLinkFixture.h"

#include "commands/IRDeviceCommands.h"
#include "commands/IRLearning.h"
#include "harness/EventLoopTurns.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>

#include <functional>
#include <optional>

using project::ProjectData;

namespace {

using IRDeviceCommands = IRLinkTest;
using IRVersion = IRLinkTest;

} // namespace

TEST_F(IRDeviceCommands, versionIsAskedOnlyOfAControllerWithTheIrBoards) {
    // A version asked for and not read is nothing: the record keeps the one it held.
    const struct {
        const char *what;
        bool board15, board16;
        std::optional<QByteArray> reply; // scripted; none: the controller's own
        std::optional<QString> version;
        bool asked;
    } cases[] = {
        {"controller's own reply", true, true, std::nullopt, QStringLiteral("IR V2.01 "), true},
        {"board 16 missing", true, false, std::nullopt, QString(), false},
        {"board 15 missing", false, true, std::nullopt, QString(), false},
        {"ok in lower case", true, true, QByteArray("PIL0V3.00.001\r\nok\r\n"), QStringLiteral("V3.00.001"),
         true},
        {"short version ends at its line", true, true, QByteArray("PIL0V1\r\nOK\r\n"), QStringLiteral("V1"),
         true},
        {"refused", true, true, QByteArray("ER\r\n"), std::nullopt, true},
        {"without the echo of the request", true, true, QByteArray("OK\r\nIR V2.01\r\n"), std::nullopt, true},
        {"without OK", true, true, QByteArray("PIL0V2.01\r\n"), std::nullopt, true},
        {"version line twice", true, true, QByteArray("PIL0V2.01\r\nOK\r\nPIL0V2.01\r\nOK\r\n"), std::nullopt,
         true},
        {"behind the late rest of an earlier reply", true, true, QByteArray("OK\r\nPIL0V2.01\r\nOK\r\n"),
         QStringLiteral("V2.01"), true},
    };
    // A reply counts only as the echo PIL0 with the version on the same line, then OK in either
    // case. A missing echo, a missing OK, or the pair sent twice fails. A stray OK ahead of the
    // echo is skipped.
    for (const auto &c : cases) {
        // Replies scripted for the last case are dropped, so a case without one gets the
        // controller's own.
        sim().clearScriptedReplies();
        if (c.reply)
            sim().setScriptedReply("PIL0", {{0, *c.reply}});
        auto &controller = ProjectData.ControllerState;
        // The request goes out only when both board 15 and board 16 are found. Otherwise
        // GetIRVersion returns an empty string and the record's version becomes blank.
        controller.BoardFound[15] = c.board15 ? project::FlagTrue : project::FlagFalse;
        controller.BoardFound[16] = c.board16 ? project::FlagTrue : project::FlagFalse;
        // A marker that a failed read must leave in place.
        controller.IRVersion = QStringLiteral("previous");
        // Requests so far are counted, so only this case's requests are compared.
        const qsizetype before = requests().size();

        EXPECT_EQ(modIRControl::GetIRVersion(), c.version) << c.what;
        // The field reads back padded to nine characters, so "previous" is compared as "previous
        // "; "IR V2.01 " already has nine.
        EXPECT_EQ(controller.IRVersion.value(),
                  c.version.value_or(QStringLiteral("previous")).leftJustified(9))
            << c.what;
        EXPECT_EQ(requests().mid(before), c.asked ? QByteArrayList{"PIL0"} : QByteArrayList{}) << c.what;
    }
}

// The controller's time for the version is the one try and the pause after it: a reply in the line by the
// end of the pause is taken, however late it began or the program looked; only none in that time fails.
TEST_F(IRVersion, replyInTheLineByTheEndOfThePause_isTakenHoweverLateTheProgramLooks) {
    // Both boards are set, so every case sends the request.
    ProjectData.ControllerState.BoardFound[15] = project::FlagTrue;
    ProjectData.ControllerState.BoardFound[16] = project::FlagTrue;
    // The version is the rest of the echo line, trailing space included.
    const QByteArray reply = "PIL0IR V2.01 \r\nOK\r\n";
    const QString version = QStringLiteral("IR V2.01 ");
    const struct {
        const char *what;
        // Bursts give the delay before each piece of the reply, e.g. the first eight bytes at once
        // and the rest after 250.
        std::vector<qlvsim::Burst> bursts;
        int programHeldUpMs; // after sending, before the program looks for the reply
        std::optional<QString> version;
    } cases[] = {
        {"begins after the poll of the one try", {{250, reply}}, 0, version},
        {"pauses midway longer than its quiet end", {{0, reply.left(8)}, {250, reply.mid(8)}}, 0, version},
        {"the program held up after sending, the reply later still", {{450, reply}}, 400, version},
        {"the program held up after sending, the reply at once", {{0, reply}}, 400, version},
        {"no reply", {}, 0, std::nullopt},
    };
    for (const auto &c : cases) {
        sim().setScriptedReply("PIL0", c.bursts);
        ProjectData.ControllerState.IRVersion = QStringLiteral("previous");
        // The request goes out before the program next serves its events.
        if (c.programHeldUpMs > 0)
            QTimer::singleShot(0, [ms = c.programHeldUpMs] { QThread::msleep(ms); });

        EXPECT_EQ(modIRControl::GetIRVersion(), c.version) << c.what;
        EXPECT_EQ(ProjectData.ControllerState.IRVersion.value(),
                  c.version.value_or(QStringLiteral("previous")).leftJustified(9))
            << c.what;
    }
}

TEST_F(IRDeviceCommands, testSendsNameOutputAndSlotOrNothingWhenOutOfRange) {
    using modIRControl::IRTestSend;
    EXPECT_EQ(modIRControl::SendIRTest(2, 7), IRTestSend::Sent);
    EXPECT_EQ(modIRControl::SendIRTest(4, 95), IRTestSend::Sent);
    EXPECT_EQ(modIRControl::SendIRCommandKNX(0), IRTestSend::Sent);
    EXPECT_EQ(modIRControl::SendIRCommandZEBBus(71), IRTestSend::Sent);
    // A test sends PIS, the output digit and a two-digit slot. KNX and ZEBBus commands both send
    // PISK and a two-digit number.
    EXPECT_EQ(requests(), (QByteArrayList{"PIS207", "PIS495", "PISK00", "PISK71"}));

    // Outputs 0 and 5, and slots 96 and -1, are refused before anything is sent.
    const std::pair<int, int> badTests[] = {{0, 7}, {5, 7}, {1, 96}, {1, -1}};
    for (const auto &[output, slot] : badTests)
        EXPECT_EQ(modIRControl::SendIRTest(output, slot), IRTestSend::NotSent) << output << " " << slot;
    EXPECT_EQ(modIRControl::SendIRCommandKNX(96), IRTestSend::NotSent);
    EXPECT_EQ(modIRControl::SendIRCommandZEBBus(-1), IRTestSend::NotSent);
    // Still only the four requests above, so each refused call sent nothing.
    EXPECT_EQ(requests().size(), 4);
}

TEST_F(IRDeviceCommands, eraseGoesThroughAllTwentyFourStepsAndCountsThem) {
    // Every simulated slot starts with a 256-byte code, so an erased slot shows up as empty.
    changeState([](qlvsim::ControllerState &s) {
        for (auto &code : s.ir.codes)
            code = QByteArray(256, '\x01');
    });
    // Step PXZ25 is refused and PXZ30 gets no reply, yet all 24 steps are still sent.
    sim().setScriptedReply("PXZ25", {{0, "ER\r\n"}});
    scriptSilence("PXZ30");
    // The result lists the slots of both unconfirmed steps, the refused one and the unanswered
    // one, in slot order. Steps run PXZ10 to PXZ37 with four slots each, so PXZ30, the 17th step,
    // covers slots 64 to 67.
    EXPECT_EQ(modIRControl::EraseIRMemory(), (std::vector<int>{52, 53, 54, 55, 64, 65, 66, 67}))
        << "the slots of the steps not confirmed";

    QByteArrayList expected;
    for (char group : {'1', '2', '3'})
        for (char part = '0'; part <= '7'; ++part)
            expected += QByteArray("PXZ") + group + part;
    EXPECT_EQ(requests(), expected) << "a refused step does not end the erase";
    // There is one progress range, 0 to 25. The position starts at 0, advances once per step up to
    // 24, and returns to 0 at the end.
    EXPECT_EQ(progress.ranges, (std::vector<std::pair<int, int>>{{0, 25}}));
    std::vector<int> positions{0};
    for (int step = 1; step <= 24; ++step)
        positions.push_back(step);
    positions.push_back(0);
    EXPECT_EQ(progress.positions, positions);
    for (int slot = 0; slot < 96; ++slot) {
        const bool refusedStep = slot >= 52 && slot < 56; // "PXZ25": step 14, slots 52 to 55
        if (slot >= 64 && slot < 68)
            continue; // "PXZ30" went unanswered: the controller may or may not have erased them
        EXPECT_EQ(state().ir.codes[size_t(slot)].isEmpty(), !refusedStep) << slot;
    }
}

// Asked for while another exchange waits for its reply, each returns at once: nothing goes out, nothing
// is purged under the waiting exchange, and none of its fixed pauses is waited out for nothing.
TEST_F(IRDeviceCommands, refusedByAWaitingExchange_returnsAtOnceWithoutItsPauses) {
    // With both boards found, the version command would otherwise send its request.
    ProjectData.ControllerState.BoardFound[15] = project::FlagTrue;
    ProjectData.ControllerState.BoardFound[16] = project::FlagTrue;
    // A refused version call must leave this value.
    ProjectData.ControllerState.IRVersion = QStringLiteral("kept");
    const struct {
        const char *what;
        // Each run returns true if its command did anything, so every case expects false.
        std::function<bool()> run;
    } cases[] = {
        {"test send", [] { return modIRControl::SendIRTest(1, 4) != modIRControl::IRTestSend::NotSent; }},
        {"version", [] { return modIRControl::GetIRVersion().has_value(); }},
        {"erase", [] { return modIRControl::EraseIRMemory().empty(); }},
        {"learn", [] { return !modIRControl::LearnIRCode(1).isEmpty(); }},
    };
    for (const auto &c : cases) {
        sim().clearScriptedReplies();
        bool result = true;
        int passes = -1;
        whileAnExchangeWaits([&] {
            // Counts event-loop passes from here on; zero passes shows the call returned without
            // waiting.
            const harness::EventLoopTurns during{std::chrono::milliseconds(0)};
            result = c.run();
            passes = during.count();
        });
        EXPECT_FALSE(result) << c.what;
        EXPECT_EQ(passes, 0) << c.what << " paused although it sent nothing";
    }
    EXPECT_EQ(ProjectData.ControllerState.IRVersion.value().trimmed(), QStringLiteral("kept"));
}
