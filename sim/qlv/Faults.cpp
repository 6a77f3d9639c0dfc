/*
 * Maps fault names to the Fault values and back through one table, and turns the controller's
 * reply into the timed bursts that go on the wire under a fault. Silent yields no burst, Error a
 * refusal, Garbage random high bytes, Slow the reply after a delay and Split the reply in two
 * halves with a pause. A one-byte reply under Split, or any reply under None, goes out as one
 * burst, and an empty one as none.
 */
#include "Faults.h"

#include "Controller.h"

#include <QRandomGenerator>

#include <array>
#include <utility>

namespace qlvsim {

namespace {

constexpr std::array<std::pair<Fault, const char *>, 6> names{{
    {Fault::None, "none"},
    {Fault::Silent, "silent"},
    {Fault::Error, "error"},
    {Fault::Split, "split"},
    {Fault::Garbage, "garbage"},
    {Fault::Slow, "slow"},
}};

// Only bytes 0x80 to 0xFF: no run of them can form "OK", an echo or the identification by chance.
QByteArray garbageLike(const QByteArray &reply) {
    // At least four bytes, so even an empty reply is replaced by visible garbage.
    QByteArray bytes(std::max<qsizetype>(reply.size(), 4), '\0');
    for (char &byte : bytes)
        byte = char(0x80 + QRandomGenerator::global()->bounded(0x80));
    return bytes;
}

} // namespace

// The comparison is exact and case-sensitive; an unknown name gives nullopt.
std::optional<Fault> faultFromName(const QString &name) {
    for (const auto &[fault, text] : names)
        if (name == QLatin1String(text))
            return fault;
    return std::nullopt;
}

QString faultName(Fault fault) {
    for (const auto &[known, text] : names)
        if (known == fault)
            return QString::fromLatin1(text);
    return {};
}

bool faultActsOnRequests(Fault fault) {
    return fault != Fault::Silent && fault != Fault::Error;
}

std::vector<Burst> shapeReply(Fault fault, const QByteArray &reply) {
    switch (fault) {
    case Fault::Silent:
        return {};
    case Fault::Error:
        return {{0, Controller::refusal()}};
    case Fault::Garbage:
        return {{0, garbageLike(reply)}};
    case Fault::Slow:
        return {{slowDelayMs, reply}};
    // A one-byte reply cannot be halved and falls through to a single burst.
    case Fault::Split:
        if (reply.size() > 1) {
            const qsizetype half = reply.size() / 2;
            return {{0, reply.left(half)}, {splitPauseMs, reply.mid(half)}};
        }
        break;
    case Fault::None:
        break;
    }
    // An empty reply gives no burst at all rather than an empty one.
    if (reply.isEmpty())
        return {};
    return {{0, reply}};
}

} // namespace qlvsim
