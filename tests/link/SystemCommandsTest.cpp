/*
 * Checks the system commands against the simulated controller: the expert-information read, the
 * front light, the mode flags, the factory reset and the controller's baud rate. Each test sets
 * the simulator's state or scripts a reply, calls one command, then compares the requests sent,
 * the result and the fields of ProjectData. RecordedMarks stands in for the hardware page and
 * keeps every component mark the expert read sets. Before refused replies the record is filled
 * with the untouched sentinel and copied, so one comparison with the copy shows that not a single
 * field was written.
 */
#include "LinkFixture.h"

#include "link/ComponentMarks.h"
#include "link/SystemCommands.h"
#include "link/modRS232.h"
#include "project/ProjectRecord.h"

#include <map>

using namespace modProg;
using modDatatable::Answer;
using project::Flag;
using project::FlagFalse;
using project::FlagTrue;
using project::ProjectData;

namespace {

// The hardware page's marks as the main window would show them.
class RecordedMarks final : public ComponentMarks {
public:
    // A later mark for the same element overwrites the earlier one, so the map holds the last
    // state of each element.
    void SetComponentMark(int element, bool present) override { marks[element] = present; }
    std::map<int, bool> marks;
};

constexpr Flag untouched = 5; // neither true nor false

// Reads exactly ten characters, so the argument must have at least ten; "1" becomes FlagTrue and
// any other character FlagFalse, e.g. "1100000000" is true only at 0 and 1.
std::array<Flag, 10> flagsOf(const char *digits) {
    std::array<Flag, 10> flags{};
    for (int i = 0; i < 10; ++i)
        flags[i] = digits[i] == '1' ? FlagTrue : FlagFalse;
    return flags;
}

} // namespace

TEST_F(LinkTest, systemInformationMarksCardsAndBoards) {
    auto state = simState();
    state.system.firmware = QStringLiteral("V1.23X");
    state.system.outputCards = {true, true, false, false, false, false, false, false, false, false};
    sim().setState(state); // the boards of a fresh controller: 9, 12, 15 and 16
    RecordedMarks marks;

    ASSERT_TRUE(modChannel::GetExpertInfo(&marks));

    const auto &controller = ProjectData.ControllerState;
    // The six-character firmware text comes back padded with two blanks to eight characters.
    EXPECT_EQ(controller.InfoFD.value(), QStringLiteral("V1.23X  "));
    EXPECT_EQ(controller.OutputCardFound, flagsOf("1100000000"));
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(controller.BoardFound[i], i == 9 || i == 12 || i == 15 || i == 16 ? FlagTrue : FlagFalse)
            << i;
    // Elements 0 to 9 follow the ten output cards set above; 10, 11 and 12 are marked present for
    // this board set.
    const std::map<int, bool> expected{{0, true},  {1, true},  {2, false}, {3, false}, {4, false},
                                       {5, false}, {6, false}, {7, false}, {8, false}, {9, false},
                                       {10, true}, {11, true}, {12, true}};
    EXPECT_EQ(marks.marks, expected);
    EXPECT_EQ(requests(), QByteArrayList{"PXI"});
}

TEST_F(LinkTest, systemInformationIsTakenOnlyWholeWithEachLineOnce) {
    // A reply the reader takes: an FD line, an AC line of ten card digits and an IB line of 17
    // board digits whose ones sit at 9, 12, 15 and 16. Each refused reply below changes only one
    // thing in it.
    const QByteArray sound = "FDV1.23X\r\nAC1100000000\r\nIB00000000010010011\r\n";
    const struct {
        const char *situation;
        QByteArray reply;
    } refused[] = {
        {"IB line in lower case", QByteArray(sound).replace("IB", "ib")},
        {"a short AC line", QByteArray(sound).replace("AC1100000000", "AC11111")},
        {"a long IB line", QByteArray(sound).replace("IB00000000010010011", "IB000000000100100111")},
        {"a card digit that is no digit", QByteArray(sound).replace("AC11", "AC1x")},
        {"no FD line", QByteArray(sound).replace("FDV1.23X\r\n", "")},
        {"a second AC line", sound + "AC0100000000\r\n"},
        {"IB only somewhere in a line", "xIBx\r\nAC1\r\nAC01\r\n"},
        {"cut inside its last line", sound.chopped(5)},
    };
    auto &controller = ProjectData.ControllerState;
    for (const auto &c : refused) {
        SCOPED_TRACE(c.situation);
        // Refilled before every case so the snapshot below holds sentinels; a reader that wrote
        // even one card or board would then differ from it.
        controller.OutputCardFound.fill(untouched);
        controller.BoardFound.fill(untouched);
        controller.InfoFD = QStringLiteral("old");
        const auto before = ProjectData;
        script("PXI", c.reply);
        RecordedMarks marks;
        EXPECT_FALSE(modChannel::GetExpertInfo(&marks));
        EXPECT_TRUE(marks.marks.empty());
        EXPECT_TRUE(ProjectData == before);
    }

    // Lines of other kinds before and after a sound reply do not stop the read.
    script("PXI", "V\r\n" + sound + "XY00\r\n");
    RecordedMarks marks;
    EXPECT_TRUE(modChannel::GetExpertInfo(&marks)) << "lines of other kinds are passed over";
    EXPECT_EQ(controller.OutputCardFound, flagsOf("1100000000"));
    EXPECT_EQ(controller.BoardFound[15], FlagTrue);
    // Thirteen marks, the same elements 0 to 12 as in the whole read of the first test.
    EXPECT_EQ(marks.marks.size(), 13u);
}

TEST_F(LinkTest, frontLightIsSwitchedAndReadFromItsOneLine) {
    Flag state = untouched;
    EXPECT_EQ(SetFrontLight(false), Answer::Confirmed);
    EXPECT_FALSE(simState().frontLight);
    EXPECT_TRUE(GetFrontLight(state));
    EXPECT_EQ(state, FlagFalse);
    EXPECT_EQ(SetFrontLight(true), Answer::Confirmed);
    EXPECT_TRUE(GetFrontLight(state));
    EXPECT_EQ(state, FlagTrue);
    EXPECT_EQ(requests(), (QByteArrayList{"PXLOF", "PXL??", "PXLON", "PXL??"}));

    // Each reply is refused: a word instead of a value, a leading blank, a refusal, no line end,
    // two digits, and the value line twice; the flag must stay at the sentinel.
    for (const QByteArray reply : {"OK\r\n", " 1\r\n", "ER\r\n", "1", "10\r\n", "1\r\n1\r\n"}) {
        script("PXL??", reply);
        state = untouched;
        EXPECT_FALSE(GetFrontLight(state)) << reply.constData();
        EXPECT_EQ(state, untouched) << reply.constData();
    }
    // The echo alone neither confirms nor refuses, so the answer is Unclear rather than Refused.
    script("PXLON", "PXLON\r\n");
    EXPECT_EQ(SetFrontLight(true), Answer::Unclear);
    // Drops the scripted echo so the next request is answered under the error fault instead.
    sim().clearScriptedReplies();
    sim().setFault(qlvsim::Fault::Error);
    EXPECT_EQ(SetFrontLight(true), Answer::Refused);
}

TEST_F(LinkTest, modeFlagsTravelInWireOrderAndAFailedReadKeepsThemAll) {
    EXPECT_TRUE(SetModeFlags(true, false, true, false, true));
    // The five arguments become one digit each in argument order, 1 for true and 0 for false.
    EXPECT_EQ(requests().last(), "PXM10101");
    const auto flags = simState().modeFlags;
    EXPECT_EQ(flags, (qlvsim::ModeFlags{true, false, true, false, true}));

    struct Case {
        QByteArray reply;
        bool result;
        std::array<Flag, 5> flags;
    };
    const Flag t = FlagTrue;
    const Flag f = FlagFalse;
    const Flag u = untouched;
    // Only five digits with a line end are taken, behind an echo in either case; a short or long
    // value, a non-digit, OK and unreadable bytes all leave every flag at the sentinel.
    const Case cases[] = {
        {"PXM10101\r\n", true, {t, f, t, f, t}},  {"pxm01110\r\n", true, {f, t, t, t, f}},
        {"PXM1\r\n", false, {u, u, u, u, u}},     {"PXM10101", false, {u, u, u, u, u}},
        {"PXM10x01\r\n", false, {u, u, u, u, u}}, {"PXM101010\r\n", false, {u, u, u, u, u}},
        {"OK\r\n", false, {u, u, u, u, u}},       {"\xC4\xE9\r\n", false, {u, u, u, u, u}},
    };
    for (const Case &c : cases) {
        script("PXM??", c.reply);
        // Filled with the sentinel per case so a partial write on a refused reply would show.
        std::array<Flag, 5> read;
        read.fill(untouched);
        EXPECT_EQ(GetModeFlags(read[0], read[1], read[2], read[3], read[4]), c.result) << c.reply.constData();
        EXPECT_EQ(read, c.flags) << c.reply.constData();
    }
}

// Neither needs an "OK"; a refusal is a failure all the same.
TEST_F(LinkTest, modeFlagsAndFactoryResetPassWithoutAnOkButNotWhenRefused) {
    script("PXM10101", "PXM10101\r\n");
    EXPECT_TRUE(SetModeFlags(true, false, true, false, true)) << "echo alone";
    script("PXF", "PXF\r\nXX\r\n");
    EXPECT_TRUE(FactoryReset()) << "neither OK nor ER";
    sim().clearScriptedReplies();
    sim().setFault(qlvsim::Fault::Error);
    EXPECT_FALSE(SetModeFlags(true, false, true, false, true));
    EXPECT_FALSE(FactoryReset());
    // Each request was sent once, the refused ones included.
    EXPECT_EQ(requests(), (QByteArrayList{"PXM10101", "PXF", "PXM10101", "PXF"}));
}

TEST_F(LinkTest, factoryResetNeedsAnOpenPortAndIgnoresTheReply) {
    auto state = simState();
    state.zones[0].volume = 90;
    state.frontLight = false;
    sim().setState(state);
    EXPECT_TRUE(FactoryReset());
    EXPECT_EQ(requests(), QByteArrayList{"PXF"});
    // The simulator only holds volume 40 and the front light on again if the reset reached it.
    EXPECT_EQ(simState().zones[0].volume, 40);
    EXPECT_TRUE(simState().frontLight);

    // An empty reply still counts as done, since the reply is not read.
    script("PXF", "");
    EXPECT_TRUE(FactoryReset()) << "unanswered";

    modRS232::ClosePort();
    EXPECT_FALSE(FactoryReset()) << "without a port nothing was reset";
    // Still two requests: the call with the port closed sent nothing.
    EXPECT_EQ(requests().size(), 2);
}

// The controller confirms a new rate and listens at it from then on; the port keeps its own, so the next
// request goes unheard. A refusal or no reply at all is no switch.
TEST_F(LinkTest, baudChangeSendsTheRatesFirstDigitAndPassesOnAnyReplyButARefusal) {
    // The first digit of the rate is sent: "19200" gives PU1, "9600" PU9 and "38400" PU3.
    EXPECT_TRUE(SetControllerBaudRate(QStringLiteral("19200")));
    EXPECT_EQ(simState().line.baudRate, 19200);
    EXPECT_FALSE(SetControllerBaudRate(QStringLiteral("9600"))) << "the controller no longer hears the port";
    EXPECT_EQ(simState().line.baudRate, 19200);

    auto state = simState();
    // Puts the simulated controller back on 9600 so it hears the port again.
    state.line.baudRate = 9600;
    sim().setState(state);
    script("PU3", "PU3\r\nER\r\n");
    EXPECT_FALSE(SetControllerBaudRate(QStringLiteral("38400")));
    script("PU3", "PU3\r\nXX\r\n");
    EXPECT_TRUE(SetControllerBaudRate(QStringLiteral("38400"))) << "neither OK nor ER";
    // PU9 was sent although the controller, then at 19200, did not hear it.
    EXPECT_EQ(requests(), (QByteArrayList{"PU1", "PU9", "PU3", "PU3"}));
}

TEST_F(LinkTest, systemCommandsWithoutPortFailAndKeepTheRecord) {
    modRS232::ClosePort();
    auto &controller = ProjectData.ControllerState;
    controller.OutputCardFound.fill(untouched);
    // Every field the readers could write starts at the sentinel, so the checks below show that
    // nothing was stored.
    controller.VolumeScale = controller.EchoFlag1 = controller.EchoFlag2 = untouched;
    controller.EchoFlag3 = controller.ModeFlag5 = untouched;
    controller.FrontLight = untouched;
    RecordedMarks marks;
    EXPECT_FALSE(modChannel::GetExpertInfo(&marks));
    EXPECT_FALSE(GetModeFlags(controller.VolumeScale, controller.EchoFlag1, controller.EchoFlag2,
                              controller.EchoFlag3, controller.ModeFlag5));
    EXPECT_FALSE(GetFrontLight(controller.FrontLight));
    // Without a port the light switch is Unclear, not Refused, since no answer came.
    EXPECT_EQ(SetFrontLight(true), Answer::Unclear);
    EXPECT_FALSE(SetModeFlags(true, true, true, true, true));
    EXPECT_TRUE(marks.marks.empty());
    EXPECT_EQ(controller.OutputCardFound[0], untouched);
    EXPECT_EQ(controller.VolumeScale, untouched);
    EXPECT_EQ(controller.ModeFlag5, untouched);
    EXPECT_EQ(controller.FrontLight, untouched);
    EXPECT_TRUE(requests().isEmpty());
}
