#pragma once

#include "lan/MCommon.h"

#include <QString>

#include <optional>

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

// The first IPv4 address of a host name, or 0. Texts of digits and dots are only taken as an address
// when IsIPAddress accepts them, and names that cannot be host names are not looked up at all.
[[nodiscard]] quint32 GetAddrByName(const QString &host);

// IsIPAddress text: its decimal address; any other text: GetAddrByName.
[[nodiscard]] quint32 HostToAddr(const QString &host);

// Reverse lookup; an empty text when there is no name or the address is 0.
[[nodiscard]] QString GetHostNameByAddr(quint32 address);

// The error value of a socket failure (source "MWinsock"); an empty description reports nothing.
[[nodiscard]] std::optional<MCommon::SocketError> RaiseSocketError(qint64 code, const QString &description);

} // namespace MWinsock
