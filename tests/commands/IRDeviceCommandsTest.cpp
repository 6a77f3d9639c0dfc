#include "IRLinkFixture.h"

#include "commands/IRDeviceCommands.h"
#include "commands/IRLearning.h"
#include "harness/EventLoopTurns.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <optional>

using project::ProjectData;

namespace {

QByteArray dataLine(int number, const QByteArray &bytes) {
    return dumpLine(number, bytes) + "\r\n";
}

QString modelOf(int slot) {
    return ProjectData.IRCode[size_t(slot)].Model.value();
}

class IRDeviceCommands : public IRLinkTest {
protected:
    void SetUp() override {
        IRLinkTest::SetUp();
        for (auto &rec : ProjectData.IRCode)
            rec.Model = QStringLiteral("old");
    }
};

} // namespace

TEST_F(IRDeviceCommands, versionIsAskedOnlyOfAControllerWithTheIrBoards) {
    const struct {
        const char *what;
        bool board15, board16;
        std::optional<QByteArray> reply; // scripted; none: the controller's own
        QString version;
        bool asked;
    } cases[] = {
        {"controller's own reply", true, true, std::nullopt, QStringLiteral("IR V2.01 "), true},
        {"board 16 missing", true, false, std::nullopt, QString(), false},
        {"board 15 missing", false, true, std::nullopt, QString(), false},
        {"ok in lower case", true, true, QByteArray("PIL0V3.00.001\r\nok\r\n"), QStringLiteral("V3.00.001"),
         true},
        {"short version ends at its line", true, true, QByteArray("PIL0V1\r\nOK\r\n"), QStringLiteral("V1"),
         true},
        {"refused", true, true, QByteArray("ER\r\n"), QString(), true},
        {"without the echo of the request", true, true, QByteArray("OK\r\nIR V2.01\r\n"), QString(), true},
    };
    for (const auto &c : cases) {
        sim().clearScriptedReplies();
        if (c.reply)
            sim().setScriptedReply("PIL0", {{0, *c.reply}});
        auto &controller = ProjectData.ControllerState;
        controller.BoardFound[15] = c.board15 ? project::FlagTrue : project::FlagFalse;
        controller.BoardFound[16] = c.board16 ? project::FlagTrue : project::FlagFalse;
        controller.IRVersion = QStringLiteral("previous");
        const qsizetype before = requests().size();

        EXPECT_EQ(modIRControl::GetIRVersion(), c.version) << c.what;
        EXPECT_EQ(controller.IRVersion.value(), c.version.leftJustified(9, QLatin1Char(' '))) << c.what;
        EXPECT_EQ(requests().mid(before), c.asked ? QByteArrayList{"PIL0"} : QByteArrayList{}) << c.what;
    }
}

TEST_F(IRDeviceCommands, testSendsNameOutputAndSlotOrNothingWhenOutOfRange) {
    using modIRControl::IRTestSend;
    EXPECT_EQ(modIRControl::SendIRTest(2, 7), IRTestSend::Sent);
    EXPECT_EQ(modIRControl::SendIRTest(4, 95), IRTestSend::Sent);
    EXPECT_EQ(modIRControl::SendIRCommandKNX(0), IRTestSend::Sent);
    EXPECT_EQ(modIRControl::SendIRCommandZEBBus(71), IRTestSend::Sent);
    EXPECT_EQ(requests(), (QByteArrayList{"PIS207", "PIS495", "PISK00", "PISK71"}));

    const std::pair<int, int> badTests[] = {{0, 7}, {5, 7}, {1, 96}, {1, -1}};
    for (const auto &[output, slot] : badTests)
        EXPECT_EQ(modIRControl::SendIRTest(output, slot), IRTestSend::NotSent) << output << " " << slot;
    EXPECT_EQ(modIRControl::SendIRCommandKNX(96), IRTestSend::NotSent);
    EXPECT_EQ(modIRControl::SendIRCommandZEBBus(-1), IRTestSend::NotSent);
    EXPECT_EQ(requests().size(), 4);
}

TEST_F(IRDeviceCommands, modelNamesOfAllSlotsComeFromTheTwoDumps) {
    changeState([](qlvsim::ControllerState &s) {
        s.ir.models[0] = "Sony TV         ";
        s.ir.models[63] = QByteArray("Pana\xFF\xFF\0\0 Beamer   ", 16);
        s.ir.models[64] = "Loewe           ";
        s.ir.models[95] = "Denon AVR-X1600H";
    });
    EXPECT_EQ(modIRControl::ReadIRModelNames(), std::vector<int>{});
    EXPECT_EQ(requests(), (QByteArrayList{"PXA06", "PXA07"}));
    EXPECT_EQ(modelOf(0), QStringLiteral("Sony TV         "));
    EXPECT_EQ(modelOf(1), QString(16, QLatin1Char(' '))) << "never written: erased bytes, an empty name";
    EXPECT_EQ(modelOf(63), QStringLiteral("Pana Beamer     "));
    EXPECT_EQ(modelOf(64), QStringLiteral("Loewe           "));
    EXPECT_EQ(modelOf(95), QStringLiteral("Denon AVR-X1600H"));
}

// A dump that ends early names the slots its lines carry; the second dump's lines name their own slots,
// not the ones after the first dump's last line.
TEST_F(IRDeviceCommands, eachNameGoesToTheSlotItsLineAddressNames) {
    QByteArray firstDump = "PXA06\r\n";
    for (int line = 0; line < 32; ++line)
        firstDump += dataLine(line, QByteArray(16, '\x11'));
    for (int slot : {1, 0, 7, 2, 3, 4, 5, 6})
        firstDump += dataLine(32 + slot, QByteArray("Name ").append(char('0' + slot)).leftJustified(16));
    sim().setScriptedReply("PXA06", {{0, firstDump + "OK\r\n"}});
    changeState([](qlvsim::ControllerState &s) { s.ir.models[64] = "Loewe           "; });

    std::vector<int> unread(56);
    std::iota(unread.begin(), unread.end(), 8);
    EXPECT_EQ(modIRControl::ReadIRModelNames(), unread);
    EXPECT_EQ(modelOf(0), QStringLiteral("Name 0          "));
    EXPECT_EQ(modelOf(1), QStringLiteral("Name 1          "));
    EXPECT_EQ(modelOf(7), QStringLiteral("Name 7          "));
    EXPECT_EQ(modelOf(8), QStringLiteral("old             ")) << "the first dump ended before slot 8";
    EXPECT_EQ(modelOf(63), QStringLiteral("old             "));
    EXPECT_EQ(modelOf(64), QStringLiteral("Loewe           ")) << "first line of the second dump";
    EXPECT_EQ(modelOf(65), QString(16, QLatin1Char(' ')));
}

// The controller answers both dumps; one reply reaches the program damaged. A missing, damaged or doubled
// line costs only the name of its own slot, and the later lines still name their own slots.
TEST_F(IRDeviceCommands, damagedModelNameDumpKeepsTheNamesItCouldNotReadAndSaysWhich) {
    using qlvsim::ReplyDamage;
    changeState([](qlvsim::ControllerState &s) {
        for (int slot = 0; slot < 96; ++slot)
            s.ir.models[size_t(slot)] = QStringLiteral("Model %1").arg(slot).toLatin1().leftJustified(16);
    });
    const auto range = [](int first, int last) {
        std::vector<int> numbers(size_t(last - first + 1));
        std::iota(numbers.begin(), numbers.end(), first);
        return numbers;
    };
    const struct {
        const char *what;
        QByteArray request;
        std::vector<ReplyDamage> damage;
        std::vector<int> unread;
        int requestsSent;
    } cases[] = {
        {"first dump without the line of slot 33", "PXA06", {ReplyDamage::dropLine("41")}, {33}, 2},
        {"second dump without the line of slot 69", "PXA07", {ReplyDamage::dropLine("05")}, {69}, 2},
        {"a name byte no hex digit", "PXA06", {ReplyDamage::changeByte("45", 9, 'G')}, {37}, 2},
        {"a line that names the next slot", "PXA06", {ReplyDamage::changeByte("42", 1, '3')}, {34, 35}, 2},
        {"first dump cut inside the line of slot 40, its rest late",
         "PXA06",
         {ReplyDamage::splitAt("48", 10, 1500)},
         range(40, 63),
         2},
        {"first dump refused", "PXA06", {ReplyDamage::refuse()}, range(0, 63), 2},
        {"second dump refused", "PXA07", {ReplyDamage::refuse()}, range(64, 95), 2},
    };
    for (const auto &c : cases) {
        for (auto &rec : ProjectData.IRCode)
            rec.Model = QStringLiteral("old");
        sim().clearReplyDamage();
        sim().setReplyDamage(c.request, c.damage);
        const qsizetype before = requests().size();
        EXPECT_EQ(modIRControl::ReadIRModelNames(), c.unread) << c.what;
        EXPECT_EQ(requests().mid(before).size(), c.requestsSent) << c.what;
        for (int slot = 0; slot < 96; ++slot) {
            const bool unread = std::find(c.unread.begin(), c.unread.end(), slot) != c.unread.end();
            EXPECT_EQ(modelOf(slot).trimmed(),
                      unread ? QStringLiteral("old") : QStringLiteral("Model %1").arg(slot))
                << c.what << ": slot " << slot;
        }
    }
}

TEST_F(IRDeviceCommands, modelNamesWithoutAnyReplyChangeNothingAndAskOnce) {
    scriptSilence("PXA06");
    std::vector<int> all(96);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(modIRControl::ReadIRModelNames(), all);
    EXPECT_EQ(requests(), QByteArrayList{"PXA06"});
    EXPECT_EQ(modelOf(5).trimmed(), QStringLiteral("old"));
}

TEST_F(IRDeviceCommands, eraseGoesThroughAllTwentyFourStepsAndCountsThem) {
    changeState([](qlvsim::ControllerState &s) {
        for (auto &code : s.ir.codes)
            code = QByteArray(256, '\x01');
    });
    sim().setScriptedReply("PXZ25", {{0, "ER\r\n"}});
    scriptSilence("PXZ30");
    EXPECT_EQ(modIRControl::EraseIRMemory(), (std::vector<int>{52, 53, 54, 55, 64, 65, 66, 67}))
        << "the slots of the steps not confirmed";

    QByteArrayList expected;
    for (char group : {'1', '2', '3'})
        for (char part = '0'; part <= '7'; ++part)
            expected += QByteArray("PXZ") + group + part;
    EXPECT_EQ(requests(), expected) << "a refused step does not end the erase";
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
    ProjectData.ControllerState.BoardFound[15] = project::FlagTrue;
    ProjectData.ControllerState.BoardFound[16] = project::FlagTrue;
    ProjectData.ControllerState.IRVersion = QStringLiteral("kept");
    const struct {
        const char *what;
        std::function<bool()> run;
    } cases[] = {
        {"test send", [] { return modIRControl::SendIRTest(1, 4) != modIRControl::IRTestSend::NotSent; }},
        {"version", [] { return !modIRControl::GetIRVersion().isEmpty(); }},
        {"erase", [] { return modIRControl::EraseIRMemory().empty(); }},
        {"learn", [] { return !modIRControl::LearnIRCode(1).isEmpty(); }},
    };
    for (const auto &c : cases) {
        sim().clearScriptedReplies();
        bool result = true;
        int passes = -1;
        whileAnExchangeWaits([&] {
            const harness::EventLoopTurns during{std::chrono::milliseconds(0)};
            result = c.run();
            passes = during.count();
        });
        EXPECT_FALSE(result) << c.what;
        EXPECT_EQ(passes, 0) << c.what << " paused although it sent nothing";
    }
    EXPECT_EQ(ProjectData.ControllerState.IRVersion.value().trimmed(), QStringLiteral("kept"));
}
