/*
 * Checks two number helpers: when text counts as a decimal number and what value it has, and how
 * halves are rounded to a whole number.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

TEST(NumberText, acceptsDecimalNumbersWithBlanksSignAndFraction) {
    struct Case {
        const char *text;
        bool numeric;
        double value;
    };
    const Case cases[] = {
        {"609", true, 609}, {" 12 ", true, 12}, {"-3", true, -3}, {"+4.5", true, 4.5}, {"1.", true, 1},
        {".5", true, 0.5},  {"1e2", true, 100}, {"", false, 0},   {"   ", false, 0},   {"12a", false, 0},
        {"1 2", false, 0},  {"-", false, 0},    {".", false, 0},  {"0x10", false, 0},
    };
    // A case is a number only if the whole text, blanks at the ends aside, is one decimal number:
    // "12a", "1 2" and "0x10" fail, while "1." and ".5" pass.
    for (const Case &c : cases) {
        const auto value = platform::numericValue(QString::fromLatin1(c.text));
        EXPECT_EQ(value.has_value(), c.numeric) << c.text;
        // The value is compared only when both the parse and the table call the text a number, so
        // a wrong verdict is reported once, by the check above.
        if (value && c.numeric) {
            EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
        }
    }
}

TEST(NumberText, halvesRoundToTheEvenNeighbour) {
    // Ties go to the even side: 0.5 gives 0 and 2.5 gives 2, while 2.6 is no tie and rounds up to
    // 3.
    EXPECT_EQ(platform::roundHalfEven(0.5), 0);
    EXPECT_EQ(platform::roundHalfEven(1.5), 2);
    EXPECT_EQ(platform::roundHalfEven(2.5), 2);
    EXPECT_EQ(platform::roundHalfEven(2.6), 3);
    EXPECT_EQ(platform::roundHalfEven(-1.5), -2);
}
