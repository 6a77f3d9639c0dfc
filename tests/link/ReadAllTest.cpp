/*
 * Tests modSendcode::ReadAllSettings and the zone sequences against the simulated controller of
 * the ConnectedController fixture. Each read test feeds a RecordedProgress that is handed the
 * request count, plus a RecordedMarks component list. It then compares the requests sent, the
 * progress writes, the boxes shown and the contents of ProjectData with what helpers such as
 * readAllOrder predict. Refused, silenced or damaged replies are set up before the read. The tests
 * check that each failing step is reported once, that its part of the record keeps its old values,
 * and that the rest of the sequence still runs.
 */
#include "ConnectedController.h"

#include "harness/Harness.h"
#include "link/ComponentMarks.h"
#include "link/ReadAll.h"
#include "platform/Boxes.h"
#include "project/ProjectRecord.h"

#include <map>

using project::FlagFalse;
using project::FlagTrue;
using project::ProjectData;

namespace {

// The style of a plain error box: an OK button, the critical icon, brought to the foreground.
// stopQuestion is the same box with Yes and No, used where the user may end the read.
constexpr int stopBox = platform::vbOKOnly | platform::vbCritical | platform::vbMsgBoxSetForeground;
constexpr int stopQuestion = platform::vbYesNo | platform::vbCritical | platform::vbMsgBoxSetForeground;

// Upper-case hex of the bytes userCommandBytes gives for command j; this is the text a successful
// read should store.
QString userCommandHex(int j) {
    return QString::fromLatin1(userCommandBytes(j).toHex().toUpper());
}

// The text the record holds for command j, passed through withoutPadding so it compares with
// userCommandHex and oldUserCommand.
QString storedUserCommand(int j) {
    return ProjectData.KnxSettings.UserCmdHex[j].withoutPadding();
}

// The texts must match in order. Because of ASSERT_EQ, a mismatch returns from the helper before
// the style and title of each box are checked.
void expectBoxes(const QStringList &texts, int style) {
    const auto &shown = harness::boxes().shown();
    ASSERT_EQ(harness::boxes().texts(), texts);
    for (const auto &box : shown) {
        EXPECT_EQ(box.style, style) << qPrintable(box.text);
        EXPECT_EQ(box.title, QStringLiteral("Tolvex"));
    }
}

// The hardware page's component list: the last mark each element was given.
class RecordedMarks final : public ComponentMarks {
public:
    // A later mark for the same element replaces the earlier one, so shown holds one entry per
    // element ever marked.
    void SetComponentMark(int element, bool present) override { shown[element] = present; }
    std::map<int, bool> shown;
};

class ReadAllSettings : public ConnectedController {
protected:
    // RecordedProgress is given a callback that returns how many requests the controller has
    // received so far.
    RecordedProgress progress{[this] { return controller().requests().size(); }};
    RecordedMarks marks;

    // Pass false only where the mode-flag request fails; every read must report that it started.
    void readAll(bool modeFlagsRead = true) {
        const modSendcode::ReadAllOutcome outcome = modSendcode::ReadAllSettings(progress, &marks);
        EXPECT_TRUE(outcome.started);
        EXPECT_EQ(outcome.modeFlagsRead, modeFlagsRead);
    }
};

TEST_F(ReadAllSettings, soundController_everyRequestInOrderBarTo97AndRecordFilled) {
    readAll();

    // The argument matches what the mode-flag read returned, and an empty one stands for flags
    // that were not read. From one order the helpers derive the expected requests, progress writes
    // and positions.
    const auto order = readAllOrder("PXM11110");
    EXPECT_EQ(controller().requests(), requestsOf(order));
    EXPECT_EQ(progress.writes(), RecordedProgress::writesFor(order));
    EXPECT_EQ(progress.positions(), RecordedProgress::positionsFor(order));
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    // All 13 component elements were marked, and the LAN card was marked present.
    EXPECT_EQ(marks.shown.size(), 13u);
    EXPECT_TRUE(marks.shown[ComponentMarks::LanCard]);

    const auto &zone4 = ProjectData.Rooms[3];
    EXPECT_EQ(zone4.VideoChannel, 4);
    EXPECT_EQ(zone4.AudioMute, FlagTrue);
    EXPECT_EQ(zone4.Volume, 53);
    EXPECT_EQ(zone4.Treble, 17);
    EXPECT_EQ(ProjectData.InputGain[3], 12);
    EXPECT_EQ(ProjectData.ControllerState.MonitorChannel, 12);
    EXPECT_EQ(ProjectData.KnxSettings.PhysAddrAreaLine, 33);
    EXPECT_EQ(ProjectData.KnxSettings.UserCmdTimer[7], 7);
    // What was read, not what was sent back with the echo flags on: these go back on disconnect.
    EXPECT_EQ(ProjectData.ControllerState.VolumeScale, FlagTrue);
    EXPECT_EQ(ProjectData.ControllerState.EchoFlag1, FlagFalse);
    EXPECT_EQ(ProjectData.ControllerState.ModeFlag5, FlagTrue);
    EXPECT_EQ(ProjectData.ControllerState.FrontLight, FlagFalse);

    // Every command takes the controller's text except 9, which is empty on the controller and so
    // keeps its old text.
    for (int j = 0; j < project::UserCmdCount; ++j) {
        const QString expected =
            j == 9 ? oldUserCommand(j) : userCommandHex(j); // an empty one keeps its text
        EXPECT_EQ(storedUserCommand(j), expected) << "user command " << j;
    }
}

TEST_F(ReadAllSettings, failingSteps_eachReportedOnceAndTheSequenceGoesOn) {
    // Four refusals and one silence, each in a different step. Each must give exactly one box, and
    // every other request must still go out.
    refuse("PXI");
    refuse("PXM??");
    silence("CB11IM");
    refuse("PXL??");
    refuse("PKTG");
    auto &state = ProjectData.ControllerState;
    // These values differ from what the controller holds, so finding them unchanged shows that the
    // failed steps stored nothing.
    state.VolumeScale = FlagTrue;
    state.ModeFlag5 = FlagTrue;
    ProjectData.Rooms[2].VideoMute = FlagFalse;

    readAll(false);

    // Flags that were not read are not written either: no echo switch goes out.
    EXPECT_EQ(controller().requests(), requestsOf(readAllOrder("")));
    expectBoxes({QStringLiteral("Fehler beim Datentransfer GetExpertInfo"),
                 QStringLiteral("Fehler beim Datentransfer GetModeFlags\r\nDie Modus-Flags des QLV bleiben, "
                                "wie der QLV sie hat; in dieser Verbindung werden keine geschrieben."),
                 QStringLiteral("Fehler beim Datentransfer GetAllChannelMute"),
                 QStringLiteral("Fehler beim Datentransfer GetFrontLight"),
                 QStringLiteral("Fehler beim Datentransfer GetKNXUserCmdTimer")},
                stopBox);
    // The bar is hidden at the end even when steps failed.
    EXPECT_EQ(progress.writes().constLast(), QStringLiteral("Visible 0"));
    // Unread flags and front light stay as they were instead of turning off.
    EXPECT_EQ(state.VolumeScale, FlagTrue);
    EXPECT_EQ(state.ModeFlag5, FlagTrue);
    EXPECT_EQ(state.FrontLight, FlagTrue);
    EXPECT_EQ(ProjectData.Rooms[2].VideoMute, FlagFalse);
    EXPECT_EQ(ProjectData.Rooms[2].VideoChannel, 3);
    EXPECT_EQ(storedUserCommand(0), userCommandHex(0));
}

TEST_F(ReadAllSettings, monitorSourceTheProgramDoesNotKnow_isKeptWithoutATransferError) {
    // The scripted reply names monitor channel 15, and it must be stored as given without an error
    // box.
    answer("CM??", "CM??15\r\n");

    readAll();

    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    EXPECT_EQ(ProjectData.ControllerState.MonitorChannel, 15);
}

TEST_F(ReadAllSettings, refusedHalfAnsweredYes_endsAtOnceAndKeepsEveryUserCommand) {
    // Refusing this half raises the stop question, and Yes ends the read at once. Requests and
    // progress stop at half 12, and no user command is stored, not even those read before it.
    refuse("PKUG12");
    harness::boxes().answer(platform::vbYes);

    readAll();

    const auto order = readAllOrderUpToHalf("PXM11110", 12);
    EXPECT_EQ(controller().requests(), requestsOf(order));
    EXPECT_EQ(progress.writes(), RecordedProgress::writesFor(order));
    expectBoxes({QStringLiteral("Fehler beim Datentransfer GetKNXUsercommand 12\r\nAbbrechen ?")},
                stopQuestion);
    for (int j = 0; j < project::UserCmdCount; ++j)
        EXPECT_EQ(storedUserCommand(j), oldUserCommand(j)) << "user command " << j;
}

TEST_F(ReadAllSettings, refusedHalvesAnsweredNo_incompleteAndMalformedCommandsKeepTheirOldText) {
    refuse("PKUG05"); // the first half of command 5, which has a second half
    refuse("PKUG47"); // the second half of command 7
    // Commands 21 and 31 have second halves: a first half shorter than 14 bytes cannot stand before them.
    answer("PKUG21", "PKUG21 02 41 42\r\n");
    answer("PKUG31", "PKUG31 01 41\r\n");
    // Answers in order: No to the two transfer errors, No to the format error of 21, then Yes to
    // that of 31.
    for (int choice : {platform::vbNo, platform::vbNo, platform::vbNo, platform::vbYes})
        harness::boxes().answer(choice);

    readAll();

    // Yes to the format question stops the storing but not the requests: the full order still goes
    // out, and command 35 after it keeps its old text.
    EXPECT_EQ(controller().requests(), requestsOf(readAllOrder("PXM11110")));
    EXPECT_EQ(harness::boxes().texts(),
              QStringList({QStringLiteral("Fehler beim Datentransfer GetKNXUsercommand 5\r\nAbbrechen ?"),
                           QStringLiteral("Fehler beim Datentransfer GetKNXUsercommand 47\r\nAbbrechen ?"),
                           QStringLiteral("Error Format Usercommand 21\r\nAbbrechen ?"),
                           QStringLiteral("Error Format Usercommand 31\r\nAbbrechen ?")}));
    const struct {
        int command;
        QString expected;
    } cases[] = {
        {4, userCommandHex(4)},   {5, oldUserCommand(5)},   // not its second half moved to the front
        {6, userCommandHex(6)},   {7, oldUserCommand(7)},   // not cut to its first half
        {9, oldUserCommand(9)},                             // empty on the controller
        {21, oldUserCommand(21)}, {25, userCommandHex(25)}, // No to the format question goes on
        {31, oldUserCommand(31)}, {35, oldUserCommand(35)}, // Yes to it stops storing
    };
    for (const auto &c : cases)
        EXPECT_EQ(storedUserCommand(c.command), c.expected) << "user command " << c.command;
}

TEST_F(ReadAllSettings, halfWhoseRestComesAfterThePause_isReportedAndItsCommandKeepsItsOldText) {
    // Command 3 is longer than one half: its first half's reply breaks off inside its hex digits.
    controller().simulator()->setReplyDamage("PKUG03", {qlvsim::ReplyDamage::splitAt("PKUG03", 24, 1000)});
    // The callback waits until both bursts of the damaged reply have arrived before answering No.
    // The late rest of half 3 is then on the line when the read goes on, yet commands 1 and 4 must
    // still be read correctly.
    harness::boxes().answerWith([this](const platform::ScriptedBoxes::Shown &) {
        // As a user reading the box would, let the rest of the reply arrive before going on.
        controller().waitForReplyBursts("PKUG03", 2);
        return platform::vbNo;
    });

    readAll();

    EXPECT_EQ(controller().requests(), requestsOf(readAllOrder("PXM11110")));
    expectBoxes({QStringLiteral("Fehler beim Datentransfer GetKNXUsercommand 3\r\nAbbrechen ?")},
                stopQuestion);
    EXPECT_EQ(storedUserCommand(3), oldUserCommand(3));
    EXPECT_EQ(storedUserCommand(1), userCommandHex(1));
    EXPECT_EQ(storedUserCommand(4), userCommandHex(4));
}

TEST_F(ReadAllSettings, damagedGetAllReplies_areReportedAndChangeNoZoneAndNoInput) {
    auto *sim = controller().simulator();
    // Each damage spoils one get-all reply, either by changing a byte or by dropping a line. Each
    // affected step is then rejected as a whole.
    sim->setReplyDamage("CB11??", {qlvsim::ReplyDamage::changeByte("CV04", 5, 'x')});
    sim->setReplyDamage("CB11IP", {qlvsim::ReplyDamage::dropLine("CB07")});
    sim->setReplyDamage("PT11??", {qlvsim::ReplyDamage::changeByte("PT09", 4, '9')}); // treble 97
    sim->setReplyDamage("PG02??", {qlvsim::ReplyDamage::changeByte("PG02", 5, 'x')});
    sim->setReplyDamage("PXL??", {qlvsim::ReplyDamage::changeByte("", 0, '7')});
    auto &zones = ProjectData.Rooms;
    // Every zone and input is set to 9, so any value taken from a damaged reply would show.
    for (auto &zone : zones)
        zone.VideoChannel = zone.VideoPriority = zone.Treble = 9;
    ProjectData.InputGain = {9, 9, 9, 9};
    ProjectData.ControllerState.FrontLight = FlagTrue;

    readAll();

    // The expected requests start from the full order, minus the gain requests that follow the
    // damaged one.
    QByteArrayList expected = requestsOf(readAllOrder("PXM11110"));
    expected.removeAll("PG03??"); // the gains are not read on past the damaged one
    expected.removeAll("PG04??");
    EXPECT_EQ(controller().requests(), expected);
    expectBoxes({QStringLiteral("Fehler beim Datentransfer GetAllChannel"),
                 QStringLiteral("Fehler beim Datentransfer GetAllChannelPriority"),
                 QStringLiteral("Fehler beim Datentransfer GetAllInputGain"),
                 QStringLiteral("Fehler beim Datentransfer GetAllTreble"),
                 QStringLiteral("Fehler beim Datentransfer GetFrontLight")},
                stopBox);
    for (const auto &zone : zones) {
        EXPECT_EQ(zone.VideoChannel, 9);
        EXPECT_EQ(zone.VideoPriority, 9);
        EXPECT_EQ(zone.Treble, 9);
    }
    EXPECT_EQ(ProjectData.InputGain, (std::array<quint8, 4>{9, 9, 9, 9}));
    EXPECT_EQ(ProjectData.ControllerState.FrontLight, FlagTrue);
    EXPECT_EQ(zones[3].AudioMute, FlagTrue) << "the steps that came whole were taken";
    EXPECT_EQ(zones[3].Volume, 53);
}

class ZoneSequences : public ConnectedController {};

TEST_F(ZoneSequences, rereadWithRefusedVolume_reportsItAndRereadsTheRest) {
    refuse("PV11??");
    ProjectData.Rooms[5].Volume = 1;

    // GetAllZoneSettings returns the names of the steps that failed. Only the refused volume step
    // is named, and every step after it still goes out.
    EXPECT_EQ(modSendcode::GetAllZoneSettings(), QStringList{QStringLiteral("GetAllVolume")});

    EXPECT_EQ(controller().requests(), QByteArrayList({"CB11??", "CB11IM", "CB11IP", "PV11??", "PL11??",
                                                       "PN11??", "PT11??", "PM11??", "PB11??"}));
    expectBoxes({QStringLiteral("Fehler beim Datentransfer GetAllVolume")}, stopBox);
    // Zone 6 keeps its volume of 1, while its balance and bass are taken from the controller.
    EXPECT_EQ(ProjectData.Rooms[5].Volume, 1);
    EXPECT_EQ(ProjectData.Rooms[5].Balance, 35);
    EXPECT_EQ(ProjectData.Rooms[5].Bass, 15);
}

TEST_F(ZoneSequences, resetWithUnansweredFirstLine_sendsAllThirteenPausedAndStoresNothing) {
    silence("CB1101");
    const project::ProjectDataRecord before = ProjectData;

    EXPECT_EQ(modSendcode::ResetZonesToDefault(), QStringList{}) << "an unanswered line is no refusal";

    // All thirteen reset commands go out even though the first gets no answer. No box is shown and
    // ProjectData is unchanged.
    EXPECT_EQ(controller().requests(),
              QByteArrayList({"CB1101", "CB11DE", "CB11OF", "PV1180", "PL1140", "PN1100", "PT1115", "PM1115",
                              "PB1115", "PG0100", "PG0200", "PG0300", "PG0400"}));
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    EXPECT_TRUE(ProjectData == before);
    // Walks the simulator log's requests in order and requires at least 250 ms between each one
    // and the one before it.
    QTime previous;
    for (const qlvsim::LogEntry &entry : controller().log()) {
        if (entry.kind != qlvsim::LogEntry::Kind::Request)
            continue;
        if (previous.isValid()) {
            EXPECT_GE(previous.msecsTo(entry.time), 250) << entry.bytes.constData();
        }
        previous = entry.time;
    }
    // The controller's state shows that it took the commands that followed the unanswered one.
    const qlvsim::ControllerState state = controller().simulator()->state();
    EXPECT_EQ(state.zones[9].volume, 80);
    EXPECT_EQ(state.inputGain[2], 0);
}

} // namespace
