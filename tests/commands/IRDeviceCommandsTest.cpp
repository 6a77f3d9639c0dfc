#include "IRLinkFixture.h"

#include "commands/IRDeviceCommands.h"
#include "commands/IRLearning.h"
#include "commands/IRSlotTransfer.h"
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
        {"behind the late rest of an earlier reply", true, true, QByteArray("OK\r\nPIL0V2.01\r\nOK\r\n"),
         QStringLiteral("V2.01"), true},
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

namespace {

std::vector<int> slotRange(int first, int last) {
    std::vector<int> numbers(size_t(std::max(0, last - first + 1)));
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

std::vector<int> joined(std::vector<int> first, const std::vector<int> &second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

QString distinctModel(int slot) {
    return QStringLiteral("Model %1").arg(slot);
}

void giveEverySlotItsName(qlvsim::ControllerState &s) {
    for (int slot = 0; slot < 96; ++slot)
        s.ir.models[size_t(slot)] = distinctModel(slot).toLatin1().leftJustified(16);
}

// The model-name pages of the controllers the program meets: "PXA06" with its 32 setting lines and the
// first names, "PXA07" with the rest.
const qlvsim::NamePages namePageLayouts[] = {{64}, {32}, {0}, {96}};

} // namespace

// However a controller divides the names between its two dumps, a clean read gives every slot its own
// name, as counting the name lines through both dumps does.
TEST_F(IRDeviceCommands, modelNamesOfAllSlotsComeFromTheTwoDumpsOnEveryPageLayout) {
    changeState([](qlvsim::ControllerState &s) {
        giveEverySlotItsName(s);
        s.ir.models[1].clear(); // never written: erased memory, an empty name
        s.ir.models[63] = QByteArray("Pana\xFF\xFF\0\0 Beamer   ", 16);
        s.ir.models[95] = "Denon AVR-X1600H";
    });
    for (const qlvsim::NamePages layout : namePageLayouts) {
        const QString what = qlvsim::namePagesText(layout);
        for (auto &rec : ProjectData.IRCode)
            rec.Model = QStringLiteral("old");
        sim().setNamePages(layout);
        const qsizetype before = requests().size();

        const modIRControl::ModelNamesRead read = modIRControl::ReadIRModelNames();
        EXPECT_EQ(read.unread, std::vector<int>{}) << qPrintable(what);
        EXPECT_FALSE(read.splitUnknown) << qPrintable(what);
        EXPECT_EQ(requests().mid(before), (QByteArrayList{"PXA06", "PXA07"})) << qPrintable(what);
        EXPECT_EQ(modelOf(1), QString(16, QLatin1Char(' '))) << qPrintable(what);
        EXPECT_EQ(modelOf(63), QStringLiteral("Pana Beamer     ")) << qPrintable(what);
        EXPECT_EQ(modelOf(95), QStringLiteral("Denon AVR-X1600H")) << qPrintable(what);
        for (int slot : {0, 2, 31, 32, 33, 36, 62, 64, 65, 68, 94})
            EXPECT_EQ(modelOf(slot).trimmed(), distinctModel(slot)) << qPrintable(what) << ": slot " << slot;
    }
}

// The names go out by slot number; whatever pages the controller keeps them on, they come back to the
// slots they were written to.
TEST_F(IRDeviceCommands, namesWrittenToSlotsComeBackFromThoseSlotsOnEveryPageLayout) {
    for (const qlvsim::NamePages layout : namePageLayouts) {
        const QString what = qlvsim::namePagesText(layout);
        sim().setNamePages(layout);
        for (int slot : {0, 31, 32, 63, 64, 95}) {
            quint8 reserved3 = 0, learnMode = 1, knxCmd = 0, busCmd = 0;
            QString model = QStringLiteral("%1 %2").arg(what).arg(slot);
            ASSERT_TRUE(modIRControl::WriteIRSlot({}, slot, QStringLiteral("f"), reserved3, learnMode, knxCmd,
                                                  busCmd, model, false));
        }
        for (auto &rec : ProjectData.IRCode)
            rec.Model = QStringLiteral("old");
        EXPECT_EQ(modIRControl::ReadIRModelNames().unread, std::vector<int>{}) << qPrintable(what);
        for (int slot : {0, 31, 32, 63, 64, 95})
            EXPECT_EQ(modelOf(slot).trimmed(), QStringLiteral("%1 %2").arg(what).arg(slot))
                << qPrintable(what);
    }
}

// Lines in any order go to the slots their addresses name. A page that holds fewer names than the other
// one leaves of the 96 does not show where the names of "PXA07" belong: those are not taken.
TEST_F(IRDeviceCommands, eachNameGoesToTheSlotItsLineAddressNamesAndAShortPageCostsTheSecondPage) {
    const auto firstDump = [](std::initializer_list<int> named) {
        QByteArray dump = "PXA06\r\n";
        for (int line = 0; line < 32; ++line)
            dump += dataLine(line, QByteArray(16, '\x11'));
        for (int slot : named)
            dump += dataLine(32 + slot, QByteArray("Name ").append(char('0' + slot)).leftJustified(16));
        return dump + "OK\r\n";
    };
    const auto secondDump = [](int lines) {
        QByteArray dump;
        for (int line = 0; line < lines; ++line)
            dump += dataLine(line, QStringLiteral("Second %1").arg(line).toLatin1().leftJustified(16));
        return dump + "OK\r\n";
    };
    const struct {
        const char *what;
        QByteArray first, second;
        std::vector<int> unread;
        bool splitUnknown;
    } cases[] = {
        {"eight names, then 88", firstDump({1, 0, 7, 2, 3, 4, 5, 6}), secondDump(88), {}, false},
        {"eight names, then only 32", firstDump({1, 0, 7, 2, 3, 4, 5, 6}), secondDump(32), slotRange(8, 95),
         true},
        {"eight names with one missing, then 88",
         firstDump({0, 1, 2, 4, 5, 6, 7}),
         secondDump(88),
         {3},
         false},
        {"the last of eight names missing, then 88", firstDump({0, 1, 2, 3, 4, 5, 6}), secondDump(88),
         slotRange(7, 95), true},
    };
    for (const auto &c : cases) {
        for (auto &rec : ProjectData.IRCode)
            rec.Model = QStringLiteral("old");
        sim().setScriptedReply("PXA06", {{0, c.first}});
        sim().setScriptedReply("PXA07", {{0, c.second}});

        const modIRControl::ModelNamesRead read = modIRControl::ReadIRModelNames();
        EXPECT_EQ(read.unread, c.unread) << c.what;
        EXPECT_EQ(read.splitUnknown, c.splitUnknown) << c.what;
        for (int slot = 0; slot < 96; ++slot) {
            const bool unread = std::find(c.unread.begin(), c.unread.end(), slot) != c.unread.end();
            const QString name =
                slot < 8 ? QStringLiteral("Name %1").arg(slot) : QStringLiteral("Second %1").arg(slot - 8);
            EXPECT_EQ(modelOf(slot).trimmed(), unread ? QStringLiteral("old") : name)
                << c.what << ": slot " << slot;
        }
    }
}

// The controller answers both dumps; one reply reaches the program damaged. Where the pages' highest line
// addresses still show how the names divide, a missing, damaged or doubled line costs only the name of its
// own slot. Where they do not, the names of "PXA07" are not taken; where they contradict each other, none.
TEST_F(IRDeviceCommands, damagedModelNameDumpKeepsTheNamesItCouldNotPlaceAndSaysWhich) {
    using qlvsim::ReplyDamage;
    changeState(giveEverySlotItsName);
    const auto line = [](int address) {
        return QByteArray::number(address, 16).rightJustified(2, '0').toUpper();
    };
    for (const qlvsim::NamePages layout : {qlvsim::NamePages{64}, qlvsim::NamePages{32}}) {
        const int k = layout.namesOnFirstPage; // the names on "PXA06"
        const QString pages = qlvsim::namePagesText(layout);
        const std::vector<int> secondPage = slotRange(k, 95);
        const struct {
            const char *what;
            QByteArray request;
            std::vector<ReplyDamage> damage;
            std::vector<int> unread;
            bool splitUnknown;
        } cases[] = {
            {"first dump without the line of slot 5", "PXA06", {ReplyDamage::dropLine("25")}, {5}, false},
            {"second dump without its line 05", "PXA07", {ReplyDamage::dropLine("05")}, {k + 5}, false},
            {"a name byte no hex digit", "PXA06", {ReplyDamage::changeByte("25", 9, 'G')}, {5}, false},
            {"a line that names the next slot",
             "PXA06",
             {ReplyDamage::changeByte("22", 1, '3')},
             {2, 3},
             false},
            {"first dump without its last line",
             "PXA06",
             {ReplyDamage::dropLine(line(0x1F + k))},
             joined({k - 1}, secondPage),
             true},
            {"second dump without its last line",
             "PXA07",
             {ReplyDamage::dropLine(line(95 - k))},
             secondPage,
             true},
            // The rest comes in front of the second dump. Its lines, whose addresses run beyond what the
            // second page leaves on 96+32 lines, are no part of the second dump: they mislead no layout.
            {"first dump cut inside the line of slot 8, its rest late in front of the second",
             "PXA06",
             {ReplyDamage::splitAt("28", 10, 1500)},
             slotRange(8, 95),
             true},
            {"second dump cut inside its line 08, its rest late",
             "PXA07",
             {ReplyDamage::splitAt("08", 10, 1500)},
             secondPage,
             true},
            {"first dump refused", "PXA06", {ReplyDamage::refuse()}, slotRange(0, 95), true},
            {"second dump refused", "PXA07", {ReplyDamage::refuse()}, secondPage, true},
            {"a line of the second dump addressed beyond any page",
             "PXA07",
             {ReplyDamage::changeByte("05", 0, 'F')},
             slotRange(0, 95),
             true},
        };
        for (const auto &c : cases) {
            for (auto &rec : ProjectData.IRCode)
                rec.Model = QStringLiteral("old");
            sim().clearReplyDamage();
            sim().setNamePages(layout);
            sim().setReplyDamage(c.request, c.damage);
            const qsizetype before = requests().size();

            const modIRControl::ModelNamesRead read = modIRControl::ReadIRModelNames();
            EXPECT_EQ(read.unread, c.unread) << qPrintable(pages) << ": " << c.what;
            EXPECT_EQ(read.splitUnknown, c.splitUnknown) << qPrintable(pages) << ": " << c.what;
            EXPECT_EQ(requests().mid(before).size(), 2) << qPrintable(pages) << ": " << c.what;
            for (int slot = 0; slot < 96; ++slot) {
                const bool unread = std::find(c.unread.begin(), c.unread.end(), slot) != c.unread.end();
                EXPECT_EQ(modelOf(slot).trimmed(), unread ? QStringLiteral("old") : distinctModel(slot))
                    << qPrintable(pages) << ": " << c.what << ": slot " << slot;
            }
            // The rest of the second dump cut short arrives late; the next case starts on a quiet line.
            if (c.request == "PXA07" && c.damage.front().kind == ReplyDamage::Kind::SplitAt)
                waitForReplyBursts("PXA07", 2);
        }
    }
}

TEST_F(IRDeviceCommands, modelNamesWithoutAnyReplyChangeNothingAndAskOnce) {
    scriptSilence("PXA06");
    const modIRControl::ModelNamesRead read = modIRControl::ReadIRModelNames();
    EXPECT_EQ(read.unread, slotRange(0, 95));
    EXPECT_FALSE(read.splitUnknown);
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
