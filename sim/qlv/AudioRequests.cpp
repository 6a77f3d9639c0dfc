/*
 * Audio handlers of the controller. The six level families share levelRequest, which reads or
 * writes one ZoneSettings member, picked by a member pointer, for one zone or for all of them.
 * Input gains and presets have their own parsing. Each handler checks the length and digits first
 * and answers Controller::refusal() on any mismatch, so the state changes only once the request
 * has passed.
 */
#include "Controller.h"
#include "RequestFields.h"

// Audio requests. Levels: "zz??" asks (zone 11: the echo and one line per zone), "zzvv" sets. Input gains:
// "0i??" asks, "0ivv" sets input i. Presets: "zz11"/"zz12" store preset 1/2, "zz01"/"zz02" recall it.
namespace qlvsim {

namespace {

constexpr int highestGain = 15;

// command is the family word put in front of replies, highest the largest value accepted, field
// the member of each zone that it reads and writes.
struct Level {
    const char *command;
    int highest;
    quint8 ZoneSettings::*field;
};

constexpr Level volume{"PV", 95, &ZoneSettings::volume};
constexpr Level balance{"PL", 80, &ZoneSettings::balance};
constexpr Level loudness{"PN", 15, &ZoneSettings::loudness};
constexpr Level treble{"PT", 30, &ZoneSettings::treble};
constexpr Level middle{"PM", 30, &ZoneSettings::middle};
constexpr Level bass{"PB", 30, &ZoneSettings::bass};

QByteArray levelRequest(ControllerState &state, const Level &level, QByteArrayView arguments) {
    const QByteArray args = arguments.toByteArray();
    const auto target = zoneTarget(args.left(2));
    if (args.size() != 4 || !target)
        return Controller::refusal();
    const QByteArray request = level.command + args;
    if (args.mid(2) == "??") {
        // Only the all-zones query starts with an echo of the request; a single zone gets just its
        // own line.
        QByteArray reply = *target == allZonesTarget ? request + "\r\n" : QByteArray();
        forEachZone(*target, [&](int i) {
            reply += level.command + twoDigitText(i + 1) + twoDigitText(state.zones[i].*level.field) + "\r\n";
        });
        return reply;
    }
    const auto value = twoDigits(args.mid(2));
    // A value over the level's highest is refused, e.g. "PV0196" for volume, whose highest is 95.
    if (!value || *value > level.highest)
        return Controller::refusal();
    forEachZone(*target, [&](int i) { state.zones[i].*level.field = quint8(*value); });
    return replyLines({request});
}

} // namespace

QByteArray Controller::levelVolume(QByteArrayView arguments) {
    return levelRequest(m_state, volume, arguments);
}

QByteArray Controller::levelBalance(QByteArrayView arguments) {
    return levelRequest(m_state, balance, arguments);
}

QByteArray Controller::levelLoudness(QByteArrayView arguments) {
    return levelRequest(m_state, loudness, arguments);
}

QByteArray Controller::levelTreble(QByteArrayView arguments) {
    return levelRequest(m_state, treble, arguments);
}

QByteArray Controller::levelMiddle(QByteArrayView arguments) {
    return levelRequest(m_state, middle, arguments);
}

QByteArray Controller::levelBass(QByteArrayView arguments) {
    return levelRequest(m_state, bass, arguments);
}

QByteArray Controller::inputGain(QByteArrayView arguments) {
    const QByteArray args = arguments.toByteArray();
    if (args.size() != 4 || args[0] != '0' || args[1] < '1' || args[1] > '4')
        return refusal();
    quint8 &gain = m_state.inputGain[args[1] - '1'];
    const QByteArray target = "PG" + args.left(2);
    if (args.mid(2) == "??")
        return replyLines({target + twoDigitText(gain)});
    const auto value = twoDigits(args.mid(2));
    if (!value || *value > highestGain)
        return refusal();
    gain = quint8(*value);
    return replyLines({target + args.mid(2)});
}

QByteArray Controller::preset(QByteArrayView arguments) {
    const QByteArray args = arguments.toByteArray();
    const auto target = zoneTarget(args.left(2));
    const auto code = twoDigits(args.mid(2));
    if (args.size() != 4 || !target || !code)
        return refusal();
    const bool store = *code == 11 || *code == 12;
    const bool recall = *code == 1 || *code == 2;
    if (!store && !recall)
        return refusal();
    // 1 and 11 map to 0, 2 and 12 map to 1, so storing and recalling the same preset use the same
    // slot.
    const int number = (*code - 1) % 10;
    forEachZone(*target, [&](int i) {
        ZoneSettings &kept = m_state.presets[i][number];
        if (store)
            kept = m_state.zones[i];
        else
            m_state.zones[i] = kept;
    });
    return replyLines({"OK"});
}

} // namespace qlvsim
