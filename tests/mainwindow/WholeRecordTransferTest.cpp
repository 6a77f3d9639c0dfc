#include "TransferFixture.h"

#include "harness/Harness.h"

#include "controls/ProgressBar.h"
#include "controls/ScriptedFileDialogs.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using project::ProjectData;

const QString TransferError = QStringLiteral("Fehler bei der Übertragung !\r\n");
const QString UserStopped = QStringLiteral("Datentransfer vom Benutzer abgebrochen !");

QByteArray line(const char *format, auto... values) {
    return QString::asprintf(format, values...).toLatin1();
}

QByteArray onOff(project::Flag flag, const char *on, const char *off) {
    return flag != 0 ? on : off;
}

// A record whose every part differs from the defaults, with the user commands' awkward cases: digits
// split by blanks, an empty command, one longer than the controller takes, and a next command of 40.
void fillFixtureRecord() {
    ProjectData.InputGain = {3, 0, 15, 7};
    for (int zone = 0; zone < project::ZoneCount; ++zone) {
        project::RoomRecord &room = ProjectData.Rooms[zone];
        room.VideoChannel = quint8(zone % 5);
        room.AudioChannel = quint8((zone + 2) % 5);
        room.VideoMute = zone % 2 ? -1 : 0;
        room.AudioMute = zone % 3 == 0 ? -1 : 0;
        room.VideoPriority = zone == 4 ? -1 : 0;
        room.Volume = quint8(50 + zone);
        room.Balance = quint8(30 + zone);
        room.Loudness = quint8(zone);
        room.Treble = quint8(15 + zone);
        room.Middle = quint8(10 + zone);
        room.Bass = quint8(20 - zone);
    }
    project::KnxSettingsRecord &knx = ProjectData.KnxSettings;
    knx.GroupAddrMainMiddle = 81;
    knx.PhysAddrAreaLine = 18;
    knx.PhysAddrMember = 7;
    for (int group = 0; group < project::FuncGroupCount; ++group)
        knx.FuncGroupActive[group] = group % 3 ? -1 : 0;
    for (int group = 0; group < project::UpDownGroupCount; ++group)
        knx.DUSValue[group] = {quint8(group), quint8(10 + group), quint8(0xA0 + group), 255};
    for (int slot = 0; slot < 3; ++slot)
        knx.ModifiedObject[slot] = {quint8(slot + 1), 1, 2, 3, quint8(0x1F + slot)};
    for (int command = 0; command < project::UserCmdCount; ++command) {
        knx.UserCmdHex[command] = QStringLiteral("41 42 0D");
        knx.UserCmdTimer[command] = quint8(command % 10);
        knx.UserCmdNext[command] = quint8(command % 7);
        knx.UserCmdNextDelay[command] = quint8((command * 3) % 10);
    }
    knx.UserCmdHex[0] = QStringLiteral("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
    knx.UserCmdHex[1] = QString();
    knx.UserCmdHex[2] = QStringLiteral("00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDD");
    knx.UserCmdOutRS232[0] = knx.UserCmdOutLAN[0] = -1;
    knx.UserCmdOutExt[1] = -1;
    knx.UserCmdOutRS232[2] = knx.UserCmdOutLAN[2] = knx.UserCmdOutExt[2] = -1;
    knx.UserCmdNext[5] = 40;
    ProjectData.ControllerState.MonitorChannel = 5;
    ProjectData.ControllerState.FrontLight = 0;
}

// The controller's view of a whole transfer of the record: every request in the order it must arrive.
QByteArrayList expectedRequests() {
    QByteArrayList requests;
    for (int input = 1; input <= 4; ++input)
        requests << line("PG0%d%02d", input, ProjectData.InputGain[input - 1]);
    for (int zone = 1; zone <= 10; ++zone)
        requests << line("PV%02d20", zone);
    for (int zone = 1; zone <= 10; ++zone) {
        const project::RoomRecord &room = ProjectData.Rooms[zone - 1];
        requests << line("CV%02d%02d", zone, room.VideoChannel) << line("CA%02d%02d", zone, room.AudioChannel)
                 << line("CV%02d", zone) + onOff(room.VideoMute, "MU", "DE")
                 << line("CA%02d", zone) + onOff(room.AudioMute, "MU", "DE")
                 << line("CB%02d", zone) + onOff(room.VideoPriority, "ON", "OF")
                 << line("PV%02d%02d", zone, room.Volume) << line("PL%02d%02d", zone, room.Balance)
                 << line("PN%02d%02d", zone, room.Loudness) << line("PT%02d%02d", zone, room.Treble)
                 << line("PM%02d%02d", zone, room.Middle) << line("PB%02d%02d", zone, room.Bass);
    }
    const project::KnxSettingsRecord &knx = ProjectData.KnxSettings;
    requests << line("PKAG%03d", knx.GroupAddrMainMiddle)
             << line("PKAP%03d%03d", knx.PhysAddrAreaLine, knx.PhysAddrMember);
    for (int group = 0; group < 32; ++group)
        requests << onOff(knx.FuncGroupActive[group], "PKGA", "PKGD") + line("%02d", group);
    for (int group = 0; group < 5; ++group) {
        const auto &v = knx.DUSValue[group];
        requests << line("PKSP%02d%02X%02X%02X%02X", group, v[0], v[1], v[2], v[3]);
    }
    for (int slot = 0; slot < 40; ++slot) {
        const auto &o = knx.ModifiedObject[slot];
        requests << line("PKVP%02d%02X%02X%02X%02X%02X", slot, o[0], o[1], o[2], o[3], o[4]);
    }
    QByteArray flags, timers, next, delays;
    for (int command = 0; command < 40; ++command) {
        const QByteArray digits = knx.UserCmdHex[command].value().remove(QLatin1Char(' ')).toLatin1();
        requests << line("PKUP%02d", command) + digits.mid(0, 28)
                 << line("PKUP%02d", command + 40) + digits.mid(28, 28);
        flags += char('0' + (knx.UserCmdOutRS232[command] ? 1 : 0) + (knx.UserCmdOutLAN[command] ? 2 : 0) +
                      (knx.UserCmdOutExt[command] ? 4 : 0));
        timers += char('0' + knx.UserCmdTimer[command]);
        next += char('0' + knx.UserCmdNext[command]);
        delays += char('0' + knx.UserCmdNextDelay[command]);
    }
    requests << "PKFP" + flags << "PKTP" + timers << "PKNP" + next << "PKDP" + delays;
    requests << line("CM%02d", ProjectData.ControllerState.MonitorChannel)
             << onOff(ProjectData.ControllerState.FrontLight, "PXLON", "PXLOF");
    return requests;
}

} // namespace

class WholeRecordTransferTest : public TransferFixture {
protected:
    ProgressBar *bar() { return control<ProgressBar>(QStringLiteral("PBTransfer")); }
    QLabel *status() { return control<QLabel>(QStringLiteral("lblTransferStatus")); }

    // Presses transfer-all on the open port and answers Yes to its question.
    void transferAll() {
        harness::boxes().answer(platform::vbYes);
        click("cmdQLVRefreshAll");
    }
};

// One full run: it takes the protocol's own time (about a minute), so it also carries the stop pressed
// while the user commands go out and a refused monitor source, neither of which may cut the run short.
TEST_F(WholeRecordTransferTest, fullRecord_goesOutLineByLineInOrderAndAStopDuringUserCommandsWaitsForTheEnd) {
    startOnConnectionPage();
    connectWithoutReading();
    fillFixtureRecord();
    const project::ProjectDataRecord before = ProjectData;
    controller().simulator()->setScriptedReply("CM05", {{0, "ER\r\n"}});
    stopWhenStatusShows(QStringLiteral("Transfer...EIB/KNX-Usercommand 5"));
    int endPosition = -1, endMax = -1;
    QString endStatus;
    harness::boxes().answer(platform::vbYes);
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        endPosition = bar()->Position();
        endMax = bar()->Max();
        endStatus = status()->text();
        return int(platform::vbOK);
    });

    click("cmdQLVRefreshAll");

    const QByteArrayList sent = newRequests();
    const QByteArrayList expected = expectedRequests();
    EXPECT_EQ(sent.size(), 289);
    for (qsizetype index = 0; index < std::max(sent.size(), expected.size()); ++index)
        ASSERT_EQ(sent.value(index), expected.value(index)) << "request " << index;
    const QStringList texts = harness::boxes().texts();
    ASSERT_EQ(texts.size(), 2) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texts[1], UserStopped);
    EXPECT_EQ(platform::iconOf(harness::boxes().shown()[1].style), platform::vbExclamation);
    EXPECT_EQ(endPosition, 249);
    EXPECT_EQ(endMax, 255);
    EXPECT_EQ(endStatus, QStringLiteral("Transfer...Front LED "));
    EXPECT_TRUE(ProjectData == before);
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_FALSE(status()->isVisible());
    EXPECT_TRUE(status()->text().isEmpty());
}

struct RefusedStep {
    const char *name;
    std::function<void(harness::SimulatedController &)> refuse;
    QString statusShown;
    QString errorText;
    QByteArray lastRequest;
};

void PrintTo(const RefusedStep &step, std::ostream *out) {
    *out << step.name;
}

class RefusedStepTest : public WholeRecordTransferTest, public ::testing::WithParamInterface<RefusedStep> {};

TEST_P(RefusedStepTest, endsTheRunWithTheStepAndItsIndexAndSendsNothingAfter) {
    startOnConnectionPage();
    connectWithoutReading();
    GetParam().refuse(controller());
    QString statusAtMessage;
    bool barShownAtMessage = false;
    harness::boxes().answer(platform::vbYes);
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        statusAtMessage = status()->text();
        barShownAtMessage = bar()->isVisible();
        return int(platform::vbOK);
    });

    click("cmdQLVRefreshAll");

    const auto &shown = harness::boxes().shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].text, TransferError + GetParam().errorText);
    EXPECT_EQ(platform::iconOf(shown[1].style), platform::vbCritical);
    EXPECT_EQ(shown[1].title, QStringLiteral("Tolvex"));
    EXPECT_EQ(statusAtMessage, GetParam().statusShown);
    EXPECT_TRUE(barShownAtMessage);
    const QByteArrayList sent = newRequests();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.last(), GetParam().lastRequest);
    EXPECT_FALSE(bar()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Transfer, RefusedStepTest,
    ::testing::Values(
        RefusedStep{"secondInputGain",
                    [](harness::SimulatedController &c) {
                        c.simulator()->setScriptedReply("PG0200", {{0, "ER\r\n"}});
                    },
                    QStringLiteral("Transfer...Inputgain 2"), QStringLiteral("InputGain Error 1"), "PG0200"},
        RefusedStep{"thirdMinimumVolume",
                    [](harness::SimulatedController &c) {
                        c.simulator()->setScriptedReply("PV0320", {{0, "ER\r\n"}});
                    },
                    QStringLiteral("Transfer...Set Volume minimal 3"), QStringLiteral("Volume Error 2"),
                    "PV0320"},
        // A value no controller takes (from a damaged file) is refused before it is sent.
        RefusedStep{"firstZoneVideoInputOutOfRange",
                    [](harness::SimulatedController &) { ProjectData.Rooms[0].VideoChannel = 9; },
                    QStringLiteral("Transfer...Set VideoChannel 1"), QStringLiteral("Video Channel Error 0"),
                    "PV1020"}),
    [](const auto &info) { return std::string(info.param.name); });

// A file from elsewhere may hold table values that no list of the user-command editor offers.
TEST_F(WholeRecordTransferTest, loadedFileWithTableValuesOutOfRange_sendsThemAsNoneAndKeepsThem) {
    startOnConnectionPage();
    connectWithoutReading();
    project::KnxSettingsRecord &knx = ProjectData.KnxSettings;
    knx.UserCmdTimer[0] = 10, knx.UserCmdTimer[1] = 9, knx.UserCmdTimer[2] = 255;
    knx.UserCmdNext[0] = 41, knx.UserCmdNext[1] = 40, knx.UserCmdNext[2] = 200;
    knx.UserCmdNextDelay[0] = 12, knx.UserCmdNextDelay[1] = 9, knx.UserCmdNextDelay[2] = 58;
    const QString path = harness::scratchPath(QStringLiteral("fremd.qlv"));
    ASSERT_TRUE(modFile::SaveProject(path));
    window().SetDefaultData();
    ScriptedFileDialogs dialogs;
    dialogs.answer(path);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdLoadSave"), 0), Qt::LeftButton);
    ASSERT_EQ(knx.UserCmdTimer[0], 10) << "the file is loaded";
    harness::boxes().clear();
    newRequests();

    transferAll();

    QHash<QByteArray, QByteArray> tables;
    for (const QByteArray &request : newRequests())
        for (const char *table : {"PKTP", "PKNP", "PKDP"})
            if (request.startsWith(table))
                tables[table] = request.mid(4, 3);
    EXPECT_EQ(tables.value("PKTP"), "090");
    EXPECT_EQ(tables.value("PKNP"), "0X0");
    EXPECT_EQ(tables.value("PKDP"), "090");
    EXPECT_EQ(harness::boxes().texts().size(), 1)
        << "only the question: " << harness::boxes().texts().join('|').toStdString();
    EXPECT_EQ(knx.UserCmdTimer[2], 255);
    EXPECT_EQ(knx.UserCmdNext[0], 41);
    EXPECT_EQ(knx.UserCmdNextDelay[2], 58);
}

TEST_F(WholeRecordTransferTest, stopDuringTheFirstInputGain_endsAfterItWithTheUserStopMessage) {
    startOnConnectionPage();
    connectWithoutReading();
    stopWhenStatusShows(QStringLiteral("Transfer...Inputgain 1"));

    transferAll();

    EXPECT_EQ(newRequests(), QByteArrayList{"PG0100"});
    EXPECT_EQ(harness::boxes().texts().last(), UserStopped);
    EXPECT_NE(window().StopTransfer, 0);
}

TEST_F(WholeRecordTransferTest, noOpenPort_showsOnlyTheNotConnectedMessageAndNoProgress) {
    startOnConnectionPage(false);
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_FALSE(status()->isVisible()) << "hidden between runs";
    bool progressShown = false;
    whenever([&] {
        progressShown =
            progressShown || bar()->isVisible() || status()->isVisible() || !status()->text().isEmpty();
        return false;
    });

    window().TransferAllData();

    ASSERT_EQ(harness::boxes().shown().size(), 1);
    EXPECT_EQ(harness::boxes().shown()[0].text, QStringLiteral("Keine Verbindung mit dem QLV hergestellt !"));
    EXPECT_EQ(platform::iconOf(harness::boxes().shown()[0].style), platform::vbCritical);
    EXPECT_FALSE(progressShown);
    EXPECT_FALSE(status()->isVisible());
}
