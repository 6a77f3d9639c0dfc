/*
 * These tests drive the room page's monitor buttons, echo boxes, front light box and preset store
 * and recall buttons against a simulated controller. Each test or case first calls startOnPage,
 * then sets its own record values in ProjectData and a fault on the simulator, and clears the
 * recorded message boxes. Then it clicks one control. It checks the requests sent since the mark,
 * the record, the shown marks and boxes, and the change status label. Table-driven cases run in a
 * loop under SCOPED_TRACE, so a failure names its situation.
 */
#include "RoomPageFixture.h"

#include "harness/Harness.h"

#include "controls/Fader.h"
#include "mainwindow/RoomPageMarks.h"
#include "platform/Boxes.h"
#include "project/ProjectRecord.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>

namespace {

using project::ProjectData;
using qlvsim::Fault;

} // namespace

class MonitorAndPresetsTest : public RoomPageFixture {
protected:
    // Scans all 15 shpMonitorInput frames and returns the index of the highest one showing a
    // selection mark, because later hits overwrite earlier ones. It returns -1 when none is
    // marked, as for record channels 15 or 200.
    int markedMonitorButton() {
        int marked = -1;
        for (int index = 0; index < 15; ++index) {
            if (wizard::selectionMarkShown(*control<QFrame>(QStringLiteral("shpMonitorInput"), index)))
                marked = index;
        }
        return marked;
    }
};

// The choice needs no "OK": without a port or an answer it is the record's all the same, and the transfer
// sends it later. Only a refusal keeps, and shows, what the controller still has.
TEST_F(MonitorAndPresetsTest, monitorButton_storesTheChoiceUnlessTheControllerRefusesIt) {
    // Each case clicks one monitor button while the record holds 3. It then expects the request
    // sent, the value the record ends with, and the status text. Only the refusing case keeps 3.
    // The closed port sends nothing yet still stores 7.
    const struct {
        const char *situation;
        bool portOpen;
        Fault fault;
        int button;
        QByteArrayList requests;
        int stored;
        QString status;
    } cases[] = {
        {"answering controller", true, Fault::None, 12, {"CM12"}, 12, {}},
        {"refusing controller",
         true,
         Fault::Error,
         7,
         {"CM07"},
         3,
         QStringLiteral("Monitor: Der QLV hat Ausgang 7 abgelehnt und behält Ausgang 3.")},
        {"no open port", false, Fault::None, 7, {}, 7, {}},
        {"off", true, Fault::None, 0, {"CM00"}, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        startOnPage(1, c.portOpen);
        // The record is set after startOnPage, so a refusal has a distinct earlier value (3) to
        // keep and name in the status.
        ProjectData.ControllerState.MonitorChannel = 3;
        simulator().setFault(c.fault);
        // Clearing here lets the check below prove that this click alone showed no message box.
        harness::boxes().clear();

        click(QStringLiteral("cmdMonitorInput"), c.button);

        EXPECT_EQ(requestsSinceMark(), c.requests);
        EXPECT_EQ(ProjectData.ControllerState.MonitorChannel, c.stored);
        EXPECT_EQ(markedMonitorButton(), c.stored);
        EXPECT_EQ(control<QLabel>(QStringLiteral("lblChangeStatus"))->text(), c.status);
        EXPECT_TRUE(harness::boxes().shown().isEmpty());
        EXPECT_TRUE(control<QWidget>(QStringLiteral("FrameMonitor"))->isEnabled());
        // The monitor frame and the last button (index 14) stay enabled whatever the controller
        // answered.
        EXPECT_TRUE(control<QWidget>(QStringLiteral("cmdMonitorInput"), 14)->isEnabled());
    }
    // Reads the simulator's own state, not the record, to show that CM00 actually reached the
    // controller.
    EXPECT_EQ(simulator().state().monitorSource, 0) << "the last case switched the monitor off";
}

TEST_F(MonitorAndPresetsTest, monitorMark_followsTheRecordWhenTheInputTabIsFilled) {
    // Channels 0 to 14 mark their own frame: 0 in red, the others in green. 15 and 200 fall
    // outside the 15 frames, so nothing is marked and the record keeps the value.
    const struct {
        int channel, marked;
        QColor colour;
    } cases[] = {{0, 0, wizard::selectionRed},
                 {10, 10, wizard::selectionGreen},
                 {14, 14, wizard::selectionGreen},
                 {15, -1, {}},
                 {200, -1, {}}};
    // The port stays closed, because filling the tab must work from the record alone.
    startOnPage(2, false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.channel);
        ProjectData.ControllerState.MonitorChannel = static_cast<quint8>(c.channel);
        // Showing tab 1 fills it from the record. Switching to tab 2 at the end of each case makes
        // the next showTab(1) fill it again.
        showTab(1);
        EXPECT_EQ(markedMonitorButton(), c.marked);
        if (c.marked >= 0) {
            EXPECT_EQ(control<QFrame>(QStringLiteral("shpMonitorInput"), c.marked)
                          ->palette()
                          .color(QPalette::WindowText),
                      c.colour);
        }
        EXPECT_EQ(ProjectData.ControllerState.MonitorChannel, c.channel) << "an unknown source is kept";
        showTab(2);
    }
}

TEST_F(MonitorAndPresetsTest, echoBoxes_showTheRecordAndStoreAllThreeOnAClickWithoutSending) {
    startOnPage(1);
    // The flags are set after startOnPage and before leaving and reentering tab 1, so the refill
    // reads them into the boxes.
    ProjectData.ControllerState.EchoFlag1 = project::FlagTrue;
    ProjectData.ControllerState.EchoFlag2 = project::FlagTrue;
    ProjectData.ControllerState.EchoFlag3 = 0;
    showTab(2);
    showTab(1);
    ASSERT_TRUE(control<QCheckBox>(QStringLiteral("chkEcho"), 0)->isChecked());
    ASSERT_FALSE(control<QCheckBox>(QStringLiteral("chkEcho"), 2)->isChecked());

    // Box 1 starts checked from EchoFlag2, so the click clears it. The expected tuple shows that
    // all three flags are rewritten, with flag 3's 0 stored as FlagFalse.
    click(QStringLiteral("chkEcho"), 1);

    const project::ControllerStateRecord &state = ProjectData.ControllerState;
    EXPECT_EQ(std::tuple(state.EchoFlag1, state.EchoFlag2, state.EchoFlag3),
              std::tuple(project::FlagTrue, project::FlagFalse, project::FlagFalse));
    EXPECT_TRUE(requestsSinceMark().isEmpty());
}

// The light is stored without the controller's "OK" unless it refuses; a light it leaves unanswered it is
// asked for, and where that gives nothing either, the page says the state is not known.
TEST_F(MonitorAndPresetsTest, frontLight_sendsTheCommandAndStoresTheBoxUnlessTheControllerRefuses) {
    const struct {
        const char *situation;
        Fault fault;
        bool taken;
        QString status;
        QByteArrayList requests;
    } cases[] = {
        {"confirmed", Fault::None, true, {}, {"PXLON"}},
        {"unanswered",
         Fault::Silent,
         true,
         QStringLiteral(
             "Frontlight: Die Antwort des QLV war unklar, und er ließ sich nicht nachfragen: Ob er "
             "die Änderung übernommen hat, ist nicht bekannt. Bitte prüfen Sie die Verbindung zum QLV "
             "und die Einstellung am Gerät."),
         {"PXLON", "PXL??"}},
        {"refused",
         Fault::Error,
         false,
         QStringLiteral("Frontlight: Der QLV hat die Änderung nicht angenommen, es gilt weiter die bisherige "
                        "Einstellung."),
         {"PXLON"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        startOnPage(1);
        // With FrontLight 0, visiting tab 3 checks that a fill shows the box unchecked and sends
        // nothing before the click under test.
        ProjectData.ControllerState.FrontLight = 0;
        showTab(3); // a fill shows the record and sends nothing
        auto *box = control<QCheckBox>(QStringLiteral("chkFrontlight"));
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(requestsSinceMark().isEmpty());
        showTab(1);
        simulator().setFault(c.fault);
        harness::boxes().clear();

        click(QStringLiteral("chkFrontlight"));

        // The page shows what the controller holds: a refused light shows again as it was.
        EXPECT_EQ(ProjectData.ControllerState.FrontLight, c.taken ? project::FlagTrue : project::FlagFalse);
        EXPECT_EQ(box->isChecked(), c.taken);
        EXPECT_EQ(control<QLabel>(QStringLiteral("lblChangeStatus"))->text(), c.status);
        EXPECT_EQ(requestsSinceMark(), c.requests);
        EXPECT_TRUE(harness::boxes().shown().isEmpty());
        // A refused case stops here. Taken cases go on to switch the light off with the fault
        // cleared.
        if (!c.taken)
            continue;
        simulator().setFault(Fault::None);
        // A new mark means only the second click's PXLOF is compared.
        markRequests();
        click(QStringLiteral("chkFrontlight"));
        EXPECT_EQ(ProjectData.ControllerState.FrontLight, project::FlagFalse);
        EXPECT_EQ(requestsSinceMark(), QByteArrayList{"PXLOF"});
        EXPECT_EQ(control<QLabel>(QStringLiteral("lblChangeStatus"))->text(), QString());
    }
}

TEST_F(MonitorAndPresetsTest, presetStore_asksFirstAndReportsTheControllersAnswer) {
    // The first box asks about preset index+1 for room tab-1. For example, preset 1 on tab 11 asks
    // about "2." and "Raum 10". The report box appears only when the user answers Yes.
    const struct {
        const char *situation;
        int preset, tab;
        int answer;
        Fault fault;
        QByteArrayList requests;
        const char *report; // nullptr: no second box
        int icon;
    } cases[] = {
        {"stored",
         1,
         11,
         platform::vbYes,
         Fault::None,
         {"PP1012"},
         "Einstellungen gespeichert !",
         platform::vbInformation},
        {"refused",
         0,
         4,
         platform::vbYes,
         Fault::Error,
         {"PP0311"},
         "Einstellungen wurden nicht gespeichert !",
         platform::vbCritical},
        {"declined", 0, 4, platform::vbNo, Fault::None, {}, nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        startOnPage(c.tab);
        simulator().setFault(c.fault);
        harness::boxes().clear();
        // The preset answer goes to the question box. With vbNo nothing is sent and only that one
        // box appears.
        harness::boxes().answer(c.answer);
        // A copy of all room records, compared after the click to show that storing a preset
        // leaves the project record untouched.
        const auto roomsBefore = ProjectData.Rooms;

        click(QStringLiteral("cmdPresetSave"), c.preset);

        EXPECT_EQ(requestsSinceMark(), c.requests);
        const auto &shown = harness::boxes().shown();
        // ASSERT stops the case on a wrong count, so shown[1] is read only when a report box is
        // expected.
        ASSERT_EQ(shown.size(), c.report ? 2 : 1);
        EXPECT_EQ(
            shown[0].text,
            QStringLiteral("%1. Einstellungen für Raum %2 speichern ?").arg(c.preset + 1).arg(c.tab - 1));
        EXPECT_EQ(platform::iconOf(shown[0].style), platform::vbQuestion);
        EXPECT_EQ(platform::buttonsOf(shown[0].style), platform::vbYesNo);
        if (c.report) {
            EXPECT_EQ(shown[1].text, QString::fromUtf8(c.report));
            EXPECT_EQ(platform::iconOf(shown[1].style), c.icon);
            EXPECT_EQ(shown[1].title, QStringLiteral("Tolvex"));
        }
        EXPECT_TRUE(ProjectData.Rooms == roomsBefore) << "presets live in the controller only";
        EXPECT_TRUE(control<QWidget>(QStringLiteral("picRoomZone"))->isEnabled());
    }
}

TEST_F(MonitorAndPresetsTest, presetRecall_rereadsEveryZoneAndRefillsThePage) {
    startOnPage(4);
    qlvsim::ControllerState state = simulator().state();
    // Tab 4 is room 3, so the preset recalled by button 1 is presets[2][1] on the controller and
    // lands in ProjectData.Rooms[2].
    qlvsim::ZoneSettings &kept = state.presets[2][1];
    kept.videoInput = kept.audioInput = 3;
    kept.volume = 70;
    kept.bass = 22;
    kept.audioMute = true;
    // Zone 8 is changed only on the controller. Rooms[8].Volume reading 12 afterwards shows that
    // the recall refreshed more than the shown room.
    state.zones[8].volume = 12; // another zone the controller changed meanwhile
    simulator().setState(state);
    harness::boxes().clear();
    harness::boxes().answer(platform::vbYes);

    click(QStringLiteral("cmdPresetSet"), 1);

    const QByteArrayList requests = requestsSinceMark();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.first(), "PP0302");
    // After the recall request, the reads listed here must follow in exactly this order.
    EXPECT_EQ(requests.mid(1), (QByteArrayList{"CB11??", "CB11IM", "CB11IP", "PV11??", "PL11??", "PN11??",
                                               "PT11??", "PM11??", "PB11??"}));
    const project::RoomRecord &zone3 = ProjectData.Rooms[2];
    EXPECT_EQ(zone3.VideoChannel, 3);
    EXPECT_EQ(zone3.Volume, 70);
    EXPECT_EQ(zone3.Bass, 22);
    EXPECT_EQ(zone3.AudioMute, project::FlagTrue);
    EXPECT_EQ(ProjectData.Rooms[8].Volume, 12);
    EXPECT_EQ(control<Fader>(QStringLiteral("faderVolume"))->Value(), 70);
    // The stored bass of 22 is expected to show as "7 dB" on the label, while the fader shows the
    // volume 70 directly.
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblBass"))->text(), QStringLiteral("7 dB"));
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("chkMuteAudio"))->isChecked());
    // videoInput 3 from the preset must move the input selection mark to frame 3.
    EXPECT_TRUE(wizard::selectionMarkShown(*control<QFrame>(QStringLiteral("shpInputSelect"), 3)));
    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{QStringLiteral("2. Einstellungen für Raum 3 wieder herstellen ?"),
                           QStringLiteral("Einstellungen geladen !")}));
}

TEST_F(MonitorAndPresetsTest, presetRecallRefused_keepsTheRecordAndSaysSo) {
    startOnPage(11);
    simulator().setFault(Fault::Error);
    harness::boxes().clear();
    harness::boxes().answer(platform::vbYes);
    const auto roomsBefore = ProjectData.Rooms;

    click(QStringLiteral("cmdPresetSet"), 1);

    // A refused recall sends only the recall request, with none of the follow-up reads, and the
    // room records stay as they were.
    EXPECT_EQ(requestsSinceMark(), QByteArrayList{"PP1002"});
    EXPECT_TRUE(ProjectData.Rooms == roomsBefore);
    ASSERT_EQ(harness::boxes().shown().size(), 2);
    EXPECT_EQ(harness::boxes().shown()[1].text,
              QStringLiteral("Einstellungen konnten nicht geladen werden !"));
    EXPECT_EQ(platform::iconOf(harness::boxes().shown()[1].style), platform::vbCritical);
}
