#pragma once

#include <QString>
#include <QStringList>

// Where the system keeps what its DHCP clients were told: the server that gave an adapter its address.
namespace lan {

// systemd-networkd's lease file of one interface (/run/systemd/netif/leases/<index>): "SERVER_ADDRESS=".
[[nodiscard]] QString serverFromNetworkdLease(const QString &text);

// dhclient's lease file: the server identifier of the last lease block of the interface.
[[nodiscard]] QString serverFromDhclientLeases(const QString &text, const QString &interfaceName);

struct LeaseLocations {
    QString networkdFolder = QStringLiteral("/run/systemd/netif/leases");
    // Folders searched for dhclient lease files (*.lease, *.leases).
    QStringList dhclientFolders = {QStringLiteral("/var/lib/dhcp"), QStringLiteral("/var/lib/dhclient"),
                                   QStringLiteral("/var/lib/NetworkManager")};
};

// The DHCP server of the interface from the lease files, or "" when none is found.
[[nodiscard]] QString dhcpServerOf(const QString &interfaceName, int interfaceIndex,
                                   const LeaseLocations &where = {});

} // namespace lan
