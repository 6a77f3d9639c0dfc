#include "link/AudioCommands.h"

#include "link/Numbers.h"
#include "link/ReplyText.h"
#include "link/SendCheck.h"
#include "link/ZoneLines.h"
#include "link/modRS232.h"
#include "project/ProjectRecord.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using modSendcode::Format2Digits;

namespace {

// Zone 11 stands for all zones: the writers and the presets accept it, but single-zone readers
// stop at ZoneCount.
constexpr quint8 allZones = 11;
constexpr quint8 highestGain = 15;
constexpr int presetPauseMs = 1000;

struct AudioLevel {
    // The two command letters that start both the request and the value lines of the reply.
    const char *letters;
    // Inclusive upper bound, checked before a write is sent and on every value read.
    quint8 highest;
    // Member pointer, so takeLevelReply can write rooms[i].*field for whichever level it was
    // given.
    quint8 project::RoomRecord::*field;
};

constexpr AudioLevel volume{"PV", 95, &project::RoomRecord::Volume};
constexpr AudioLevel balance{"PL", 80, &project::RoomRecord::Balance};
constexpr AudioLevel loudness{"PN", 15, &project::RoomRecord::Loudness};
constexpr AudioLevel treble{"PT", 30, &project::RoomRecord::Treble};
constexpr AudioLevel middle{"PM", 30, &project::RoomRecord::Middle};
constexpr AudioLevel bass{"PB", 30, &project::RoomRecord::Bass};

// Stop at the first refusal: a level's or gain's confirmation is the reply holding the request itself
// (letters, zone or input, and value); an echo holds it too, so only a reply without a refusal confirms, or
// the run would go on after one. A late reply belongs to its own exchange: the value is part of what is
// confirmed, so the late answer to an earlier value of the same level confirms nothing.
modDatatable::Answer setAnswer(const QString &text) {
    return modDatatable::SendForConfirmation(replytext::request(text), [&](const QString &answer) {
        return answer.contains(text, Qt::CaseInsensitive);
    });
}

// Lets takeAllLevelReply find the row that matches a set of letters.
const AudioLevel *const allLevels[] = {&volume, &balance, &loudness, &treble, &middle, &bass};

// Whole or nothing: every zone's level goes into the record, or none; a value above the level's bound
// refuses the reply.
bool takeLevelReply(const AudioLevel &level, const QString &reply) {
    modProg::ZoneValues values{};
    if (!modProg::takeAllParamReply(QLatin1String(level.letters), reply, values))
        return false;
    // The bound check runs before any write, so one value that is out of range leaves every room
    // unchanged.
    if (std::any_of(values.begin(), values.end(), [&](quint8 value) { return value > level.highest; }))
        return false;
    auto &rooms = project::ProjectData.Rooms;
    // Element i is zone i + 1.
    for (int i = 0; i < project::ZoneCount; ++i)
        rooms[size_t(i)].*level.field = values[size_t(i)];
    return true;
}

bool getAllLevel(const AudioLevel &level) {
    return takeLevelReply(level,
                          modDatatable::SendQuery(QLatin1String(level.letters) + QStringLiteral("11??")));
}

std::optional<quint8> levelOfZone(const AudioLevel &level, quint8 zone) {
    modProg::ZoneValues values{};
    // The zone is checked against ZoneCount (10), so zone 11 gives no value here and values[zone -
    // 1] stays in range.
    if (zone < 1 || zone > project::ZoneCount || !modProg::GetAllParam(QLatin1String(level.letters), values))
        return std::nullopt;
    const quint8 value = values[zone - 1];
    return value <= level.highest ? std::optional(value) : std::nullopt;
}

QString gainTarget(int input) {
    // For example, input 3 gives "PG03".
    return QStringLiteral("PG0") + QString::number(input);
}

// The gain of input n from its reply: exactly "PG0" + n and two digits, 0 to 15, and the line end.
std::optional<quint8> inputGainOf(int input, const QString &reply) {
    const QString target = gainTarget(input);
    // The line must begin with the target, and two decimal digits after it are read: "PG0312"
    // gives 12, while "PG0316" gives nothing because 16 is above 15.
    const auto line = replytext::valueLine(reply, target + QStringLiteral("??"));
    if (!line || !line->startsWith(target, Qt::CaseInsensitive))
        return std::nullopt;
    const auto gain = replytext::decimalDigits(QStringView(*line).mid(target.size()), 2);
    if (!gain || *gain > highestGain)
        return std::nullopt;
    return quint8(*gain);
}

modDatatable::Answer setLevel(const AudioLevel &level, quint8 zone, quint8 value) {
    // Nothing is sent for an argument out of range, and that case is reported as Unclear.
    if (zone < 1 || zone > allZones || value > level.highest)
        return modDatatable::Answer::Unclear;
    return modProg::SetParam(QLatin1String(level.letters), zone, value);
}

// "PP", the zone and the preset's code: 11 and 12 store presets 0 and 1, 01 and 02 recall them.
bool presetCommand(quint8 zone, quint8 preset, quint8 firstCode) {
    // For example, SavePreset(3, 1) sends "PP0312" and RecallPreset(3, 0) sends "PP0301".
    if (zone < 1 || zone > allZones || preset > 1)
        return false;
    modRS232::LinkBusyGuard guard;
    // If another exchange holds the link, the function returns false without sending anything.
    if (!guard.acquired())
        return false;
    const bool accepted = modDatatable::SendCheck(
        replytext::request(QStringLiteral("PP") + Format2Digits(zone) + Format2Digits(firstCode + preset)),
        modDatatable::CheckMode::OkEr);
    // The controller needs the time to copy all levels of the zone.
    modRS232::LinkPause(presetPauseMs);
    return accepted;
}

} // namespace

namespace modProg {

bool GetAllParam(const QString &letters, ZoneValues &values) {
    // The values are cleared first, so every path that fails leaves them all 0.
    values.fill(0);
    if (letters.isEmpty())
        return false;
    return takeAllParamReply(letters, modDatatable::SendQuery(letters + QStringLiteral("11??")), values);
}

bool takeAllParamReply(const QString &letters, const QString &reply, ZoneValues &values) {
    values.fill(0);
    // Value lines are matched by the first two letters only.
    const auto fields = zonelines::valuesByZone(reply, letters + QStringLiteral("11??"), {letters.left(2)});
    if (!fields)
        return false;
    // Values are gathered in a local array and copied at the end, so values ends up either whole
    // or all zero.
    ZoneValues read{};
    for (int i = 0; i < project::ZoneCount; ++i) {
        // Each zone's field must be exactly two decimal digits.
        const auto value = replytext::decimalDigits(fields->front()[size_t(i)], 2);
        if (!value)
            return false;
        read[size_t(i)] = quint8(*value);
    }
    values = read;
    return true;
}

bool takeAllLevelReply(const QString &letters, const QString &reply) {
    // The letters must match exactly, with case; any other letters return false.
    for (const AudioLevel *level : allLevels)
        if (letters == QLatin1String(level->letters))
            return takeLevelReply(*level, reply);
    return false;
}

bool GetAllVolume() {
    return getAllLevel(volume);
}

bool GetAllBalance() {
    return getAllLevel(balance);
}

bool GetAllLoudness() {
    return getAllLevel(loudness);
}

bool GetAllTreble() {
    return getAllLevel(treble);
}

bool GetAllMiddle() {
    return getAllLevel(middle);
}

bool GetAllBass() {
    return getAllLevel(bass);
}

bool GetAllInputGain() {
    modRS232::LinkBusyGuard guard;
    if (!guard.acquired())
        return false;
    return takeInputGainReplies(
        [](int input) { return modDatatable::SendQuery(gainTarget(input) + QStringLiteral("??")); });
}

bool takeInputGainReplies(const std::function<QString(int input)> &replyOf) {
    std::array<quint8, project::InputCount> gains{};
    // Inputs are asked in order, and the first unusable reply ends the loop, so replyOf is never
    // called for the inputs after it.
    for (int input = 1; input <= project::InputCount; ++input) {
        const auto gain = inputGainOf(input, replyOf(input));
        if (!gain)
            return false;
        gains[size_t(input - 1)] = *gain;
    }
    // InputGain is written only after all four gains have parsed.
    std::copy(gains.begin(), gains.end(), project::ProjectData.InputGain.begin());
    return true;
}

modDatatable::Answer SetParam(const QString &letters, quint8 zone, quint8 value) {
    // Only the letters are checked here; the zone and the value are formatted as given.
    if (letters.isEmpty())
        return modDatatable::Answer::Unclear;
    return setAnswer(letters + Format2Digits(zone) + Format2Digits(value));
}

modDatatable::Answer SetVolume(quint8 zone, quint8 value) {
    return setLevel(volume, zone, value);
}

modDatatable::Answer SetBalance(quint8 zone, quint8 value) {
    return setLevel(balance, zone, value);
}

modDatatable::Answer SetLoudness(quint8 zone, quint8 value) {
    return setLevel(loudness, zone, value);
}

modDatatable::Answer SetTreble(quint8 zone, quint8 value) {
    return setLevel(treble, zone, value);
}

modDatatable::Answer SetMiddle(quint8 zone, quint8 value) {
    return setLevel(middle, zone, value);
}

modDatatable::Answer SetBass(quint8 zone, quint8 value) {
    return setLevel(bass, zone, value);
}

modDatatable::Answer SetInputGain(quint8 input, quint8 gain) {
    if (input < 1 || input > project::InputCount || gain > highestGain)
        return modDatatable::Answer::Unclear;
    return setAnswer(gainTarget(input) + Format2Digits(gain));
}

std::optional<quint8> GetVolume(quint8 zone) {
    return levelOfZone(volume, zone);
}

std::optional<quint8> GetBalance(quint8 zone) {
    return levelOfZone(balance, zone);
}

std::optional<quint8> GetLoudness(quint8 zone) {
    return levelOfZone(loudness, zone);
}

std::optional<quint8> GetTreble(quint8 zone) {
    return levelOfZone(treble, zone);
}

std::optional<quint8> GetMiddle(quint8 zone) {
    return levelOfZone(middle, zone);
}

std::optional<quint8> GetBass(quint8 zone) {
    return levelOfZone(bass, zone);
}

std::optional<quint8> GetInputGain(quint8 input) {
    if (input < 1 || input > project::InputCount)
        return std::nullopt;
    // Asks for one input with no busy guard and stores nothing.
    return inputGainOf(input, modDatatable::SendQuery(gainTarget(input) + QStringLiteral("??")));
}

bool SavePreset(quint8 zone, quint8 preset) {
    return presetCommand(zone, preset, 11);
}

bool RecallPreset(quint8 zone, quint8 preset) {
    return presetCommand(zone, preset, 1);
}

} // namespace modProg

namespace modHelp2 {

qint16 VolumeLogScale(qint16 step) {
    // Worked examples: step 1 gives floor((0 + 5) * 0.8) = 4, step 10 gives floor((50 + 5) * 0.8)
    // = 44, and step 79 gives floor((94 + 5) * 0.8) = 79, so the curve meets the unchanged range
    // at 80.
    if (step >= 80)
        return step;
    if (step <= 0)
        return 0;
    return qint16(std::floor((std::floor(50.0 * std::log10(double(step))) + 5.0) * 0.8));
}

qint16 VolumeToDb(qint16 step) {
    // Step 0 gives -80.
    return qint16(step - 80);
}

} // namespace modHelp2
