#pragma once

#include "lan/MCommon.h"

#include <QString>

#include <optional>

class QHostAddress;

// Host-name and address conversions of the socket code, and the test of dotted IPv4 text that the LAN
// windows also use for what the user typed. IPv4 addresses are 32-bit values in network byte order;
// 0 stands for no address.
namespace MWinsock {

// True for four "."-separated decimal numbers from 0 to 255, blanks allowed around the whole text and
// around each number. A part with leading zeros is still decimal ("192.168.001.010").
[[nodiscard]] bool IsIPAddress(const QString &text);

// The address of a text that IsIPAddress accepts, read as decimal numbers (never octal).
[[nodiscard]] std::optional<quint32> DottedToAddr(const QString &text);

// Dotted text of an address; 0 gives the empty text.
[[nodiscard]] QString AddrToIPString(quint32 address);

// True for a text that may be looked up as a host name: DNS labels, and never a text that the resolver
// would read as a short, octal or hexadecimal number form ("1.2.3", "0x7f"): that is an address typed
// wrongly.
[[nodiscard]] bool IsHostName(const QString &text);

// The first IPv4 address of a host name, or 0; waits for the lookup. Texts of digits and dots are only
// taken as an address when IsIPAddress accepts them, and what IsHostName refuses is not looked up.
[[nodiscard]] quint32 GetAddrByName(const QString &host);

// IsIPAddress text: its decimal address; any other text: GetAddrByName.
[[nodiscard]] quint32 HostToAddr(const QString &host);

// Reverse lookup; an empty text when there is no name or the address is 0.
[[nodiscard]] QString GetHostNameByAddr(quint32 address);

// Between our network-order addresses and Qt's.
[[nodiscard]] QHostAddress ToHostAddress(quint32 address);
[[nodiscard]] quint32 FromHostAddress(const QHostAddress &address);

// The error value of a socket failure (source "MWinsock"); an empty description reports nothing.
[[nodiscard]] std::optional<MCommon::SocketError> RaiseSocketError(qint64 code, const QString &description);

} // namespace MWinsock
