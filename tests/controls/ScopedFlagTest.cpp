#include "controls/ScopedFlag.h"

#include <gtest/gtest.h>

// A window's code that fills controls keeps their handlers quiet for exactly its own length, also when one
// filling calls another: the inner one must not let the handlers through for the rest of the outer one.
TEST(ScopedFlag, setsTheFlagForItsScopeAndGivesBackTheValueItHad) {
    for (const bool before : {false, true}) {
        bool flag = before;
        {
            const controls::ScopedFlag outer(flag);
            EXPECT_TRUE(flag);
            {
                const controls::ScopedFlag inner(flag);
                EXPECT_TRUE(flag);
            }
            EXPECT_TRUE(flag) << "the inner scope ended, the outer one goes on";
        }
        EXPECT_EQ(flag, before);
    }
}
