#include "platform/Events.h"

#include "harness/EventLoopTurns.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Events, sleepKeepsItsLengthAndDeliversTimers) {
    bool timerFired = false;
    QTimer::singleShot(20, [&] { timerFired = true; });
    QElapsedTimer clock;
    clock.start();
    platform::Sleep(180);
    EXPECT_GE(clock.elapsed(), 180);
    EXPECT_TRUE(timerFired) << "a pause keeps the window painted, so timers run in it";
}

// Slices of at most 20 ms give a 500 ms pause at least 25 turns, where slices of 50 ms could give no more
// than 10; the bound leaves room for a busy machine's late wake-ups.
TEST(Events, sleepLetsTheEventLoopTurnEvery20ms) {
    harness::EventLoopTurns turns;
    platform::Sleep(500);
    EXPECT_GE(turns.count(), 15);
}

TEST(Events, sleepOfZeroOrLessReturnsAtOnce) {
    QElapsedTimer clock;
    clock.start();
    platform::Sleep(0);
    platform::Sleep(-5);
    // A length taken as unsigned would pause for weeks; the bound tells only a return from that, whatever
    // the machine's load.
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST(Events, doEventsRunsPendingWork) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    platform::DoEvents();
    EXPECT_TRUE(ran);
}
