#pragma once

#include "link/SendCheck.h"
#include "project/ProjectRecord.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// What each zone (output) shows and plays: video and audio input, mutes, video priority, and the source
// of the monitor output. The readers fill the project record; the setters only report the controller's
// answer, and their callers store the new value by it. Zones are 1 to 10, 11 means all zones.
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

// One zone's (1 to 10) inputs, mutes or video priority as the controller holds them, asked with the same
// requests for all zones and taken from a whole reply only; nothing for any other reply or zone. They
// store nothing: for a page that asks the controller what became of a change whose answer was unclear.
struct ZoneInputs {
    quint8 video = 0;
    quint8 audio = 0;
    friend bool operator==(const ZoneInputs &, const ZoneInputs &) = default;
};
struct ZoneMutes {
    project::Flag video = 0;
    project::Flag audio = 0;
};
[[nodiscard]] std::optional<ZoneInputs> GetZoneInputs(quint8 zone);
[[nodiscard]] std::optional<ZoneMutes> GetZoneMutes(quint8 zone);
[[nodiscard]] std::optional<project::Flag> GetZonePriority(quint8 zone);

} // namespace modHelp2

namespace modChannel {

// The monitor source into ControllerState.MonitorChannel, whatever its two-digit number (0 to 14 are the
// ones the program knows).
[[nodiscard]] bool GetMonitorChannel();
// What GetMonitorChannel does with the controller's reply to "CM??".
[[nodiscard]] bool takeMonitorChannelReply(const QString &reply);
// The switches' answers: Confirmed by the controller's own confirmation (a switch's "CV" or "CA" line, a
// mute's echo, the priority's "OK"), Refused on its "ER", Unclear for no reply or any other, and without
// sending for a zone or input out of range.
// Switches the zone to input 0 (off) to 4: video and audio (CB), video only (CV) or audio only (CA).
[[nodiscard]] modDatatable::Answer SetChannel(quint8 zone, quint8 input, bool video, bool audio);
[[nodiscard]] modDatatable::Answer SetMute(quint8 zone, bool mute, bool video, bool audio);
[[nodiscard]] modDatatable::Answer SetVideoPriority(quint8 zone, bool on);
// 0 off, 1 to 10 an output, 11 to 14 an input; Unclear without sending for any other source. Confirmed
// when the controller answered "OK"; the callers keep the source whatever it answers, unless it refused.
[[nodiscard]] modDatatable::Answer SetMonitorChannel(quint8 source);

} // namespace modChannel
