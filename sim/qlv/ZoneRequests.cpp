/*
 * Answers the zone switching requests CB, CV and CA and the monitor source request CM. CB, CV and
 * CA share zoneRequest and differ only in whether video, audio or both are read or changed.
 * zoneRequest takes four characters: a zone target, then an operation. The operation is a status
 * query, a mute or priority query, a mute change, a priority change or an input number. Each one
 * runs through forEachZone over the target, so a request for all zones reads or sets every zone.
 * Replies are CRLF-ended lines built as the zones are visited.
 */
#include "Controller.h"
#include "RequestFields.h"

// Zone requests: "zz" is a zone 01 to 10 or 11 for all zones, then "??" (inputs), "IM" (mutes), "IP"
// (video priority, CB only), an input 00 to 04, "MU"/"DE" (mute on/off) or "ON"/"OF" (priority, CB only).
namespace qlvsim {

namespace {

constexpr int highestInput = 4;
constexpr int highestMonitorSource = 14;

QByteArray line(QByteArrayView command, int zone, QByteArrayView value) {
    return command.toByteArray() + twoDigitText(zone) + value.toByteArray();
}

QByteArray muteWord(bool muted) {
    return muted ? "MU" : "DE";
}

} // namespace

QByteArray Controller::zoneBoth(QByteArrayView arguments) {
    return zoneRequest(true, true, arguments);
}

QByteArray Controller::zoneVideo(QByteArrayView arguments) {
    return zoneRequest(true, false, arguments);
}

QByteArray Controller::zoneAudio(QByteArrayView arguments) {
    return zoneRequest(false, true, arguments);
}

QByteArray Controller::zoneRequest(bool video, bool audio, QByteArrayView arguments) {
    const QByteArray command = video && audio ? "CB" : video ? "CV" : "CA";
    const QByteArray args = arguments.toByteArray();
    const auto target = zoneTarget(args.left(2));
    // The target is parsed before the length is checked; the size check refuses anything that is
    // not exactly zone plus two characters.
    if (args.size() != 4 || !target)
        return refusal();
    const QByteArray operation = args.mid(2);
    auto &zones = m_state.zones;
    QByteArray reply;
    auto addLine = [&reply](const QByteArray &text) { reply += text + "\r\n"; };
    // The answer for all zones begins with the request itself, as the controller echoes it.
    auto echoAllZones = [&] {
        if (*target == allZonesTarget)
            addLine(command + args);
    };

    if (operation == "??") {
        echoAllZones();
        // forEachZone passes a zero-based index, so each line names zone i + 1.
        forEachZone(*target, [&](int i) {
            if (video)
                addLine(line("CV", i + 1, twoDigitText(zones[i].videoInput)));
            if (audio)
                addLine(line("CA", i + 1, twoDigitText(zones[i].audioInput)));
        });
        return reply;
    }
    if (operation == "IM") {
        echoAllZones();
        forEachZone(*target, [&](int i) {
            if (video)
                addLine(line("CV", i + 1, muteWord(zones[i].videoMute)));
            if (audio)
                addLine(line("CA", i + 1, muteWord(zones[i].audioMute)));
        });
        return reply;
    }
    // Priority exists only for CB. From CV or CA, "IP", "ON" and "OF" fall through to the input
    // parse.
    const bool both = video && audio;
    if (operation == "IP" && both) {
        echoAllZones();
        forEachZone(*target,
                    [&](int i) { addLine(line("CB", i + 1, zones[i].videoPriority ? "ON" : "OF")); });
        return reply;
    }
    if (operation == "MU" || operation == "DE") {
        const bool muted = operation == "MU";
        forEachZone(*target, [&](int i) {
            if (video)
                zones[i].videoMute = muted;
            if (audio)
                zones[i].audioMute = muted;
        });
        // A mute change is confirmed by echoing the request once, whether it named one zone or
        // all.
        addLine(command + args);
        return reply;
    }
    if ((operation == "ON" || operation == "OF") && both) {
        forEachZone(*target, [&](int i) { zones[i].videoPriority = operation == "ON"; });
        // A priority change answers only OK, unlike mute and input changes.
        return replyLines({"OK"});
    }
    const auto input = twoDigits(operation);
    // Only inputs 00 to 04 are taken; e.g. "05" is refused and no zone changes.
    if (!input || *input > highestInput)
        return refusal();
    forEachZone(*target, [&](int i) {
        if (video)
            zones[i].videoInput = quint8(*input);
        if (audio)
            zones[i].audioInput = quint8(*input);
    });
    // A switch is confirmed by the line of each signal that was switched.
    if (video)
        addLine(line("CV", *target, operation));
    // For CB both lines go out, each naming the target as given, so an all-zones switch is
    // confirmed with allZonesTarget and not per zone.
    if (audio)
        addLine(line("CA", *target, operation));
    return reply;
}

QByteArray Controller::monitorSource(QByteArrayView arguments) {
    if (arguments == "??")
        return replyLines({"CM??" + twoDigitText(m_state.monitorSource)});
    const auto source = twoDigits(arguments);
    // Sources 00 to 14 only; anything else is refused and the source is kept.
    if (!source || *source > highestMonitorSource)
        return refusal();
    m_state.monitorSource = quint8(*source);
    return replyLines({"OK"});
}

} // namespace qlvsim
