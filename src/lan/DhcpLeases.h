#pragma once

#include <QString>
#include <QStringList>

// Where the system keeps what its DHCP clients were told: the server that gave an adapter its address.
namespace lan {

// systemd-networkd's lease file of one interface (/run/systemd/netif/leases/<index>): "SERVER_ADDRESS=".
[[nodiscard]] QString serverFromNetworkdLease(const QString &text);

// dhclient's lease file: the server identifier of the last lease block of the interface.
[[nodiscard]] QString serverFromDhclientLeases(const QString &text, const QString &interfaceName);

// What `nmcli -t -f DHCP4 device show <interface>` prints: the option "dhcp_server_identifier".
[[nodiscard]] QString serverFromNetworkManager(const QString &text);

struct LeaseLocations {
    QString networkdFolder = QStringLiteral("/run/systemd/netif/leases");
    // NetworkManager's command-line client; it knows what the manager's DHCP client was told.
    QString networkManagerClient = QStringLiteral("nmcli");
    // Folders searched for dhclient lease files (*.lease, *.leases).
    QStringList dhclientFolders = {QStringLiteral("/var/lib/dhcp"), QStringLiteral("/var/lib/dhclient"),
                                   QStringLiteral("/var/lib/NetworkManager")};
};

// The DHCP server of the interface: from networkd's lease, else from NetworkManager, else from dhclient's
// lease files; "" when none knows one.
[[nodiscard]] QString dhcpServerOf(const QString &interfaceName, int interfaceIndex,
                                   const LeaseLocations &where = {});

} // namespace lan
