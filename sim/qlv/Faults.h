#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// Ways the simulated controller can misbehave, for tests and demos of the program's error paths.
namespace qlvsim {

enum class Fault {
    None,    // answers as a controller should
    Silent,  // reads requests, never answers
    Error,   // answers every request with "ER"
    Split,   // sends each reply in two bursts with a pause between them
    Garbage, // sends random bytes instead of the reply
    Slow,    // answers late, but before the program's usual time-out
};

[[nodiscard]] std::optional<Fault> faultFromName(const QString &name);
[[nodiscard]] QString faultName(Fault fault);

// Longer than the 50 ms of quiet that ends a reply on the program's side.
inline constexpr int splitPauseMs = 200;
// Shorter than the about five seconds the program waits for a reply.
inline constexpr int slowDelayMs = 3000;
// Well past the about five seconds the program waits for a reply: a reply this late comes after the program
// gave up on it.
inline constexpr int lateReplyMs = 7500;

struct Burst {
    int delayMs; // after the previous burst (the first: after the request)
    QByteArray bytes;
};

// What actually goes on the wire for a reply under the fault; the controller's own reply is used by
// None, Split and Slow, a plain refusal by Error.
[[nodiscard]] std::vector<Burst> shapeReply(Fault fault, const QByteArray &reply);

// Whether the controller still acts on requests under the fault (a silent or refusing one does not).
[[nodiscard]] bool faultActsOnRequests(Fault fault);

} // namespace qlvsim
