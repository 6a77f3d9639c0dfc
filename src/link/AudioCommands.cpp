#include "link/AudioCommands.h"

#include "link/Numbers.h"
#include "link/ReplyText.h"
#include "link/SendCheck.h"
#include "link/modRS232.h"
#include "project/ProjectRecord.h"

#include <cmath>

using modSendcode::Format2Digits;
using replytext::columns;

namespace {

constexpr quint8 allZones = 11;
constexpr quint8 highestGain = 15;
constexpr int presetPauseMs = 1000;

struct AudioLevel {
    const char *letters;
    quint8 highest;
    quint8 project::RoomRecord::*field;
};

constexpr AudioLevel volume{"PV", 95, &project::RoomRecord::Volume};
constexpr AudioLevel balance{"PL", 80, &project::RoomRecord::Balance};
constexpr AudioLevel loudness{"PN", 15, &project::RoomRecord::Loudness};
constexpr AudioLevel treble{"PT", 30, &project::RoomRecord::Treble};
constexpr AudioLevel middle{"PM", 30, &project::RoomRecord::Middle};
constexpr AudioLevel bass{"PB", 30, &project::RoomRecord::Bass};

QString exchange(const QString &text) {
    return modRS232::SendReceive(replytext::request(text), 100, 0);
}

bool getAllLevel(const AudioLevel &level) {
    modProg::ZoneValues values{};
    if (!modProg::GetAllParam(QLatin1String(level.letters), values))
        return false;
    auto &rooms = project::ProjectData.Rooms;
    for (int i = 0; i < project::ZoneCount; ++i) {
        if (values[i] > level.highest)
            return false;
        rooms[i].*level.field = values[i];
    }
    return true;
}

bool setLevel(const AudioLevel &level, quint8 zone, quint8 value) {
    if (zone < 1 || zone > allZones || value > level.highest)
        return false;
    return modProg::SetParam(QLatin1String(level.letters), zone, value);
}

// "PP", the zone and the preset's code: 11 and 12 store presets 0 and 1, 01 and 02 recall them.
bool presetCommand(quint8 zone, quint8 preset, quint8 firstCode) {
    if (zone < 1 || zone > allZones || preset > 1)
        return false;
    modRS232::LinkBusyGuard guard;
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
    values.fill(0);
    if (letters.isEmpty())
        return false;
    const QString request = letters + QStringLiteral("11??");
    const QString reply = exchange(request);
    if (reply.isEmpty())
        return false;
    const QString command = request.left(2);
    int taken = 0;
    for (const QString &line : replytext::lines(reply)) {
        quint8 zone = 0;
        quint8 value = 0;
        if (columns(line, 1, 2) != command ||
            !modDatatable::ParseValue2(columns(line, 5, 2).trimmed(), value) ||
            !modDatatable::ParseValue2(columns(line, 3, 2).trimmed(), zone) || zone < 1 ||
            zone > project::ZoneCount)
            continue;
        values[zone - 1] = value;
        ++taken;
    }
    return taken == project::ZoneCount;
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
    for (int input = 1; input <= project::InputCount; ++input) {
        const QString target = QStringLiteral("PG0") + QString::number(input);
        const QString reply = exchange(target + QStringLiteral("??"));
        if (!reply.contains(target, Qt::CaseInsensitive))
            return false;
        quint8 gain = 0;
        if (!modDatatable::ParseValue2(columns(reply, 5, 2).trimmed(), gain) || gain > highestGain)
            return false;
        project::ProjectData.InputGain[input - 1] = gain;
    }
    return true;
}

bool SetParam(const QString &letters, quint8 zone, quint8 value) {
    if (letters.isEmpty())
        return false;
    const QString request = letters + Format2Digits(zone) + Format2Digits(value);
    const QString reply = exchange(request);
    return !reply.isEmpty() && reply.contains(request.left(4), Qt::CaseInsensitive);
}

bool SetVolume(quint8 zone, quint8 value) {
    return setLevel(volume, zone, value);
}

bool SetBalance(quint8 zone, quint8 value) {
    return setLevel(balance, zone, value);
}

bool SetLoudness(quint8 zone, quint8 value) {
    return setLevel(loudness, zone, value);
}

bool SetTreble(quint8 zone, quint8 value) {
    return setLevel(treble, zone, value);
}

bool SetMiddle(quint8 zone, quint8 value) {
    return setLevel(middle, zone, value);
}

bool SetBass(quint8 zone, quint8 value) {
    return setLevel(bass, zone, value);
}

bool SetInputGain(quint8 input, quint8 gain) {
    if (input < 1 || input > project::InputCount || gain > highestGain)
        return false;
    const QString target = QStringLiteral("PG0") + QString::number(input);
    const QString reply = exchange(target + Format2Digits(gain));
    return !reply.isEmpty() && reply.contains(target, Qt::CaseInsensitive);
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
    if (step >= 80)
        return step;
    if (step <= 0)
        return 0;
    return qint16(std::floor((std::floor(50.0 * std::log10(double(step))) + 5.0) * 0.8));
}

qint16 VolumeToDb(qint16 step) {
    return qint16(step - 80);
}

} // namespace modHelp2
