/*
 * Drives the room page's audio controls through the fixture and checks three things after each
 * change: what goes to the simulated controller, what lands in the project record, and what the
 * faders, labels and status line show. The tables ZoneLevel, PageLevel and KeyFader describe each
 * control by its widget names, its record field or accessor, and its request command. The tests
 * loop over these tables. Each sets a fault or scripted reply on the simulator, clicks or keys the
 * control, then compares requestsSinceMark() with the expected requests. Many tests refill a tab
 * by showing another tab and then that one, so the widgets read the record again. FaderKeysTest
 * adds keyboard and accessibility checks on the same faders.
 */
#include "RoomPageFixture.h"

#include "harness/EventLoopTurns.h"
#include "harness/Harness.h"

#include "controls/Fader.h"
#include "controls/RegisterTab.h"
#include "controls/RunGate.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"
#include "project/ProjectRecord.h"
#include "qlv/ReplyDamage.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

using project::ProjectData;
using project::RoomRecord;
using qlvsim::Fault;

// One level on a zone tab: its plus and minus buttons, its fader, its label (nullptr for balance,
// which has none), the RoomRecord member it is stored in, and the two-letter command of its
// request.
struct ZoneLevel {
    const char *plus, *minus, *fader, *label;
    // Member pointer, read as zone(4).*field, so one entry serves any zone's record.
    quint8 RoomRecord::*field;
    const char *command;
};

// Zone 4 (tab 5) starts from the defaults: volume 40, balance 40, tones 15, loudness 0.
const ZoneLevel zoneLevels[] = {
    {"cmdVolumePlus", "cmdVolumeMinus", "faderVolume", "lblVolume", &RoomRecord::Volume, "PV"},
    {"cmdBalanceRight", "cmdBalanceLeft", "faderBalance", nullptr, &RoomRecord::Balance, "PL"},
    {"cmdBassPlus", "cmdBassMinus", "faderBass", "lblBass", &RoomRecord::Bass, "PB"},
    {"cmdMiddlePlus", "cmdMiddleMinus", "faderMiddle", "lblMiddle", &RoomRecord::Middle, "PM"},
    {"cmdTreblePlus", "cmdTrebleMinus", "faderTreble", "lblTreble", &RoomRecord::Treble, "PT"},
    {"cmdLoudnessPlus", "cmdLoudnessMinus", "faderLoudness", "lblLoudness", &RoomRecord::Loudness, "PN"},
};

// Zones are numbered from 1 here but stored from index 0, so zone(4) is Rooms[3]. The reference
// lets tests set the record before a refill and read it after a click.
RoomRecord &zone(int number) {
    return ProjectData.Rooms[number - 1];
}

// How the controller answers one level request.
enum class LevelReply {
    Refused,          // "ER" alone
    RefusedAfterEcho, // the request's echo, then "ER"
    EchoWithoutOk,    // the controller's own answer: the request line, no "OK"
    Garbled,          // neither the request's command and zone nor a refusal
};

// Readable reply name for SCOPED_TRACE; the final empty string is returned only for a value
// outside the four named ones.
const char *nameOf(LevelReply reply) {
    switch (reply) {
    case LevelReply::Refused:
        return "refused";
    case LevelReply::RefusedAfterEcho:
        return "refused after the echo";
    case LevelReply::EchoWithoutOk:
        return "echo without OK";
    case LevelReply::Garbled:
        return "garbled";
    }
    return "";
}

// One level control of the page, stepped up once from a value the record holds.
struct PageLevel {
    const char *name;
    // Tab of the room page holding the control: tab 5 shows zone 4, and tab 1 holds the input
    // gains.
    int tab;
    const char *button;
    // Control array index, or platform::NoIndex for single controls; input gain 3 uses index 2,
    // the same slot as InputGain[2].
    int index;
    const char *fader, *label;
    // A function returning a reference rather than a member pointer, so one table can reach both a
    // room record's field and an element of the input gain array.
    quint8 &(*stored)(); // the record's value of the level
    // Value written into the record before the tab is refilled; the button's single step starts
    // from here.
    quint8 from;
    // The one request the click must send, e.g. "PV0431" for zone 4's volume stepped from 30 to
    // 31; its last two characters are the value expected in the record when the change is taken.
    QByteArray request;
    const char *labelBefore, *labelAfter; // nullptr: the level has no label
    // Volume and balance need no confirmation, only the absence of a refusal.
    bool takenUnconfirmed;
};

// Balance steps left, so 40 becomes "PL0439"; middle steps down, so 15 becomes "PM0414"; every
// other entry steps up by one. Input gain 3 sits at array index 2 but is sent as input 03.
const PageLevel pageLevels[] = {
    {"volume", 5, "cmdVolumePlus", platform::NoIndex, "faderVolume", "lblVolume",
     []() -> quint8 & { return zone(4).Volume; }, 30, "PV0431", "-50 dB [30]", "-49 dB [31]", true},
    {"balance", 5, "cmdBalanceLeft", platform::NoIndex, "faderBalance", nullptr,
     []() -> quint8 & { return zone(4).Balance; }, 40, "PL0439", nullptr, nullptr, true},
    {"bass", 5, "cmdBassPlus", platform::NoIndex, "faderBass", "lblBass",
     []() -> quint8 & { return zone(4).Bass; }, 15, "PB0416", "0 dB", "1 dB", false},
    {"middle", 5, "cmdMiddleMinus", platform::NoIndex, "faderMiddle", "lblMiddle",
     []() -> quint8 & { return zone(4).Middle; }, 15, "PM0414", "0 dB", "-1 dB", false},
    {"treble", 5, "cmdTreblePlus", platform::NoIndex, "faderTreble", "lblTreble",
     []() -> quint8 & { return zone(4).Treble; }, 15, "PT0416", "0 dB", "1 dB", false},
    {"loudness", 5, "cmdLoudnessPlus", platform::NoIndex, "faderLoudness", "lblLoudness",
     []() -> quint8 & { return zone(4).Loudness; }, 0, "PN0401", "-0 dB", "-1 dB", false},
    {"input gain 3", 1, "cmdInputGainPlus", 2, "faderInputGain", "lblInputGain",
     []() -> quint8 & { return ProjectData.InputGain[2]; }, 6, "PG0307", "6 dB", "7 dB", false},
};

} // namespace

// Adds readers for a label's text and a fader's value, each found by widget name and optional
// array index, to the room page fixture.
class AudioLevelsTest : public RoomPageFixture {
protected:
    QString labelOf(const char *label, int index = platform::NoIndex) {
        return control<QLabel>(QLatin1String(label), index)->text();
    }
    int faderValue(const char *fader, int index = platform::NoIndex) {
        return control<Fader>(QLatin1String(fader), index)->Value();
    }
};

// Each zone level on zone 4's tab gets plus, plus, minus, first with the controller confirming and
// then with it refusing. Confirmed volume goes 40 → 41 → 42 → 41. When refused, each step starts
// again from the record's unchanged 40, so the requests are 41, 41 and 39, and the record keeps
// 40.
TEST_F(AudioLevelsTest, plusAndMinus_sendTheLevelForTheTabsZoneAndStoreByTheLevelsRule) {
    for (const Fault fault : {Fault::None, Fault::Error}) {
        startOnPage(5);
        simulator().setFault(fault);
        for (const ZoneLevel &level : zoneLevels) {
            SCOPED_TRACE(testing::Message() << level.fader << (fault == Fault::Error ? " refused" : ""));
            markRequests();
            // Read before any click, since confirmed steps change this same field.
            const int before = zone(4).*level.field;

            click(QLatin1String(level.plus));
            click(QLatin1String(level.plus));
            click(QLatin1String(level.minus));

            // A refused step leaves the fader where the record stands, so the next one starts from there.
            const bool stored = fault == Fault::None;
            const int second = stored ? before + 2 : before + 1;
            // std::max keeps a refused minus step of loudness at 0, the bottom of its range, when
            // the record starts there.
            const int third = stored ? before + 1 : std::max(before - 1, 0);
            const int shown = stored ? before + 1 : before;
            // Each expected request carries the level's command, zone 4 and the value the fader
            // stepped to.
            EXPECT_EQ(requestsSinceMark(), (QByteArrayList{levelRequest(level.command, 4, before + 1),
                                                           levelRequest(level.command, 4, second),
                                                           levelRequest(level.command, 4, third)}));
            EXPECT_EQ(faderValue(level.fader), shown);
            EXPECT_EQ(zone(4).*level.field, shown);
            // Showing tab 1 and then tab 5 refills the faders from the record, so a fader that
            // only looked right would fail the next check.
            showTab(1);
            showTab(5);
            EXPECT_EQ(faderValue(level.fader), shown) << "a refill shows the record";
        }
    }
}

// Each control is stepped once with the controller set to refuse, first with the port open and
// then without one. Tones and the gain fall back to the value the record held. Volume stays at 40
// when it is refused, but moves to 41 when no port is there to refuse it.
TEST_F(AudioLevelsTest, refusedOrUnansweredLevel_faderAndLabelShowWhatTheControllerKept) {
    const struct {
        int tab;
        const char *button;
        int index;
        const char *fader, *label;
        struct {
            int fader;
            const char *label;
        } refused, withoutPort;
    } cases[] = {
        {5, "cmdBassPlus", platform::NoIndex, "faderBass", "lblBass", {15, "0 dB"}, {15, "0 dB"}},
        {5, "cmdMiddleMinus", platform::NoIndex, "faderMiddle", "lblMiddle", {15, "0 dB"}, {15, "0 dB"}},
        {5, "cmdTreblePlus", platform::NoIndex, "faderTreble", "lblTreble", {15, "0 dB"}, {15, "0 dB"}},
        {5, "cmdLoudnessPlus", platform::NoIndex, "faderLoudness", "lblLoudness", {0, "-0 dB"}, {0, "-0 dB"}},
        {1, "cmdInputGainPlus", 3, "faderInputGain", "lblInputGain", {6, "6 dB"}, {6, "6 dB"}},
        // Volume needs no confirmation, only no refusal: without a port it is the record's as tried.
        {5,
         "cmdVolumePlus",
         platform::NoIndex,
         "faderVolume",
         "lblVolume",
         {40, "-40 dB [40]"},
         {41, "-39 dB [41]"}},
    };
    for (const bool portOpen : {true, false}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.button << (portOpen ? " refused" : " without a port"));
            // The second argument opens the port or leaves it closed for this pass.
            startOnPage(c.tab, portOpen);
            // Set after startOnPage and before the refill, so the fourth input's gain starts from
            // 6 in every case.
            ProjectData.InputGain[3] = 6;
            showTab(c.tab);
            simulator().setFault(Fault::Error);

            click(QLatin1String(c.button), c.index);

            const auto &shown = portOpen ? c.refused : c.withoutPort;
            EXPECT_EQ(faderValue(c.fader, c.index), shown.fader);
            EXPECT_EQ(labelOf(c.label, c.index), QLatin1String(shown.label));
            // Reset so the next case starts with a controller that accepts.
            simulator().setFault(Fault::None);
        }
    }
}

// Crosses each page level with the four ways a reply can fail to confirm. A level counts as taken
// when the reply is the bare echo, or when it is not a refusal and the level needs no
// confirmation; otherwise record, fader and label stay at from. For volume from 30, EchoWithoutOk
// stores 31 and moves the label from "-50 dB [30]" to "-49 dB [31]".
TEST_F(AudioLevelsTest, levelChange_isStoredAndShownUnlessRefusedOrUnconfirmedWhereConfirmationCounts) {
    for (const PageLevel &level : pageLevels) {
        for (const LevelReply reply : {LevelReply::Refused, LevelReply::RefusedAfterEcho,
                                       LevelReply::EchoWithoutOk, LevelReply::Garbled}) {
            SCOPED_TRACE(testing::Message() << level.name << ", " << nameOf(reply));
            startOnPage(level.tab);
            // Damage, scripted replies and boxes from the previous pass are cleared so they cannot
            // act on this one.
            simulator().clearReplyDamage();
            simulator().clearScriptedReplies();
            harness::boxes().clear();
            // Written through the accessor and then refilled by showing tab 1 and the level's tab,
            // so the fader starts at from.
            level.stored() = level.from;
            showTab(1);
            showTab(level.tab);
            switch (reply) {
            case LevelReply::Refused:
                simulator().setReplyDamage(level.request, {qlvsim::ReplyDamage::refuse()});
                break;
            case LevelReply::RefusedAfterEcho:
                simulator().setScriptedReply(level.request, {{0, level.request + "\r\nER\r\n"}});
                break;
            // The simulator's own answer is the request line without OK, so nothing is scripted.
            case LevelReply::EchoWithoutOk:
                break;
            case LevelReply::Garbled:
                // One byte of the reply is changed, so the reply matches neither the request's
                // command and zone nor a refusal.
                simulator().setReplyDamage(level.request, {qlvsim::ReplyDamage::changeByte("", 1, '?')});
                break;
            }

            click(QLatin1String(level.button), level.index);

            const bool refused = reply == LevelReply::Refused || reply == LevelReply::RefusedAfterEcho;
            const bool taken = reply == LevelReply::EchoWithoutOk || (!refused && level.takenUnconfirmed);
            // right(2) reads the value from the request, e.g. 31 from "PV0431"; the quint8 cast
            // matches the type the record stores.
            const int shown = taken ? quint8(level.request.right(2).toInt()) : level.from;
            EXPECT_EQ(requestsSinceMark(), QByteArrayList{level.request});
            EXPECT_EQ(level.stored(), shown);
            EXPECT_EQ(faderValue(level.fader, level.index), shown)
                << "the fader shows what the controller holds";
            if (level.label) {
                EXPECT_EQ(labelOf(level.label, level.index),
                          QLatin1String(taken ? level.labelAfter : level.labelBefore));
            }
            EXPECT_TRUE(harness::boxes().shown().isEmpty()) << "level changes show no box";
        }
    }
}

// A level that the controller does not take goes back on the page, and the status line says which value it
// refused or did not confirm and which it keeps, until a later change of that level is taken.
TEST_F(AudioLevelsTest, levelNotTaken_statusLineSaysWhichValueTheControllerDidNotTakeAndWhichItKeeps) {
    // Each case names a pageLevels entry and the reply to give. The expected status quotes the
    // refused or unconfirmed value and the kept one in the level's label format; the unconfirmed
    // case also asks the user to check the connection.
    const struct {
        const char *level;
        LevelReply reply;
        QString status;
    } cases[] = {
        {"volume", LevelReply::Refused,
         QStringLiteral("Output 4 Lautstärke: Der QLV hat -49 dB [31] abgelehnt und behält -50 dB [30].")},
        {"balance", LevelReply::RefusedAfterEcho,
         QStringLiteral("Output 4 Balance: Der QLV hat 39 abgelehnt und behält 40.")},
        {"treble", LevelReply::Garbled,
         QStringLiteral(
             "Output 4 Höhen: Der QLV hat 1 dB nicht bestätigt und behält 0 dB. Bitte prüfen Sie die "
             "Verbindung zum QLV.")},
        {"input gain 3", LevelReply::Refused,
         QStringLiteral("Eingang 3 Gain: Der QLV hat 7 dB abgelehnt und behält 6 dB.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        // Looked up by name; each case names an entry present in pageLevels, so the found iterator
        // is valid.
        const PageLevel &level =
            *std::find_if(std::begin(pageLevels), std::end(pageLevels),
                          [&](const PageLevel &l) { return qstrcmp(l.name, c.level) == 0; });
        startOnPage(level.tab);
        // Fetched once, so the same label is read both after the failed change and after the later
        // taken one.
        auto *status = control<QLabel>(QStringLiteral("lblChangeStatus"));
        level.stored() = level.from;
        showTab(1);
        showTab(level.tab);
        if (c.reply == LevelReply::Refused)
            simulator().setReplyDamage(level.request, {qlvsim::ReplyDamage::refuse()});
        else if (c.reply == LevelReply::RefusedAfterEcho)
            simulator().setScriptedReply(level.request, {{0, level.request + "\r\nER\r\n"}});
        else
            simulator().setReplyDamage(level.request, {qlvsim::ReplyDamage::changeByte("", 1, '?')});

        click(QLatin1String(level.button), level.index);
        EXPECT_EQ(faderValue(level.fader, level.index), level.from);
        EXPECT_EQ(status->text(), c.status);
        EXPECT_TRUE(status->isVisible());

        // With the damage cleared, a second click of the same button is taken, and the status line
        // must be empty again.
        simulator().clearReplyDamage();
        simulator().clearScriptedReplies();
        click(QLatin1String(level.button), level.index);
        EXPECT_EQ(status->text(), QString()) << "the level's next change was taken";
    }

    // In English, from the shipped language file.
    ASSERT_TRUE(QFile::copy(QDir(harness::binaryFolder()).filePath(QStringLiteral("Language.dat")),
                            QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat"))));
    platform::SaveSetting(QStringLiteral("Language"), QStringLiteral("ID"), QStringLiteral("2"));
    startOnPage(5);
    // Volume 30 with a refused PV0431 repeats the German volume case, so only the language
    // differs.
    zone(4).Volume = 30;
    showTab(1);
    showTab(5);
    simulator().setReplyDamage("PV0431", {qlvsim::ReplyDamage::refuse()});
    click(QStringLiteral("cmdVolumePlus"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblChangeStatus"))->text(),
              QStringLiteral("Output 4 Volume: the QLV refused -49 dB [31] and keeps -50 dB [30]."));
}

// Steps from boundary values and reads the label. Volume from 40 with 45 minus clicks clamps at
// step 0, giving "-80 dB [0]"; 60 plus clicks clamp at 95, giving "15 dB [95]". Tones read value
// minus 15: bass 30 gives "15 dB", bass 0 gives "-15 dB", treble 18 gives "3 dB". Loudness reads
// its value negated.
TEST_F(AudioLevelsTest, labelsReadTheLevelInDecibels) {
    // Volume goes into the record without a controller; a tone needs one to confirm it.
    const struct {
        const char *button, *label;
        quint8 RoomRecord::*field;
        quint8 from;
        int clicks;
        const char *text;
    } cases[] = {
        {"cmdVolumePlus", "lblVolume", &RoomRecord::Volume, 40, 1, "-39 dB [41]"},
        {"cmdVolumeMinus", "lblVolume", &RoomRecord::Volume, 40, 45, "-80 dB [0]"},
        {"cmdVolumePlus", "lblVolume", &RoomRecord::Volume, 40, 60, "15 dB [95]"},
        {"cmdBassPlus", "lblBass", &RoomRecord::Bass, 29, 1, "15 dB"},
        {"cmdBassMinus", "lblBass", &RoomRecord::Bass, 1, 1, "-15 dB"},
        {"cmdTreblePlus", "lblTreble", &RoomRecord::Treble, 17, 1, "3 dB"},
        {"cmdLoudnessMinus", "lblLoudness", &RoomRecord::Loudness, 0, 1, "-0 dB"},
        {"cmdLoudnessPlus", "lblLoudness", &RoomRecord::Loudness, 14, 1, "-15 dB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " x" << c.clicks);
        // Zone 1 is set after startOnPage, and showing tab 2 fills the page from it before the
        // clicks.
        startOnPage(1, c.field != &RoomRecord::Volume);
        zone(1).*c.field = c.from;
        showTab(2);
        for (int n = 0; n < c.clicks; ++n)
            click(QLatin1String(c.button));
        EXPECT_EQ(labelOf(c.label), QLatin1String(c.text));
    }
}

// Both scales are read at the same steps. Linear labels are step minus 80 dB, so 40 gives -40 dB.
// Logarithmic labels differ below 79 (40 gives -12 dB) and agree with linear at 0 and from 79 up.
TEST_F(AudioLevelsTest, volumeLabelFollowsTheScaleTheRecordHolds) {
    const struct {
        int step;
        const char *linear, *logarithmic;
    } cases[] = {
        {0, "-80 dB [0]", "-80 dB [0]"},    {1, "-79 dB [1]", "-76 dB [1]"},
        {2, "-78 dB [2]", "-64 dB [2]"},    {5, "-75 dB [5]", "-49 dB [5]"},
        {10, "-70 dB [10]", "-36 dB [10]"}, {40, "-40 dB [40]", "-12 dB [40]"},
        {60, "-20 dB [60]", "-6 dB [60]"},  {79, "-1 dB [79]", "-1 dB [79]"},
        {80, "0 dB [80]", "0 dB [80]"},     {95, "15 dB [95]", "15 dB [95]"},
    };
    startOnPage(1, false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        zone(1).Volume = static_cast<quint8>(c.step);
        // Each scale is set before showTab(2), which refills the label from the record.
        ProjectData.ControllerState.VolumeScale = 0;
        showTab(2);
        EXPECT_EQ(labelOf("lblVolume"), QLatin1String(c.linear));
        ProjectData.ControllerState.VolumeScale = project::FlagTrue;
        showTab(2);
        EXPECT_EQ(labelOf("lblVolume"), QLatin1String(c.logarithmic));
    }
}

// Zone 3's volume starts at its top of 95 and its balance at its bottom of 0. Stepping past each
// end still sends the end value, PV0395 and PL0300, and the record stays at that end.
TEST_F(AudioLevelsTest, stepsStopAtTheFadersEndsAndSendTheEndAgain) {
    startOnPage(4);
    zone(3).Volume = 95;
    zone(3).Balance = 0;
    showTab(4);
    markRequests();

    click(QStringLiteral("cmdVolumePlus"));
    click(QStringLiteral("cmdBalanceLeft"));

    EXPECT_EQ(requestsSinceMark(), (QByteArrayList{"PV0395", "PL0300"}));
    EXPECT_EQ(zone(3).Volume, 95);
    EXPECT_EQ(zone(3).Balance, 0);
}

// Gain 3 at its top of 15 is stepped up and gain 2 at 0 is stepped down; both send their end
// value, confirmed or not, and the record keeps 15. Gain 2 is then set to 9 in the record only.
// Its fader still shows 0, so the next step goes to 1: a confirmed step stores 1, while a refused
// one leaves 9.
TEST_F(AudioLevelsTest, inputGains_goToTheControllerFromTheInputTabOnly) {
    for (const Fault fault : {Fault::None, Fault::Error}) {
        SCOPED_TRACE(fault == Fault::Error ? "refused" : "confirmed");
        startOnPage(1);
        ProjectData.InputGain[2] = 15;
        showTab(1);
        simulator().setFault(fault);
        markRequests();

        click(QStringLiteral("cmdInputGainPlus"), 2);
        click(QStringLiteral("cmdInputGainMinus"), 1);

        EXPECT_EQ(requestsSinceMark(), (QByteArrayList{"PG0315", "PG0200"}));
        EXPECT_EQ(ProjectData.InputGain[2], 15);
        EXPECT_EQ(labelOf("lblInputGain", 2), QStringLiteral("15 dB"));
        ProjectData.InputGain[1] = 9;
        click(QStringLiteral("cmdInputGainPlus"), 1);
        EXPECT_EQ(ProjectData.InputGain[1], fault == Fault::None ? 1 : 9);
        EXPECT_EQ(labelOf("lblInputGain", 1),
                  fault == Fault::None ? QStringLiteral("1 dB") : QStringLiteral("9 dB"))
            << "a refused gain shows the gain the controller kept";
    }
}

// Zero dB on zone 3 sends loudness, treble, middle, bass, volume and balance in that order with
// the values 0, 15, 15, 15, 80 and 40. It stores those values and relabels the page.
// SuppressEvents is expected to be false again once the page is rewritten.
TEST_F(AudioLevelsTest, audioZeroDb_sendsTheSixLevelsInOrderAndShowsThem) {
    startOnPage(4);
    zone(3).Volume = 20;
    zone(3).Bass = 3;
    zone(3).Loudness = 9;
    showTab(4);
    markRequests();

    click(QStringLiteral("cmdSetZerodB"));

    EXPECT_EQ(requestsSinceMark(),
              (QByteArrayList{"PN0300", "PT0315", "PM0315", "PB0315", "PV0380", "PL0340"}));
    const RoomRecord &record = zone(3);
    EXPECT_EQ(
        std::tuple(record.Loudness, record.Treble, record.Middle, record.Bass, record.Volume, record.Balance),
        std::tuple(0, 15, 15, 15, 80, 40));
    EXPECT_EQ(labelOf("lblLoudness"), QStringLiteral("-0 dB"));
    EXPECT_EQ(labelOf("lblBass"), QStringLiteral("0 dB"));
    EXPECT_EQ(labelOf("lblVolume"), QStringLiteral("0 dB [80]"));
    EXPECT_FALSE(window().SuppressEvents);
}

// Without a port, the tones are not touched: bass keeps 3 in record and fader, and reads -12 dB (3
// minus 15). Volume and balance, which need no reply, still go to 80 and 40.
TEST_F(AudioLevelsTest, audioZeroDbWithoutAPort_writesOnlyVolumeAndBalance) {
    startOnPage(4, false);
    zone(3).Volume = 20;
    zone(3).Bass = 3;
    showTab(4);

    click(QStringLiteral("cmdSetZerodB"));

    EXPECT_EQ(zone(3).Volume, 80);
    EXPECT_EQ(zone(3).Balance, 40);
    EXPECT_EQ(zone(3).Bass, 3);
    EXPECT_EQ(faderValue("faderBass"), 3) << "the fader shows the bass the controller still has";
    EXPECT_EQ(labelOf("lblBass"), QStringLiteral("-12 dB"));
    EXPECT_EQ(faderValue("faderVolume"), 80);
}

// Both buttons set levels whose "OK" they do without; a level the controller refuses stays as it was, in
// the record and on the page, and the others are set all the same.
TEST_F(AudioLevelsTest, zeroDbButtons_keepEachRefusedLevelAndSetTheOthers) {
    // Zone 3 is cleared so unset levels start at zero. Volume (refused after its echo), bass, and
    // gains 2 and 4 are refused. Each refused level keeps its old value (volume 20, bass 3, gains
    // 6 and 8), the rest reach their zero dB values, and all ten requests still go out.
    startOnPage(4);
    zone(3) = {};
    zone(3).Volume = 20;
    zone(3).Balance = 10;
    zone(3).Bass = 3;
    zone(3).Loudness = 9;
    ProjectData.InputGain = {5, 6, 7, 8};
    showTab(4);
    simulator().setScriptedReply("PV0380", {{0, "PV0380\r\nER\r\n"}});
    simulator().setReplyDamage("PB0315", {qlvsim::ReplyDamage::refuse()});
    simulator().setReplyDamage("PG0200", {qlvsim::ReplyDamage::refuse()});
    simulator().setScriptedReply("PG0400", {{0, "PG0400\r\nER\r\n"}});

    click(QStringLiteral("cmdSetZerodB"));

    const RoomRecord &record = zone(3);
    EXPECT_EQ(
        std::tuple(record.Loudness, record.Treble, record.Middle, record.Bass, record.Volume, record.Balance),
        std::tuple(0, 15, 15, 3, 20, 40));
    EXPECT_EQ(faderValue("faderVolume"), 20);
    EXPECT_EQ(labelOf("lblVolume"), QStringLiteral("-60 dB [20]"));
    EXPECT_EQ(faderValue("faderBass"), 3);
    EXPECT_EQ(labelOf("lblBass"), QStringLiteral("-12 dB"));
    EXPECT_EQ(faderValue("faderBalance"), 40);

    showTab(1);
    click(QStringLiteral("cmdInputZerodB"));

    EXPECT_EQ(ProjectData.InputGain, (std::array<quint8, 4>{0, 6, 0, 8}));
    for (int input = 0; input < 4; ++input) {
        SCOPED_TRACE(input);
        EXPECT_EQ(faderValue("faderInputGain", input), ProjectData.InputGain[input]);
        EXPECT_EQ(labelOf("lblInputGain", input), QStringLiteral("%1 dB").arg(ProjectData.InputGain[input]));
    }
    // No mark is set between the two clicks, so the list holds both buttons' requests in order.
    EXPECT_EQ(requestsSinceMark(), (QByteArrayList{"PN0300", "PT0315", "PM0315", "PB0315", "PV0380", "PL0340",
                                                   "PG0100", "PG0200", "PG0300", "PG0400"}));
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

// The input zero button sets every gain to 0 in record, fader and label whether or not a port is
// open. Only with an open port does it send PG0100 to PG0400. The gain controls stay enabled
// afterwards.
TEST_F(AudioLevelsTest, inputZeroDb_setsAllGainsWhateverTheController) {
    for (const bool portOpen : {true, false}) {
        SCOPED_TRACE(portOpen);
        startOnPage(1, portOpen);
        ProjectData.InputGain = {5, 6, 7, 8};
        showTab(1);

        click(QStringLiteral("cmdInputZerodB"));

        EXPECT_EQ(ProjectData.InputGain, (std::array<quint8, 4>{0, 0, 0, 0}));
        for (int input = 0; input < 4; ++input) {
            EXPECT_EQ(faderValue("faderInputGain", input), 0);
            EXPECT_EQ(labelOf("lblInputGain", input), QStringLiteral("0 dB"));
        }
        EXPECT_EQ(requestsSinceMark(),
                  portOpen ? (QByteArrayList{"PG0100", "PG0200", "PG0300", "PG0400"}) : QByteArrayList{});
        EXPECT_TRUE(control<QWidget>(QStringLiteral("picInputGain"))->isEnabled());
        EXPECT_TRUE(control<QWidget>(QStringLiteral("cmdInputGainPlus"), 3)->isEnabled());
    }
}

// Nothing could go out while another exchange waits for its reply, so nothing is zeroed and none of the
// four gain pauses is waited out.
TEST_F(AudioLevelsTest, inputZeroDbWhileAnotherExchangeWaits_changesNothingAndDoesNotPause) {
    startOnPage(1);
    ProjectData.InputGain = {5, 6, 7, 8};
    simulator().setScriptedReply("PB0016", {{400, "PB0016\r\nOK\r\n"}});
    // Stays -1 if the timer never fires. Otherwise it takes during.count() measured around the
    // click, so 0 means the click returned without turning the event loop.
    int passes = -1;
    // Fires 100 ms in, while the PB0016 exchange below waits for its reply, scripted to come after
    // 400 ms.
    QTimer::singleShot(100, [&] {
        const harness::EventLoopTurns during{std::chrono::milliseconds(0)};
        click(QStringLiteral("cmdInputZerodB"));
        passes = during.count();
    });

    (void)modRS232::SendReceive(QStringLiteral("PB0016\r"), 100, 0);

    // The gains keep 5 to 8 and only PB0016 went out, so the click changed nothing while the link
    // was busy.
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(ProjectData.InputGain, (std::array<quint8, 4>{5, 6, 7, 8}));
    EXPECT_EQ(requestsSinceMark(), QByteArrayList{"PB0016"});
    EXPECT_TRUE(control<QWidget>(QStringLiteral("picInputGain"))->isEnabled());
}

// Choosing the logarithmic option asks a question first. Yes stores FlagTrue and leaves that
// option selected; No keeps 0 and selects the linear option again. Neither answer sends a request.
TEST_F(AudioLevelsTest, volumeScaleOption_changesTheScaleOnlyWhenTheUserAgrees) {
    const struct {
        int answer;
        project::Flag scale;
        int selected;
    } cases[] = {{platform::vbYes, project::FlagTrue, 0}, {platform::vbNo, 0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        startOnPage(1, false);
        harness::boxes().clear();
        // Queued before the click, so the harness answers the box the option raises.
        harness::boxes().answer(c.answer);
        ASSERT_TRUE(control<QRadioButton>(QStringLiteral("optVolCntl"), 1)->isChecked())
            << "the linear default";

        QTest::mouseClick(control<QRadioButton>(QStringLiteral("optVolCntl"), 0), Qt::LeftButton);

        ASSERT_EQ(harness::boxes().shown().size(), 1);
        const auto &box = harness::boxes().shown().first();
        EXPECT_EQ(box.text, QStringLiteral("QLV Audio Volume-Einteilung ändern ?\r\n(Achtung: Audio "
                                           "Volume-Werteeinteilung ändern sich !)"));
        EXPECT_EQ(box.title, QStringLiteral("Werkseinstellungen"));
        EXPECT_EQ(platform::iconOf(box.style), platform::vbQuestion);
        EXPECT_EQ(ProjectData.ControllerState.VolumeScale, c.scale);
        EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optVolCntl"), c.selected)->isChecked())
            << "the option shows the scale the labels use";
        EXPECT_TRUE(requestsSinceMark().isEmpty());
    }
}

// The user's step from a value the page wrote is reported, whatever was reported before: after the
// controller refused a level (the fader shows the kept one again), and on another zone's tab.
TEST_F(AudioLevelsTest, aStepFromAValueThePageWrote_goesOutEvenIfItWasReportedBefore) {
    // Zone 2's bass is refused once, so its fader falls back to 15. The next Up, to 16, must still
    // go out even though 16 was already sent for the refused attempt. On zone 3's tab, the same
    // step to 16 must go out as well.
    startOnPage(3);
    auto *bass = control<Fader>(QStringLiteral("faderBass"));
    // The window is made active and the fader focused so the key clicks reach it.
    QApplication::setActiveWindow(&window());
    bass->setFocus(Qt::TabFocusReason);
    simulator().setFault(Fault::Error);
    QTest::keyClick(bass, Qt::Key_Up);
    ASSERT_EQ(bass->Value(), 15) << "the refused level is shown as the controller kept it";
    simulator().setFault(Fault::None);
    markRequests();

    QTest::keyClick(bass, Qt::Key_Up);
    EXPECT_EQ(requestsSinceMark(), QByteArrayList{"PB0216"});
    EXPECT_EQ(zone(2).Bass, 16);

    showTab(4);
    bass->setFocus(Qt::TabFocusReason);
    markRequests();
    QTest::keyClick(bass, Qt::Key_Up);
    EXPECT_EQ(requestsSinceMark(), QByteArrayList{"PB0316"}) << "the next zone's step to the same value";
    EXPECT_EQ(zone(3).Bass, 16);
}

// A fader held with the mouse keeps its mouse and the focus; the others stay as they were, since every level
// is a single exchange at the gate.
TEST_F(AudioLevelsTest, heldZoneFader_keepsItsMouseAndHoldsNothingElse) {
    // Without a port, pressing the middle of zone 2's volume fader leaves it and the listed
    // controls enabled. On release, the record holds the value the press set on the fader.
    startOnPage(3, false);
    auto *volume = control<Fader>(QStringLiteral("faderVolume"));

    QTest::mousePress(volume, Qt::LeftButton, {}, QPoint(volume->width() / 2, volume->height() / 2));

    EXPECT_TRUE(volume->isEnabled()) << "the held fader keeps its mouse";
    for (const char *other : {"faderBass", "cmdVolumePlus", "cmdSetZerodB", "chkMuteAudio", "chkPriVideo"})
        EXPECT_TRUE(control<QWidget>(QLatin1String(other))->isEnabled()) << other;

    QTest::mouseRelease(volume, Qt::LeftButton, {}, QPoint(volume->width() / 2, volume->height() / 2));

    EXPECT_EQ(zone(2).Volume, volume->Value()) << "the pressed position went to the record";
}

// A press and release near the top of zone 2's bass fader set its maximum, 30. That sends PB0230,
// stores 30 and reads 15 dB (30 minus 15).
TEST_F(AudioLevelsTest, draggingAFader_sendsItsValueAndWritesItsLabel) {
    startOnPage(3);
    auto *bass = control<Fader>(QStringLiteral("faderBass"));
    const QPoint top(bass->width() / 2, 2);

    QTest::mousePress(bass, Qt::LeftButton, {}, top);
    QTest::mouseRelease(bass, Qt::LeftButton, {}, top);

    EXPECT_EQ(bass->Value(), 30);
    EXPECT_EQ(requestsSinceMark(), QByteArrayList{"PB0230"});
    EXPECT_EQ(zone(2).Bass, 30);
    EXPECT_EQ(labelOf("lblBass"), QStringLiteral("15 dB"));
}

// While SuppressEvents is set, a slow-scroll event from the volume fader sends nothing and leaves
// the label at zone 2's starting volume of 40.
TEST_F(AudioLevelsTest, slowEventWhileFillingIsIgnored) {
    startOnPage(3);
    window().SuppressEvents = true;
    emit control<Fader>(QStringLiteral("faderVolume"))->ScrollingSlowEvent(50, 250);
    window().SuppressEvents = false;

    EXPECT_TRUE(requestsSinceMark().isEmpty());
    EXPECT_EQ(labelOf("lblVolume"), QStringLiteral("-40 dB [40]"));
}

// PB0216 is answered only after 400 ms, and without an OK. The volume click 100 ms in goes out
// after it as PV0241. Bass is still stored as 16.
TEST_F(AudioLevelsTest, aLevelChangedWhileAnotherExchangeWaits_goesOutWhenTheLinkIsFree) {
    startOnPage(3);
    simulator().setScriptedReply("PB0216", {{400, "PB0216\r\n"}});
    QTimer::singleShot(100, [this] { click(QStringLiteral("cmdVolumePlus")); });

    click(QStringLiteral("cmdBassPlus"));
    // Polls up to 10 s for both requests, since the second goes out only after the delayed reply.
    QTRY_COMPARE_WITH_TIMEOUT(requestsSinceMark().size(), 2, 10000);

    EXPECT_EQ(requestsSinceMark(), (QByteArrayList{"PB0216", "PV0241"}));
    EXPECT_EQ(zone(2).Bass, 16);
    EXPECT_EQ(zone(2).Volume, 41);
    EXPECT_EQ(labelOf("lblVolume"), QStringLiteral("-39 dB [41]"));
}

namespace {

// One fader of the page as the keyboard and a screen reader meet it. Zone 2 (tab 3) starts from the
// defaults: volume 40, balance 40, tones 15; the gains start at 0.
struct KeyFader {
    const char *fader;
    int index;
    int tab;
    const char *command;
    // Zone number for zone faders and input number 1 to 4 for gains, as each appears in the
    // request; the gains' array index is one lower.
    int zoneOrInput;
    // Starting value, top of the range and Page Up/Down step, e.g. 40, 95 and 10 for volume or 15,
    // 30 and 3 for the tones.
    int start, max, pageStep;
    // Accessible names expected for the fader and for its plus and minus buttons.
    const char *name, *plusName, *minusName;
    const char *plus, *minus;
};

const KeyFader keyFaders[] = {
    {"faderVolume", platform::NoIndex, 3, "PV", 2, 40, 95, 10, "Output 2 Lautstärke",
     "Output 2 Lautstärke höher", "Output 2 Lautstärke niedriger", "cmdVolumePlus", "cmdVolumeMinus"},
    {"faderBalance", platform::NoIndex, 3, "PL", 2, 40, 80, 8, "Output 2 Balance",
     "Output 2 Balance nach rechts", "Output 2 Balance nach links", "cmdBalanceRight", "cmdBalanceLeft"},
    {"faderBass", platform::NoIndex, 3, "PB", 2, 15, 30, 3, "Output 2 Bass", "Output 2 Bass höher",
     "Output 2 Bass niedriger", "cmdBassPlus", "cmdBassMinus"},
    {"faderMiddle", platform::NoIndex, 3, "PM", 2, 15, 30, 3, "Output 2 Mitten", "Output 2 Mitten höher",
     "Output 2 Mitten niedriger", "cmdMiddlePlus", "cmdMiddleMinus"},
    {"faderTreble", platform::NoIndex, 3, "PT", 2, 15, 30, 3, "Output 2 Höhen", "Output 2 Höhen höher",
     "Output 2 Höhen niedriger", "cmdTreblePlus", "cmdTrebleMinus"},
    {"faderInputGain", 0, 1, "PG", 1, 0, 15, 2, "Eingang 1 Gain", "Eingang 1 Gain höher",
     "Eingang 1 Gain niedriger", "cmdInputGainPlus", "cmdInputGainMinus"},
    {"faderInputGain", 1, 1, "PG", 2, 0, 15, 2, "Eingang 2 Gain", "Eingang 2 Gain höher",
     "Eingang 2 Gain niedriger", "cmdInputGainPlus", "cmdInputGainMinus"},
    {"faderInputGain", 2, 1, "PG", 3, 0, 15, 2, "Eingang 3 Gain", "Eingang 3 Gain höher",
     "Eingang 3 Gain niedriger", "cmdInputGainPlus", "cmdInputGainMinus"},
    {"faderInputGain", 3, 1, "PG", 4, 0, 15, 2, "Eingang 4 Gain", "Eingang 4 Gain höher",
     "Eingang 4 Gain niedriger", "cmdInputGainPlus", "cmdInputGainMinus"},
};

// Trace text such as faderInputGain(2); single faders print the NoIndex value as their index.
std::string traceOf(const KeyFader &fader) {
    return std::string(fader.fader) + "(" + std::to_string(fader.index) + ")";
}

// The control must have an accessible interface, since the returned pointer is used without a
// check.
QString accessibleName(QWidget &control) {
    return QAccessible::queryAccessibleInterface(&control)->text(QAccessible::Name);
}

} // namespace

// focusedFader starts on the entry's tab, gives the fader keyboard focus in the active window,
// then sets the request mark, so each test sees only what its keys send.
class FaderKeysTest : public AudioLevelsTest {
protected:
    Fader &focusedFader(const KeyFader &entry) {
        startOnPage(entry.tab);
        auto *fader = control<Fader>(QLatin1String(entry.fader), entry.index);
        QApplication::setActiveWindow(&window());
        fader->setFocus(Qt::TabFocusReason);
        markRequests();
        return *fader;
    }
    QByteArray request(const KeyFader &entry, int value) {
        return levelRequest(entry.command, entry.zoneOrInput, value);
    }
};

// Each key moves the fader as a drag to its new place would: the level goes to the controller for the
// tab's zone or input, and the focus and the tab stay where they are.
TEST_F(FaderKeysTest, everyFader_takesItsStepsFromTheKeysAndSendsEachAsADragWould) {
    // Keys run from start: Up adds 1, Down goes back, PageUp adds pageStep, PageDown goes back,
    // End goes to max, Home to 0, Right to 1, Left to 0. Each key sends its value. For bass the
    // values are 16, 15, 18, 15, 30, 0, 1, 0.
    for (const KeyFader &entry : keyFaders) {
        SCOPED_TRACE(traceOf(entry));
        Fader &fader = focusedFader(entry);
        ASSERT_EQ(fader.Value(), entry.start);
        const int v = entry.start;
        const struct {
            Qt::Key key;
            int value;
        } keys[] = {{Qt::Key_Up, v + 1},   {Qt::Key_Down, v},        {Qt::Key_PageUp, v + entry.pageStep},
                    {Qt::Key_PageDown, v}, {Qt::Key_End, entry.max}, {Qt::Key_Home, 0},
                    {Qt::Key_Right, 1},    {Qt::Key_Left, 0}};
        QByteArrayList expected;
        for (const auto &press : keys) {
            QTest::keyClick(&fader, press.key);
            EXPECT_EQ(fader.Value(), press.value) << QTest::toString(press.key);
            expected << request(entry, press.value);
        }
        EXPECT_EQ(requestsSinceMark(), expected);

        // At the lower end Down changes nothing, sends nothing and stays on the fader and its tab.
        markRequests();
        QTest::keyClick(&fader, Qt::Key_Down);
        EXPECT_EQ(fader.Value(), 0);
        EXPECT_TRUE(requestsSinceMark().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), &fader);
        EXPECT_EQ(control<RegisterTab>(QStringLiteral("TabRoomZone"))->CurrentTabIndex(), entry.tab);
    }
}

TEST_F(FaderKeysTest, keyedLevel_goesIntoTheRecordAndTheLabelAsADraggedOne) {
    // keyFaders[2] is zone 2's bass at 15; PageUp adds its step of 3, storing 18, which reads 3
    // dB.
    const KeyFader &bass = keyFaders[2];
    focusedFader(bass);
    QTest::keyClick(control<Fader>(QStringLiteral("faderBass")), Qt::Key_PageUp);
    EXPECT_EQ(zone(2).Bass, 18);
    EXPECT_EQ(labelOf("lblBass"), QStringLiteral("3 dB"));
}

// A screen reader meets each fader as a slider named after its level and zone or input, with its value
// and range, and each "+"/"-" button named after the way it moves that level.
TEST_F(FaderKeysTest, everyFader_isANamedSliderWithItsValueAndRange) {
    // Each fader's accessible value starts at start, runs from 0 to max in steps of 1, and has its
    // plus and minus buttons named after it. Setting the value to max through the interface sends
    // one request for that value.
    for (const KeyFader &entry : keyFaders) {
        SCOPED_TRACE(traceOf(entry));
        startOnPage(entry.tab);
        auto *fader = control<Fader>(QLatin1String(entry.fader), entry.index);
        QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(fader);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->role(), QAccessible::Slider);
        EXPECT_EQ(slider->text(QAccessible::Name), QString::fromUtf8(entry.name));
        QAccessibleValueInterface *value = slider->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), entry.start);
        EXPECT_EQ(value->minimumValue().toInt(), 0);
        EXPECT_EQ(value->maximumValue().toInt(), entry.max);
        EXPECT_EQ(value->minimumStepSize().toInt(), 1);
        EXPECT_EQ(slider->text(QAccessible::Value), QString::number(entry.start));
        EXPECT_EQ(accessibleName(*control<QWidget>(QLatin1String(entry.plus), entry.index)),
                  QString::fromUtf8(entry.plusName));
        EXPECT_EQ(accessibleName(*control<QWidget>(QLatin1String(entry.minus), entry.index)),
                  QString::fromUtf8(entry.minusName));

        // A value set through it goes out as the user's own.
        value->setCurrentValue(entry.max);
        EXPECT_EQ(fader->Value(), entry.max);
        EXPECT_EQ(requestsSinceMark(),
                  QByteArrayList{levelRequest(entry.command, entry.zoneOrInput, entry.max)});
    }
}

// Tab 7 shows zone 6, and the same fader and button widgets take that zone's names.
TEST_F(FaderKeysTest, zoneFaderNames_followTheZoneTabInView) {
    startOnPage(3);
    auto *volume = control<Fader>(QStringLiteral("faderVolume"));
    showTab(7);
    EXPECT_EQ(accessibleName(*volume), QStringLiteral("Output 6 Lautstärke"));
    EXPECT_EQ(accessibleName(*control<QWidget>(QStringLiteral("cmdVolumeMinus"))),
              QStringLiteral("Output 6 Lautstärke niedriger"));
}

// Keys faster than the controller answers: each step shows on the fader at once and none is refused; the
// steps that came while a level went out end in one last request, with the value the fader shows.
TEST_F(FaderKeysTest, quickKeySteps_endWithOneRequestOfTheValueTheFaderShows) {
    // keyFaders[0] is zone 2's volume, starting at 40.
    Fader &volume = focusedFader(keyFaders[0]);
    simulator().setFault(Fault::Slow);
    // The steps come while the first one's exchange waits for its reply.
    QTimer keys;
    // Checks every 10 ms until runs::going() is true, then stops and sends 19 more Ups, which move
    // the fader from 41 to 60 at once.
    QObject::connect(&keys, &QTimer::timeout, &volume, [&] {
        if (!runs::going())
            return;
        keys.stop();
        for (int step = 0; step < 19; ++step)
            QTest::keyClick(&volume, Qt::Key_Up);
    });
    keys.start(10);

    // This first Up sends 41; the later steps are expected to end in a single request for 60.
    QTest::keyClick(&volume, Qt::Key_Up);

    // The controller answers late, 3 s a reply.
    QTRY_COMPARE_WITH_TIMEOUT(requestsSinceMark().size(), 2, 60000);
    // Waits a little longer so that a third request, if one followed, would show in the list.
    QTest::qWait(200);
    EXPECT_EQ(requestsSinceMark(), (QByteArrayList{levelRequest("PV", 2, 41), levelRequest("PV", 2, 60)}));
    EXPECT_EQ(volume.Value(), 60);
    EXPECT_EQ(zone(2).Volume, 60);
    EXPECT_EQ(labelOf("lblVolume"), QStringLiteral("-20 dB [60]"));
    EXPECT_TRUE(harness::boxes().texts().isEmpty()) << "no step was refused";
}

// A value that a screen reader sets is input like any other: a disabled fader, or one in a window that
// another window's run has set aside, refuses it and nothing goes out.
TEST_F(FaderKeysTest, valueSetOnADisabledFaderOrDuringAnotherRun_isRefused) {
    // A disabled fader ignores a value set through its accessible interface. So does an enabled
    // fader while another window holds a run, both for that value and for End. Bass stays at 15
    // and nothing is sent.
    startOnPage(3);
    auto *bass = control<Fader>(QStringLiteral("faderBass"));
    QAccessibleValueInterface *value = QAccessible::queryAccessibleInterface(bass)->valueInterface();

    bass->setEnabled(false);
    value->setCurrentValue(30);
    bass->setEnabled(true);
    EXPECT_EQ(bass->Value(), 15);

    {
        QWidget other;
        other.show();
        // Scoped to the block, so the run covers only the two attempts inside it.
        const runs::Run run(other, runs::Run::Course::InEvents);
        ASSERT_TRUE(run.acquired());
        value->setCurrentValue(30);
        QTest::keyClick(bass, Qt::Key_End);
    }
    EXPECT_EQ(bass->Value(), 15);
    EXPECT_TRUE(requestsSinceMark().isEmpty());
    EXPECT_EQ(zone(2).Bass, 15);
}
