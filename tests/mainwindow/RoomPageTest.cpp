/*
 * Tests the main window's room/zone page through its controls against the simulated controller.
 * Each test starts the window on the page with RoomPageFixture, edits ProjectData directly, shows
 * tabs or clicks controls, and then checks the widgets, the stored record and the requests the
 * controller received since the mark. Tab 1 is the input panel, and tab k from 2 to 11 shows room
 * k-1. Switches are checked to store only what the controller confirmed, and refusals are scripted
 * through the simulator's faults and replies. The priority poll is driven by calling
 * tmrPriVideo_Timer directly, so each tick's requests can be counted.
 */
#include "RoomPageFixture.h"

#include "harness/AccessibleUser.h"
#include "harness/Harness.h"

#include "controls/Fader.h"
#include "controls/GraphicalCheckBox.h"
#include "controls/RegisterTab.h"
#include "controls/RunGate.h"
#include "link/modRS232.h"
#include "mainwindow/RoomPageMarks.h"
#include "mainwindow/RoomZonePage.h"
#include "platform/Boxes.h"
#include "project/ProjectRecord.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using project::ProjectData;
using qlvsim::Fault;

// Maps a 1-based room number to its entry in ProjectData.Rooms, so room 1 is Rooms[0]. There is no
// bounds check, so the number must be at least 1 and within the array.
project::RoomRecord &room(int number) {
    return ProjectData.Rooms[number - 1];
}

// First and last column of tab k's head drawn unselected: the heads stand side by side from column 2,
// each as wide as its caption and 10.
std::pair<int, int> headColumns(const RegisterTab &tabs, int k) {
    const QFontMetrics metrics(tabs.captionFont());
    int left = 2;
    for (int m = 1; m < k; ++m)
        left += metrics.horizontalAdvance(tabs.GetTabCaption(m)) + 10;
    // Example: with captions 30 and 40 pixels wide, tab 1 spans columns 2..41 and tab 2 spans
    // 42..91 (42+40+9). The +9 makes the right column the last one inside a head that is 10 wider
    // than its caption.
    return {left, left + metrics.horizontalAdvance(tabs.GetTabCaption(k)) + 9};
}

} // namespace

class RoomPageTest : public RoomPageFixture {
protected:
    // Returns the index 0..4 of the shpInputSelect frame whose selection mark shows, or -1 if none
    // shows. A second marked frame fails the test, but the later index is still returned.
    int markedInput() {
        int marked = -1;
        for (int index = 0; index < 5; ++index) {
            if (wizard::selectionMarkShown(*control<QFrame>(QStringLiteral("shpInputSelect"), index))) {
                EXPECT_EQ(marked, -1) << "two inputs marked";
                marked = index;
            }
        }
        return marked;
    }
    // isVisible is true only when every ancestor is shown as well, so a control on a hidden panel
    // counts as hidden.
    bool visible(const QString &name, int index = platform::NoIndex) {
        return control<QWidget>(name, index)->isVisible();
    }
};

TEST_F(RoomPageTest, tabSwitch_showsTheRoomPanelWithNameAndCardStateOnRoomTabsOnly) {
    // Each case sets room tab-1's name and its card flag before showing the tab. An empty name
    // shows the default "Room/Zone n": tab 5 gives room 4. A padded name shows trimmed.
    const struct {
        int tab;
        const char *recordName;
        bool cardFound;
        const char *shownName;
    } cases[] = {
        {5, "", false, "Room/Zone 4"},
        {3, "  Küche  ", true, "Küche"},
        {11, "Saal", false, "Saal"},
    };
    // No port is open, so the tab switches here exchange nothing with the controller.
    startOnPage(1, false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        room(c.tab - 1).Name = QString::fromUtf8(c.recordName);
        // Index tab-2 is the room's zero-based number, so tab 3 is room 2 and reads
        // OutputCardFound[1].
        ProjectData.ControllerState.OutputCardFound[c.tab - 2] = c.cardFound ? project::FlagTrue : 0;

        showTab(c.tab);

        EXPECT_TRUE(visible(QStringLiteral("picRoomZone")));
        EXPECT_FALSE(visible(QStringLiteral("picInput")));
        EXPECT_TRUE(visible(QStringLiteral("txtRoomName")));
        EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtRoomName"))->text(), QString::fromUtf8(c.shownName));
        EXPECT_EQ(room(c.tab - 1).Name.withoutPadding(), QString::fromUtf8(c.recordName).trimmed())
            << "the default name is only shown";
        EXPECT_EQ(control<QLabel>(QStringLiteral("lblRoomNumber"))->text(),
                  QStringLiteral("%1.").arg(c.tab - 1));
        // Image 0 shows only with a card and image 1 only without one. The warning label follows
        // image 1.
        EXPECT_EQ(visible(QStringLiteral("lblWarnNoOutputCard")), !c.cardFound);
        EXPECT_EQ(visible(QStringLiteral("imgWarnNoOutputCard"), 0), c.cardFound);
        EXPECT_EQ(visible(QStringLiteral("imgWarnNoOutputCard"), 1), !c.cardFound);
    }

    // Back on tab 1, the input panel returns and every room-only control hides, including both
    // card images.
    showTab(1);

    EXPECT_TRUE(visible(QStringLiteral("picInput")));
    EXPECT_FALSE(visible(QStringLiteral("picRoomZone")));
    for (const char *hidden : {"txtRoomName", "shpRoomName", "lblWarnNoOutputCard"})
        EXPECT_FALSE(visible(QLatin1String(hidden))) << hidden;
    EXPECT_FALSE(visible(QStringLiteral("imgWarnNoOutputCard"), 0));
    EXPECT_FALSE(visible(QStringLiteral("imgWarnNoOutputCard"), 1));
}

TEST_F(RoomPageTest, clickOnEitherEdgeOfAZoneTabsHead_showsThatTab) {
    startOnPage(1);
    auto *tabs = control<RegisterTab>(QStringLiteral("TabRoomZone"));
    // The input tab plus rooms 1 to 10 make eleven heads.
    ASSERT_EQ(tabs->TabCount(), 11);
    for (int k = 1; k <= 11; ++k) {
        const auto [left, right] = headColumns(*tabs, k);
        // Every head must lie inside the widget, or a click at its right column would land outside
        // the control.
        ASSERT_LT(right, tabs->width()) << k;
        for (const int column : {left, right}) {
            SCOPED_TRACE(testing::Message() << "tab " << k << ", column " << column);
            // A tab away from this one is selected, so neither neighbour's head lies over this one's edges.
            tabs->setCurrentTabIndex(k <= 6 ? 11 : 1);
            QTest::mouseClick(tabs, Qt::LeftButton, {}, {column, 10});
            EXPECT_EQ(tabs->CurrentTabIndex(), k);
            // Only tabs 2 and up show the room panel, and the room number shown is k-1.
            EXPECT_EQ(visible(QStringLiteral("picRoomZone")), k >= 2);
            if (k >= 2) {
                EXPECT_EQ(control<QLabel>(QStringLiteral("lblRoomNumber"))->text(),
                          QStringLiteral("%1.").arg(k - 1));
            }
        }
    }
}

// The fixture's startOnPage is bypassed, so no mark is taken and every request since the
// controller started counts.
TEST_F(RoomPageTest, startUp_frontLightBoxShowsTheLightTheRecordHolds) {
    ProjectData = {};
    ASSERT_TRUE(start());
    ASSERT_EQ(ProjectData.ControllerState.FrontLight, project::FlagTrue) << "a new project's light is on";
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("chkFrontlight"))->isChecked());
    EXPECT_TRUE(controller().requests().isEmpty()) << "showing the record sends nothing";
}

// The navigation matches startOnPage, but showTab is never called, so the state checked is the
// page's own initial state.
TEST_F(RoomPageTest, pageShownBeforeAnyTabPick_showsTheInputPanelWithoutNameOrCardWarning) {
    ASSERT_TRUE(start());
    for (int page = 1; page <= 2; ++page)
        click(QStringLiteral("cmdNavi"), 1);
    QCoreApplication::processEvents();

    EXPECT_TRUE(visible(QStringLiteral("picInput")));
    EXPECT_FALSE(visible(QStringLiteral("picRoomZone")));
    for (const char *hidden : {"txtRoomName", "shpRoomName", "lblWarnNoOutputCard"})
        EXPECT_FALSE(visible(QLatin1String(hidden))) << hidden;
    EXPECT_FALSE(visible(QStringLiteral("imgWarnNoOutputCard"), 1));
}

// Out-of-range values are set: volume 120, balance 90, bass 40 and loudness 20. Middle 0 and
// treble 30 lie on their limits.
TEST_F(RoomPageTest, fillingATab_bringsOutOfRangeValuesToTheirLimitsAndSendsNothing) {
    startOnPage(1);
    project::RoomRecord &record = room(2);
    record.Volume = 120;
    record.Balance = 90;
    record.Bass = 40;
    record.Middle = 0;
    record.Treble = 30;
    record.Loudness = 20;
    record.VideoMute = project::FlagTrue;
    record.AudioMute = project::FlagTrue;
    record.VideoPriority = project::FlagTrue;
    record.VideoChannel = 3;
    ProjectData.InputGain[0] = 18;
    ProjectData.InputGain[3] = 7;

    // Showing tab 3 (room 2) clamps the record in place: 120 to 95, 90 to 80, 40 to 30 and 20 to
    // 15.
    showTab(3);

    EXPECT_EQ(record.Volume, 95);
    EXPECT_EQ(record.Balance, 80);
    EXPECT_EQ(record.Bass, 30);
    EXPECT_EQ(record.Loudness, 15);
    // Bass, middle and treble map 0..30 onto -15..15 dB, so 30 reads "15 dB" and 0 reads "-15 dB".
    // Loudness 15 reads "-15 dB". Volume 95 reads "15 dB" followed by the raw value in brackets.
    const struct {
        const char *fader, *label;
        int value;
        const char *text;
    } levels[] = {
        {"faderVolume", "lblVolume", 95, "15 dB [95]"}, {"faderBalance", nullptr, 80, nullptr},
        {"faderBass", "lblBass", 30, "15 dB"},          {"faderMiddle", "lblMiddle", 0, "-15 dB"},
        {"faderTreble", "lblTreble", 30, "15 dB"},      {"faderLoudness", "lblLoudness", 15, "-15 dB"},
    };
    for (const auto &level : levels) {
        SCOPED_TRACE(level.fader);
        EXPECT_EQ(control<Fader>(QLatin1String(level.fader))->Value(), level.value);
        if (level.label) {
            EXPECT_EQ(control<QLabel>(QLatin1String(level.label))->text(), QLatin1String(level.text));
        }
    }
    for (const char *box : {"chkMuteVideo", "chkMuteAudio", "chkPriVideo"})
        EXPECT_TRUE(control<QCheckBox>(QLatin1String(box))->isChecked()) << box;
    // VideoChannel 3 puts the mark on frame index 3.
    EXPECT_EQ(markedInput(), 3);

    // Input gains are clamped when tab 1 fills: 18 becomes 15, while 7 stays.
    showTab(1);

    EXPECT_EQ(ProjectData.InputGain[0], 15);
    EXPECT_EQ(control<Fader>(QStringLiteral("faderInputGain"), 0)->Value(), 15);
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblInputGain"), 0)->text(), QStringLiteral("15 dB"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblInputGain"), 3)->text(), QStringLiteral("7 dB"));
    // The clamping changed values, yet nothing may go to the controller.
    EXPECT_TRUE(requestsSinceMark().isEmpty()) << requestsSinceMark().join(' ').toStdString();
}

// "stored" is the channel expected in both fields and as the marked frame. It is 2 when the
// controller confirms, and otherwise the prior 1.
TEST_F(RoomPageTest, inputButton_switchesVideoAndAudioAndStoresOnlyWhatTheControllerConfirmed) {
    const struct {
        const char *situation;
        bool portOpen;
        Fault fault;
        QByteArrayList requests;
        int stored;
        bool refusedBox;
    } cases[] = {
        {"answering controller", true, Fault::None, {"CB0302"}, 2, false},
        {"refusing controller", true, Fault::Error, {"CB0302"}, 1, true},
        {"no open port", false, Fault::None, {}, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        // Each case restarts the window, so its own port state applies.
        startOnPage(1, c.portOpen);
        room(3).VideoChannel = room(3).AudioChannel = 1;
        showTab(4);
        // The fault is set after the tab is filled, so only the click meets it.
        simulator().setFault(c.fault);
        // The captured boxes are cleared, so only this click's message is counted.
        harness::boxes().clear();

        // Button 2 on room 3's tab sends CB0302: zone 03, input 02.
        click(QStringLiteral("cmdInputSelect"), 2);

        EXPECT_EQ(requestsSinceMark(), c.requests);
        EXPECT_EQ(room(3).VideoChannel, c.stored);
        EXPECT_EQ(room(3).AudioChannel, c.stored);
        EXPECT_EQ(markedInput(), c.stored);
        if (c.refusedBox) {
            ASSERT_EQ(harness::boxes().shown().size(), 1);
            const auto &box = harness::boxes().shown().first();
            EXPECT_EQ(box.text, QStringLiteral("Kanal konnte nicht gesetzt werden !"));
            EXPECT_EQ(platform::iconOf(box.style), platform::vbCritical);
            EXPECT_EQ(box.title, QStringLiteral("Tolvex"));
        } else {
            EXPECT_TRUE(harness::boxes().shown().isEmpty());
        }
        EXPECT_TRUE(control<QWidget>(QStringLiteral("picRoomZone"))->isEnabled()) << "the lock is released";
        // The simulator outlives startOnPage's restart, so its fault is reset before the next
        // case.
        simulator().setFault(Fault::None);
    }
}

// Each switch on tab 8 (room 7) is clicked three times: on and accepted, off and refused, then off
// and accepted.
TEST_F(RoomPageTest, muteAndPriorityBoxes_sendTheirCommandAndStoreOnlyWhenConfirmed) {
    const struct {
        const char *box;
        QByteArray onRequest, offRequest;
        project::Flag project::RoomRecord::*field;
        const char *name; // in the status line
    } boxes[] = {
        {"chkMuteVideo", "CV07MU", "CV07DE", &project::RoomRecord::VideoMute, "Output 7 Video Mute"},
        {"chkMuteAudio", "CA07MU", "CA07DE", &project::RoomRecord::AudioMute, "Output 7 Audio Mute"},
        {"chkPriVideo", "CB07ON", "CB07OF", &project::RoomRecord::VideoPriority, "Output 7 Video-Priorität"},
    };
    startOnPage(8);
    auto *status = control<QLabel>(QStringLiteral("lblChangeStatus"));
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.box);
        auto *box = control<QCheckBox>(QLatin1String(b.box));

        markRequests();
        click(QLatin1String(b.box));
        EXPECT_EQ(requestsSinceMark(), QByteArrayList{b.onRequest});
        EXPECT_EQ(room(7).*b.field, project::FlagTrue);

        // With Error set, the controller refuses the off request, so the field stays true and the
        // box flips back.
        simulator().setFault(Fault::Error);
        markRequests();
        click(QLatin1String(b.box));
        EXPECT_EQ(requestsSinceMark(), QByteArrayList{b.offRequest});
        EXPECT_EQ(room(7).*b.field, project::FlagTrue) << "a refused change is not stored";
        EXPECT_TRUE(box->isChecked()) << "the box shows again what the controller kept";
        EXPECT_EQ(status->text(),
                  QString::fromUtf8(b.name) + QStringLiteral(": Der QLV hat die Änderung nicht "
                                                             "angenommen, es gilt weiter die "
                                                             "bisherige Einstellung."));

        // The third click repeats the off request, and this time the controller accepts it.
        simulator().setFault(Fault::None);
        markRequests();
        click(QLatin1String(b.box));
        EXPECT_EQ(requestsSinceMark(), QByteArrayList{b.offRequest});
        EXPECT_EQ(room(7).*b.field, project::FlagFalse);
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(status->text(), QString()) << "the switch's next change was taken";
    }
    // The filter looks for the input-switch refusal text, which switch refusals must not raise.
    EXPECT_TRUE(harness::boxes().texts().filter(QStringLiteral("Kanal")).isEmpty())
        << "boxes show no message";
}

TEST_F(RoomPageTest, switchWithoutAnOpenPort_showsTheRecordsStateAgainAndSendsNothing) {
    const struct {
        const char *box;
        project::Flag project::RoomRecord::*field;
    } boxes[] = {
        {"chkMuteVideo", &project::RoomRecord::VideoMute},
        {"chkMuteAudio", &project::RoomRecord::AudioMute},
        {"chkPriVideo", &project::RoomRecord::VideoPriority},
    };
    // Both recorded states are tried, so a box must flip back from either side after a click that
    // cannot be sent.
    for (const project::Flag recorded : {project::FlagFalse, project::FlagTrue}) {
        // The window restarts without a port for each recorded value.
        startOnPage(1, false);
        for (const auto &b : boxes)
            room(2).*b.field = recorded;
        showTab(3);
        for (const auto &b : boxes) {
            SCOPED_TRACE(testing::Message() << b.box << " recorded " << recorded);
            click(QLatin1String(b.box));
            // A click without a port leaves the box showing what the record holds.
            EXPECT_EQ(control<QCheckBox>(QLatin1String(b.box))->isChecked(), recorded != 0);
            EXPECT_EQ(room(2).*b.field, recorded);
        }
        EXPECT_TRUE(requestsSinceMark().isEmpty());
    }
}

TEST_F(RoomPageTest, switchesArePictureButtonsWithANameThatShowTheirStateAsTheyChange) {
    const struct {
        int tab;
        const char *box;
        int index;
        const char *name;
    } switches[] = {
        {3, "chkMuteVideo", platform::NoIndex, "Video Mute"},
        {3, "chkMuteAudio", platform::NoIndex, "Audio Mute"},
        {3, "chkPriVideo", platform::NoIndex, "Video-Priorität"},
        {1, "chkEcho", 0, "Echo 1"},
        {1, "chkEcho", 1, "Echo 2"},
        {1, "chkEcho", 2, "Echo 3"},
        {1, "chkFrontlight", platform::NoIndex, "Frontlight"},
    };
    startOnPage(1);
    for (const auto &s : switches) {
        SCOPED_TRACE(s.name);
        showTab(s.tab);
        // qobject_cast yields null unless the box is a GraphicalCheckBox, and the next assert
        // catches that.
        auto *box = qobject_cast<GraphicalCheckBox *>(control<QCheckBox>(QLatin1String(s.box), s.index));
        ASSERT_NE(box, nullptr);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(s.name));

        const bool before = box->isChecked();
        // The picture is captured before the click, to compare it with the other state afterwards.
        const QImage first = box->grab().toImage();
        click(QLatin1String(s.box), s.index);
        EXPECT_NE(box->isChecked(), before);
        // The accessible checked state must follow the box after the click.
        EXPECT_EQ(accessible->state().checked, box->isChecked());
        EXPECT_NE(box->grab().toImage(), first) << "the other state looks different";
    }
}

TEST_F(RoomPageTest, inputButtonsAreOfferedUnlessBothMutesOrThePriorityHoldTheZone) {
    const struct {
        // Inputs are disabled when both mutes are set or when priority is on. One mute alone
        // leaves them offered.
        bool videoMute, audioMute, priority, enabled;
    } cases[] = {
        {false, false, false, true}, {true, false, false, true},  {false, true, false, true},
        {true, true, false, false},  {false, false, true, false}, {true, false, true, false},
    };
    startOnPage(1, false);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.videoMute << c.audioMute << c.priority);
        room(2).VideoMute = c.videoMute ? project::FlagTrue : 0;
        room(2).AudioMute = c.audioMute ? project::FlagTrue : 0;
        room(2).VideoPriority = c.priority ? project::FlagTrue : 0;
        showTab(3);
        for (int index = 1; index <= 4; ++index)
            EXPECT_EQ(control<QWidget>(QStringLiteral("cmdInputSelect"), index)->isEnabled(), c.enabled);
        // Returning to tab 1 between cases makes the next showTab(3) fill the tab again from the
        // record.
        showTab(1);
    }
}

TEST_F(RoomPageTest, aConfirmedMuteChangesWhetherTheInputsAreOffered) {
    // Room 2 starts unmuted after the reset in startOnPage, and the port is open, so both clicks
    // are confirmed.
    startOnPage(3);
    click(QStringLiteral("chkMuteVideo"));
    EXPECT_TRUE(control<QWidget>(QStringLiteral("cmdInputSelect"), 1)->isEnabled());

    click(QStringLiteral("chkMuteAudio"));

    EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdInputSelect"), 1)->isEnabled());
}

TEST_F(RoomPageTest, roomName_aKeyReleaseStoresTheWholeBoxText) {
    // Tab 5 is room 4. Its empty record name makes the box show the default name.
    startOnPage(5, false);
    auto *name = control<QLineEdit>(QStringLiteral("txtRoomName"));
    ASSERT_EQ(name->text(), QStringLiteral("Room/Zone 4"));
    EXPECT_TRUE(room(4).Name.withoutPadding().isEmpty());

    // A key release stores the whole box text, even the default name that was only shown.
    QTest::keyClick(name, Qt::Key_End);
    EXPECT_EQ(room(4).Name.withoutPadding(), QStringLiteral("Room/Zone 4"));

    name->clear();
    QTest::keyClicks(name, QStringLiteral("Wohnzimmer"));
    // The stored name is padded with spaces to 64 characters.
    EXPECT_EQ(room(4).Name.value(), QStringLiteral("Wohnzimmer").leftJustified(64));
    EXPECT_TRUE(room(3).Name.withoutPadding().isEmpty()) << "only the shown room takes the name";
    EXPECT_TRUE(requestsSinceMark().isEmpty()) << "the name is never sent";

    // 80 characters are typed, but the box holds no more than 64.
    QTest::keyClicks(name, QString(80, QLatin1Char('x')));
    EXPECT_EQ(name->text().size(), 64);
}

// The name goes into the project one Windows-1252 byte a character: "A\u03A9B\u20AC" typed key by key keeps
// A, B and the euro sign, and the Omega is refused with a message that names it.
TEST_F(RoomPageTest, roomName_typedCharacterTheCodePageCannotHoldIsRefusedAndNotStored) {
    startOnPage(5, false);
    auto *name = control<QLineEdit>(QStringLiteral("txtRoomName"));
    name->clear();
    harness::boxes().clear();
    // Each character goes as its own key event with no key code, so the refusal is checked one
    // keystroke at a time.
    for (const QChar character : QStringLiteral("A\u03A9B\u20AC"))
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(character), {});
    QApplication::processEvents();

    EXPECT_EQ(name->text(), QStringLiteral("AB\u20AC"));
    EXPECT_EQ(
        harness::boxes().texts(),
        QStringList{QStringLiteral("Das Zeichen \u03A9 (U+03A9) kann der QLV nicht speichern; die Eingabe "
                                   "wurde nicht \u00FCbernommen.")});
    const auto stored = room(4).Name.bytes();
    // The raw bytes are compared: the euro sign is Windows-1252 byte 0x80, and spaces pad the name
    // to 64.
    EXPECT_EQ(QByteArray(stored.data(), qsizetype(stored.size())), QByteArray("AB\x80").leftJustified(64));
}

// A switch is a single exchange: it holds no control and moves no focus while the controller is asked. A
// press made meanwhile is not refused: it waits its turn and goes out once the switch has its answer.
TEST_F(RoomPageTest, aSwitchHoldsNothing_andAPressMadeMeanwhileActsAfterIt) {
    // Tab 4 is room 3. The controller answers CB0301 after 400 ms, and the timer fires at 150 ms,
    // inside that wait.
    startOnPage(4);
    simulator().setScriptedReply("CB0301", {{400, "CV0301\r\nCA0301\r\n"}});
    auto *input = control<QPushButton>(QStringLiteral("cmdInputSelect"), 1);
    input->setFocus();
    const quint8 volumeBefore = room(3).Volume;
    bool panelEnabledDuringWait = false;
    bool volumeEnabledDuringWait = false;
    QWidget *focusDuringWait = nullptr;
    // The lambda records the state during the wait and then presses volume-plus as an accessible
    // user would.
    QTimer::singleShot(150, [&] {
        panelEnabledDuringWait = control<QWidget>(QStringLiteral("picRoomZone"))->isEnabled();
        volumeEnabledDuringWait = control<QWidget>(QStringLiteral("cmdVolumePlus"))->isEnabled();
        focusDuringWait = window().focusWidget();
        harness::AccessibleUser::press(*control<QWidget>(QStringLiteral("cmdVolumePlus")));
    });

    // The lambda's results are read right after click, so the click must run the event loop until
    // the reply arrives, and the timer fires meanwhile.
    click(QStringLiteral("cmdInputSelect"), 1);

    EXPECT_TRUE(panelEnabledDuringWait);
    EXPECT_TRUE(volumeEnabledDuringWait);
    EXPECT_EQ(focusDuringWait, input);
    // The confirmed input 1 is stored before the waiting press goes out.
    EXPECT_EQ(room(3).VideoChannel, 1);
    // The press goes out only after the switch's answer, so up to 10 s is allowed for both
    // requests.
    QTRY_COMPARE_WITH_TIMEOUT(requestsSinceMark().size(), 2, 10000);
    // levelRequest gives PV, zone 03 and the value plus one: a volume of 50 becomes PV0351.
    EXPECT_EQ(requestsSinceMark(), (QByteArrayList{"CB0301", levelRequest("PV", 3, volumeBefore + 1)}));
    EXPECT_EQ(room(3).Volume, volumeBefore + 1);
    EXPECT_TRUE(harness::boxes().texts().isEmpty()) << "nothing refused";
    EXPECT_EQ(window().focusWidget(), input);
}

// The page's own poll is no run of the user's: a press that falls into it acts once the poll has its answer,
// with no word about another run.
TEST_F(RoomPageTest, aPressDuringThePriorityPoll_actsAfterThePoll) {
    startOnPage(1);
    room(2).VideoPriority = project::FlagTrue;
    showTab(3);
    const quint8 volumeBefore = room(2).Volume;
    // Slow delays each reply, so the poll's exchange lasts long enough for the press to fall
    // inside it.
    simulator().setFault(Fault::Slow);
    markRequests();
    // The press comes while the poll waits for a reply (the controller answers late, 3 s a reply).
    QTimer press;
    // The timer checks every 10 ms and presses once runs::going() turns true. It then stops
    // itself, so it presses only once.
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (!runs::going())
            return;
        press.stop();
        harness::AccessibleUser::press(*control<QWidget>(QStringLiteral("cmdVolumePlus")));
    });
    press.start(10);

    // The poll tick is called directly instead of waiting for its timer.
    window().roomZonePage().tmrPriVideo_Timer();

    // Three requests are expected: the two poll requests and then the volume press. Up to 60 s is
    // allowed for the slow replies.
    QTRY_COMPARE_WITH_TIMEOUT(requestsSinceMark().size(), 3, 60000);
    EXPECT_EQ(requestsSinceMark(),
              (QByteArrayList{"CB11??", "CV02??", levelRequest("PV", 2, volumeBefore + 1)}));
    EXPECT_EQ(room(2).Volume, volumeBefore + 1);
    EXPECT_TRUE(harness::boxes().texts().isEmpty());
}

// Nothing beneath a box or a modal window starts an exchange: the poll skips its tick then.
TEST_F(RoomPageTest, priorityPoll_asksNothingWhileABoxCoversThePage) {
    startOnPage(1);
    room(2).VideoPriority = project::FlagTrue;
    showTab(3);
    markRequests();
    // The box answerer runs a poll tick while the box is shown and then answers OK.
    harness::boxes().answerWith([this](const platform::ScriptedBoxes::Shown &) {
        window().roomZonePage().tmrPriVideo_Timer();
        return int(platform::vbOK);
    });
    (void)platform::MsgBox(QStringLiteral("Datei gespeichert"));
    // The tick made under the box sends nothing.
    EXPECT_TRUE(requestsSinceMark().isEmpty()) << requestsSinceMark().join(' ').toStdString();
    // The same tick, once the box has closed, sends both poll requests.
    window().roomZonePage().tmrPriVideo_Timer();
    EXPECT_EQ(requestsSinceMark(), (QByteArrayList{"CB11??", "CV02??"}));
}

TEST_F(RoomPageTest, priorityPoll_movesTheMarkToTheInputTheControllerSwitchedTo) {
    startOnPage(1);
    room(2).VideoPriority = project::FlagTrue;
    room(2).VideoChannel = 1;
    showTab(3);
    // The checks below tie zones[1] to room 2 and zones[5] to room 6, a zero-based zone index.
    qlvsim::ControllerState state = simulator().state();
    state.zones[1].videoInput = state.zones[1].audioInput = 4;
    state.zones[5].videoInput = 2;
    simulator().setState(state);
    markRequests();

    window().roomZonePage().tmrPriVideo_Timer();

    EXPECT_EQ(requestsSinceMark(), (QByteArrayList{"CB11??", "CV02??"}));
    // The poll reads input 4 for room 2 and moves the mark from 1 to 4.
    EXPECT_EQ(markedInput(), 4);
    EXPECT_EQ(room(2).VideoChannel, 4);
    EXPECT_EQ(room(6).VideoChannel, 2) << "the poll reads every zone's inputs";
}

TEST_F(RoomPageTest, priorityPoll_asksNothingWithoutPriorityOnARoomTabOrWhileTheLinkIsBusy) {
    startOnPage(1);
    auto *timer = control<QTimer>(QStringLiteral("tmrPriVideo"));
    // The timer is started so the test can check that skipped ticks leave it running.
    timer->start();
    room(2).VideoPriority = project::FlagTrue;

    window().roomZonePage().tmrPriVideo_Timer(); // the input tab
    showTab(4);
    // Tab 4 is room 3, whose priority flag was never set.
    window().roomZonePage().tmrPriVideo_Timer(); // room 3 without priority
    showTab(3);
    {
        // The guard keeps the link busy for its scope, as another exchange would.
        modRS232::LinkBusyGuard otherExchange;
        window().roomZonePage().tmrPriVideo_Timer();
    }

    EXPECT_TRUE(requestsSinceMark().isEmpty()) << requestsSinceMark().join(' ').toStdString();
    EXPECT_TRUE(timer->isActive());
}

TEST_F(RoomPageTest, priorityPoll_stopsItsTimerOnceThePortIsClosed) {
    startOnPage(1);
    room(2).VideoPriority = project::FlagTrue;
    showTab(3);
    auto *timer = control<QTimer>(QStringLiteral("tmrPriVideo"));
    // A 20 ms interval lets the poll run repeatedly while the test waits.
    timer->start(20);
    // The wait ends once at least one poll has run over the open port.
    QTRY_VERIFY_WITH_TIMEOUT(requestsSinceMark().contains("CV02??"), 10000);

    modRS232::ClosePort();
    // The mark is taken after closing, so only later ticks count.
    markRequests();
    // A tick that finds the port closed stops the timer and sends nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 10000);

    EXPECT_TRUE(requestsSinceMark().isEmpty());
}

TEST_F(RoomPageTest, returningToThePage_showsTheZoneTabThatWasShownBefore) {
    startOnPage(6, false);
    // The volume is changed while the tab shows, so it appears only if the tab is filled again on
    // return.
    room(5).Volume = 70;

    // The second navigation button leaves the page, and the first returns to it. The page must
    // restore tab 6.
    click(QStringLiteral("cmdNavi"), 1);
    click(QStringLiteral("cmdNavi"), 0);
    QTRY_COMPARE(control<RegisterTab>(QStringLiteral("TabRoomZone"))->CurrentTabIndex(), 6);

    EXPECT_TRUE(control<QWidget>(QStringLiteral("picRoomZone"))->isVisible());
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblRoomNumber"))->text(), QStringLiteral("5."));
    EXPECT_EQ(control<Fader>(QStringLiteral("faderVolume"))->Value(), 70) << "the tab is filled again";
}

// The controller confirms a switch and then refuses it: nothing is stored, and the input mark and the mute
// boxes show again what the record holds.
TEST_F(RoomPageTest, switchRefusedBehindItsConfirmation_isNotStoredAndShowsTheRecord) {
    startOnPage(1);
    room(3).VideoChannel = room(3).AudioChannel = 1;
    showTab(4);
    // The reply confirms both channels and then adds ER in the same answer, with no delay.
    simulator().setScriptedReply("CB0302", {{0, "CV0302\r\nCA0302\r\nER\r\n"}});
    harness::boxes().clear();
    click(QStringLiteral("cmdInputSelect"), 2);
    EXPECT_EQ(room(3).VideoChannel, 1);
    EXPECT_EQ(room(3).AudioChannel, 1);
    // The refusal puts the mark back on the stored input 1, and one message box reports it.
    EXPECT_EQ(markedInput(), 1);
    EXPECT_EQ(harness::boxes().texts(), QStringList{QStringLiteral("Kanal konnte nicht gesetzt werden !")});

    const struct {
        const char *box;
        QByteArray request;
        project::Flag project::RoomRecord::*field;
    } boxes[] = {
        {"chkMuteVideo", "CV03MU", &project::RoomRecord::VideoMute},
        {"chkMuteAudio", "CA03MU", &project::RoomRecord::AudioMute},
    };
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.box);
        // Each mute request is echoed back and then refused with ER.
        simulator().setScriptedReply(b.request, {{0, b.request + "\r\nER\r\n"}});
        markRequests();
        click(QLatin1String(b.box));
        EXPECT_EQ(requestsSinceMark(), QByteArrayList{b.request});
        // The record stays unmuted, as after the reset, and the box shows that again.
        EXPECT_EQ(room(3).*b.field, project::FlagFalse);
        EXPECT_FALSE(control<QCheckBox>(QLatin1String(b.box))->isChecked());
    }
}
