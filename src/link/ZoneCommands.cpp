#include "link/ZoneCommands.h"

#include "link/Numbers.h"
#include "link/ReplyText.h"
#include "link/SendCheck.h"
#include "link/ZoneLines.h"
#include "project/ProjectRecord.h"

#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

using modSendcode::Format2Digits;
using project::Flag;
using project::FlagFalse;
using project::FlagTrue;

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

// The mute or priority word of a zone line as a truth value; nothing for any other word.
std::optional<Flag> flagWord(const QString &value, QLatin1StringView on, QLatin1StringView off) {
    if (value == on)
        return FlagTrue;
    if (value == off)
        return FlagFalse;
    return std::nullopt;
}

// Each command's value for every zone, element zone - 1.
template <typename Value> using ZoneValues = std::vector<std::array<Value, project::ZoneCount>>;

// Whole or nothing: the values of every command for every zone, or nothing when any of them is unusable.
template <typename Value>
std::optional<ZoneValues<Value>>
zoneValues(const QString &reply, const QString &request, const QStringList &commands,
           const std::function<std::optional<Value>(const QString &)> &valueOf) {
    const auto fieldsOfCommands = zonelines::valuesByZone(reply, request, commands);
    if (!fieldsOfCommands)
        return std::nullopt;
    ZoneValues<Value> values(size_t(commands.size()));
    for (size_t c = 0; c < values.size(); ++c)
        for (int i = 0; i < project::ZoneCount; ++i) {
            const auto value = valueOf((*fieldsOfCommands)[c][size_t(i)]);
            if (!value)
                return std::nullopt;
            values[c][size_t(i)] = *value;
        }
    return values;
}

// Whole or nothing: each zone's value of every command goes into the record only when all of them are
// usable; a reply that cannot be taken whole changes no zone.
template <typename Value>
bool takeZoneValues(const std::optional<ZoneValues<Value>> &values,
                    const std::vector<Value project::RoomRecord::*> &fields) {
    if (!values)
        return false;
    auto &rooms = project::ProjectData.Rooms;
    for (size_t c = 0; c < fields.size(); ++c)
        for (int i = 0; i < project::ZoneCount; ++i)
            rooms[size_t(i)].*fields[c] = (*values)[c][size_t(i)];
    return true;
}

std::optional<quint8> inputValue(const QString &value) {
    const auto input = replytext::decimalDigits(value, 2);
    if (!input || *input > highestInput)
        return std::nullopt;
    return quint8(*input);
}

std::optional<Flag> muteValue(const QString &value) {
    return flagWord(value, QLatin1StringView("MU"), QLatin1StringView("DE"));
}

std::optional<Flag> priorityValue(const QString &value) {
    return flagWord(value, QLatin1StringView("ON"), QLatin1StringView("OF"));
}

const QString inputsRequest = QStringLiteral("CB11??");
const QString mutesRequest = QStringLiteral("CB11IM");
const QString prioritiesRequest = QStringLiteral("CB11IP");
const QStringList videoAndAudio = {QStringLiteral("CV"), QStringLiteral("CA")};

std::optional<ZoneValues<quint8>> inputsOf(const QString &reply) {
    return zoneValues<quint8>(reply, inputsRequest, videoAndAudio, inputValue);
}

std::optional<ZoneValues<Flag>> mutesOf(const QString &reply) {
    return zoneValues<Flag>(reply, mutesRequest, videoAndAudio, muteValue);
}

std::optional<ZoneValues<Flag>> prioritiesOf(const QString &reply) {
    return zoneValues<Flag>(reply, prioritiesRequest, {QStringLiteral("CB")}, priorityValue);
}

// One zone's (1 to 10) value of each command, asked with the request for all zones and taken from a whole
// reply only.
template <typename Value>
std::optional<std::vector<Value>>
valuesOfZone(quint8 zone, const QString &request,
             std::optional<ZoneValues<Value>> (*valuesOf)(const QString &)) {
    if (!isZone(zone))
        return std::nullopt;
    const auto values = valuesOf(modDatatable::SendQuery(request));
    if (!values)
        return std::nullopt;
    std::vector<Value> ofZone;
    for (const auto &ofCommand : *values)
        ofZone.push_back(ofCommand[zone - 1]);
    return ofZone;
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
    return takeAllChannelReply(modDatatable::SendQuery(inputsRequest));
}

bool takeAllChannelReply(const QString &reply) {
    return takeZoneValues(inputsOf(reply),
                          {&project::RoomRecord::VideoChannel, &project::RoomRecord::AudioChannel});
}

std::optional<ZoneInputs> GetZoneInputs(quint8 zone) {
    const auto inputs = valuesOfZone(zone, inputsRequest, inputsOf);
    return inputs ? std::optional<ZoneInputs>({(*inputs)[0], (*inputs)[1]}) : std::nullopt;
}

quint8 GetVideoChannel(quint8 zone) {
    // Zone 11 stands for all zones, whose reply names no one input; anything else is no zone.
    if (!isZone(zone))
        return 0;
    const QString zz = Format2Digits(zone);
    const QString request = QStringLiteral("CV") + zz + QStringLiteral("??");
    const auto line = replytext::valueLine(modDatatable::SendQuery(request), request);
    if (!line || line->size() != 6 || !line->startsWith(QStringLiteral("CV") + zz, Qt::CaseInsensitive))
        return 0;
    const auto input = replytext::decimalDigits(QStringView(*line).mid(4), 2);
    return input && *input <= 10 ? quint8(*input) : 0;
}

bool GetAllChannelMute() {
    return takeAllChannelMuteReply(modDatatable::SendQuery(mutesRequest));
}

bool takeAllChannelMuteReply(const QString &reply) {
    return takeZoneValues(mutesOf(reply), {&project::RoomRecord::VideoMute, &project::RoomRecord::AudioMute});
}

std::optional<ZoneMutes> GetZoneMutes(quint8 zone) {
    const auto mutes = valuesOfZone(zone, mutesRequest, mutesOf);
    return mutes ? std::optional<ZoneMutes>({(*mutes)[0], (*mutes)[1]}) : std::nullopt;
}

bool GetAllChannelPriority() {
    return takeAllChannelPriorityReply(modDatatable::SendQuery(prioritiesRequest));
}

bool takeAllChannelPriorityReply(const QString &reply) {
    return takeZoneValues(prioritiesOf(reply), {&project::RoomRecord::VideoPriority});
}

std::optional<Flag> GetZonePriority(quint8 zone) {
    const auto priority = valuesOfZone(zone, prioritiesRequest, prioritiesOf);
    return priority ? std::optional<Flag>(priority->front()) : std::nullopt;
}

} // namespace modHelp2

namespace modChannel {

bool GetMonitorChannel() {
    return takeMonitorChannelReply(modDatatable::SendQuery(QStringLiteral("CM??")));
}

bool takeMonitorChannelReply(const QString &reply) {
    const auto line = replytext::valueLine(reply, QStringLiteral("CM??"));
    if (!line || !line->startsWith(QLatin1String("CM??")))
        return false;
    const auto source = replytext::decimalDigits(QStringView(*line).mid(4), 2);
    if (!source)
        return false;
    // Out of range shows as none: a source the program does not know is still what the controller shows, so
    // the record keeps it, the monitor page marks none of its sources for it, and the transfer does not
    // send it back.
    project::ProjectData.ControllerState.MonitorChannel = quint8(*source);
    return true;
}

modDatatable::Answer SetChannel(quint8 zone, quint8 input, bool video, bool audio) {
    const QString command = switchCommand(video, audio);
    if (!isZoneOrAll(zone) || input > highestInput || command.isEmpty())
        return modDatatable::Answer::Unclear;
    const QString target = Format2Digits(zone) + Format2Digits(input);
    // Stop at the first refusal: the controller confirms a switch with the video line, the audio line or
    // both. The echo of a video or audio switch is that very line, so only a reply without a refusal
    // confirms.
    const auto confirms = [&](const QString &answer) {
        const auto holds = [&](const char *letters) {
            return answer.contains(QLatin1String(letters) + target + QLatin1Char('\r'), Qt::CaseInsensitive);
        };
        return holds("CV") || holds("CA");
    };
    return modDatatable::SendForConfirmation(replytext::request(command + target), confirms);
}

modDatatable::Answer SetMute(quint8 zone, bool mute, bool video, bool audio) {
    const QString command = switchCommand(video, audio);
    if (!isZoneOrAll(zone) || command.isEmpty())
        return modDatatable::Answer::Unclear;
    const QString word = mute ? QStringLiteral("MU") : QStringLiteral("DE");
    return modDatatable::SendForEcho(replytext::request(command + Format2Digits(zone) + word));
}

modDatatable::Answer SetVideoPriority(quint8 zone, bool on) {
    if (!isZoneOrAll(zone))
        return modDatatable::Answer::Unclear;
    const QString word = on ? QStringLiteral("ON") : QStringLiteral("OF");
    return modDatatable::SendForAnswer(replytext::request(QStringLiteral("CB") + Format2Digits(zone) + word));
}

modDatatable::Answer SetMonitorChannel(quint8 source) {
    if (source > highestMonitorSource)
        return modDatatable::Answer::Unclear;
    return modDatatable::SendForAnswer(replytext::request(QStringLiteral("CM") + Format2Digits(source)));
}

} // namespace modChannel
