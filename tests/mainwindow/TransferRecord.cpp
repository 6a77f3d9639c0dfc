/*
 * Fills the shared ProjectData with a fixture record and builds, from whatever ProjectData holds,
 * the ordered list of requests a full transfer must send. The order is input gains, a volume of 20
 * for each zone, each zone's routing, mutes, priority and tone, the KNX addresses, groups and
 * objects, each user command in two halves, four strings of one character per command, and finally
 * the monitor channel and front light. expectedRequests reads the record when it is called, so it
 * follows fillFixtureRecord or any other change to the record.
 */
#include "TransferRecord.h"

#include "project/ProjectRecord.h"

#include <QString>

namespace transferRecord {

using project::ProjectData;

namespace {

// printf-style formatting turned into Latin-1 bytes. Example: line("PG0%d%02d", 1, 3) gives
// "PG0103".
QByteArray line(const char *format, auto... values) {
    return QString::asprintf(format, values...).toLatin1();
}

// Any nonzero flag counts as on; the fixture uses -1 for on.
QByteArray onOff(project::Flag flag, const char *on, const char *off) {
    return flag != 0 ? on : off;
}

} // namespace

void fillFixtureRecord() {
    // Gives the first four requests PG0103, PG0200, PG0315 and PG0407.
    ProjectData.InputGain = {3, 0, 15, 7};
    for (int zone = 0; zone < project::ZoneCount; ++zone) {
        project::RoomRecord &room = ProjectData.Rooms[zone];
        // Channels cycle from 0 to 4. Audio runs two steps ahead of video, so the two routing
        // requests of a zone carry different values; zone index 0 gets video 0 and audio 2.
        room.VideoChannel = quint8(zone % 5);
        room.AudioChannel = quint8((zone + 2) % 5);
        // Video mute is on for odd indexes, audio mute for every third index from 0, and priority
        // only for index 4.
        room.VideoMute = zone % 2 ? -1 : 0;
        room.AudioMute = zone % 3 == 0 ? -1 : 0;
        room.VideoPriority = zone == 4 ? -1 : 0;
        room.Volume = quint8(50 + zone);
        room.Balance = quint8(30 + zone);
        room.Loudness = quint8(zone);
        room.Treble = quint8(15 + zone);
        room.Middle = quint8(10 + zone);
        // Bass falls from 20 while the other tone values rise, so no two fields share the same run
        // of values.
        room.Bass = quint8(20 - zone);
    }
    project::KnxSettingsRecord &knx = ProjectData.KnxSettings;
    knx.GroupAddrMainMiddle = 81;
    knx.PhysAddrAreaLine = 18;
    knx.PhysAddrMember = 7;
    for (int group = 0; group < project::FuncGroupCount; ++group)
        knx.FuncGroupActive[group] = group % 3 ? -1 : 0;
    for (int group = 0; group < project::UpDownGroupCount; ++group)
        knx.DUSValue[group] = {quint8(group), quint8(10 + group), quint8(0xA0 + group), 255};
    for (int slot = 0; slot < 3; ++slot)
        knx.ModifiedObject[slot] = {quint8(slot + 1), 1, 2, 3, quint8(0x1F + slot)};
    for (int command = 0; command < project::UserCmdCount; ++command) {
        knx.UserCmdHex[command] = QStringLiteral("41 42 0D");
        knx.UserCmdTimer[command] = quint8(command % 10);
        knx.UserCmdNext[command] = quint8(command % 7);
        knx.UserCmdNextDelay[command] = quint8((command * 3) % 10);
    }
    // Fifteen bytes written with blanks become 30 digits. The empty command and the 60-digit one
    // complete the awkward cases.
    knx.UserCmdHex[0] = QStringLiteral("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
    knx.UserCmdHex[1] = QString();
    knx.UserCmdHex[2] = QStringLiteral("00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDD");
    knx.UserCmdOutRS232[0] = knx.UserCmdOutLAN[0] = -1;
    knx.UserCmdOutExt[1] = -1;
    knx.UserCmdOutRS232[2] = knx.UserCmdOutLAN[2] = knx.UserCmdOutExt[2] = -1;
    // Sent as the character '0' + 40, which is 'X', in the PKNP string.
    knx.UserCmdNext[5] = 40;
    ProjectData.ControllerState.MonitorChannel = 5;
    ProjectData.ControllerState.FrontLight = 0;
}

QByteArrayList expectedRequests() {
    QByteArrayList requests;
    for (int input = 1; input <= 4; ++input)
        requests << line("PG0%d%02d", input, ProjectData.InputGain[input - 1]);
    // The literal 20 in every zone's first volume request comes before that zone's own volume
    // later in the list.
    for (int zone = 1; zone <= 10; ++zone)
        requests << line("PV%02d20", zone);
    for (int zone = 1; zone <= 10; ++zone) {
        const project::RoomRecord &room = ProjectData.Rooms[zone - 1];
        requests << line("CV%02d%02d", zone, room.VideoChannel) << line("CA%02d%02d", zone, room.AudioChannel)
                 << line("CV%02d", zone) + onOff(room.VideoMute, "MU", "DE")
                 << line("CA%02d", zone) + onOff(room.AudioMute, "MU", "DE")
                 << line("CB%02d", zone) + onOff(room.VideoPriority, "ON", "OF")
                 << line("PV%02d%02d", zone, room.Volume) << line("PL%02d%02d", zone, room.Balance)
                 << line("PN%02d%02d", zone, room.Loudness) << line("PT%02d%02d", zone, room.Treble)
                 << line("PM%02d%02d", zone, room.Middle) << line("PB%02d%02d", zone, room.Bass);
    }
    const project::KnxSettingsRecord &knx = ProjectData.KnxSettings;
    requests << line("PKAG%03d", knx.GroupAddrMainMiddle)
             << line("PKAP%03d%03d", knx.PhysAddrAreaLine, knx.PhysAddrMember);
    // The group, object and command loops use the literal counts 32, 5, 40 and 40.
    for (int group = 0; group < 32; ++group)
        requests << onOff(knx.FuncGroupActive[group], "PKGA", "PKGD") + line("%02d", group);
    for (int group = 0; group < 5; ++group) {
        const auto &v = knx.DUSValue[group];
        requests << line("PKSP%02d%02X%02X%02X%02X", group, v[0], v[1], v[2], v[3]);
    }
    for (int slot = 0; slot < 40; ++slot) {
        const auto &o = knx.ModifiedObject[slot];
        requests << line("PKVP%02d%02X%02X%02X%02X%02X", slot, o[0], o[1], o[2], o[3], o[4]);
    }
    QByteArray flags, timers, next, delays;
    for (int command = 0; command < 40; ++command) {
        // Blanks are removed, and each command always gives two requests: digits 0 to 27 under its
        // own index, digits 28 to 55 under index + 40. Example: command 2's 60 digits fill PKUP02
        // and PKUP42 and drop the last 4. Command 0 sends 28 digits, then 2. Command 1 sends both
        // numbers with no digits.
        const QByteArray digits = knx.UserCmdHex[command].value().remove(QLatin1Char(' ')).toLatin1();
        requests << line("PKUP%02d", command) + digits.mid(0, 28)
                 << line("PKUP%02d", command + 40) + digits.mid(28, 28);
        // The output bits add up as RS232 1, LAN 2 and Ext 4. The fixture's first three commands
        // give '3', '4' and '7'.
        flags += char('0' + (knx.UserCmdOutRS232[command] ? 1 : 0) + (knx.UserCmdOutLAN[command] ? 2 : 0) +
                      (knx.UserCmdOutExt[command] ? 4 : 0));
        timers += char('0' + knx.UserCmdTimer[command]);
        next += char('0' + knx.UserCmdNext[command]);
        delays += char('0' + knx.UserCmdNextDelay[command]);
    }
    requests << "PKFP" + flags << "PKTP" + timers << "PKNP" + next << "PKDP" + delays;
    requests << line("CM%02d", ProjectData.ControllerState.MonitorChannel)
             << onOff(ProjectData.ControllerState.FrontLight, "PXLON", "PXLOF");
    return requests;
}

} // namespace transferRecord
