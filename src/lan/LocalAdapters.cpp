/*
 * Lists one entry per IPv4 address of each interface that is up, so an interface with several
 * addresses appears several times. IPv6 entries are dropped because FromHostAddress gives 0 for
 * them.
 */
#include "lan/LocalAdapters.h"

#include "lan/MWinsock.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace lan {

std::vector<LocalAdapter> localAdapters() {
    std::vector<LocalAdapter> adapters;
    for (const QNetworkInterface &adapter : QNetworkInterface::allInterfaces()) {
        if (!(adapter.flags() & QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry &entry : adapter.addressEntries()) {
            if (const quint32 address = MWinsock::FromHostAddress(entry.ip()))
                adapters.push_back({adapter.name(), adapter.index(), address,
                                    adapter.flags().testFlag(QNetworkInterface::IsLoopBack)});
        }
    }
    return adapters;
}

quint32 firstAdapterAddress() {
    for (const LocalAdapter &adapter : localAdapters())
        if (!adapter.loopback)
            return adapter.address;
    // Used when every listed address belongs to a loopback interface, or when none is listed.
    return MWinsock::FromHostAddress(QHostAddress(QHostAddress::LocalHost));
}

} // namespace lan
