#pragma once

#include <QString>

// Numbers on the controller's command lines: two decimal digits for values, two hex digits for bytes.
namespace modSendcode {

// Two decimal digits for 0 to 99 (5 gives "05"); an empty text for 100 and above.
[[nodiscard]] QString Format2Digits(quint8 n);

// The value of a numeric text rounded to a whole number, 255 above 255, 0 for anything else
// (a text that is not a number, or a negative one).
[[nodiscard]] quint8 ParseByteValue(const QString &text);

// Two upper-case hex digits ("0A", "FF").
[[nodiscard]] QString Hex2(quint8 b);

} // namespace modSendcode

namespace modDatatable {

// True, with the value stored, when the text is exactly two characters long and a number from 0 to 255;
// otherwise false and the value is left as it was.
[[nodiscard]] bool ParseValue2(const QString &text, quint8 &value);

} // namespace modDatatable
