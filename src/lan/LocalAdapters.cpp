#include "lan/LocalAdapters.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace lan {

std::vector<LocalAdapter> localAdapters() {
    std::vector<LocalAdapter> adapters;
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0)
        return adapters;
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP))
            continue;
        LocalAdapter adapter;
        adapter.name = QString::fromLocal8Bit(entry->ifa_name);
        adapter.index = int(::if_nametoindex(entry->ifa_name));
        adapter.address = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr)->sin_addr.s_addr;
        adapter.loopback = entry->ifa_flags & IFF_LOOPBACK;
        adapters.push_back(adapter);
    }
    ::freeifaddrs(list);
    return adapters;
}

quint32 firstAdapterAddress() {
    for (const LocalAdapter &adapter : localAdapters())
        if (!adapter.loopback)
            return adapter.address;
    return htonl(INADDR_LOOPBACK);
}

} // namespace lan
