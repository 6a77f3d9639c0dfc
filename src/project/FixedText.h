#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <span>

namespace project {

// Assigns a value to a fixed-length field: padded with blanks, cut at the width, one Windows-1252 byte
// per character. A value with a character the code page cannot hold changes nothing: the field keeps its
// bytes rather than a stand-in (the program's text boxes take no such character).
void assignFixedText(std::span<char> field, const QString &value);
// The field's characters, all of them (blank padding and NULs included).
[[nodiscard]] QString fixedTextValue(std::span<const char> field);
// The field's characters without its padding: the blanks and NULs at both ends (a never-assigned field holds
// NULs only and reads as empty). Anything else at an end, and a NUL between characters, is the text's own.
// A text typed or received, padded with blanks only, is trimmed by platform::trimBlanks.
[[nodiscard]] QString fixedTextWithoutPadding(std::span<const char> field);

// A text of exactly N single-byte characters, as the project file and the controller hold it. A field
// that was never assigned holds N NUL bytes; every assignment pads or cuts to N, so the width rule cannot
// be bypassed.
template <std::size_t N> class FixedText {
public:
    static constexpr std::size_t width = N;

    FixedText() = default;
    FixedText(const QString &value) { assignFixedText(m_bytes, value); }
    FixedText &operator=(const QString &value) {
        assignFixedText(m_bytes, value);
        return *this;
    }

    [[nodiscard]] QString value() const { return fixedTextValue(m_bytes); }
    [[nodiscard]] QString withoutPadding() const { return fixedTextWithoutPadding(m_bytes); }

    // Takes back a text the field was shown as (withoutPadding), as the user left it: one that still reads
    // so was not edited and leaves every byte as it was (whatever the field held around it, NULs included);
    // an edited one is assigned.
    void assignIfEdited(const QString &text) {
        if (text != withoutPadding())
            *this = text;
    }

    [[nodiscard]] std::span<const char, N> bytes() const { return m_bytes; }
    [[nodiscard]] std::span<char, N> bytes() { return m_bytes; }

    friend bool operator==(const FixedText &, const FixedText &) = default;

private:
    std::array<char, N> m_bytes{};
};

} // namespace project
