#pragma once

#include <QByteArray>

#include <optional>

// Reading the arguments of a request line strictly, beside the two-digit fields of RequestFields.h: the
// controller refuses anything that is not exactly the form it expects.
namespace qlvsim {

// A number written with exactly `digits` decimal digits, or nothing.
[[nodiscard]] std::optional<int> decimalField(const QByteArray &text, int digits);
// One byte written as two hex digits (either case), or nothing.
[[nodiscard]] std::optional<quint8> hexByteField(const QByteArray &text);
// One byte written as two upper-case hex digits, or nothing: the form of the IR and user-command data.
[[nodiscard]] std::optional<quint8> upperHexByteField(const QByteArray &text);

} // namespace qlvsim
