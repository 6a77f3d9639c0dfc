// The reader of the LAN module's factory set as the controller keeps it ("PA??") against arbitrary replies.
#include "FuzzSupport.h"

#include "link/LanCommands.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

namespace {

// What the reader may have stored before it met an unknown address mode: the four address fields.
project::LanProjectSettingsRecord withoutAddresses(project::LanProjectSettingsRecord lan,
                                                   const project::LanProjectSettingsRecord &before) {
    lan.FactoryIP = before.FactoryIP;
    lan.FactoryMask = before.FactoryMask;
    lan.FactoryGateway = before.FactoryGateway;
    lan.FactoryPort = before.FactoryPort;
    return lan;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    project::SetDefaultData();
    auto &lan = project::ProjectData.LanProjectSettings;
    lan.FactoryIPMode = 7;
    lan.FactoryUser = QStringLiteral("old user");
    lan.FactoryPassword = QStringLiteral("old pass");
    const project::ProjectDataRecord before = project::ProjectData;

    const bool taken = modChannel::takeLanFactoryReply(fuzz::textOf(fuzz::bytesOf(data, size)));

    project::ProjectDataRecord others = project::ProjectData;
    others.LanProjectSettings = before.LanProjectSettings;
    fuzz::require(others == before, "only the factory set changes");
    if (taken) {
        fuzz::require(lan.FactoryIPMode == 0 || lan.FactoryIPMode == 1, "the address mode is static or DHCP");
        for (const QString &login : {lan.FactoryUser.value(), lan.FactoryPassword.value()})
            fuzz::require(!login.contains(QLatin1Char('\r')) && !login.contains(QLatin1Char('\n')),
                          "user and password hold no line end");
    } else {
        fuzz::require(withoutAddresses(lan, before.LanProjectSettings) == before.LanProjectSettings,
                      "a refused reply changes at most the four address fields");
    }
    return 0;
}
