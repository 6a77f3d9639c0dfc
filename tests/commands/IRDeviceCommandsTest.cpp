#include "IRLinkFixture.h"

#include "commands/IRDeviceCommands.h"
#include "commands/IRLearning.h"
#include "harness/EventLoopTurns.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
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
    EXPECT_TRUE(modIRControl::SendIRTest(2, 7));
    EXPECT_TRUE(modIRControl::SendIRTest(4, 95));
    EXPECT_TRUE(modIRControl::SendIRCommandKNX(0));
    EXPECT_TRUE(modIRControl::SendIRCommandZEBBus(71));
    EXPECT_EQ(requests(), (QByteArrayList{"PIS207", "PIS495", "PISK00", "PISK71"}));

    const std::pair<int, int> badTests[] = {{0, 7}, {5, 7}, {1, 96}, {1, -1}};
    for (const auto &[output, slot] : badTests)
        EXPECT_FALSE(modIRControl::SendIRTest(output, slot)) << output << " " << slot;
    EXPECT_FALSE(modIRControl::SendIRCommandKNX(96));
    EXPECT_FALSE(modIRControl::SendIRCommandZEBBus(-1));
    EXPECT_EQ(requests().size(), 4);
}

TEST_F(IRDeviceCommands, modelNamesOfAllSlotsComeFromTheTwoDumps) {
    changeState([](qlvsim::ControllerState &s) {
        s.ir.models[0] = "Sony TV         ";
        s.ir.models[63] = QByteArray("Pana\xFF\xFF\0\0 Beamer   ", 16);
        s.ir.models[64] = "Loewe           ";
        s.ir.models[95] = "Denon AVR-X1600H";
    });
    ASSERT_TRUE(modIRControl::ReadIRModelNames());
    EXPECT_EQ(requests(), (QByteArrayList{"PXA06", "PXA07"}));
    EXPECT_EQ(modelOf(0), QStringLiteral("Sony TV         "));
    EXPECT_EQ(modelOf(1), QString(16, QLatin1Char(' '))) << "never written: erased bytes, an empty name";
    EXPECT_EQ(modelOf(63), QStringLiteral("Pana Beamer     "));
    EXPECT_EQ(modelOf(64), QStringLiteral("Loewe           "));
    EXPECT_EQ(modelOf(95), QStringLiteral("Denon AVR-X1600H"));
}

TEST_F(IRDeviceCommands, secondDumpContinuesWithTheSlotAfterTheFirstDumpsLast) {
    QByteArray firstDump = "PXA06\r\n";
    for (int line = 0; line < 32; ++line)
        firstDump += dataLine(line, QByteArray(16, '\x11'));
    for (int slot = 0; slot < 8; ++slot)
        firstDump += dataLine(32 + slot, QByteArray("Name ") + char('0' + slot));
    sim().setScriptedReply("PXA06", {{0, firstDump + "OK\r\n"}});
    changeState([](qlvsim::ControllerState &s) { s.ir.models[64] = "Loewe           "; });

    ASSERT_TRUE(modIRControl::ReadIRModelNames());
    EXPECT_EQ(modelOf(0), QStringLiteral("Name 0          "));
    EXPECT_EQ(modelOf(7), QStringLiteral("Name 7          "));
    EXPECT_EQ(modelOf(8), QStringLiteral("Loewe           ")) << "first line of the second dump";
    EXPECT_EQ(modelOf(39), QString(16, QLatin1Char(' ')));
    EXPECT_EQ(modelOf(40), QStringLiteral("old             ")) << "the dumps ended before slot 40";
}

// A dump that does not come costs the names it holds; a damaged line only its own slot's name, and the
// lines after it still name their own slots.
TEST_F(IRDeviceCommands, missingDumpOrDamagedLineFailsAndKeepsTheNamesNotRead) {
    const auto dump = [](const QByteArray &echo, int lines, int damagedLine) {
        QByteArray reply = echo + "\r\n";
        for (int line = 0; line < lines; ++line)
            reply += line == damagedLine ? QByteArray("28 : 4X 41\r\n") : dataLine(line, "Name");
        return reply + "OK\r\n";
    };
    const QString name = QStringLiteral("Name");
    const QString unnamed; // the controller's erased memory
    const QString old = QStringLiteral("old");
    const struct {
        const char *what;
        QByteArray request;
        QByteArray reply;
        int requestsSent;
        std::array<QString, 5> models; // of slots 0, 8, 63, 64 and 69
    } cases[] = {
        {"first dump refused", "PXA06", "ER\r\n", 1, {old, old, old, old, old}},
        {"damaged line 40 of the first dump",
         "PXA06",
         dump("PXA06", 96, 40),
         2,
         {name, old, name, unnamed, unnamed}},
        {"second dump refused", "PXA07", "ER\r\n", 2, {unnamed, unnamed, unnamed, old, old}},
        {"damaged line 5 of the second dump",
         "PXA07",
         dump("PXA07", 32, 5),
         2,
         {unnamed, unnamed, unnamed, name, old}},
    };
    for (const auto &c : cases) {
        for (auto &rec : ProjectData.IRCode)
            rec.Model = old;
        sim().clearScriptedReplies();
        sim().setScriptedReply(c.request, {{0, c.reply}});
        const qsizetype before = requests().size();
        EXPECT_FALSE(modIRControl::ReadIRModelNames()) << c.what;
        EXPECT_EQ(requests().mid(before).size(), c.requestsSent) << c.what;
        const int probed[] = {0, 8, 63, 64, 69};
        for (size_t i = 0; i < std::size(probed); ++i)
            EXPECT_EQ(modelOf(probed[i]).trimmed(), c.models[i]) << c.what << " slot " << probed[i];
    }
}

TEST_F(IRDeviceCommands, eraseGoesThroughAllTwentyFourStepsAndCountsThem) {
    changeState([](qlvsim::ControllerState &s) {
        for (auto &code : s.ir.codes)
            code = QByteArray(256, '\x01');
    });
    sim().setScriptedReply("PXZ25", {{0, "ER\r\n"}});
    modIRControl::EraseIRMemory();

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
        {"test send", [] { return modIRControl::SendIRTest(1, 4); }},
        {"version", [] { return !modIRControl::GetIRVersion().isEmpty(); }},
        {"erase",
         [] {
             modIRControl::EraseIRMemory();
             return false;
         }},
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
