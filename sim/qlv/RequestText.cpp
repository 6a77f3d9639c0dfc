/*
 * Reads fixed-width decimal and hex fields of a request: a wrong length or any other character
 * gives nothing instead of a partial value.
 */
#include "RequestText.h"

namespace qlvsim {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool isUpperHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

std::optional<int> decimalField(const QByteArray &text, int digits) {
    if (text.size() != digits)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // For example, "042" with 3 digits gives 42. "42" with 3 digits, a sign or a space gives
        // nothing.
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<quint8> hexByteField(const QByteArray &text) {
    if (text.size() != 2 || hexDigit(text[0]) < 0 || hexDigit(text[1]) < 0)
        return std::nullopt;
    // Either case is read, so "a0" and "A0" both give 160.
    return quint8(hexDigit(text[0]) * 16 + hexDigit(text[1]));
}

std::optional<quint8> upperHexByteField(const QByteArray &text) {
    if (text.size() != 2 || !isUpperHexDigit(text[0]) || !isUpperHexDigit(text[1]))
        return std::nullopt;
    // The upper-case check comes first, and the value then comes from hexByteField. "3F" gives 63,
    // while "3f" gives nothing.
    return hexByteField(text);
}

} // namespace qlvsim
