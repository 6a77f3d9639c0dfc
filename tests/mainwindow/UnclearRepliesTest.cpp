/*
 * Crosses nine exchanges of the room/zone page with seven ways a reply goes wrong, one test case
 * per pair. Each case sets the value to before in the record and the simulator, and checks that
 * the page shows it. It then arms the fault and clicks the control once. It checks the simulator
 * state, the record, the page, the requests sent, the change notice and any box. Finally it clears
 * the damage and checks that the next click is confirmed with a single request. ExchangeKind
 * bundles accessors for the value's place in the record, the controller and the page, so one test
 * body serves every exchange.
 */
#include "RoomPageFixture.h"

#include "harness/Harness.h"

#include "controls/Fader.h"
#include "mainwindow/RoomPageMarks.h"
#include "platform/Boxes.h"
#include "project/ProjectRecord.h"
#include "qlv/ReplyDamage.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

// Every exchange of the room/zone page meets every way a reply goes wrong. A reply that is noise, cut in two
// bursts, too late or lost leaves the change's end unclear: the page asks the controller, and page, record
// and controller agree. Only an explicit refusal says that the previous setting applies. Where the
// controller did not act on the unclear change, the page says what it reports; where it cannot be asked
// either, that the state is not known.

namespace {

using project::ProjectData;
using qlvsim::ReplyDamage;

// Flags as the record holds them.
int flag(bool on) {
    return on ? project::FlagTrue : project::FlagFalse;
}

// Looks up a text by its message id in the language table, for comparison with the notice the page
// shows.
QString message(int id) {
    return modLanguage::LanguageText[id];
}

// The first four damage the reply through the simulator, and Refused makes it an explicit refusal.
// NoiseNotActedOn replaces the reply with a scripted one, which leaves the state unchanged.
// NoiseAskedToo also garbles the reply to the ask.
enum class Fault { Noise, Cut, Late, Lost, Refused, NoiseNotActedOn, NoiseAskedToo };

// Becomes part of each test case's name.
std::string faultName(Fault fault) {
    switch (fault) {
    case Fault::Noise:
        return "noise";
    case Fault::Cut:
        return "cutInTwoBursts";
    case Fault::Late:
        return "late";
    case Fault::Lost:
        return "lost";
    case Fault::Refused:
        return "refused";
    case Fault::NoiseNotActedOn:
        return "noiseNotActedOn";
    case Fault::NoiseAskedToo:
        return "noiseAskedToo";
    }
    return {};
}

} // namespace

class UnclearReplies : public RoomPageFixture {
public:
    // Returns the highest index whose selection mark shows, or -1 when none shows.
    int marked(const char *frames, int count) {
        int found = -1;
        for (int index = 0; index < count; ++index)
            if (wizard::selectionMarkShown(*control<QFrame>(QLatin1String(frames), index)))
                found = index;
        return found;
    }
    // Returns the record's flag values, so it can be compared with before and after directly.
    int checked(const char *box) { return flag(control<QCheckBox>(QLatin1String(box))->isChecked()); }
    int fader(const char *name, int index = platform::NoIndex) {
        return control<Fader>(QLatin1String(name), index)->Value();
    }
};

namespace {

using State = qlvsim::ControllerState;

// One exchange of the page: how the user starts it, what it sends and asks, and where its value stands in
// the record, the controller and on the page. The zone is 3 (tab 4); the input tab is 1.
struct ExchangeKind {
    const char *name;
    int tab;
    const char *control;
    int index;
    QByteArray request; // the change sent
    QByteArray ask;     // what the page asks after an unclear answer
    // before is put into the record, the controller and the page before the click; after is the
    // value the click asks for.
    int before, after;
    std::function<int()> recorded;
    std::function<void(int)> record;
    std::function<int(const State &)> held;
    std::function<void(State &, int)> hold;
    std::function<int(UnclearReplies &)> shown;
    // The record takes the value sent when nothing else is known (stored without an "OK" on purpose).
    bool keptUnlessRefused;
    // What the notice calls the control, and for a level or source the values it names.
    QString notice;
    QString sentText, beforeText;
};

// Zone 3 is index 2 of the record.
project::RoomRecord &zone3() {
    return ProjectData.Rooms[2];
}

const std::vector<ExchangeKind> &exchangeKinds() {
    const int on = project::FlagTrue;
    const int off = project::FlagFalse;
    // Built once on first use; the test instantiation already calls it to learn how many kinds
    // there are.
    static const std::vector<ExchangeKind> kinds = {
        {"input",
         4,
         "cmdInputSelect",
         2,
         "CB0302",
         "CB11??",
         1,
         2,
         [] { return int(zone3().VideoChannel); },
         [](int v) { zone3().VideoChannel = zone3().AudioChannel = quint8(v); },
         [](const State &s) {
             // -1 when video and audio differ. That never equals before or after, so a split route
             // fails the check.
             return s.zones[2].videoInput == s.zones[2].audioInput ? s.zones[2].videoInput : -1;
         },
         [](State &s, int v) { s.zones[2].videoInput = s.zones[2].audioInput = quint8(v); },
         [](UnclearReplies &p) { return p.marked("shpInputSelect", 5); },
         false,
         {},
         {},
         {}},
        {"videoMute",
         4,
         "chkMuteVideo",
         platform::NoIndex,
         "CV03MU",
         "CB11IM",
         off,
         on,
         [] { return int(zone3().VideoMute); },
         [](int v) { zone3().VideoMute = qint16(v); },
         [](const State &s) { return flag(s.zones[2].videoMute); },
         [](State &s, int v) { s.zones[2].videoMute = v != 0; },
         [](UnclearReplies &p) { return p.checked("chkMuteVideo"); },
         false,
         QStringLiteral("Output 3 Video Mute"),
         {},
         {}},
        {"audioMute",
         4,
         "chkMuteAudio",
         platform::NoIndex,
         "CA03MU",
         "CB11IM",
         off,
         on,
         [] { return int(zone3().AudioMute); },
         [](int v) { zone3().AudioMute = qint16(v); },
         [](const State &s) { return flag(s.zones[2].audioMute); },
         [](State &s, int v) { s.zones[2].audioMute = v != 0; },
         [](UnclearReplies &p) { return p.checked("chkMuteAudio"); },
         false,
         QStringLiteral("Output 3 Audio Mute"),
         {},
         {}},
        {"priority",
         4,
         "chkPriVideo",
         platform::NoIndex,
         "CB03ON",
         "CB11IP",
         off,
         on,
         [] { return int(zone3().VideoPriority); },
         [](int v) { zone3().VideoPriority = qint16(v); },
         [](const State &s) { return flag(s.zones[2].videoPriority); },
         [](State &s, int v) { s.zones[2].videoPriority = v != 0; },
         [](UnclearReplies &p) { return p.checked("chkPriVideo"); },
         false,
         QStringLiteral("Output 3 Video-Priorität"),
         {},
         {}},
        {"volume", 4, "cmdVolumePlus", platform::NoIndex, "PV0341", "PV11??", 40, 41,
         [] { return int(zone3().Volume); }, [](int v) { zone3().Volume = quint8(v); },
         [](const State &s) { return int(s.zones[2].volume); },
         [](State &s, int v) { s.zones[2].volume = quint8(v); },
         [](UnclearReplies &p) { return p.fader("faderVolume"); }, true,
         QStringLiteral("Output 3 Lautstärke"), QStringLiteral("-39 dB [41]"), QStringLiteral("-40 dB [40]")},
        {"bass", 4, "cmdBassPlus", platform::NoIndex, "PB0316", "PB11??", 15, 16,
         [] { return int(zone3().Bass); }, [](int v) { zone3().Bass = quint8(v); },
         [](const State &s) { return int(s.zones[2].bass); },
         [](State &s, int v) { s.zones[2].bass = quint8(v); },
         [](UnclearReplies &p) { return p.fader("faderBass"); }, false, QStringLiteral("Output 3 Bass"),
         QStringLiteral("1 dB"), QStringLiteral("0 dB")},
        {"gain", 1, "cmdInputGainPlus", 0, "PG0101", "PG01??", 0, 1,
         [] { return int(ProjectData.InputGain[0]); }, [](int v) { ProjectData.InputGain[0] = quint8(v); },
         [](const State &s) { return int(s.inputGain[0]); },
         [](State &s, int v) { s.inputGain[0] = quint8(v); },
         [](UnclearReplies &p) { return p.fader("faderInputGain", 0); }, false,
         QStringLiteral("Eingang 1 Gain"), QStringLiteral("1 dB"), QStringLiteral("0 dB")},
        {"monitor", 1, "cmdMonitorInput", 5, "CM05", "CM??", 3, 5,
         [] { return int(ProjectData.ControllerState.MonitorChannel); },
         [](int v) { ProjectData.ControllerState.MonitorChannel = quint8(v); },
         [](const State &s) { return int(s.monitorSource); },
         [](State &s, int v) { s.monitorSource = quint8(v); },
         [](UnclearReplies &p) { return p.marked("shpMonitorInput", 15); }, true, QStringLiteral("Monitor"),
         QStringLiteral("Ausgang 5"), QStringLiteral("Ausgang 3")},
        {"frontLight",
         1,
         "chkFrontlight",
         platform::NoIndex,
         "PXLON",
         "PXL??",
         off,
         on,
         [] { return int(ProjectData.ControllerState.FrontLight); },
         [](int v) { ProjectData.ControllerState.FrontLight = qint16(v); },
         [](const State &s) { return flag(s.frontLight); },
         [](State &s, int v) { s.frontLight = v != 0; },
         [](UnclearReplies &p) { return p.checked("chkFrontlight"); },
         true,
         QStringLiteral("Frontlight"),
         {},
         {}},
    };
    return kinds;
}

// The noise a line makes of a reply: bytes 0x80 to 0xFF, no line end, no "OK" or "ER".
const QByteArray noise = "\x9A\xC3\xF0\x81\xB5";

} // namespace

class UnclearReplyTable : public UnclearReplies,
                          public ::testing::WithParamInterface<std::tuple<size_t, Fault>> {
protected:
    // Damage is set only on kind.request, and also on kind.ask for NoiseAskedToo, so other
    // requests are answered normally.
    void meet(const ExchangeKind &kind, Fault fault) {
        qlvsim::Simulator &sim = simulator();
        switch (fault) {
        case Fault::Noise:
            sim.setReplyDamage(kind.request, {ReplyDamage::garble()});
            break;
        case Fault::Cut:
            sim.setReplyDamage(kind.request, {ReplyDamage::splitAt("", 1, 150)});
            break;
        case Fault::Late:
            sim.setReplyDamage(kind.request, {ReplyDamage::late()});
            break;
        case Fault::Lost:
            sim.setReplyDamage(kind.request, {ReplyDamage::lose()});
            break;
        case Fault::Refused:
            sim.setReplyDamage(kind.request, {ReplyDamage::refuse()});
            break;
        case Fault::NoiseNotActedOn:
            sim.setScriptedReply(kind.request, {{0, noise}});
            break;
        case Fault::NoiseAskedToo:
            sim.setReplyDamage(kind.request, {ReplyDamage::garble()});
            sim.setReplyDamage(kind.ask, {ReplyDamage::garble()});
            break;
        }
    }

    // What the page says of the change's end: nothing when it was taken.
    QString noticeOf(const ExchangeKind &kind, Fault fault) {
        // Only the volume, bass, gain and monitor kinds carry sentText, so only they take the form
        // that names the sent and previous values.
        const bool switchLike = kind.sentText.isEmpty();
        switch (fault) {
        case Fault::Refused:
            // Only the input has an empty notice, so its refusal is expected as a box rather than
            // a notice.
            if (kind.notice.isEmpty())
                return {}; // the input's refusal is a box
            return switchLike ? message(msg::SwitchNotTaken).arg(kind.notice)
                              : message(msg::ChangeRefused).arg(kind.notice, kind.sentText, kind.beforeText);
        case Fault::NoiseNotActedOn:
            return switchLike
                       ? message(msg::SwitchUnclearNotTaken).arg(notice(kind))
                       : message(msg::ChangeUnclearReadBack).arg(kind.notice, kind.sentText, kind.beforeText);
        case Fault::NoiseAskedToo:
            return message(msg::ChangeUnknown).arg(notice(kind));
        default:
            return {};
        }
    }
    // The input's notice names the button that chose it, as a screen reader does.
    QString notice(const ExchangeKind &kind) {
        // Used only for the input, which has no notice text of its own.
        return kind.notice.isEmpty()
                   ? control<QWidget>(QLatin1String(kind.control), kind.index)->accessibleName()
                   : kind.notice;
    }
};

TEST_P(UnclearReplyTable, pageRecordAndControllerAgree_andOnlyARefusalKeepsThePreviousSetting) {
    const ExchangeKind &kind = exchangeKinds()[std::get<0>(GetParam())];
    const Fault fault = std::get<1>(GetParam());
    startOnPage(1);
    kind.record(kind.before);
    State state = simulator().state();
    kind.hold(state, kind.before);
    simulator().setState(state);
    // Switching away and back shows the wanted tab anew after the record and controller were set,
    // before the page is checked.
    showTab(kind.tab == 1 ? 4 : 1);
    showTab(kind.tab);
    ASSERT_EQ(kind.shown(*this), kind.before);
    meet(kind, fault);
    harness::boxes().clear();
    // The boxes are cleared and the requests marked here, so later checks see only what the click
    // caused.
    markRequests();

    click(QLatin1String(kind.control), kind.index);

    // The controller acts on everything except a refusal and the scripted noise. The page asks
    // after everything except a refusal, and the answer to the ask is unknown only when the ask is
    // garbled too.
    const bool acted = fault != Fault::Refused && fault != Fault::NoiseNotActedOn;
    const bool asked = fault != Fault::Refused;
    const bool known = fault != Fault::NoiseAskedToo;
    // Example: volume with NoiseAskedToo acts but stays unknown; because it is kept unless
    // refused, the record expects 41. Bass in the same case expects 15, although the controller
    // holds 16. Refused always expects before.
    const int recorded = acted && (known || kind.keptUnlessRefused) ? kind.after : kind.before;
    EXPECT_EQ(simulator().state(), [&] {
        State expected = state;
        kind.hold(expected, acted ? kind.after : kind.before);
        return expected;
    }()) << "the controller acts on every request but a refused one and a scripted noise";
    EXPECT_EQ(kind.recorded(), recorded);
    EXPECT_EQ(kind.shown(*this), recorded) << "the page shows the record";
    // When the ask was garbled too, the record may rightly differ from the controller, so the two
    // are compared only when the outcome is known.
    if (known) {
        EXPECT_EQ(kind.held(simulator().state()), recorded) << "the record holds what the controller holds";
    }
    const QByteArrayList sent = asked ? QByteArrayList{kind.request, kind.ask} : QByteArrayList{kind.request};
    EXPECT_EQ(requestsSinceMark(), sent);
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblChangeStatus"))->text(), noticeOf(kind, fault));
    // A box is expected only for the input's refusal; every other case expects no box.
    const bool refusalBox = kind.notice.isEmpty() && fault == Fault::Refused;
    EXPECT_EQ(harness::boxes().texts(),
              refusalBox ? QStringList{QStringLiteral("Kanal konnte nicht gesetzt werden !")}
                         : QStringList{});

    // The next exchange is answered as it should be, and its reply is its own.
    simulator().clearReplyDamage();
    simulator().clearScriptedReplies();
    markRequests();
    showTab(kind.tab == 1 ? 4 : 1);
    showTab(kind.tab);
    click(QLatin1String(kind.control), kind.index);
    EXPECT_EQ(requestsSinceMark().size(), 1) << "confirmed at once";
}

// Nine kinds times seven faults give 63 cases, named like volume_late.
INSTANTIATE_TEST_SUITE_P(EveryExchange, UnclearReplyTable,
                         ::testing::Combine(::testing::Range(size_t(0), exchangeKinds().size()),
                                            ::testing::Values(Fault::Noise, Fault::Cut, Fault::Late,
                                                              Fault::Lost, Fault::Refused,
                                                              Fault::NoiseNotActedOn, Fault::NoiseAskedToo)),
                         [](const auto &info) {
                             return std::string(exchangeKinds()[std::get<0>(info.param)].name) + "_" +
                                    faultName(std::get<1>(info.param));
                         });
