// The parser of the LAN module's "get" listing against arbitrary listings.
#include "FuzzSupport.h"

#include "lan/LanModuleConfig.h"
#include "lan/MWinsock.h"

#include <QStringList>

namespace {

// Fills some fields the listing sets, namely IPMode, DTROption and InterCharTimeout, and every
// field it never sets (PPPoE, DestIP, DestPort and CyclicConnect); the last check relies on the
// latter.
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

// A plain membership test, used to check each mode against the values it may take.
bool isOneOf(const QString &value, const QStringList &values) {
    return values.contains(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    const QString listing = fuzz::textOf(fuzz::bytesOf(data, size));
    const LanModuleConfigRecord before = earlierListing();
    // The parser writes into this copy in place, so comparing it with before shows whether
    // anything was written.
    LanModuleConfigRecord config = before;

    const modVelk10::ListingResult result = modVelk10::ParseLanListing(listing, config);

    // A listing is complete exactly when the fault is None; a complete listing with a fault, or an
    // incomplete one without, fails.
    fuzz::require(result.complete == (result.fault == modVelk10::ListingResult::Fault::None),
                  "a listing is whole exactly when nothing is at fault");
    // With n CRLFs there are at most n + 1 lines, so "a\r\nb" may count two keys at most.
    fuzz::require(result.keysCounted <= listing.count(QLatin1String("\r\n")) + 1,
                  "a line counts once at most");
    // The quoted line must never contain "pass" in any letter case, whatever the outcome.
    fuzz::require(!result.line.contains(QLatin1String("pass"), Qt::CaseInsensitive),
                  "a line about a password is never quoted");
    if (!result.complete) {
        // An incomplete listing must leave the whole record as it was, so the parser commits
        // either every field or none.
        fuzz::require(config == before, "a listing that is not whole changes nothing");
        return 0;
    }
    // Exactly 24 keys, each counted once, make up a complete listing.
    fuzz::require(result.keysCounted == 24, "a whole listing holds every key once");
    // The mode is compared after withoutPadding, so padding kept in the field does not count.
    fuzz::require(isOneOf(config.IPMode.withoutPadding(),
                          {QStringLiteral("stati"), QStringLiteral("dhcp"), QStringLiteral("pppoe")}),
                  "the address mode is one the module has");
    fuzz::require(isOneOf(config.HostMode.withoutPadding(),
                          {QStringLiteral("tcps"), QStringLiteral("tcpc"), QStringLiteral("tcpsc")}),
                  "the host mode is one the write-back knows");
    fuzz::require(isOneOf(config.DTROption.withoutPadding(),
                          {QStringLiteral("h"), QStringLiteral("l"), QStringLiteral("s")}),
                  "the DTR option is one the module has");
    // The local port starts at 1, while an inactivity timeout of 0 is allowed.
    fuzz::require(config.LocalPort >= 1 && config.InactivityTimeout >= 0, "port and time-out are in range");
    // Both login words must be non-empty; only the user name is also held to LoginWordMaxLength
    // here.
    fuzz::require(!config.UserName.withoutPadding().isEmpty() &&
                      config.UserName.withoutPadding().size() <= modVelk10::LoginWordMaxLength &&
                      !config.Password.withoutPadding().isEmpty(),
                  "the login words fit the login boxes");
    // Each of the three addresses, stripped of padding, must pass IsIPAddress.
    fuzz::require(MWinsock::IsIPAddress(config.IPAddress.withoutPadding()) &&
                      MWinsock::IsIPAddress(config.SubnetMask.withoutPadding()) &&
                      MWinsock::IsIPAddress(config.Gateway.withoutPadding()),
                  "the addresses the window writes back are addresses");
    // No listing line fills these.
    fuzz::require(config.PPPoEUser == before.PPPoEUser && config.PPPoEPassword == before.PPPoEPassword &&
                      config.DestIP == before.DestIP && config.DestPort == before.DestPort &&
                      config.CyclicConnect == before.CyclicConnect,
                  "fields without a listing key keep their values");
    // Reaching this point means a complete listing passed every range check and kept the fields it
    // has no key for.
    return 0;
}
