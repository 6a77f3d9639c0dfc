#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The number test of the table files: a decimal number with optional sign, fraction and surrounding
// blanks. The empty text and blanks are not numbers.
namespace text {

[[nodiscard]] std::optional<double> numericValue(const QString &field);

// A number rounded to a whole value, a half going to the even neighbour.
[[nodiscard]] double roundHalfEven(double value);

} // namespace text
