/*
 * Tests the audio level commands against the simulated controller. The commands covered are the
 * readers that fill every zone's levels and the input gains into ProjectData, the single-value
 * askers that store nothing, the shared GetAllParam parser, the setters with their ranges and
 * three-way answers, the presets, and the volume scale helpers. Each case either sets the
 * simulator's state through simState and sim().setState, or scripts one reply for one request. It
 * then checks the result, what ProjectData holds, and the requests() log of what went out on the
 * wire. markLevelsUntouched fills ProjectData with a value outside every range, so a stored value
 * can be told from one left alone.
 */
#include "LinkFixture.h"

#include "link/AudioCommands.h"
#include "link/modRS232.h"
#include "project/ProjectRecord.h"

#include <QElapsedTimer>

#include <functional>
#include <optional>

using namespace modProg;
using modDatatable::Answer;
using project::ProjectData;

namespace {

// The largest value any setter case accepts is volume's 95, so a field still holding 99 after a
// call was not written by it.
constexpr quint8 untouched = 99; // above every level's range

// Covers all six levels of every room and all four input gains, so any field a reader writes shows
// up against the untouched value.
void markLevelsUntouched() {
    for (auto &room : ProjectData.Rooms)
        room.Volume = room.Balance = room.Loudness = room.Treble = room.Middle = room.Bass = untouched;
    ProjectData.InputGain.fill(untouched);
}

// One line per zone 01 to 10, all with the same value, after the controller's echo.
QByteArray levelLines(const char *letters, int value) {
    QByteArray reply = QByteArray(letters) + "11??\r\n";
    for (int zone = 1; zone <= 10; ++zone)
        reply += letters + QByteArray::number(zone).rightJustified(2, '0') +
                 QByteArray::number(value).rightJustified(2, '0') + "\r\n";
    return reply;
}

} // namespace

TEST_F(LinkTest, levelReadersStoreEveryZonesLevelsAndTheInputGains) {
    auto state = simState();
    // Each zone gets its own values, so a swapped zone or field shows up. Index 0, which is zone
    // 1, gets volume 95, and index 9 gets volume 86.
    for (int i = 0; i < 10; ++i) {
        auto &zone = state.zones[i];
        zone.volume = quint8(95 - i);
        zone.balance = quint8(80 - i);
        zone.loudness = quint8(15 - i);
        zone.treble = quint8(30 - i);
        zone.middle = quint8(i);
        zone.bass = quint8(20 + i);
    }
    // The gains include 0 and 15; 15 is the highest gain the later cases accept.
    state.inputGain = {15, 0, 7, 12};
    sim().setState(state);
    markLevelsUntouched();

    EXPECT_TRUE(GetAllVolume());
    EXPECT_TRUE(GetAllBalance());
    EXPECT_TRUE(GetAllLoudness());
    EXPECT_TRUE(GetAllTreble());
    EXPECT_TRUE(GetAllMiddle());
    EXPECT_TRUE(GetAllBass());
    EXPECT_TRUE(GetAllInputGain());

    for (int i = 0; i < 10; ++i) {
        const auto &room = ProjectData.Rooms[i];
        EXPECT_EQ(room.Volume, 95 - i);
        EXPECT_EQ(room.Balance, 80 - i);
        EXPECT_EQ(room.Loudness, 15 - i);
        EXPECT_EQ(room.Treble, 30 - i);
        EXPECT_EQ(room.Middle, i);
        EXPECT_EQ(room.Bass, 20 + i);
    }
    EXPECT_EQ(ProjectData.InputGain, (std::array<quint8, 4>{15, 0, 7, 12}));
    // One request fetches a level for all zones at once, but each input gain needs its own
    // request.
    EXPECT_EQ(requests(), (QByteArrayList{"PV11??", "PL11??", "PN11??", "PT11??", "PM11??", "PB11??",
                                          "PG01??", "PG02??", "PG03??", "PG04??"}));
}

// What a page asks after an unclear answer: one zone's level or one input's gain as the controller holds
// it, from a whole reply with a value in the level's range, and nothing stored.
TEST_F(LinkTest, oneZonesLevelOrOneInputsGainIsAskedAndStoresNothing) {
    auto state = simState();
    for (int i = 0; i < 10; ++i) {
        auto &zone = state.zones[i];
        zone.volume = quint8(90 - i);
        zone.balance = quint8(i);
        zone.loudness = quint8(i + 1);
        zone.treble = quint8(20 + i);
        zone.middle = quint8(10 + i);
        zone.bass = quint8(30 - i);
    }
    state.inputGain = {15, 0, 7, 12};
    sim().setState(state);
    markLevelsUntouched();
    // A copy of all of ProjectData, so the comparison after the cases catches a write to any
    // field.
    const auto before = ProjectData;
    const struct {
        const char *call;
        std::function<std::optional<quint8>()> ask;
        std::optional<quint8> held;
        QByteArray request; // empty: nothing may be sent
    } cases[] = {
        {"GetVolume(1)", [] { return GetVolume(1); }, 90, "PV11??"},
        {"GetBalance(10)", [] { return GetBalance(10); }, 9, "PL11??"},
        {"GetLoudness(4)", [] { return GetLoudness(4); }, 4, "PN11??"},
        {"GetTreble(2)", [] { return GetTreble(2); }, 21, "PT11??"},
        {"GetMiddle(7)", [] { return GetMiddle(7); }, 16, "PM11??"},
        {"GetBass(3)", [] { return GetBass(3); }, 28, "PB11??"},
        {"GetInputGain(3)", [] { return GetInputGain(3); }, 7, "PG03??"},
        {"GetInputGain(1)", [] { return GetInputGain(1); }, 15, "PG01??"},
        {"GetVolume(0)", [] { return GetVolume(0); }, std::nullopt, ""},
        {"GetBass(11)", [] { return GetBass(11); }, std::nullopt, ""},
        {"GetInputGain(5)", [] { return GetInputGain(5); }, std::nullopt, ""},
    };
    // The held values trace to the state set above. GetBalance(10) reads index 9, giving balance
    // 9. GetMiddle(7) gives 10+6=16, and GetBass(3) gives 30-2=28. Zone 0, zone 11 and input 5 are
    // out of range, so they give nullopt without sending.
    for (const auto &c : cases) {
        // Counting beforehand lets requests().mid(sent) hold only what this one call sent.
        const qsizetype sent = requests().size();
        EXPECT_EQ(c.ask(), c.held) << c.call;
        EXPECT_EQ(requests().mid(sent), c.request.isEmpty() ? QByteArrayList{} : QByteArrayList{c.request})
            << c.call;
    }
    EXPECT_TRUE(ProjectData == before) << "nothing stored";

    // Whole or nothing, and a value in the level's range only.
    script("PB11??", levelLines("PB", 15).replace("PB0515\r\n", ""));
    EXPECT_EQ(GetBass(3), std::nullopt) << "a zone missing";
    script("PN11??", levelLines("PN", 16));
    EXPECT_EQ(GetLoudness(3), std::nullopt) << "above the loudness's 15";
    script("PG02??", "PG0216\r\n");
    EXPECT_EQ(GetInputGain(2), std::nullopt) << "above the gain's 15";
}

TEST_F(LinkTest, getAllParamTakesOnlyAWholeReplyWithEveryZoneOnce) {
    struct Case {
        const char *situation;
        QByteArray reply;
        bool result;
    };
    // An extra lower-case line, zone 11 or zone 00 is ignored. A repeated zone, or a lower-case
    // line standing in for a required zone, leaves ten valid zones unmet and fails. chopped(4)
    // cuts the reply to "PV10" with no value or line end.
    const Case cases[] = {
        {"ten lines of 40", levelLines("PV", 40), true},
        {"lower case, zone 11 and zone 00 are passed over",
         levelLines("PV", 40) + "pv0240\r\nPV1140\r\nPV0040\r\n", true},
        {"an eleventh line", levelLines("PV", 40) + "PV0140\r\n", false},
        {"zone 3 twice, zone 4 never", levelLines("PV", 40).replace("PV0440", "PV0341"), false},
        {"a lower-case line for a zone", levelLines("PV", 40).replace("PV0240", "pv0240"), false},
        {"another command", levelLines("PL", 40), false},
        {"a value that is no number", levelLines("PV", 40).replace("PV0540", "PV05x0"), false},
        {"a blank and one digit", levelLines("PV", 40).replace("PV0440", "PV04 7"), false},
        {"cut inside its last line", levelLines("PV", 40).chopped(4), false},
    };
    for (const Case &c : cases) {
        script("PV11??", c.reply);
        ZoneValues values;
        values.fill(untouched);
        EXPECT_EQ(GetAllParam(QStringLiteral("PV"), values), c.result) << c.situation;
        // On failure the values are all zero rather than the untouched fill, so GetAllParam clears
        // its output before it parses.
        ZoneValues expected{};
        if (c.result)
            expected.fill(40);
        EXPECT_EQ(values, expected) << c.situation;
    }
    ZoneValues values;
    values.fill(untouched);
    // An empty command sends nothing, yet the output is still cleared.
    EXPECT_FALSE(GetAllParam(QString(), values));
    EXPECT_EQ(values, ZoneValues{}) << "the values start from zero even when nothing is sent";
    // The cases sent one request each, and the empty command sent none.
    EXPECT_EQ(requests().size(), qsizetype(std::size(cases)));
}

TEST_F(LinkTest, levelOrGainAboveItsBoundChangesNoZoneAndNoInput) {
    auto state = simState();
    // Zone 6's balance of 81 is over 80, zone 3's volume of 96 is over 95, and input 2's gain of
    // 16 is over 15.
    state.zones[5].balance = 81;
    state.zones[2].volume = 96;
    state.inputGain = {3, 16, 4, 5};
    sim().setState(state);

    markLevelsUntouched();
    const auto before = ProjectData;
    EXPECT_FALSE(GetAllBalance());
    EXPECT_FALSE(GetAllVolume());
    EXPECT_FALSE(GetAllInputGain());
    EXPECT_TRUE(ProjectData == before);
    EXPECT_EQ(requests().mid(2), (QByteArrayList{"PG01??", "PG02??"})) << "input 3 is not asked";
}

TEST_F(LinkTest, inputGainRepliesMustEachBeTheirInputsOneLine) {
    struct Case {
        QByteArray reply;
        bool result;
    };
    // A lower-case echo is accepted. The reply fails for a wrong input, a blank, one digit, three
    // digits, a leading character, a missing line end, or two lines.
    const Case cases[] = {
        {"PG0109\r\n", true},  {"pg0109\r\n", true},   {"PG0209\r\n", false},
        {"PG01 9\r\n", false}, {"PG019\r\n", false},   {"xPG0109\r\n", false},
        {"PG0109", false},     {"PG01099\r\n", false}, {"PG0109\r\nPG0109\r\n", false},
    };
    for (const Case &c : cases) {
        script("PG01??", c.reply);
        markLevelsUntouched();
        EXPECT_EQ(GetAllInputGain(), c.result) << c.reply.constData();
        // When the read succeeds, inputs 2 to 4 take the simulator's zero. On any failure all four
        // gains stay untouched, so nothing is stored partway.
        const std::array<quint8, 4> taken{9, 0, 0, 0};
        const std::array<quint8, 4> kept{untouched, untouched, untouched, untouched};
        EXPECT_EQ(ProjectData.InputGain, c.result ? taken : kept) << c.reply.constData();
    }
}

TEST_F(LinkTest, levelAndGainSettersCheckTheirRangeAndTheConfirmation) {
    struct Case {
        const char *call;
        std::function<Answer()> send;
        QByteArray request; // empty: nothing may be sent
    };
    // The cases show the accepted ranges. Zones 1 to 11 are allowed, volume up to 95, balance up
    // to 80, loudness up to 15 and bass up to 30. Inputs 1 to 4 are allowed, with gains up to 15.
    // Anything outside these answers Unclear and sends nothing.
    const Case cases[] = {
        {"SetVolume(11, 95)", [] { return SetVolume(11, 95); }, "PV1195"},
        {"SetVolume(2, 0)", [] { return SetVolume(2, 0); }, "PV0200"},
        {"SetVolume(0, 40)", [] { return SetVolume(0, 40); }, ""},
        {"SetVolume(12, 40)", [] { return SetVolume(12, 40); }, ""},
        {"SetVolume(1, 96)", [] { return SetVolume(1, 96); }, ""},
        {"SetBalance(1, 80)", [] { return SetBalance(1, 80); }, "PL0180"},
        {"SetBalance(1, 81)", [] { return SetBalance(1, 81); }, ""},
        {"SetLoudness(3, 15)", [] { return SetLoudness(3, 15); }, "PN0315"},
        {"SetLoudness(3, 16)", [] { return SetLoudness(3, 16); }, ""},
        {"SetTreble(4, 30)", [] { return SetTreble(4, 30); }, "PT0430"},
        {"SetMiddle(5, 7)", [] { return SetMiddle(5, 7); }, "PM0507"},
        {"SetBass(10, 31)", [] { return SetBass(10, 31); }, ""},
        {"SetBass(10, 22)", [] { return SetBass(10, 22); }, "PB1022"},
        {"SetInputGain(2, 15)", [] { return SetInputGain(2, 15); }, "PG0215"},
        {"SetInputGain(0, 1)", [] { return SetInputGain(0, 1); }, ""},
        {"SetInputGain(5, 1)", [] { return SetInputGain(5, 1); }, ""},
        {"SetInputGain(4, 16)", [] { return SetInputGain(4, 16); }, ""},
        {"SetParam(\"\", 1, 1)", [] { return SetParam(QString(), 1, 1); }, ""},
    };
    for (const Case &c : cases) {
        const qsizetype before = requests().size();
        EXPECT_EQ(c.send(), c.request.isEmpty() ? Answer::Unclear : Answer::Confirmed) << c.call;
        EXPECT_EQ(requests().mid(before), c.request.isEmpty() ? QByteArrayList{} : QByteArrayList{c.request})
            << c.call;
    }
    // Zone 1's volume reads 95 here, after the accepted SetVolume(11, 95) case.
    const auto state = simState();
    EXPECT_EQ(state.zones[0].volume, 95);
    EXPECT_EQ(state.zones[1].volume, 0);
    EXPECT_EQ(state.zones[0].balance, 80);
    EXPECT_EQ(state.zones[2].loudness, 15);
    EXPECT_EQ(state.zones[3].treble, 30);
    EXPECT_EQ(state.zones[4].middle, 7);
    EXPECT_EQ(state.zones[9].bass, 22);
    EXPECT_EQ(state.inputGain[1], 15);
}

// Volume and balance are stored on the room page unless refused, the other levels only when confirmed:
// the answer tells the three apart, and an echo that holds the request's target confirms nothing when the
// controller says "ER" behind it. Only the request's own value confirms it: the late answer to another
// value of the same level, or a reply cut after the zone, is no confirmation.
TEST_F(LinkTest, levelAndGainSettersTellConfirmationRefusalAndNeitherApart) {
    const struct {
        QByteArray request, reply;
        std::function<Answer()> send;
        Answer answer;
    } cases[] = {
        {"PV0340", "pv0340\r\n", [] { return SetVolume(3, 40); }, Answer::Confirmed},
        {"PV0340", "PV03\r\n", [] { return SetVolume(3, 40); }, Answer::Unclear},
        {"PV0340", "PV0339\r\n", [] { return SetVolume(3, 40); }, Answer::Unclear},
        {"PB0915", "PB0912\r\n", [] { return SetBass(9, 15); }, Answer::Unclear},
        {"PV0340", "PV0440\r\n", [] { return SetVolume(3, 40); }, Answer::Unclear},
        {"PV0340", "OK\r\n", [] { return SetVolume(3, 40); }, Answer::Unclear},
        {"PV0340", "ER\r\n", [] { return SetVolume(3, 40); }, Answer::Refused},
        {"PV0340", "PV0340\r\nER\r\n", [] { return SetVolume(3, 40); }, Answer::Refused},
        {"PL0140", "PL0140\r\ner\r\n", [] { return SetBalance(1, 40); }, Answer::Refused},
        {"PB0915", "PB0915\r\nER\r\n", [] { return SetBass(9, 15); }, Answer::Refused},
        {"PG0301", "pg0301\r\n", [] { return SetInputGain(3, 1); }, Answer::Confirmed},
        {"PG0301", "PG0302\r\n", [] { return SetInputGain(3, 1); }, Answer::Unclear},
        {"PG0301", "PG0301\r\nER\r\n", [] { return SetInputGain(3, 1); }, Answer::Refused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.request + " answered " + c.reply.toPercentEncoding()).constData());
        script(c.request, c.reply);
        EXPECT_EQ(c.send(), c.answer);
    }
    // With this fault the simulator refuses every request, so both setters answer Refused.
    sim().setFault(qlvsim::Fault::Error);
    EXPECT_EQ(SetVolume(3, 40), Answer::Refused);
    EXPECT_EQ(SetInputGain(1, 1), Answer::Refused);
}

TEST_F(LinkTest, presetsAreStoredAndRecalledAndEachWaitsOneSecond) {
    auto state = simState();
    state.zones[2].volume = 70;
    state.zones[2].bass = 20;
    sim().setState(state);

    QElapsedTimer clock;
    clock.start();
    // SavePreset(3, 1) sends "PP0312", and RecallPreset(3, 1) sends "PP0302". Each request is
    // "PP", the zone in two digits, 1 for store or 0 for recall, and the preset plus one.
    // SavePreset(11, 0) gives "PP1111".
    EXPECT_TRUE(SavePreset(3, 1));
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_EQ(SetVolume(3, 10), Answer::Confirmed);
    EXPECT_TRUE(RecallPreset(3, 1));
    EXPECT_EQ(simState().zones[2].volume, 70);
    EXPECT_EQ(simState().zones[2].bass, 20);
    EXPECT_EQ(requests(), (QByteArrayList{"PP0312", "PV0310", "PP0302"}));

    // Zones 0 and 12 and preset 2 are refused before sending, so the log keeps its three requests.
    EXPECT_FALSE(SavePreset(0, 0));
    EXPECT_FALSE(SavePreset(12, 0));
    EXPECT_FALSE(RecallPreset(3, 2));
    EXPECT_EQ(requests().size(), 3) << "out-of-range presets never reach the wire";

    sim().setFault(qlvsim::Fault::Error);
    clock.restart();
    EXPECT_FALSE(SavePreset(11, 0));
    EXPECT_GE(clock.elapsed(), 1000) << "the pause follows a refusal too";
    EXPECT_EQ(requests().last(), "PP1111");
}

TEST_F(LinkTest, audioCommandsWithoutPortFailAndStoreNothing) {
    // Once the port is closed, the readers fail and the setters answer Unclear. Nothing is stored
    // and nothing is sent.
    modRS232::ClosePort();
    markLevelsUntouched();
    EXPECT_FALSE(GetAllVolume());
    EXPECT_FALSE(GetAllBass());
    EXPECT_FALSE(GetAllInputGain());
    EXPECT_EQ(SetVolume(1, 1), Answer::Unclear);
    EXPECT_EQ(SetInputGain(1, 1), Answer::Unclear);
    EXPECT_EQ(ProjectData.Rooms[0].Volume, untouched);
    EXPECT_EQ(ProjectData.InputGain[0], untouched);
    EXPECT_TRUE(requests().isEmpty());
}

TEST(VolumeScale, logScaleCompressesStepsBelow80AndDbCountsFrom80) {
    // The table shows that steps from 79 up are shown unchanged, while lower steps are lifted, for
    // example 1 to 4 and 40 to 68.
    const std::pair<qint16, qint16> logScale[] = {{0, 0},   {1, 4},   {2, 16},  {3, 22},  {5, 31},  {10, 44},
                                                  {20, 56}, {40, 68}, {60, 74}, {79, 79}, {80, 80}, {95, 95}};
    for (const auto &[step, shown] : logScale)
        EXPECT_EQ(modHelp2::VolumeLogScale(step), shown) << step;
    // Decibels are the volume minus 80, so 40 gives -40 and 95 gives 15.
    EXPECT_EQ(modHelp2::VolumeToDb(40), -40);
    EXPECT_EQ(modHelp2::VolumeToDb(80), 0);
    EXPECT_EQ(modHelp2::VolumeToDb(95), 15);
    EXPECT_EQ(modHelp2::VolumeToDb(0), -80);
}
