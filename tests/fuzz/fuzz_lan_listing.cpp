// The parser of the LAN module's "get" listing against arbitrary listings.
#include "FuzzSupport.h"

#include "lan/LanModuleConfig.h"

#include <QStringList>

namespace {

LanModuleConfigRecord earlierListing() {
    LanModuleConfigRecord config;
    config.IPMode = QStringLiteral("dhcp");
    config.PPPoEUser = QStringLiteral("pppoe user");
    config.PPPoEPassword = QStringLiteral("pppoe password");
    config.DestIP = QStringLiteral("10.0.0.9");
    config.DestPort = 4001;
    config.CyclicConnect = 5;
    config.DTROption = QStringLiteral("l");
    config.InterCharTimeout = 50;
    return config;
}

bool isOneOf(const QString &value, const QStringList &values) {
    return values.contains(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    const QString listing = fuzz::textOf(fuzz::bytesOf(data, size));
    const LanModuleConfigRecord before = earlierListing();
    LanModuleConfigRecord config = before;

    const modVelk10::ListingResult result = modVelk10::ParseLanListing(listing, config);

    if (listing.isEmpty())
        fuzz::require(config == before && !result.complete, "an empty listing changes nothing");
    fuzz::require(result.failedLine == 0 || !result.complete, "a listing cut short is not complete");
    fuzz::require(result.keysCounted <= listing.count(QLatin1String("\r\n")) + 1,
                  "a line counts once at most");
    fuzz::require(isOneOf(config.IPMode.trimmed(),
                          {QStringLiteral("stati"), QStringLiteral("dhcp"), QStringLiteral("pppoe")}),
                  "the address mode is one the module has");
    fuzz::require(
        isOneOf(config.DTROption.trimmed(), {QStringLiteral("h"), QStringLiteral("l"), QStringLiteral("s")}),
        "the DTR option is one the module has");
    fuzz::require(config.InterCharTimeout >= -32768 && config.InterCharTimeout <= 32767,
                  "the inter-character time-out is a 16-bit number");
    // No listing line fills these.
    fuzz::require(config.PPPoEUser == before.PPPoEUser && config.PPPoEPassword == before.PPPoEPassword &&
                      config.DestIP == before.DestIP && config.DestPort == before.DestPort &&
                      config.CyclicConnect == before.CyclicConnect,
                  "fields without a listing key keep their values");
    return 0;
}
