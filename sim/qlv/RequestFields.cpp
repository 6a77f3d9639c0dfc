/*
 * Parses and prints the two-digit fields of command lines and checks zone targets against the
 * range 1 to allZonesTarget.
 */
#include "RequestFields.h"

namespace qlvsim {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<int> twoDigits(QByteArrayView field) {
    if (field.size() != 2 || !isDigit(field[0]) || !isDigit(field[1]))
        return std::nullopt;
    // For example, "07" gives 7. A sign, a space or a third digit gives nothing.
    return (field[0] - '0') * 10 + (field[1] - '0');
}

QByteArray twoDigitText(int value) {
    // rightJustified pads but does not cut: 5 gives "05" and 123 stays "123".
    return QByteArray::number(value).rightJustified(2, '0');
}

std::optional<int> zoneTarget(QByteArrayView field) {
    const auto zone = twoDigits(field);
    // Zone 00 and anything above 11 give nothing.
    if (!zone || *zone < 1 || *zone > allZonesTarget)
        return std::nullopt;
    return zone;
}

} // namespace qlvsim
