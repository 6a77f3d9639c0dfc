#pragma once

#include "link/SendCheck.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

// Audio levels of the zones, gains of the four audio inputs and the zones' presets on the controller.
// The readers store into the project record; the writers only report the controller's answer, and their
// callers store the new value by it. Zones are 1 to 10; the writers also take 11, all zones.
namespace modProg {

using ZoneValues = std::array<quint8, 10>;

// One level of all zones ("PV" volume, "PL" balance, "PN" loudness, "PT" treble, "PM" middle, "PB" bass)
// into values (element zone - 1). True only for a whole reply, with one line of two digits for every zone
// (see zonelines::valuesByZone); otherwise values are all 0.
[[nodiscard]] bool GetAllParam(const QString &letters, ZoneValues &values);
// What GetAllParam does with the controller's reply to letters + "11??".
[[nodiscard]] bool takeAllParamReply(const QString &letters, const QString &reply, ZoneValues &values);

// Each reads its level of all zones into Rooms, all zones or none: a reply that is not whole, or a value
// above the level's bound, changes no zone.
[[nodiscard]] bool GetAllVolume();
[[nodiscard]] bool GetAllBalance();
[[nodiscard]] bool GetAllLoudness();
[[nodiscard]] bool GetAllTreble();
[[nodiscard]] bool GetAllMiddle();
[[nodiscard]] bool GetAllBass();
// What they do with the controller's reply; letters name the level as in GetAllParam (any other: false).
[[nodiscard]] bool takeAllLevelReply(const QString &letters, const QString &reply);

// Gains of inputs 1 to 4 into InputGain, all four or none: each reply must be "PG0" + the input, two
// digits up to 15 and the line end. Asking stops at the first input whose reply is unusable.
[[nodiscard]] bool GetAllInputGain();
// What GetAllInputGain does with the replies: replyOf(n) gives the reply to "PG0" + n + "??".
[[nodiscard]] bool takeInputGainReplies(const std::function<QString(int input)> &replyOf);

// One zone's (1 to 10) level, or one input's (1 to 4) gain, as the controller holds it: asked with the
// request for all zones (for a gain, its own), taken from a whole reply with a value in the level's range
// only; nothing for any other reply or number. They store nothing: for a page that asks the controller what
// became of a change whose answer was unclear.
[[nodiscard]] std::optional<quint8> GetVolume(quint8 zone);
[[nodiscard]] std::optional<quint8> GetBalance(quint8 zone);
[[nodiscard]] std::optional<quint8> GetLoudness(quint8 zone);
[[nodiscard]] std::optional<quint8> GetTreble(quint8 zone);
[[nodiscard]] std::optional<quint8> GetMiddle(quint8 zone);
[[nodiscard]] std::optional<quint8> GetBass(quint8 zone);
[[nodiscard]] std::optional<quint8> GetInputGain(quint8 input);

// The writers' answer: Confirmed when the reply holds the request itself (letters, zone or "PG0" and the
// input, and the value), in any case, and no refusal; Refused when the controller says "ER" besides the
// echo, even after an echo that holds them; Unclear when nothing was sent (an argument out of range), for
// no reply and for any other, the answer to another value among them. SetParam is the shared body of the
// six level writers; it checks nothing but the letters.
[[nodiscard]] modDatatable::Answer SetParam(const QString &letters, quint8 zone, quint8 value);
[[nodiscard]] modDatatable::Answer SetVolume(quint8 zone, quint8 value);   // 0 to 95
[[nodiscard]] modDatatable::Answer SetBalance(quint8 zone, quint8 value);  // 0 to 80, 40 centre
[[nodiscard]] modDatatable::Answer SetLoudness(quint8 zone, quint8 value); // 0 to 15
[[nodiscard]] modDatatable::Answer SetTreble(quint8 zone, quint8 value);   // 0 to 30, 15 = 0 dB
[[nodiscard]] modDatatable::Answer SetMiddle(quint8 zone, quint8 value);   // 0 to 30
[[nodiscard]] modDatatable::Answer SetBass(quint8 zone, quint8 value);     // 0 to 30

// Input 1 to 4, gain 0 to 15 dB.
[[nodiscard]] modDatatable::Answer SetInputGain(quint8 input, quint8 gain);

// Preset 0 or 1 (shown as 1 and 2). Both pause one second after the request, whatever the answer.
[[nodiscard]] bool SavePreset(quint8 zone, quint8 preset);
[[nodiscard]] bool RecallPreset(quint8 zone, quint8 preset);

} // namespace modProg

namespace modHelp2 {

// The volume fader's step as the logarithmic scale shows it: steps of 80 and more unchanged, 1 to 79
// compressed towards the top.
[[nodiscard]] qint16 VolumeLogScale(qint16 step);
// Step 80 is 0 dB.
[[nodiscard]] qint16 VolumeToDb(qint16 step);

} // namespace modHelp2
