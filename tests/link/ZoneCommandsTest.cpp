#include "LinkFixture.h"

#include "link/ZoneCommands.h"
#include "link/modRS232.h"
#include "project/ProjectRecord.h"

#include <functional>
#include <optional>

using namespace modChannel;
using namespace modHelp2;
using modDatatable::Answer;
using project::FlagFalse;
using project::FlagTrue;
using project::ProjectData;

namespace {

constexpr quint8 untouched = 9; // no input has this number: shows a field the reader left alone

// Sets all five switch fields of every room to the sentinel, so any field a reader writes differs
// afterwards.
void markRoomsUntouched() {
    for (auto &room : ProjectData.Rooms) {
        room.VideoChannel = untouched;
        room.AudioChannel = untouched;
        room.VideoMute = untouched;
        room.AudioMute = untouched;
        room.VideoPriority = untouched;
    }
}

// The controller's answer to CB11??: its echo, then a video and an audio line per zone.
QByteArray channelLines(int video, int audio) {
    // channelLines(2, 3) gives the echo and then CV0102, CA0103 up to CV1002, CA1003: twenty
    // lines, zone and value two digits each.
    QByteArray reply = "CB11??\r\n";
    for (int zone = 1; zone <= 10; ++zone)
        reply += QStringLiteral("CV%1%2\r\nCA%1%3\r\n")
                     .arg(zone, 2, 10, QLatin1Char('0'))
                     .arg(video, 2, 10, QLatin1Char('0'))
                     .arg(audio, 2, 10, QLatin1Char('0'))
                     .toLatin1();
    return reply;
}

} // namespace

TEST_F(LinkTest, zoneReadersFillTheRecordWithTheControllersZones) {
    auto state = simState();
    for (int i = 0; i < 10; ++i) {
        // Zone i + 1 gets video input i % 5 and audio input (i + 2) % 5, so neighbouring zones
        // differ.
        state.zones[i].videoInput = quint8(i % 5);
        state.zones[i].audioInput = quint8((i + 2) % 5);
        state.zones[i].videoMute = i % 2 == 0;
        state.zones[i].audioMute = i % 3 == 0;
        state.zones[i].videoPriority = i % 4 == 0;
    }
    sim().setState(state);
    markRoomsUntouched();

    EXPECT_TRUE(GetAllChannel());
    EXPECT_TRUE(GetAllChannelMute());
    EXPECT_TRUE(GetAllChannelPriority());

    for (int i = 0; i < 10; ++i) {
        const auto &room = ProjectData.Rooms[i];
        EXPECT_EQ(room.VideoChannel, i % 5) << "zone " << i + 1;
        EXPECT_EQ(room.AudioChannel, (i + 2) % 5) << "zone " << i + 1;
        EXPECT_EQ(room.VideoMute, i % 2 == 0 ? FlagTrue : FlagFalse) << "zone " << i + 1;
        EXPECT_EQ(room.AudioMute, i % 3 == 0 ? FlagTrue : FlagFalse) << "zone " << i + 1;
        EXPECT_EQ(room.VideoPriority, i % 4 == 0 ? FlagTrue : FlagFalse) << "zone " << i + 1;
    }
    // Each reader sends exactly one request.
    EXPECT_EQ(requests(), (QByteArrayList{"CB11??", "CB11IM", "CB11IP"}));
}

// What a page asks after an unclear answer: one zone's switches as the controller holds them, from the
// same whole reply for all zones, and nothing stored.
TEST_F(LinkTest, oneZonesSwitchesAreAskedForAllZonesAndStoreNothing) {
    auto state = simState();
    for (int i = 0; i < 10; ++i) {
        state.zones[i].videoInput = quint8(i % 5);
        state.zones[i].audioInput = quint8((i + 3) % 5);
        state.zones[i].videoMute = i == 6;
        state.zones[i].audioMute = i != 6;
        state.zones[i].videoPriority = i == 9;
    }
    sim().setState(state);
    markRoomsUntouched();
    const auto before = ProjectData;

    // Zones count from 1: zone 7 is index 6, video 6 % 5 = 1 and audio 9 % 5 = 4; zone 10 is index
    // 9, video 4 and audio 12 % 5 = 2.
    EXPECT_EQ(GetZoneInputs(7), (ZoneInputs{1, 4}));
    EXPECT_EQ(GetZoneInputs(10), (ZoneInputs{4, 2}));
    const auto mutes = GetZoneMutes(7);
    ASSERT_TRUE(mutes);
    EXPECT_EQ(mutes->video, FlagTrue);
    EXPECT_EQ(mutes->audio, FlagFalse);
    // Only index 9, zone 10, has priority set, so zone 1 reads false.
    EXPECT_EQ(GetZonePriority(10), FlagTrue);
    EXPECT_EQ(GetZonePriority(1), FlagFalse);

    EXPECT_TRUE(ProjectData == before) << "nothing stored";
    // Every query sends its all-zone request anew: two input queries, one mute query and two
    // priority queries.
    EXPECT_EQ(requests(), (QByteArrayList{"CB11??", "CB11??", "CB11IM", "CB11IP", "CB11IP"}));

    // Whole or nothing: a reply the reader of all zones refuses tells nothing of any zone.
    script("CB11??", channelLines(2, 3).replace("CA1003\r\n", ""));
    // The reply lacks zone 10's audio line, so even zone 1, whose lines are there, gets no value.
    EXPECT_EQ(GetZoneInputs(1), std::nullopt);
    const qsizetype sent = requests().size();
    // Zone 0, like zone 11, gives no value and sends no request.
    EXPECT_EQ(GetZonePriority(0), std::nullopt);
    EXPECT_FALSE(GetZoneMutes(11).has_value()) << "all zones is no zone to ask for";
    EXPECT_EQ(requests().size(), sent) << "nothing asked for no zone";
}

TEST_F(LinkTest, getAllChannelTakesOnlyAWholeReplyWithEveryZoneOnce) {
    struct Case {
        const char *situation;
        QByteArray reply;
    };
    const Case refused[] = {
        {"19 lines", channelLines(2, 3).replace("CA1003\r\n", "")},
        {"a zone named twice", channelLines(2, 3) + "CV0104\r\n"},
        {"zone 3 twice, zone 4 never", channelLines(2, 3).replace("CV0402", "CV0302")},
        {"an input above 4", channelLines(2, 3).replace("CA0303", "CA0309")},
        {"a value that is no number", channelLines(2, 3).replace("CV0502", "CV05ab")},
        {"a value of one digit", channelLines(2, 3).replace("CV0502", "CV05 2")},
        {"a lower-case line", channelLines(2, 3).replace("CV0602", "cv0602")},
        {"a zone line with more in it", channelLines(2, 3).replace("CV0602", "CV06020")},
        {"cut inside its last line", channelLines(2, 3).chopped(3)},
        {"cut between CR and LF", channelLines(2, 3).chopped(1)},
    };
    // Each refused reply leaves out a zone's line, names a zone twice, carries a value out of
    // range or not of two digits, or is cut; the record must stay as the snapshot.
    for (const Case &c : refused) {
        SCOPED_TRACE(c.situation);
        markRoomsUntouched();
        const auto before = ProjectData;
        script("CB11??", c.reply);
        EXPECT_FALSE(GetAllChannel());
        EXPECT_TRUE(ProjectData == before) << "no zone changes";
    }

    markRoomsUntouched();
    // Lines that are no zone line, such as zone 11, a short line, an unknown word, lower case or a
    // blank, are skipped; the lower-case case in the refused list fails because zone 6's video
    // line is then missing.
    script("CB11??", channelLines(2, 3) + "CV1101\r\nCV0\r\nXX0101\r\ncv0101\r\nCV 01\r\n");
    EXPECT_TRUE(GetAllChannel()) << "the echo and lines of no zone drop out";
    for (const auto &room : ProjectData.Rooms) {
        EXPECT_EQ(room.VideoChannel, 2);
        EXPECT_EQ(room.AudioChannel, 3);
    }
}

TEST_F(LinkTest, muteAndPriorityReadersTakeOnlyAWholeReply) {
    // Per zone the mute reply has a video and an audio line, MU for muted and DE for not; the
    // priority reply has one CB line per zone, ON for zone 1 and OF for the rest.
    QByteArray mutes = "CB11IM\r\n";
    QByteArray priorities = "CB11IP\r\n";
    for (int zone = 1; zone <= 10; ++zone) {
        const QByteArray zz = QByteArray::number(zone).rightJustified(2, '0');
        mutes += "CV" + zz + "MU\r\nCA" + zz + "DE\r\n";
        priorities += "CB" + zz + (zone == 1 ? "ON" : "OF") + "\r\n";
    }
    script("CB11IM", mutes);
    script("CB11IP", priorities);
    markRoomsUntouched();
    EXPECT_TRUE(GetAllChannelMute());
    EXPECT_TRUE(GetAllChannelPriority());
    // Zone 4 is index 3: its video MU gives FlagTrue, its audio DE FlagFalse.
    EXPECT_EQ(ProjectData.Rooms[3].VideoMute, FlagTrue);
    EXPECT_EQ(ProjectData.Rooms[3].AudioMute, FlagFalse);
    EXPECT_EQ(ProjectData.Rooms[0].VideoPriority, FlagTrue);
    EXPECT_EQ(ProjectData.Rooms[1].VideoPriority, FlagFalse);

    const struct {
        const char *situation;
        QByteArray request;
        QByteArray reply;
        bool (*read)();
    } refused[] = {
        {"a mute word it does not know", "CB11IM", QByteArray(mutes).replace("CA04DE", "CA04XX"),
         GetAllChannelMute},
        {"a mute line left out", "CB11IM", QByteArray(mutes).replace("CV07MU\r\n", ""), GetAllChannelMute},
        {"a priority line of another command", "CB11IP", QByteArray(priorities).replace("CB05OF", "CV05OF"),
         GetAllChannelPriority},
        {"a priority word it does not know", "CB11IP", QByteArray(priorities).replace("CB10OF", "CB10OX"),
         GetAllChannelPriority},
        {"priorities cut in the last line", "CB11IP", priorities.chopped(4), GetAllChannelPriority},
    };
    // The script comes first, then the sentinels and the copy, so only the read itself can change
    // the record.
    for (const auto &c : refused) {
        SCOPED_TRACE(c.situation);
        script(c.request, c.reply);
        markRoomsUntouched();
        const auto before = ProjectData;
        EXPECT_FALSE(c.read());
        EXPECT_TRUE(ProjectData == before) << "no zone changes";
    }
}

TEST_F(LinkTest, getVideoChannelReportsOneZonesInputOrZero) {
    auto state = simState();
    state.zones[1].videoInput = 3;
    state.zones[4].videoInput = 0;
    sim().setState(state);
    // Zone numbers count from 1; a zone outside 1 to 10 gives 0 without a request, the same 0 that
    // zone 5's input 0 gives.
    EXPECT_EQ(GetVideoChannel(2), 3);
    EXPECT_EQ(GetVideoChannel(5), 0);
    EXPECT_EQ(GetVideoChannel(0), 0);
    EXPECT_EQ(GetVideoChannel(11), 0);
    script("CV07??", "CV0712\r\n");
    EXPECT_EQ(GetVideoChannel(7), 0) << "an input above 10";
    script("CV08??", "CA0802\r\n");
    EXPECT_EQ(GetVideoChannel(8), 0) << "not the line asked for";
    // No request was sent for zones 0 and 11.
    EXPECT_EQ(requests(), (QByteArrayList{"CV02??", "CV05??", "CV07??", "CV08??"}));
}

TEST_F(LinkTest, getMonitorChannelTakesItsOneLineWholeAndKeepsAnySource) {
    struct Case {
        QByteArray reply;
        bool result;
        int stored;
    };
    // Any two digits behind the echo are stored, 99 included; a reply without its line end, with
    // something before the echo on its line, or not a number leaves 77.
    const Case cases[] = {
        {"CM??12\r\n", true, 12},
        {"CM??15\r\n", true, 15},
        {"CM??99\r\n", true, 99},
        {"CM??ab\r\n", false, 77},
        {"XCM??05\r\n", false, 77},
        {"OK\r\n", false, 77},
        {"CM??1", false, 77},
        {"CM??12", false, 77},
        // Two value lines, of which either may be a late rest: which one the controller holds is unknown.
        {"CM??12\r\nCM??13\r\n", false, 77},
        // The late rest of an earlier reply in front of the value line, and the echo alone on its line.
        {"ER\r\nCM??13\r\n", true, 13},
        {"CM??\r\nCM??13\r\n", true, 13},
    };
    for (const Case &c : cases) {
        // Reset to 77 each case so a refused reply shows as 77 kept.
        ProjectData.ControllerState.MonitorChannel = 77;
        script("CM??", c.reply);
        EXPECT_EQ(GetMonitorChannel(), c.result) << c.reply.constData();
        EXPECT_EQ(ProjectData.ControllerState.MonitorChannel, c.stored) << c.reply.constData();
    }
}

TEST_F(LinkTest, zoneSettersSendTheirRequestAndReportTheConfirmation) {
    struct Case {
        const char *call;
        std::function<Answer()> send;
        QByteArray request; // empty: nothing may be sent
        Answer result;
    };
    // SetChannel sends CB for video and audio, CV for video only and CA for audio only, with zone
    // and input two digits each, zone 11 going out as CB11. Zone 0 or 12, input 5, or neither side
    // sends nothing and answers Unclear; a mute is MU or DE, a priority ON or OF, and monitor
    // source 15 is not sent.
    const Case cases[] = {
        {"SetChannel(11, 1, both)", [] { return SetChannel(11, 1, true, true); }, "CB1101",
         Answer::Confirmed},
        {"SetChannel(3, 2, both)", [] { return SetChannel(3, 2, true, true); }, "CB0302", Answer::Confirmed},
        {"SetChannel(4, 3, video)", [] { return SetChannel(4, 3, true, false); }, "CV0403",
         Answer::Confirmed},
        {"SetChannel(5, 4, audio)", [] { return SetChannel(5, 4, false, true); }, "CA0504",
         Answer::Confirmed},
        {"SetChannel(1, 0, both)", [] { return SetChannel(1, 0, true, true); }, "CB0100", Answer::Confirmed},
        {"SetChannel(0, 1, both)", [] { return SetChannel(0, 1, true, true); }, "", Answer::Unclear},
        {"SetChannel(12, 1, both)", [] { return SetChannel(12, 1, true, true); }, "", Answer::Unclear},
        {"SetChannel(1, 5, both)", [] { return SetChannel(1, 5, true, true); }, "", Answer::Unclear},
        {"SetChannel(1, 1, neither)", [] { return SetChannel(1, 1, false, false); }, "", Answer::Unclear},
        {"SetMute(2, on, video)", [] { return SetMute(2, true, true, false); }, "CV02MU", Answer::Confirmed},
        {"SetMute(8, off, both)", [] { return SetMute(8, false, true, true); }, "CB08DE", Answer::Confirmed},
        {"SetMute(7, on, audio)", [] { return SetMute(7, true, false, true); }, "CA07MU", Answer::Confirmed},
        {"SetMute(2, on, neither)", [] { return SetMute(2, true, false, false); }, "", Answer::Unclear},
        {"SetMute(0, on, both)", [] { return SetMute(0, true, true, true); }, "", Answer::Unclear},
        {"SetVideoPriority(6, on)", [] { return SetVideoPriority(6, true); }, "CB06ON", Answer::Confirmed},
        {"SetVideoPriority(6, off)", [] { return SetVideoPriority(6, false); }, "CB06OF", Answer::Confirmed},
        {"SetVideoPriority(0, on)", [] { return SetVideoPriority(0, true); }, "", Answer::Unclear},
        {"SetMonitorChannel(14)", [] { return SetMonitorChannel(14); }, "CM14", Answer::Confirmed},
        {"SetMonitorChannel(0)", [] { return SetMonitorChannel(0); }, "CM00", Answer::Confirmed},
        {"SetMonitorChannel(15)", [] { return SetMonitorChannel(15); }, "", Answer::Unclear},
    };
    for (const Case &c : cases) {
        const qsizetype before = requests().size();
        EXPECT_EQ(c.send(), c.result) << c.call;
        // Only the requests this call added.
        const QByteArrayList sent = requests().mid(before);
        EXPECT_EQ(sent, c.request.isEmpty() ? QByteArrayList{} : QByteArrayList{c.request}) << c.call;
    }
    const auto state = simState();
    // The checks follow the cases in order: CB1101 first set every zone to input 1, and later
    // calls changed only their own zone and side.
    EXPECT_EQ(state.zones[9].videoInput, 1) << "CB1101 switched every zone";
    EXPECT_EQ(state.zones[0].audioInput, 0);
    EXPECT_EQ(state.zones[2].audioInput, 2);
    EXPECT_EQ(state.zones[3].videoInput, 3);
    EXPECT_EQ(state.zones[3].audioInput, 1) << "only video was switched";
    EXPECT_EQ(state.zones[4].videoInput, 1) << "only audio was switched";
    EXPECT_EQ(state.zones[4].audioInput, 4);
    EXPECT_TRUE(state.zones[1].videoMute);
    EXPECT_FALSE(state.zones[1].audioMute);
    EXPECT_TRUE(state.zones[6].audioMute);
    EXPECT_FALSE(state.zones[5].videoPriority);
    // The last monitor call confirmed was CM00.
    EXPECT_EQ(state.monitorSource, 0);
}

TEST_F(LinkTest, switchIsConfirmedByEitherLineWithItsCR) {
    struct Case {
        QByteArray reply;
        Answer answer;
    };
    // A video switch is confirmed by either the CV or the CA line of the same zone and input, in
    // either case, if the line ends; another input, no line end, or a CB line followed by OK
    // leaves it Unclear.
    const Case cases[] = {
        {"CA0302\r\n", Answer::Confirmed},     {"cv0302\r\n", Answer::Confirmed},
        {"CV0302", Answer::Unclear},           {"CV0303\r\nCA0303\r\n", Answer::Unclear},
        {"CB0302\r\nOK\r\n", Answer::Unclear},
    };
    for (const Case &c : cases) {
        script("CV0302", c.reply);
        EXPECT_EQ(SetChannel(3, 2, true, false), c.answer) << c.reply.constData();
    }
}

// A video or audio switch and a mute are confirmed by their own echo, so the echo alone must not hide the
// "ER" behind it; an "ER" of an earlier reply in front of the echo is no refusal of this one.
TEST_F(LinkTest, switchOrMuteRefusedBehindItsEcho_isNotConfirmed) {
    struct Case {
        const char *call;
        std::function<Answer()> send;
        QByteArray request;
        QByteArray reply;
        Answer answer;
    };
    const auto videoSwitch = [] { return SetChannel(3, 2, true, false); };
    const auto audioSwitch = [] { return SetChannel(3, 2, false, true); };
    const auto videoMute = [] { return SetMute(3, true, true, false); };
    const auto audioMute = [] { return SetMute(3, false, false, true); };
    const Case cases[] = {
        {"video switch refused", videoSwitch, "CV0302", "CV0302\r\nER\r\n", Answer::Refused},
        {"video switch refused in lower case", videoSwitch, "CV0302", "CV0302\r\ner\r\n", Answer::Refused},
        {"audio switch refused", audioSwitch, "CA0302", "CA0302\r\nER\r\n", Answer::Refused},
        {"video mute refused", videoMute, "CV03MU", "CV03MU\r\nER\r\n", Answer::Refused},
        {"audio mute refused", audioMute, "CA03DE", "CA03DE\r\nER\r\n", Answer::Refused},
        {"video switch behind an earlier ER", videoSwitch, "CV0302", "ER\r\nCV0302\r\n", Answer::Confirmed},
        {"video mute behind an earlier ER", videoMute, "CV03MU", "ER\r\nCV03MU\r\n", Answer::Confirmed},
        {"audio switch confirmed", audioSwitch, "CA0302", "CA0302\r\n", Answer::Confirmed},
    };
    for (const Case &c : cases) {
        script(c.request, c.reply);
        EXPECT_EQ(c.send(), c.answer) << c.call;
    }
}

TEST_F(LinkTest, refusingOrGarblingControllerConfirmsNoZoneCommand) {
    // Under Error the setters are refused, under Garbage they are Unclear; under both every reader
    // fails and stores nothing.
    for (const auto fault : {qlvsim::Fault::Error, qlvsim::Fault::Garbage}) {
        sim().setFault(fault);
        markRoomsUntouched();
        ProjectData.ControllerState.MonitorChannel = 77;
        EXPECT_FALSE(GetAllChannel());
        EXPECT_FALSE(GetAllChannelMute());
        EXPECT_FALSE(GetAllChannelPriority());
        EXPECT_FALSE(GetMonitorChannel());
        EXPECT_EQ(GetVideoChannel(1), 0);
        // Unclear is not refused: noise is neither a "yes" nor a "no".
        const Answer answer = fault == qlvsim::Fault::Error ? Answer::Refused : Answer::Unclear;
        EXPECT_EQ(SetChannel(1, 1, true, true), answer);
        EXPECT_EQ(SetMute(1, true, true, true), answer);
        EXPECT_EQ(SetVideoPriority(1, true), answer);
        EXPECT_EQ(SetMonitorChannel(1), answer);
        EXPECT_EQ(GetZoneInputs(1), std::nullopt);
        EXPECT_FALSE(GetZoneMutes(1).has_value());
        EXPECT_EQ(GetZonePriority(1), std::nullopt);
        EXPECT_EQ(ProjectData.Rooms[0].VideoChannel, untouched);
        EXPECT_EQ(ProjectData.Rooms[0].VideoMute, untouched);
        EXPECT_EQ(ProjectData.Rooms[0].VideoPriority, untouched);
        EXPECT_EQ(ProjectData.ControllerState.MonitorChannel, 77);
        if (fault == qlvsim::Fault::Error) {
            // Checked only for Error, where the controller refused every command.
            EXPECT_EQ(simState().zones[0], qlvsim::ZoneSettings{}) << "a refusing controller changed nothing";
        }
    }
}

TEST_F(LinkTest, zoneCommandsWithoutPortFailAndSendNothing) {
    // With the port closed readers fail and setters answer Unclear, as with no answer at all.
    modRS232::ClosePort();
    markRoomsUntouched();
    EXPECT_FALSE(GetAllChannel());
    EXPECT_FALSE(GetAllChannelMute());
    EXPECT_FALSE(GetAllChannelPriority());
    EXPECT_FALSE(GetMonitorChannel());
    EXPECT_EQ(SetChannel(1, 1, true, true), Answer::Unclear);
    EXPECT_EQ(SetMute(1, true, true, true), Answer::Unclear);
    EXPECT_EQ(SetVideoPriority(1, true), Answer::Unclear);
    EXPECT_EQ(GetZoneInputs(1), std::nullopt);
    EXPECT_EQ(ProjectData.Rooms[0].AudioChannel, untouched);
    EXPECT_TRUE(requests().isEmpty());
}
