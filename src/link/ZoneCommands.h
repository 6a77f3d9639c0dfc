#pragma once

#include <QtGlobal>

// What each zone (output) shows and plays: video and audio input, mutes, video priority, and the source
// of the monitor output. The readers fill the project record; the setters only report whether the
// controller confirmed, and their callers store the new value. Zones are 1 to 10, 11 means all zones.
namespace modHelp2 {

// Video and audio input of every zone; true when exactly 20 input lines were taken.
[[nodiscard]] bool GetAllChannel();
// The zone's video input 1 to 10, or 0 for none, no reply or a zone outside 1 to 10. Stores nothing.
[[nodiscard]] quint8 GetVideoChannel(quint8 zone);
// Video and audio mute of every zone; true when exactly 20 mute lines were taken.
[[nodiscard]] bool GetAllChannelMute();
// Video priority of every zone; true when exactly 10 priority lines were taken.
[[nodiscard]] bool GetAllChannelPriority();

} // namespace modHelp2

namespace modChannel {

// The monitor source into ControllerState.MonitorChannel, whatever its number (0 to 14 are the ones the
// program knows).
[[nodiscard]] bool GetMonitorChannel();
// Switches the zone to input 0 (off) to 4: video and audio (CB), video only (CV) or audio only (CA).
[[nodiscard]] bool SetChannel(quint8 zone, quint8 input, bool video, bool audio);
[[nodiscard]] bool SetMute(quint8 zone, bool mute, bool video, bool audio);
[[nodiscard]] bool SetVideoPriority(quint8 zone, bool on);
// 0 off, 1 to 10 an output, 11 to 14 an input.
[[nodiscard]] bool SetMonitorChannel(quint8 source);

} // namespace modChannel
