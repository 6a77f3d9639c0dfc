/*
 * Moves text between fixed-width byte fields and QString through the single-byte code page.
 * assignFixedText encodes the value and pads it with blanks, fixedTextValue decodes every byte,
 * and fixedTextWithoutPadding decodes only the part between blank-or-NUL ends.
 */
#include "project/FixedText.h"

#include "platform/Encoding.h"

#include <algorithm>

namespace project {

void assignFixedText(std::span<char> field, const QString &value) {
    // The value is cut to the width before encoding, so the encoded bytes never outrun the field.
    // A failed encoding skips the copy, and the field keeps its bytes.
    const std::optional<QByteArray> bytes = platform::toAnsi(value.left(qsizetype(field.size())));
    if (bytes)
        std::fill(std::copy(bytes->begin(), bytes->end(), field.begin()), field.end(), ' ');
}

QString fixedTextValue(std::span<const char> field) {
    return platform::fromAnsi(QByteArrayView(field.data(), qsizetype(field.size())));
}

QString fixedTextWithoutPadding(std::span<const char> field) {
    const auto isPadding = [](char c) { return c == ' ' || c == '\0'; };
    std::size_t first = 0;
    std::size_t end = field.size();
    // For example, the bytes ' ' 'A' 'B' ' ' '\0' stop with first 1 and end 3 and give "AB"; a
    // field of padding only ends with first equal to end and gives an empty text.
    while (first < end && isPadding(field[first]))
        ++first;
    while (end > first && isPadding(field[end - 1]))
        --end;
    return platform::fromAnsi(QByteArrayView(field.data() + first, qsizetype(end - first)));
}

} // namespace project
