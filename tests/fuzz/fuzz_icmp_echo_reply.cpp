// The reader of the answer to an ICMP echo against arbitrary packets, as a raw socket and as a datagram
// socket hand them over. The last input byte chooses the socket, the four before it the sender.
#include "FuzzSupport.h"

#include "lan/IcmpEchoReply.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

const lan::EchoRequest &request() {
    static const lan::EchoRequest echo{0x0300007F, 0x1234, 0x0042, "abcdefghijklmnopqrstuvwabcdefghi"};
    return echo;
}

bool isStatusOfAnError(qint32 status) {
    return (status >= 11002 && status <= 11016) || status == 11050;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider input(data, size);
    const bool raw = input.ConsumeBool();
    // Mostly the address pinged, so that the input can get past that test.
    const quint32 from = input.ConsumeBool() ? request().destination : input.ConsumeIntegral<quint32>();
    const qint32 elapsedMs = 7;
    const qint32 datagramTtl = input.ConsumeIntegral<qint32>();
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    const QByteArrayView packet(bytes.data(), qsizetype(bytes.size()));

    const auto reply = raw ? lan::echoReplyOfRawPacket(packet, from, request(), elapsedMs)
                           : lan::echoReplyOfDatagram(packet, from, request(), elapsedMs, datagramTtl);
    if (!reply)
        return 0;
    fuzz::require(reply->from == from && reply->roundTripMs == elapsedMs, "the reply tells where and when");
    fuzz::require(reply->timeToLive >= 0 && reply->timeToLive <= 255, "the time to live is a byte");
    if (reply->status == 0)
        fuzz::require(from == request().destination && reply->dataSize == request().payload.size(),
                      "an answer comes from the address pinged with the whole payload");
    else
        fuzz::require(raw && isStatusOfAnError(reply->status) && reply->dataSize == 0,
                      "an error report carries a known status and no data");
    return 0;
}
