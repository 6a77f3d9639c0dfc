#pragma once

#include <QString>

#include <optional>

// The number test the program applies to texts from replies, files and input boxes: a decimal number
// with optional surrounding blanks, an optional sign and an optional fraction. The empty text and blanks
// are not numbers.
namespace platform {

[[nodiscard]] std::optional<double> numericValue(const QString &text);
[[nodiscard]] bool isNumeric(const QString &text);

// Rounds to the nearest whole number; a half goes to the even neighbour.
[[nodiscard]] double roundHalfEven(double value);

} // namespace platform
