#pragma once

#include <QString>

#include <vector>

// The machine's network adapters with an IPv4 address, in the order the system lists them.
namespace lan {

struct LocalAdapter {
    QString name;        // interface name, "eth0"
    int index = 0;       // interface index
    quint32 address = 0; // network order
    bool loopback = false;
};

[[nodiscard]] std::vector<LocalAdapter> localAdapters();

// The address of the first adapter that is up and not the loopback; 127.0.0.1 when there is none.
[[nodiscard]] quint32 firstAdapterAddress();

} // namespace lan
