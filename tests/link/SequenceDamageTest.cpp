// The read-all, the zones' re-read and the zone reset against one damaged reply at a time: one request of
// each kind of step the sequence has (a query, a set whose reply is examined or not, a table, a half), each
// refused, unanswered, garbled, split by a pause, missing a line or holding one twice. The sequence takes the
// whole value or keeps the old one and names the step, goes on or stops as it should, and writes nothing to
// the controller that it did not read.
#include "ConnectedController.h"

#include "harness/Harness.h"
#include "harness/RunDamage.h"
#include "link/ReadAll.h"
#include "platform/Boxes.h"
#include "project/ProjectRecord.h"
#include "platform/RunStop.h"

#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

using project::ProjectData;

namespace {

const QString StepFailed = QStringLiteral("Fehler beim Datentransfer");
const QString FlagsLeftAlone = QStringLiteral(
    "Die Modus-Flags des QLV bleiben, wie der QLV sie hat; in dieser Verbindung werden keine geschrieben.");

// One kind of step of the read-all: the request whose reply is damaged, what the read then shows, whether
// the record holds what it should (the old values of a failed read, the read ones when only a set after it
// was damaged), and the request that shows the sequence went on (cut short there, as the rest is the other
// steps' concern) or the one it must never reach.
struct ReadAllStep {
    const char *name;
    QByteArray request;
    ReplySpot where;
    // Only a refusal fails the step: the reply need not confirm it.
    bool onlyRefusalFails;
    QString failure;
    std::function<bool(const project::ProjectDataRecord &before)> recordHolds;
    QByteArray goesOnTo;
    QByteArray neverSent = {};
};

struct ReadAllCase {
    ReadAllStep step;
    Damage damage;
};

void PrintTo(const ReadAllCase &c, std::ostream *out) {
    *out << c.step.name << '_' << damageName(c.damage);
}

// Nothing the controller would send, so that any value a failed read took shows.
void holdValuesTheControllerDoesNot() {
    auto &controller = ProjectData.ControllerState;
    controller.VolumeScale = controller.ModeFlag5 = project::FlagFalse;
    for (auto &room : ProjectData.Rooms)
        room.Volume = 99;
    auto &knx = ProjectData.KnxSettings;
    knx.UserCmdOutRS232.fill(5);
    knx.UserCmdOutLAN.fill(5);
    knx.UserCmdOutExt.fill(5);
}

bool isModeFlagsWrite(const QByteArray &request) {
    return request.startsWith("PXM") && request != "PXM??";
}

bool flagsKept(const project::ProjectDataRecord &before) {
    const auto &now = ProjectData.ControllerState;
    const auto &then = before.ControllerState;
    return now.VolumeScale == then.VolumeScale && now.EchoFlag1 == then.EchoFlag1 &&
           now.EchoFlag2 == then.EchoFlag2 && now.EchoFlag3 == then.EchoFlag3 &&
           now.ModeFlag5 == then.ModeFlag5;
}

const ReadAllStep readAllSteps[] = {
    {"modeFlagsQuery", "PXM??", inLine("PXM", 5, '2', 4), false,
     StepFailed + QStringLiteral(" GetModeFlags\r\n") + FlagsLeftAlone, flagsKept, "CB11??"},
    {"volumesQuery", "PV11??", inLine("PV04", 4, 'x', 3), false, StepFailed + QStringLiteral(" GetAllVolume"),
     [](const project::ProjectDataRecord &before) {
         for (int z = 0; z < project::ZoneCount; ++z)
             if (ProjectData.Rooms[z].Volume != before.Rooms[z].Volume)
                 return false;
         return true;
     },
     "PL11??"},
    // The echo switch needs no "OK": only a refusal is a failure. The flags it follows were read whole.
    {"echoSwitch", "PXM11110", inLine("", 0, 'X', 1), true, StepFailed + QStringLiteral(" SetModeFlags"),
     [](const project::ProjectDataRecord &) {
         return ProjectData.ControllerState.VolumeScale == project::FlagTrue;
     },
     "CB11??"},
    {"userCommandOutputsTable", "PKFG", inLine("PKFG", 10, 'Z', 20), false,
     StepFailed + QStringLiteral(" GetKNXUserCmdFlags"),
     [](const project::ProjectDataRecord &before) {
         const auto &now = ProjectData.KnxSettings;
         return now.UserCmdOutRS232 == before.KnxSettings.UserCmdOutRS232 &&
                now.UserCmdOutLAN == before.KnxSettings.UserCmdOutLAN &&
                now.UserCmdOutExt == before.KnxSettings.UserCmdOutExt;
     },
     "PKTG"},
    // A half that cannot be read asks whether to stop; Yes ends the read and keeps every user command.
    {"userCommandHalf",
     "PKUG01",
     inLine("PKUG01", 13, 'x', 24),
     false,
     StepFailed + QStringLiteral(" GetKNXUsercommand 1\r\nAbbrechen ?"),
     [](const project::ProjectDataRecord &before) {
         return ProjectData.KnxSettings.UserCmdHex == before.KnxSettings.UserCmdHex;
     },
     {},
     "PKUG02"},
};

std::vector<ReadAllCase> readAllCases() {
    std::vector<ReadAllCase> cases;
    for (const ReadAllStep &step : readAllSteps)
        for (Damage kind : LineReaderDamages)
            cases.push_back({step, kind});
    return cases;
}

class ReadAllDamage : public ConnectedController, public ::testing::WithParamInterface<ReadAllCase> {
protected:
    // Ends the read at its next step once the controller has seen this request: what comes after is other
    // steps' business.
    void cutShortAfter(const QByteArray &request) {
        auto *timer = new QTimer(&m_timerOwner);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, request] {
            if (controller().requests().contains(request)) {
                runs::requestStop(runs::StopReason::Quit);
                timer->stop();
            }
        });
        timer->start(5);
    }

private:
    QObject m_timerOwner;
};

class NoProgress final : public ProgressSink {
public:
    void setVisible(bool) override {}
    void setMin(int) override {}
    void setMax(int) override {}
    void setPosition(int) override {}
};

} // namespace

TEST_P(ReadAllDamage, keepsTheOldValueNamesTheStepAndWritesNothingUnread) {
    const ReadAllStep &step = GetParam().step;
    const Damage kind = GetParam().damage;
    damageReply(*controller().simulator(), step.request, kind, step.where);
    const bool fails = !step.onlyRefusalFails || kind == Damage::Refused;
    // The split reply's rest must be on the line before the read goes on, as after a user's reading.
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        if (kind == Damage::Split)
            controller().waitForReplyBursts(step.request, 2);
        return int(platform::vbYes);
    });
    if (!step.goesOnTo.isEmpty())
        cutShortAfter(step.goesOnTo);
    holdValuesTheControllerDoesNot();
    const project::ProjectDataRecord before = ProjectData;
    NoProgress progress;

    const modSendcode::ReadAllOutcome outcome = modSendcode::ReadAllSettings(progress, nullptr);

    EXPECT_TRUE(outcome.started);
    const QByteArrayList sent = controller().requests();
    ASSERT_TRUE(sent.contains(step.request));
    EXPECT_EQ(harness::boxes().texts(), fails ? QStringList{step.failure} : QStringList{});
    EXPECT_TRUE(step.recordHolds(before));
    if (!step.goesOnTo.isEmpty()) {
        EXPECT_TRUE(sent.contains(step.goesOnTo)) << "the read stopped at the damaged step";
    }
    if (!step.neverSent.isEmpty()) {
        EXPECT_FALSE(sent.contains(step.neverSent)) << "the read went on after the user stopped it";
    }
    const bool flagsRead = step.request != "PXM??";
    EXPECT_EQ(outcome.modeFlagsRead, flagsRead);
    if (!flagsRead) {
        EXPECT_FALSE(std::any_of(sent.cbegin(), sent.cend(), isModeFlagsWrite))
            << "unread flags were written";
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ReadAllDamage, ::testing::ValuesIn(readAllCases()), [](const auto &info) {
    return std::string(info.param.step.name) + '_' + damageName(info.param.damage);
});

namespace {

// The zones' re-read after a preset recall: all of its steps are queries of all zones.
class ZoneRereadDamage : public ConnectedController, public ::testing::WithParamInterface<Damage> {};

// The zone reset: all of its steps are sets whose answer need not confirm them.
class ZoneResetDamage : public ConnectedController, public ::testing::WithParamInterface<Damage> {};

std::string caseName(const ::testing::TestParamInfo<Damage> &info) {
    return damageName(info.param);
}

} // namespace

TEST_P(ZoneRereadDamage, keepsTheMutesNamesTheStepAndRereadsTheRest) {
    damageReply(*controller().simulator(), "CB11IM", GetParam(), inLine("CA04", 5, 'X', 3));
    harness::boxes().answerWith([this](const platform::ScriptedBoxes::Shown &) {
        if (GetParam() == Damage::Split)
            controller().waitForReplyBursts("CB11IM", 2);
        return int(platform::vbOK);
    });
    for (auto &room : ProjectData.Rooms)
        room.VideoMute = room.AudioMute = 5;
    const project::ProjectDataRecord before = ProjectData;

    EXPECT_EQ(modSendcode::GetAllZoneSettings(), QStringList{QStringLiteral("GetAllChannelMute")});

    EXPECT_EQ(harness::boxes().texts(), QStringList{StepFailed + QStringLiteral(" GetAllChannelMute")});
    for (int z = 0; z < project::ZoneCount; ++z) {
        EXPECT_EQ(ProjectData.Rooms[z].VideoMute, before.Rooms[z].VideoMute) << z;
        EXPECT_EQ(ProjectData.Rooms[z].AudioMute, before.Rooms[z].AudioMute) << z;
    }
    EXPECT_TRUE(controller().requests().endsWith("PB11??"));
    EXPECT_EQ(ProjectData.Rooms[4].Volume, 54) << "the other steps were taken";
}

INSTANTIATE_TEST_SUITE_P(Mutes, ZoneRereadDamage, ::testing::ValuesIn(LineReaderDamages), caseName);

TEST_P(ZoneResetDamage, onlyARefusedLineIsReportedAndEveryLineGoesOut) {
    damageReply(*controller().simulator(), "CB11DE", GetParam(), inLine("", 0, 'X', 1));
    const project::ProjectDataRecord before = ProjectData;

    const QStringList refused = modSendcode::ResetZonesToDefault();

    EXPECT_EQ(refused, GetParam() == Damage::Refused ? QStringList{QStringLiteral("CB11DE")} : QStringList{});
    EXPECT_TRUE(harness::boxes().shown().isEmpty()) << "the caller reports it";
    EXPECT_EQ(controller().requests().size(), 13);
    EXPECT_TRUE(ProjectData == before);
}

INSTANTIATE_TEST_SUITE_P(MuteOff, ZoneResetDamage, ::testing::ValuesIn(LineReaderDamages), caseName);
