#include "platform/Events.h"

#include "harness/EventLoopTurns.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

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

// A pause waits in the event loop, so a 1 ms timer turns in it some 500 times, where sleeping in slices of
// 50 ms could give it no more than 10; the bound leaves room for a busy machine's late wake-ups.
TEST(Events, sleepLetsTheEventLoopTurnWhileItWaits) {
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

// What other threads send (a socket's reply, the accessibility bus's questions) reaches the window while it
// pauses, and answering it does not end the pause early. Each question waits for the answer to the one
// before, as a screen reader's calls do.
TEST(Events, sleepAnswersWhatAnotherThreadAsksAndKeepsItsLength) {
    std::atomic<int> answered = 0;
    std::thread asker([&] {
        for (int i = 1; i <= 3; ++i) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [&] { ++answered; }, Qt::QueuedConnection);
            while (answered < i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    QElapsedTimer clock;
    clock.start();
    platform::Sleep(2000);
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_EQ(answered, 3) << "each question is answered inside the pause";
    while (answered < 3)
        platform::DoEvents();
    asker.join();
}

TEST(Events, sleepInsideAnEventHandlerOfASleep_bothKeepTheirLength) {
    qint64 innerMs = 0;
    QTimer::singleShot(20, [&] {
        QElapsedTimer inner;
        inner.start();
        platform::Sleep(150);
        innerMs = inner.elapsed();
    });
    QElapsedTimer clock;
    clock.start();
    platform::Sleep(100);
    EXPECT_GE(innerMs, 150);
    EXPECT_GE(clock.elapsed(), 100);
}

TEST(Events, sleepUntilAPassedDeadlineReturnsWithoutProcessingEvents) {
    bool ran = false;
    // The timer must not outlive ran: it is still due when the case ends.
    const QObject caseScope;
    QTimer::singleShot(0, &caseScope, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    platform::SleepUntil(QDeadlineTimer(0));
    platform::SleepUntil(QDeadlineTimer(-1000));
    EXPECT_FALSE(ran) << "a pause with no time left lets nothing in";
    EXPECT_LT(clock.elapsed(), 10000);
}

// A thread without the window's event loop sleeps plainly, for the whole length.
TEST(Events, sleepOffTheWindowThreadKeepsItsLength) {
    qint64 elapsedMs = 0;
    std::thread sleeper([&] {
        QElapsedTimer clock;
        clock.start();
        platform::Sleep(120);
        elapsedMs = clock.elapsed();
    });
    sleeper.join();
    EXPECT_GE(elapsedMs, 120);
}

TEST(Events, doEventsRunsPendingWork) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    platform::DoEvents();
    EXPECT_TRUE(ran);
}

TEST(Events, waitUntilKeepsItsLimitAndRunsEventsMeanwhile) {
    bool timerRan = false;
    QTimer::singleShot(10, [&] { timerRan = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(platform::WaitUntil([] { return false; }, 120));
    EXPECT_GE(clock.elapsed(), 120);
    EXPECT_TRUE(timerRan);
}

// A wait that missed its condition would run its whole minute, or without a limit for ever: the bound, half
// of the minute, tells the two apart however loaded the machine is.
TEST(Events, waitUntilEndsWhenItsConditionHolds_atOnceOrWhenAnEventMakesItHold) {
    constexpr int minuteMs = 60000;
    for (const int limitMs : {minuteMs, 0, -5}) {
        SCOPED_TRACE(limitMs);
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(platform::WaitUntil([] { return true; }, limitMs));
        bool done = false;
        QTimer::singleShot(30, [&] { done = true; });
        EXPECT_TRUE(platform::WaitUntil([&] { return done; }, limitMs));
        EXPECT_LT(clock.elapsed(), minuteMs / 2);
    }
}

namespace {

// What a work run aside waits for from the window thread: long enough for any machine, and a window that
// serves nothing fails the test instead of hanging it.
bool waitOffTheWindowThread(const std::atomic<bool> &flag) {
    const QDeadlineTimer limit(std::chrono::seconds(60));
    while (!flag && !limit.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return flag;
}

} // namespace

TEST(Events, runAsideServesTheWindowsEventsUntilItsWorkHasEnded) {
    std::atomic<bool> timerFired = false;
    bool waitingInTimer = false;
    bool workSawTheTimer = false;
    std::thread::id workThread;
    QTimer::singleShot(0, [&] {
        waitingInTimer = platform::WaitingAside();
        timerFired = true;
    });
    platform::RunAside([&] {
        workThread = std::this_thread::get_id();
        workSawTheTimer = waitOffTheWindowThread(timerFired);
    });
    EXPECT_TRUE(workSawTheTimer) << "the window thread served its timer while the work ran";
    EXPECT_TRUE(waitingInTimer);
    EXPECT_FALSE(platform::WaitingAside());
    EXPECT_NE(workThread, std::this_thread::get_id());
}

// Two saves of one file must end in the order they were asked for. A work asked for from an event served
// while another one waits, and a third asked for while that one waits in turn, start each after the one
// before has ended, though the wait of the last one asked for is the first to see the first work end.
TEST(Events, runAsideRunsWorksAskedForDuringItsWaitAfterEachOtherInTheOrderAsked) {
    std::mutex logged;
    QStringList log;
    const auto note = [&](const QString &what) {
        const std::lock_guard lock(logged);
        log << what;
    };
    std::atomic<bool> thirdAsked = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            thirdAsked = true;
            platform::RunAside([&] { note(QStringLiteral("third")); });
        });
        platform::RunAside([&] { note(QStringLiteral("second")); });
    });
    platform::RunAside([&] {
        note(QStringLiteral("first begins"));
        (void)waitOffTheWindowThread(thirdAsked);
        note(QStringLiteral("first ends"));
    });
    EXPECT_EQ(log, (QStringList{"first begins", "first ends", "second", "third"}));
}

TEST(Events, runAsideHandsTheWorksExceptionToItsCallerAndRunsTheNextWork) {
    EXPECT_THROW(platform::RunAside([] { throw std::runtime_error("disk gone"); }), std::runtime_error);
    bool ran = false;
    platform::RunAside([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(platform::WaitingAside());
}

// A thread without the window's event loop has no window to serve: the work runs on it, in place.
TEST(Events, runAsideOffTheWindowThreadRunsInPlace) {
    std::thread::id caller;
    std::thread::id workThread;
    std::thread other([&] {
        caller = std::this_thread::get_id();
        platform::RunAside([&] { workThread = std::this_thread::get_id(); });
    });
    other.join();
    EXPECT_EQ(workThread, caller);
}
