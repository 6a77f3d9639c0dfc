/*
 * Converts between Qt strings and single-byte Windows-1252 text through one 256-entry table
 * decoded from Qt's codec on first use. Encoding fails as a whole on any character without a byte.
 * The checking and naming helpers report such characters for messages.
 */
#include "platform/Encoding.h"

#include <QStringDecoder>

#include <array>

namespace platform {

namespace {

// One table of the 256 characters, built once from Qt's Windows-1252 codec. The five bytes the code page
// leaves unassigned map to the C1 controls of the same value, so every byte survives a round trip.
const std::array<char16_t, 256> &byteToChar() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        // Stateless, so one byte's decoding cannot carry over into the next.
        QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            const QString decoded = decoder.decode(QByteArrayView(&c, 1));
            const bool mapped = decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter;
            t[byte] = mapped ? decoded.at(0).unicode() : char16_t(byte);
        }
        return t;
    }();
    return table;
}

// The byte of a character, or -1 when the code page has none.
int charToByte(QChar ch) {
    // Below 0x80 the code page matches ASCII, so the byte is the code itself; above it the table
    // is scanned, up to 128 steps per character.
    if (ch.unicode() < 0x80)
        return ch.unicode();
    const auto &table = byteToChar();
    for (int byte = 0x80; byte < 256; ++byte)
        if (table[byte] == ch.unicode())
            return byte;
    return -1;
}

} // namespace

std::optional<QByteArray> toAnsi(const QString &text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = charToByte(text.at(i));
        // One unmappable character discards the whole text: "a€Ω" yields nothing, since Ω has no
        // byte.
        if (byte < 0)
            return std::nullopt;
        out[i] = char(byte);
    }
    return out;
}

QString fromAnsi(QByteArrayView bytes) {
    const auto &table = byteToChar();
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(table[uchar(bytes[i])]);
    return out;
}

bool isAnsi(const QString &text) {
    for (QChar ch : text)
        if (charToByte(ch) < 0)
            return false;
    return true;
}

QStringList notAnsi(const QString &text) {
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (charToByte(text.at(i)) >= 0)
            continue;
        // A lone surrogate, or a high half not followed by its low half, is reported on its own.
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (!characters.contains(character))
            characters << character;
        if (pair)
            ++i;
    }
    return characters;
}

QString namedCharacters(const QStringList &characters) {
    QStringList named;
    for (const QString &character : characters) {
        const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                                    : char32_t(character[0].unicode());
        // Short codes are padded to four hex digits, so 0x3A9 prints as U+03A9.
        named << character + QStringLiteral(" (U+") +
                     QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')) +
                     QLatin1Char(')');
    }
    return named.join(QStringLiteral(", "));
}

QString trimBlanks(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only the space 0x20 is dropped; an all-blank text yields an empty string.
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace platform
