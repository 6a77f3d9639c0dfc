#pragma once

#include <QString>

#include <optional>

// Texts and bytes as hex digit pairs, the form in which user commands and IR codes travel and are edited.
// Characters are Windows-1252 bytes.
namespace modHelp2 {

// The first two characters (or the only one) read as a hex number; 0 for an empty text. Reading stops
// at the first character that is not a hex digit ("1G" gives 1, "G1" gives 0).
[[nodiscard]] quint8 HexToByte(const QString &text);

// Each character as two upper-case hex digits, each pair followed by a blank unless withoutBlanks; none for
// a text with a character the code page has no byte for.
[[nodiscard]] std::optional<QString> AsciiToHex(const QString &text, bool withoutBlanks);

// The text upper-cased with everything but hex digits dropped (blanks kept unless withoutBlanks).
[[nodiscard]] QString FilterHexChars(const QString &text, bool withoutBlanks);

// Hex pairs (blanks ignored) back to characters; with zeroAsBar a 00 byte becomes "|".
[[nodiscard]] QString HexToAscii(const QString &text, bool zeroAsBar);

// Upper-cased, blanks removed, then grouped in pairs joined by one blank unless withoutBlanks.
[[nodiscard]] QString FormatHexPairs(const QString &text, bool withoutBlanks);

// True for a non-empty text of hex digits only (a blank makes it false).
[[nodiscard]] bool IsHexString(const QString &text);

} // namespace modHelp2
