#pragma once

#include <QString>

// The result lines of the LAN search and the hardware-address prefix that marks the maker's modules.
namespace lanSearch {

// The maker's three-byte prefix: setting "ModuleMacPrefix" of the section "Maker" (a neutral, locally
// administered "02-51-4C" until an installer sets the real one), kept when it is three pairs of hex
// digits joined by "-", upper-cased.
[[nodiscard]] QString ModuleMacPrefix();
// Byte n (0 to 2) of the prefix as its two hex digits.
[[nodiscard]] QString prefixByte(int n);

// "IP:" + address + 8 blanks + "MAC:" + hardware address.
[[nodiscard]] QString hardwareResultLine(const QString &address, const QString &macAddress);
// The address of a result line: the 15 characters behind "IP:" of a hardware-address line, or the
// whole line of a ping line; trimmed either way.
[[nodiscard]] QString addressOfResultLine(const QString &line);

// A hardware-address box brought into form: upper-cased, refill when empty, a lone digit padded with "0".
[[nodiscard]] QString formMacByte(const QString &text, const QString &refill);

// The whole number a range box holds, or -1 when its trimmed text is not 1 to 3 digits.
[[nodiscard]] int octetBoxNumber(const QString &text);

} // namespace lanSearch
