/*
 * Gives the extra time a few requests take and splits a reply so its second half comes after that
 * time. A one-byte reply goes whole after the delay, an empty one not at all.
 */
#include "ProcessingTimes.h"

namespace qlvsim {

namespace {

struct Processing {
    QByteArrayView request;
    int milliseconds;
};

// Only an exact match takes longer; every other request is answered at once.
constexpr Processing slowRequests[] = {
    {"PA??", 600},
    {"PKI", 1500},
    {"PAFA", 12000},
};

} // namespace

int processingTimeMs(QByteArrayView request) {
    for (const Processing &slow : slowRequests)
        if (request == slow.request)
            return slow.milliseconds;
    return 0;
}

std::vector<Burst> processedReply(const QByteArray &reply, int processingMs) {
    if (reply.isEmpty())
        return {};
    if (reply.size() == 1)
        return {{processingMs, reply}};
    const qsizetype half = reply.size() / 2;
    return {{0, reply.left(half)}, {processingMs, reply.mid(half)}};
}

// True for any request beginning "PKUG" or "PKUP", whatever follows.
bool isUserCommandHalfRequest(QByteArrayView request) {
    return request.startsWith("PKUG") || request.startsWith("PKUP");
}

} // namespace qlvsim
