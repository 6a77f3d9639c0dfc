#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The kernel's IPv4 neighbour (ARP) table as /proc/net/arp shows it: a title line, then one line per
// entry with address, hardware type, flags, hardware address, mask and device.
namespace lan {

inline constexpr char NeighbourTablePath[] = "/proc/net/arp";

// The six-byte hardware address of a completed entry for the address (network order); nullopt when the
// table has no such entry, the entry is incomplete, or the first four bytes of its address are zero.
[[nodiscard]] std::optional<QByteArray> neighbourHardwareAddress(const QString &table, quint32 address);

} // namespace lan
