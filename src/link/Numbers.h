#pragma once

#include <QString>

// Numbers on the controller's command lines: two decimal digits for values, two hex digits for bytes.
namespace modSendcode {

// Two decimal digits for 0 to 99 (5 gives "05"); an empty text for 100 and above.
[[nodiscard]] QString Format2Digits(quint8 n);

// Two upper-case hex digits ("0A", "FF").
[[nodiscard]] QString Hex2(quint8 b);

} // namespace modSendcode
