/*
 * Checks the helpers that turn text into hex digit pairs and back, with the edge cases each one
 * meets: empty input, an odd digit, characters that are not hex digits and characters that fit in
 * no byte. Each test feeds literal input and compares the exact result.
 */
#include "link/HexText.h"

#include <gtest/gtest.h>

using namespace modHelp2;

TEST(HexText, hexToByteReadsTheFirstTwoDigits) {
    EXPECT_EQ(HexToByte(""), 0);
    EXPECT_EQ(HexToByte("A"), 10);
    EXPECT_EQ(HexToByte("7C"), 0x7C);
    EXPECT_EQ(HexToByte("ff00"), 0xFF);
    // Reading stops at the first non-hex digit: "1G" keeps only the 1, and "G1" stops at once,
    // giving 0.
    EXPECT_EQ(HexToByte("1G"), 1);
    EXPECT_EQ(HexToByte("G1"), 0);
}

TEST(HexText, asciiToHexWritesPairsWithOrWithoutBlanks) {
    EXPECT_EQ(AsciiToHex("AB", false), QStringLiteral("41 42 "));
    EXPECT_EQ(AsciiToHex("AB", true), QStringLiteral("4142"));
    EXPECT_EQ(AsciiToHex("", false), QString());
    EXPECT_EQ(AsciiToHex(QString(QChar(0)) + QStringLiteral("\r"), true), QStringLiteral("000D"));
    // ä gives E4 and € gives 80, although € lies far above a byte in Unicode, so characters are
    // mapped to single bytes rather than written as their code values.
    EXPECT_EQ(AsciiToHex(QString::fromUtf8("ä€"), true), QStringLiteral("E480"));
    EXPECT_EQ(AsciiToHex(QString::fromUtf8("A\u03A9B"), true), std::nullopt) << "no byte, no digits";
}

TEST(HexText, filterHexCharsKeepsHexDigitsAndOptionallyBlanks) {
    EXPECT_EQ(FilterHexChars("a1 x-F2", false), QStringLiteral("A1 F2"));
    EXPECT_EQ(FilterHexChars("a1 x-F2", true), QStringLiteral("A1F2"));
    EXPECT_EQ(FilterHexChars("", false), QString());
}

TEST(HexText, hexToAsciiTurnsPairsIntoCharacters) {
    // With true a NUL byte comes out as "|"; with false it stays a real NUL character.
    EXPECT_EQ(HexToAscii("41 00 42", true), QStringLiteral("A|B"));
    EXPECT_EQ(HexToAscii("41 00 42", false), QStringLiteral("A") + QChar(0) + QStringLiteral("B"));
    // A lone digit, even with blanks around it, gives nothing, while a last odd digit after whole
    // pairs still counts as a pair ("414" ends in byte 4).
    EXPECT_EQ(HexToAscii("4", false), QString());
    EXPECT_EQ(HexToAscii(" 4 ", false), QString());
    EXPECT_EQ(HexToAscii("414", false), QStringLiteral("A") + QChar(4)) << "a final single digit is a pair";
    EXPECT_EQ(HexToAscii("E4", false), QString::fromUtf8("ä"));
}

TEST(HexText, formatHexPairsGroupsWhatIsLeftAfterBlanks) {
    EXPECT_EQ(FormatHexPairs("a1b", false), QStringLiteral("A1 B"));
    EXPECT_EQ(FormatHexPairs("a1 b2 c3", true), QStringLiteral("A1B2C3"));
    EXPECT_EQ(FormatHexPairs("  a ", false), QStringLiteral("A"));
    EXPECT_EQ(FormatHexPairs("0d0a", false), QStringLiteral("0D 0A"));
    // FormatHexPairs only drops blanks, upper-cases and groups; removing other characters is
    // FilterHexChars' job.
    EXPECT_EQ(FormatHexPairs("zz", false), QStringLiteral("ZZ")) << "other characters are not removed here";
}

TEST(HexText, isHexStringAcceptsOnlyHexDigits) {
    EXPECT_TRUE(IsHexString("0a1B"));
    EXPECT_FALSE(IsHexString(""));
    EXPECT_FALSE(IsHexString("0A 1B"));
    EXPECT_FALSE(IsHexString("0G"));
}
