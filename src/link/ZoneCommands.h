#pragma once

#include "link/SendCheck.h"

#include <QString>
#include <QtGlobal>

// What each zone (output) shows and plays: video and audio input, mutes, video priority, and the source
// of the monitor output. The readers fill the project record; the setters only report whether the
// controller confirmed, and their callers store the new value. Zones are 1 to 10, 11 means all zones.
namespace modHelp2 {

// The readers of all zones take a reply only whole: it ends with its line end and holds one line per zone
// for each of its commands, each with a value in range. Any other reply changes no zone.

// Video ("CV") and audio ("CA") input 0 to 4 of every zone.
[[nodiscard]] bool GetAllChannel();
// The zone's video input 1 to 10, or 0 for none, no reply or a zone outside 1 to 10. Stores nothing.
[[nodiscard]] quint8 GetVideoChannel(quint8 zone);
// Video and audio mute ("MU", "DE") of every zone.
[[nodiscard]] bool GetAllChannelMute();
// Video priority ("ON", "OF") of every zone.
[[nodiscard]] bool GetAllChannelPriority();

// What the three readers do with the controller's replies to "CB11??", "CB11IM" and "CB11IP".
[[nodiscard]] bool takeAllChannelReply(const QString &reply);
[[nodiscard]] bool takeAllChannelMuteReply(const QString &reply);
[[nodiscard]] bool takeAllChannelPriorityReply(const QString &reply);

} // namespace modHelp2

namespace modChannel {

// The monitor source into ControllerState.MonitorChannel, whatever its two-digit number (0 to 14 are the
// ones the program knows).
[[nodiscard]] bool GetMonitorChannel();
// What GetMonitorChannel does with the controller's reply to "CM??".
[[nodiscard]] bool takeMonitorChannelReply(const QString &reply);
// Switches the zone to input 0 (off) to 4: video and audio (CB), video only (CV) or audio only (CA).
[[nodiscard]] bool SetChannel(quint8 zone, quint8 input, bool video, bool audio);
[[nodiscard]] bool SetMute(quint8 zone, bool mute, bool video, bool audio);
[[nodiscard]] bool SetVideoPriority(quint8 zone, bool on);
// 0 off, 1 to 10 an output, 11 to 14 an input; Unclear without sending for any other source. Confirmed
// when the controller answered "OK"; the callers keep the source whatever it answers, unless it refused.
[[nodiscard]] modDatatable::Answer SetMonitorChannel(quint8 source);

} // namespace modChannel
