#pragma once

#include "qlv/ReplyDamage.h"

#include <QByteArray>

#include <string>
#include <vector>

// The damage one step of a run meets in the run tests: the reply to its request refused, lost, turned
// into noise, cut in two with a pause, or without one of its lines. The controller acts on the request
// unless it refuses it.
enum class Damage { Refused, NoReply, Garbage, Split, LineMissing };

inline constexpr Damage AllDamages[] = {Damage::Refused, Damage::NoReply, Damage::Garbage, Damage::Split,
                                        Damage::LineMissing};

[[nodiscard]] inline std::string damageName(Damage damage) {
    switch (damage) {
    case Damage::Refused:
        return "refused";
    case Damage::NoReply:
        return "noReply";
    case Damage::Garbage:
        return "garbage";
    case Damage::Split:
        return "split";
    case Damage::LineMissing:
        return "lineMissing";
    }
    return {};
}

// The rest of a split reply comes this long after its first part: well after the program's quiet gap
// and its polls, so the program has given up on the reply when it comes.
inline constexpr int restAfterMs = 1000;

// Where a damage sits in a reply: the line left out, and the line and the offset in it where the reply is
// cut (both: the first line that starts so).
struct ReplySpot {
    QByteArray missingLine;
    QByteArray splitLine;
    qsizetype splitOffset = 1;
};

[[nodiscard]] inline std::vector<qlvsim::ReplyDamage> damagesOf(Damage damage, const ReplySpot &spot) {
    using qlvsim::ReplyDamage;
    switch (damage) {
    case Damage::Refused:
        return {ReplyDamage::refuse()};
    case Damage::NoReply:
        return {ReplyDamage::lose()};
    case Damage::Garbage:
        return {ReplyDamage::garble()};
    case Damage::Split:
        return {ReplyDamage::splitAt(spot.splitLine, spot.splitOffset, restAfterMs)};
    case Damage::LineMissing:
        return {ReplyDamage::dropLine(spot.missingLine)};
    }
    return {};
}
