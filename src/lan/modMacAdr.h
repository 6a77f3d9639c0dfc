#pragma once

#include <QByteArray>
#include <QString>

// What only the system knows about the local network: the DHCP server that configured an adapter, and
// the hardware (MAC) address behind an IPv4 address. No state; nothing here shows a message.
namespace modMacAdr {

// The DHCP server of the first adapter (in the system's order) that got its address from one, or "".
[[nodiscard]] QString GetDhcpServerIP();

// The server's four octets; false (out-parameters untouched) when no server is known or its text is
// not four numbers from 0 to 255.
[[nodiscard]] bool GetDhcpServerOctets(quint8 &octet1, quint8 &octet2, quint8 &octet3, quint8 &octet4);

// Sends a probe datagram to the address so that the system resolves it, then reads the neighbour table.
// True with the address text when a hardware address was found; false (out-parameter untouched) for
// 0.0.0.0, a loopback address, a text that is no address, or no answer within about a second.
[[nodiscard]] bool GetRemoteMacAddress(const QString &address, QString &macAddress, const QString &delimiter);

// Six bytes as upper-case hex pairs joined by the delimiter; "" for another count, and
// "(error building MAC address)" for no bytes at all.
[[nodiscard]] QString MakeMacString(const QByteArray &bytes, const QString &delimiter);

// The address of a dotted text read as decimal numbers (network order), 0 for anything else.
[[nodiscard]] quint32 InetAddr(const QString &text);

[[nodiscard]] QString TrimAtNul(const QString &text);

} // namespace modMacAdr
