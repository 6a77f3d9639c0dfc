#pragma once

#include "Faults.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// How long the controller works on the requests after which the program is told to wait, for a strictly
// timed simulator: a program that drops such a wait meets the consequence a real controller would give.
namespace qlvsim {

// Until its answer is complete: 0.6 s for the LAN module's factory set ("PA??"), 1.5 s for the bus
// information ("PKI"), 12 s for putting the factory set into the module ("PAFA"); 0 for every other
// request.
[[nodiscard]] int processingTimeMs(QByteArrayView request);

// The answer to a request that keeps the controller busy: the first half of the reply at once, what it
// still had to gather when it is done. A reader that does not wait long enough gets a cut reply.
[[nodiscard]] std::vector<Burst> processedReply(const QByteArray &reply, int processingMs);

// A user-command half ("PKUG", "PKUP") takes the controller a while to fetch or store after its reply:
// the next half request that comes within that time is lost.
[[nodiscard]] bool isUserCommandHalfRequest(QByteArrayView request);
// 80 ms, counted from the end of the 50 ms of quiet that ends a reply on the line: a program that reads
// the reply and pauses 100 ms before the next half is in time, one that does not pause is not.
inline constexpr int halfBusyAfterReplyMs = 50 + 80;

} // namespace qlvsim
