#pragma once

#include "qlv/ReplyDamage.h"

#include <QByteArray>

#include <ostream>
#include <string>
#include <vector>

namespace qlvsim {
class Simulator;
}

// The damage one step of a run or a read meets in the tests: the reply to its request refused, lost, turned
// into noise, cut in two with a pause, without one of its lines or with one of them twice. The controller
// acts on the request unless it refuses it.
enum class Damage { Refused, NoReply, Garbage, Split, LineMissing, LineTwice };

// What every step meets.
inline constexpr Damage AllDamages[] = {Damage::Refused, Damage::NoReply, Damage::Garbage, Damage::Split,
                                        Damage::LineMissing};
// What a reader of a reply's lines meets besides: one of its lines twice, so that which holds is unknown.
inline constexpr Damage LineReaderDamages[] = {Damage::Refused, Damage::NoReply,     Damage::Garbage,
                                               Damage::Split,   Damage::LineMissing, Damage::LineTwice};

// "refused", "noReply", ...: for the names of test cases and traces.
[[nodiscard]] std::string damageName(Damage damage);
void PrintTo(Damage damage, std::ostream *out);

// The rest of a split reply comes this long after its first part: well after the program's quiet gap
// and its polls, so the program has given up on the reply when it comes.
inline constexpr int restAfterMs = 1000;

// Where a damage sits in a reply, each line named by its start (empty: the reply's first line): the line
// left out or sent twice, the line and the offset in it where the reply is cut, and the noise: one byte of
// the first line changed, or, with no byte given, every byte of the reply.
struct ReplySpot {
    QByteArray line;
    QByteArray splitLine;
    qsizetype splitOffset = 1;
    qsizetype garbageAt = 0;
    char garbage = 0;
};

// One line for every damage: left out, sent twice, its byte at garbageAt changed to garbage, the reply cut
// splitAt bytes into it.
[[nodiscard]] ReplySpot inLine(const QByteArray &line, qsizetype garbageAt, char garbage, qsizetype splitAt);

// The damages the simulator applies to the reply; LineTwice is none of them (see damageReply).
[[nodiscard]] std::vector<qlvsim::ReplyDamage> damagesOf(Damage damage, const ReplySpot &spot);

// Damages the simulator's reply to request from now on, LineTwice included.
void damageReply(qlvsim::Simulator &sim, const QByteArray &request, Damage damage, const ReplySpot &spot);
