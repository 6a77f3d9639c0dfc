/*
 * Turns a Damage and a ReplySpot into what the simulator does to the reply to one request. For
 * every kind except LineTwice, damageReply hands the simulator ReplyDamage values from damagesOf.
 * For LineTwice it builds the whole reply itself from the controller's answer and scripts that
 * reply.
 */
#include "harness/RunDamage.h"

#include "qlv/Controller.h"
#include "qlv/Simulator.h"

#include <QByteArrayList>

std::string damageName(Damage damage) {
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
    case Damage::LineTwice:
        return "lineTwice";
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

void PrintTo(Damage damage, std::ostream *out) {
    *out << damageName(damage);
}

ReplySpot inLine(const QByteArray &line, qsizetype garbageAt, char garbage, qsizetype splitAt) {
    return {line, line, splitAt, garbageAt, garbage};
}

std::vector<qlvsim::ReplyDamage> damagesOf(Damage damage, const ReplySpot &spot) {
    using qlvsim::ReplyDamage;
    switch (damage) {
    case Damage::Refused:
        return {ReplyDamage::refuse()};
    case Damage::NoReply:
        return {ReplyDamage::lose()};
    case Damage::Garbage:
        // A zero byte means none was given, so the whole reply is garbled instead of one byte
        // being changed.
        if (spot.garbage != 0)
            return {ReplyDamage::changeByte(spot.line, spot.garbageAt, spot.garbage)};
        return {ReplyDamage::garble()};
    case Damage::Split:
        return {ReplyDamage::splitAt(spot.splitLine, spot.splitOffset, restAfterMs)};
    case Damage::LineMissing:
        return {ReplyDamage::dropLine(spot.line)};
    case Damage::LineTwice:
        break;
    }
    // LineTwice gives no simulator damage; damageReply handles it itself.
    return {};
}

void damageReply(qlvsim::Simulator &sim, const QByteArray &request, Damage damage, const ReplySpot &spot) {
    if (damage != Damage::LineTwice) {
        sim.setReplyDamage(request, damagesOf(damage, spot));
        return;
    }
    // The controller's own reply with the line sent twice, as it stands now.
    QByteArray reply;
    bool doubled = false;
    const QByteArrayList pieces = qlvsim::Controller(sim.state()).answer(request).split('\n');
    // The last piece, whatever follows the final line end, is left out. A reply "A\nB\n" gives the
    // lines "A\n" and "B\n", and only the first line that starts with spot.line is doubled.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const QByteArray line = pieces[i] + '\n';
        reply += line;
        if (!doubled && line.startsWith(spot.line)) {
            reply += line;
            doubled = true;
        }
    }
    // The reply is computed once, from the controller state at this call.
    sim.setScriptedReply(request, {{0, reply}});
}
