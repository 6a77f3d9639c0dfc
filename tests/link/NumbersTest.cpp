#include "link/Numbers.h"

#include <gtest/gtest.h>

using namespace modSendcode;

TEST(Numbers, format2DigitsPadsAndRefusesThreeDigitNumbers) {
    EXPECT_EQ(Format2Digits(0), QStringLiteral("00"));
    EXPECT_EQ(Format2Digits(5), QStringLiteral("05"));
    EXPECT_EQ(Format2Digits(42), QStringLiteral("42"));
    EXPECT_EQ(Format2Digits(99), QStringLiteral("99"));
    EXPECT_EQ(Format2Digits(100), QString());
    EXPECT_EQ(Format2Digits(255), QString());
}

TEST(Numbers, hex2GivesTwoUpperCaseDigits) {
    EXPECT_EQ(Hex2(0), QStringLiteral("00"));
    EXPECT_EQ(Hex2(10), QStringLiteral("0A"));
    EXPECT_EQ(Hex2(0xAB), QStringLiteral("AB"));
    EXPECT_EQ(Hex2(255), QStringLiteral("FF"));
}

TEST(Numbers, parseByteValueReadsNumbersAndClampsTheRest) {
    struct Case {
        const char *text;
        int value;
    };
    const Case cases[] = {
        {"03", 3},  {" 7", 7}, {"300", 255}, {"255", 255}, {"2.5", 2}, {"3.5", 4}, // half to even
        {"abc", 0}, {"", 0},   {"  ", 0},    {"-4", 0},    {"1a", 0},  {"+12", 12},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseByteValue(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Numbers, parseValue2TakesOnlyTwoCharacterNumbers) {
    struct Case {
        const char *text;
        bool accepted;
        int value;
    };
    const Case cases[] = {
        {"15", true, 15},   {" 5", true, 5}, {"5 ", true, 5},   {"00", true, 0},   {"5", false, 99},
        {"150", false, 99}, {"", false, 99}, {"ER", false, 99}, {"-1", false, 99}, {"  ", false, 99},
    };
    for (const Case &c : cases) {
        quint8 value = 99;
        EXPECT_EQ(modDatatable::ParseValue2(QString::fromLatin1(c.text), value), c.accepted) << c.text;
        EXPECT_EQ(value, c.value) << c.text << ": a refused text leaves the value as it was";
    }
}
