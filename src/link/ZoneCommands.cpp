#include "link/ZoneCommands.h"

#include "link/Numbers.h"
#include "link/ReplyText.h"
#include "link/SendCheck.h"
#include "link/modRS232.h"
#include "project/ProjectRecord.h"

#include <functional>

using modSendcode::Format2Digits;
using modSendcode::ParseByteValue;
using project::Flag;
using project::FlagFalse;
using project::FlagTrue;
using replytext::columns;

namespace {

constexpr quint8 allZones = 11;
constexpr quint8 highestInput = 4;
constexpr quint8 highestMonitorSource = 14;

bool isZone(int zone) {
    return zone >= 1 && zone <= project::ZoneCount;
}

// A zone or all zones; a zone number of 100 and above would lose its digits on the wire.
bool isZoneOrAll(quint8 zone) {
    return zone >= 1 && zone <= allZones;
}

QString exchange(const QString &text) {
    return modRS232::SendReceive(replytext::request(text), 100, 0);
}

struct ZoneLine {
    QString command; // columns 1-2, as they stand
    int zoneIndex;   // zone - 1
    QString value;   // columns 5-6, trimmed
};

// Walks the lines of a reply for all zones and hands each line that names a zone 01 to 10 to take(),
// which returns whether it took the line, or stops the walk. The count of taken lines is the result;
// -1 when take() stopped the walk.
enum class Take { Skip, Count, Stop };
int walkZoneLines(const QString &reply, const std::function<Take(const ZoneLine &)> &take) {
    int taken = 0;
    for (const QString &line : replytext::lines(reply)) {
        const QString zoneText = columns(line, 3, 2).trimmed();
        if (zoneText.size() != 2)
            continue;
        const int zone = ParseByteValue(zoneText);
        if (!isZone(zone))
            continue;
        switch (take({columns(line, 1, 2), zone - 1, columns(line, 5, 2).trimmed()})) {
        case Take::Skip:
            break;
        case Take::Count:
            ++taken;
            break;
        case Take::Stop:
            return -1;
        }
    }
    return taken;
}

// CB switches video and audio, CV video only, CA audio only; empty when neither is chosen.
QString switchCommand(bool video, bool audio) {
    if (video && audio)
        return QStringLiteral("CB");
    if (video)
        return QStringLiteral("CV");
    if (audio)
        return QStringLiteral("CA");
    return {};
}

} // namespace

namespace modHelp2 {

bool GetAllChannel() {
    const QString reply = exchange(QStringLiteral("CB11??"));
    if (reply.isEmpty())
        return false;
    auto &rooms = project::ProjectData.Rooms;
    const int taken = walkZoneLines(reply, [&](const ZoneLine &line) {
        const quint8 input = ParseByteValue(line.value);
        if (input > highestInput)
            return Take::Stop;
        if (line.command == QLatin1String("CV"))
            rooms[line.zoneIndex].VideoChannel = input;
        else if (line.command == QLatin1String("CA"))
            rooms[line.zoneIndex].AudioChannel = input;
        else
            return Take::Skip;
        return Take::Count;
    });
    return taken == 2 * project::ZoneCount;
}

quint8 GetVideoChannel(quint8 zone) {
    // Zone 11 stands for all zones, whose reply names no one input; anything else is no zone.
    if (!isZone(zone))
        return 0;
    const QString zz = Format2Digits(zone);
    const QString reply = exchange(QStringLiteral("CV") + zz + QStringLiteral("??"));
    if (!reply.contains(QStringLiteral("CV") + zz, Qt::CaseInsensitive))
        return 0;
    const quint8 input = ParseByteValue(columns(reply, 5, 2).trimmed());
    return input <= 10 ? input : 0;
}

bool GetAllChannelMute() {
    const QString reply = exchange(QStringLiteral("CB11IM"));
    if (reply.isEmpty())
        return false;
    auto &rooms = project::ProjectData.Rooms;
    const int taken = walkZoneLines(reply, [&](const ZoneLine &line) {
        Flag *target = nullptr;
        if (line.command == QLatin1String("CV"))
            target = &rooms[line.zoneIndex].VideoMute;
        else if (line.command == QLatin1String("CA"))
            target = &rooms[line.zoneIndex].AudioMute;
        if (!target)
            return Take::Skip;
        if (line.value == QLatin1String("MU"))
            *target = FlagTrue;
        else if (line.value == QLatin1String("DE"))
            *target = FlagFalse;
        else
            return Take::Skip;
        return Take::Count;
    });
    return taken == 2 * project::ZoneCount;
}

bool GetAllChannelPriority() {
    const QString reply = exchange(QStringLiteral("CB11IP"));
    if (reply.isEmpty())
        return false;
    auto &rooms = project::ProjectData.Rooms;
    const int taken = walkZoneLines(reply, [&](const ZoneLine &line) {
        if (line.command != QLatin1String("CB"))
            return Take::Skip;
        if (line.value == QLatin1String("ON"))
            rooms[line.zoneIndex].VideoPriority = FlagTrue;
        else if (line.value == QLatin1String("OF"))
            rooms[line.zoneIndex].VideoPriority = FlagFalse;
        else
            return Take::Skip;
        return Take::Count;
    });
    return taken == project::ZoneCount;
}

} // namespace modHelp2

namespace modChannel {

bool GetMonitorChannel() {
    const QString reply = exchange(QStringLiteral("CM??"));
    if (reply.isEmpty() || columns(reply, 1, 4).trimmed() != QLatin1String("CM??"))
        return false;
    // A source the program does not know is still what the controller shows: the record keeps it, the
    // monitor page marks none of its sources for it, and the transfer does not send it back.
    project::ProjectData.ControllerState.MonitorChannel = ParseByteValue(columns(reply, 5, 2).trimmed());
    return true;
}

bool SetChannel(quint8 zone, quint8 input, bool video, bool audio) {
    const QString command = switchCommand(video, audio);
    if (!isZoneOrAll(zone) || input > highestInput || command.isEmpty())
        return false;
    const QString target = Format2Digits(zone) + Format2Digits(input);
    const QString reply = exchange(command + target);
    // The controller confirms a switch with the video line, the audio line or both.
    return reply.contains(QStringLiteral("CV") + target + QLatin1Char('\r'), Qt::CaseInsensitive) ||
           reply.contains(QStringLiteral("CA") + target + QLatin1Char('\r'), Qt::CaseInsensitive);
}

bool SetMute(quint8 zone, bool mute, bool video, bool audio) {
    const QString command = switchCommand(video, audio);
    if (!isZoneOrAll(zone) || command.isEmpty())
        return false;
    const QString word = mute ? QStringLiteral("MU") : QStringLiteral("DE");
    return modDatatable::SendCheck(replytext::request(command + Format2Digits(zone) + word),
                                   modDatatable::CheckMode::Echo);
}

bool SetVideoPriority(quint8 zone, bool on) {
    if (!isZoneOrAll(zone))
        return false;
    const QString word = on ? QStringLiteral("ON") : QStringLiteral("OF");
    return modDatatable::SendCheck(replytext::request(QStringLiteral("CB") + Format2Digits(zone) + word),
                                   modDatatable::CheckMode::OkEr);
}

bool SetMonitorChannel(quint8 source) {
    if (source > highestMonitorSource)
        return false;
    return modDatatable::SendCheck(replytext::request(QStringLiteral("CM") + Format2Digits(source)),
                                   modDatatable::CheckMode::OkEr);
}

} // namespace modChannel
