// The main window's runs against one damaged reply at a time: for each run one request of each kind of step
// it has (a set whose reply is examined, a set whose reply need not confirm it, a query of its re-read),
// each refused, unanswered, garbled, split by a pause or missing a line. The run stops or goes on as it
// should, names the step, and never ends on its plain success text after a failure.
#include "TransferFixture.h"

#include "harness/Harness.h"
#include "harness/RunDamage.h"

#include "link/ReadAll.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "project/ProjectRecord.h"
#include "qlv/ReplyDamage.h"
#include "platform/RunStop.h"

#include <algorithm>
#include <functional>
#include <vector>

using qlvsim::ReplyDamage;

namespace {

const QString TransferError = QStringLiteral("Fehler bei der Übertragung !\r\n");
const QString RecallQuestion = QStringLiteral("1. Einstellungen für Raum 2 wieder herstellen ?");

class RunDamageTest;

// One kind of step of one run, and what the user sees when it fails.
struct RunStep {
    const char *name;
    // Connects and shows the run's page.
    std::function<void(RunDamageTest &)> prepare;
    std::function<void(RunDamageTest &)> start;
    // The answers to the run's own questions before it sends.
    int questions;
    QByteArray request;
    ReplySpot where;
    // Only a refusal fails the step: the reply need not confirm it.
    bool onlyRefusalFails;
    QStringList failure;
    // Sent only when the step passed: the run went on (and is cut short there).
    QByteArray goesOnTo;
    // Never sent after the step failed: the run stopped there.
    QByteArray stopsBefore;
};

struct RunCase {
    const RunStep *step;
    Damage damage;
};

void PrintTo(const RunCase &c, std::ostream *out) {
    *out << c.step->name << '_' << damageName(c.damage);
}

bool sentOne(const QByteArrayList &sent, const QByteArray &prefix) {
    return std::any_of(sent.cbegin(), sent.cend(),
                       [&](const QByteArray &request) { return request.startsWith(prefix); });
}

class RunDamageTest : public TransferFixture, public ::testing::WithParamInterface<RunCase> {
protected:
    // The rest of the run is other steps' business: it ends at its next step once this went out.
    void cutShortAfter(const QByteArray &prefix) {
        whenever([this, prefix] {
            if (!sentOne(controller().requests(), prefix))
                return false;
            runs::requestStop(runs::StopReason::Quit);
            return true;
        });
    }
};

const RunStep groupAddress{"groupPageGroupAddress",
                           [](RunDamageTest &t) {
                               t.connect();
                               t.showPage(3);
                               project::ProjectData.KnxSettings.GroupAddrMainMiddle = 80;
                           },
                           [](RunDamageTest &t) { t.press("cmdQLVRefreshFuncGrp"); },
                           0,
                           "PKAG080",
                           inLine("OK", 0, 'X', 1),
                           true,
                           {TransferError + QStringLiteral("PhyGrpAdr Error")},
                           "PKGA00",
                           "PKAP"};
const RunStep groupSwitch{"groupPageFunctionGroup",
                          [](RunDamageTest &t) {
                              t.connect();
                              t.showPage(3);
                          },
                          [](RunDamageTest &t) { t.press("cmdQLVRefreshFuncGrp"); },
                          0,
                          "PKGA05",
                          inLine("OK", 0, 'X', 1),
                          false,
                          {TransferError + QStringLiteral("GrpAct Error5")},
                          {},
                          "PKGA06"};
const RunStep changedObject{"objectPageRow",
                            [](RunDamageTest &t) {
                                t.connect();
                                t.showPage(4);
                            },
                            [](RunDamageTest &t) { t.press("cmdRefreshFuncValue"); },
                            0,
                            "PKVP01FFFFFFFFFF",
                            inLine("OK", 0, 'X', 1),
                            false,
                            {TransferError + QStringLiteral("FuV Error 1")},
                            {},
                            "PKVP02"};
const RunStep inputGain{"transferAllInputGain",
                        [](RunDamageTest &t) { t.connect(); },
                        [](RunDamageTest &t) { t.press("cmdQLVRefreshAll"); },
                        1,
                        "PG0200",
                        inLine("PG02", 2, 'X', 3),
                        false,
                        {transferStoppedBox(QStringLiteral("InputGain Error 1"),
                                            QStringLiteral("Transfer...Inputgain 2"))},
                        {},
                        "PG0300"};
const RunStep presetRecall{"presetRecall",
                           [](RunDamageTest &t) {
                               t.connect();
                               t.showPage(2);
                               t.showRoom(3);
                           },
                           [](RunDamageTest &t) { t.press("cmdPresetSet", 0); },
                           1,
                           "PP0201",
                           inLine("OK", 0, 'X', 1),
                           false,
                           {QStringLiteral("Einstellungen konnten nicht geladen werden !")},
                           {},
                           "CB11"};
// The recall took effect, but the page cannot show all of it: no plain success then.
const RunStep presetReread{
    "presetRereadMutes",
    [](RunDamageTest &t) {
        t.connect();
        t.showPage(2);
        t.showRoom(3);
    },
    [](RunDamageTest &t) { t.press("cmdPresetSet", 0); },
    1,
    "CB11IM",
    inLine("CA04", 5, 'X', 3),
    false,
    {QStringLiteral("Fehler beim Datentransfer GetAllChannelMute"),
     QStringLiteral("Einstellungen geladen, aber nicht alle konnten zurückgelesen werden "
                    "(GetAllChannelMute); für diese zeigt die Seite die bisherigen Werte.")},
    {},
    {}};

std::vector<RunCase> runCases() {
    std::vector<RunCase> cases;
    for (const RunStep *step :
         {&groupAddress, &groupSwitch, &changedObject, &inputGain, &presetRecall, &presetReread})
        for (Damage kind : AllDamages)
            cases.push_back({step, kind});
    return cases;
}

} // namespace

TEST_P(RunDamageTest, stopsOrGoesOnAsItShouldNamesTheStepAndNeverEndsOnSuccessAfterAFailure) {
    const RunStep &step = *GetParam().step;
    const Damage kind = GetParam().damage;
    startOnConnectionPage();
    step.prepare(*this);
    damageReply(*controller().simulator(), step.request, kind, step.where);
    const bool fails = !step.onlyRefusalFails || kind == Damage::Refused;
    if (!fails)
        cutShortAfter(step.goesOnTo);
    for (int question = 0; question < step.questions; ++question)
        harness::boxes().answer(platform::vbYes);
    // The rest of a split reply is on the line before the user has read the step's box.
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        if (kind == Damage::Split)
            controller().waitForReplyBursts(step.request, 2);
        return int(platform::vbOK);
    });

    step.start(*this);

    const QByteArrayList sent = newRequests();
    ASSERT_TRUE(sent.contains(step.request));
    const QStringList boxes = harness::boxes().texts().mid(step.questions);
    EXPECT_EQ(boxes, fails ? step.failure : QStringList{}) << boxes.join(QLatin1Char('|')).toStdString();
    if (fails && !step.stopsBefore.isEmpty()) {
        EXPECT_FALSE(sentOne(sent, step.stopsBefore)) << "the run went on after the failed step";
    }
    if (!fails) {
        EXPECT_TRUE(sentOne(sent, step.goesOnTo)) << "the run stopped at a step that passed";
    }
    EXPECT_FALSE(modRS232::LinkBusy());
}

INSTANTIATE_TEST_SUITE_P(Steps, RunDamageTest, ::testing::ValuesIn(runCases()), [](const auto &info) {
    return std::string(info.param.step->name) + '_' + damageName(info.param.damage);
});

using TransferAllDamageTest = TransferFixture;

// A group address the controller refuses is no good run: the whole transfer stops there, as at any
// refused command, and no later command goes out.
TEST_F(TransferAllDamageTest, groupAddressRefused_stopsThereAndNamesIt) {
    startOnConnectionPage();
    connectWithoutReading();
    controller().simulator()->setReplyDamage("PKAG*", {ReplyDamage::refuse()});
    harness::boxes().answer(platform::vbYes);

    click("cmdQLVRefreshAll");

    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{QStringLiteral("QLV Refresh ?"),
                           transferStoppedBox(QStringLiteral("PhyGrpAdr Error"),
                                              QStringLiteral("Transfer...Physical/Group Address "))}));
    const QByteArrayList sent = newRequests();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_TRUE(sent.last().startsWith("PKAG"));
    EXPECT_EQ(sent.size(), 4 + 10 + 110 + 1);
}

// A zone switch and a mute are confirmed by their echo; the controller that refuses behind it stops the
// whole transfer there, as any refused command does.
TEST_F(TransferAllDamageTest, zoneSwitchOrMuteRefusedBehindItsEcho_stopsThereAndNamesIt) {
    const struct {
        const char *what;
        QByteArray request;
        const char *failure;
        const char *step;
        int sentBefore; // of zone 1's commands
    } cases[] = {
        {"video switch", "CV0102", "Video Channel Error 0", "Transfer...Set VideoChannel 1", 0},
        {"audio mute", "CA01DE", "Audio Mute Error 0", "Transfer...Set AudioMute 1", 3},
    };
    startOnConnectionPage();
    connectWithoutReading();
    project::RoomRecord &zone1 = project::ProjectData.Rooms[0];
    zone1.VideoChannel = 2;
    zone1.AudioChannel = 3;
    zone1.VideoMute = project::FlagTrue;
    zone1.AudioMute = project::FlagFalse;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        controller().simulator()->clearScriptedReplies();
        controller().simulator()->setScriptedReply(c.request, {{0, c.request + "\r\nER\r\n"}});
        harness::boxes().clear();
        harness::boxes().answer(platform::vbYes);

        click("cmdQLVRefreshAll");

        EXPECT_EQ(harness::boxes().texts(),
                  (QStringList{QStringLiteral("QLV Refresh ?"),
                               transferStoppedBox(QLatin1String(c.failure), QLatin1String(c.step), 1)}));
        const QByteArrayList sent = newRequests();
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(sent.last(), c.request);
        EXPECT_EQ(sent.size(), 4 + 10 + c.sentBefore + 1);
    }
}
