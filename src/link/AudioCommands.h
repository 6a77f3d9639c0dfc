#pragma once

#include <QtGlobal>

#include <array>

// Audio levels of the zones, gains of the four audio inputs and the zones' presets on the controller.
// The readers store into the project record; the writers only report whether the controller confirmed,
// and their callers store the new value. Zones are 1 to 10; the writers also take 11, all zones.
namespace modProg {

using ZoneValues = std::array<quint8, 10>;

// One level of all zones ("PV" volume, "PL" balance, "PN" loudness, "PT" treble, "PM" middle, "PB" bass)
// into values (element zone - 1, 0 where no line named the zone); true when exactly 10 lines were taken.
[[nodiscard]] bool GetAllParam(const QString &letters, ZoneValues &values);

// Each reads its level of all zones into Rooms; a value above the level's bound stops the store there.
[[nodiscard]] bool GetAllVolume();
[[nodiscard]] bool GetAllBalance();
[[nodiscard]] bool GetAllLoudness();
[[nodiscard]] bool GetAllTreble();
[[nodiscard]] bool GetAllMiddle();
[[nodiscard]] bool GetAllBass();

// Gains of inputs 1 to 4 into InputGain; inputs after the first failing one keep their old gains.
[[nodiscard]] bool GetAllInputGain();

// The shared body of the six writers; it checks nothing but the letters.
[[nodiscard]] bool SetParam(const QString &letters, quint8 zone, quint8 value);
[[nodiscard]] bool SetVolume(quint8 zone, quint8 value);   // 0 to 95
[[nodiscard]] bool SetBalance(quint8 zone, quint8 value);  // 0 to 80, 40 centre
[[nodiscard]] bool SetLoudness(quint8 zone, quint8 value); // 0 to 15
[[nodiscard]] bool SetTreble(quint8 zone, quint8 value);   // 0 to 30, 15 = 0 dB
[[nodiscard]] bool SetMiddle(quint8 zone, quint8 value);   // 0 to 30
[[nodiscard]] bool SetBass(quint8 zone, quint8 value);     // 0 to 30

// Input 1 to 4, gain 0 to 15 dB.
[[nodiscard]] bool SetInputGain(quint8 input, quint8 gain);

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
