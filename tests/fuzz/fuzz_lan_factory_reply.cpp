// The reader of the LAN module's factory set as the controller keeps it ("PA??") against arbitrary replies.
#include "FuzzSupport.h"

#include "link/LanCommands.h"
#include "link/ReplyText.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <QStringList>

#include <algorithm>

namespace {

bool isPaddedAddress(const QString &text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    return parts.size() == 4 && std::all_of(parts.begin(), parts.end(), [](const QString &part) {
               const auto value = replytext::decimalDigits(part, 3);
               return value && *value <= 255;
           });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    project::SetDefaultData();
    auto &lan = project::ProjectData.LanProjectSettings;
    // Mode 7 is neither 0 nor 1, so an accepted reply that left it in place fails the mode check
    // below.
    lan.FactoryIPMode = 7;
    // The user and password get sentinel text, so a refused reply that cleared or changed them
    // shows up in the comparison.
    lan.FactoryUser = QStringLiteral("old user");
    lan.FactoryPassword = QStringLiteral("old pass");
    const project::ProjectDataRecord before = project::ProjectData;

    const bool taken = modChannel::takeLanFactoryReply(fuzz::textOf(fuzz::bytesOf(data, size)));

    // Holds whether or not the reply is taken: with the LAN settings copied back, every other part
    // of the record must be unchanged.
    project::ProjectDataRecord others = project::ProjectData;
    others.LanProjectSettings = before.LanProjectSettings;
    fuzz::require(others == before, "only the factory set changes");
    if (taken) {
        // Mode 0 is static and mode 1 is DHCP; no other value may come out of an accepted reply.
        fuzz::require(lan.FactoryIPMode == 0 || lan.FactoryIPMode == 1, "the address mode is static or DHCP");
        fuzz::require(isPaddedAddress(lan.FactoryIP.value()) && isPaddedAddress(lan.FactoryMask.value()) &&
                          isPaddedAddress(lan.FactoryGateway.value()),
                      "the addresses are four parts of three digits, 000 to 255");
        // The port must give a value as exactly four decimal digits.
        fuzz::require(replytext::decimalDigits(lan.FactoryPort.value(), 4).has_value(),
                      "the port is four digits");
        // Both login words are checked in one loop; neither may carry a carriage return or a line
        // feed.
        for (const QString &login : {lan.FactoryUser.value(), lan.FactoryPassword.value()})
            fuzz::require(!login.contains(QLatin1Char('\r')) && !login.contains(QLatin1Char('\n')),
                          "user and password hold no line end");
    } else {
        // On refusal the LAN settings must be unchanged as well, including the sentinels set
        // above.
        fuzz::require(project::ProjectData == before, "a refused reply changes nothing");
    }
    return 0;
}
