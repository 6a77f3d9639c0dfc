/*
 * Checks two number formatters from the link code. Format2Digits pads 0 to 99 to two decimal
 * digits and gives an empty string from 100 on; Hex2 always gives two upper-case hex digits.
 */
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
