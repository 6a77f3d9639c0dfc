/*
 * Converts between text and hex digit pairs, with characters mapped to bytes by platform::toAnsi
 * and back by platform::fromAnsi. hexDigitValue is the one digit test shared by the parser, the
 * filter and the validator. withoutBlanks removes spaces before any text is cut into pairs.
 */
#include "link/HexText.h"

#include "platform/Encoding.h"

#include <QStringList>

namespace modHelp2 {

namespace {

int hexDigitValue(QChar ch) {
    // Upper-casing first lets a to f count as digits.
    const char16_t c = ch.toUpper().unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

QString withoutBlanks(const QString &text) {
    QString out = text;
    return out.remove(QLatin1Char(' '));
}

} // namespace

quint8 HexToByte(const QString &text) {
    int value = 0;
    // For example, "A" gives 10, "FF" gives 255 and "" gives 0.
    for (QChar ch : QStringView(text).left(2)) {
        const int digit = hexDigitValue(ch);
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return quint8(value);
}

std::optional<QString> AsciiToHex(const QString &text, bool withoutBlanksFlag) {
    const std::optional<QByteArray> bytes = platform::toAnsi(text);
    // A character with no byte in the code page gives no result at all, rather than part of one.
    if (!bytes)
        return std::nullopt;
    QString out;
    for (char byte : *bytes) {
        // The uchar cast keeps bytes of 0x80 and above positive, so 0xE9 becomes "E9".
        out += QStringLiteral("%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
        if (!withoutBlanksFlag)
            out += QLatin1Char(' ');
    }
    return out;
}

QString FilterHexChars(const QString &text, bool withoutBlanksFlag) {
    QString out;
    for (QChar ch : text) {
        const QChar upper = ch.toUpper();
        if (hexDigitValue(upper) >= 0 || (!withoutBlanksFlag && upper == QLatin1Char(' ')))
            out += upper;
    }
    return out;
}

QString HexToAscii(const QString &text, bool zeroAsBar) {
    const QString digits = withoutBlanks(text);
    // Fewer than two digits give an empty text.
    if (digits.size() <= 1)
        return {};
    QByteArray bytes;
    // With an odd count, the last piece is a single digit that HexToByte reads alone: "414" gives
    // byte 0x41, then 0x04.
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const quint8 value = HexToByte(digits.mid(i, 2));
        bytes.append(value == 0 && zeroAsBar ? '|' : char(value));
    }
    return platform::fromAnsi(bytes);
}

QString FormatHexPairs(const QString &text, bool withoutBlanksFlag) {
    const QString digits = withoutBlanks(text.toUpper());
    // With withoutBlanks, or with fewer than two digits, the stripped text comes back ungrouped;
    // an odd count leaves a one-digit last group, so "ABC" gives "AB C".
    if (digits.size() < 2 || withoutBlanksFlag)
        return digits;
    QStringList pairs;
    for (qsizetype i = 0; i < digits.size(); i += 2)
        pairs << digits.mid(i, 2);
    return pairs.join(QLatin1Char(' '));
}

bool IsHexString(const QString &text) {
    if (text.isEmpty())
        return false;
    for (QChar ch : text)
        if (hexDigitValue(ch) < 0)
            return false;
    return true;
}

} // namespace modHelp2
