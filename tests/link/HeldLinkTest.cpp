#include "ControllerLinkTest.h"
#include "harness/EventLoopTurns.h"

#include "link/KnxCommands.h"
#include "link/UserCmdCommands.h"
#include "link/modRS232.h"
#include "platform/Events.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace modRS232;

using HeldLinkTest = ControllerLinkTest;

// A message box or dialog that a run opens runs an event loop of its own; a timer that fires there is
// just as foreign to the run as one that fires while it waits for a reply.
TEST_F(HeldLinkTest, exchangeFromAnEventLoopThatARunOpened_isRefused) {
    QString replyInLoop = QStringLiteral("not run");
    {
        LinkBusyGuard run;
        ASSERT_TRUE(run.acquired());
        QEventLoop box;
        QTimer::singleShot(50, &box, [&] {
            replyInLoop = SendReceive(QStringLiteral("V\r"), 100, 0);
            box.quit();
        });
        box.exec();
        EXPECT_EQ(SendReceive(QStringLiteral("V\r"), 100, 0), QStringLiteral("QLV A/V 730\r\n"))
            << "the run's own exchanges go on";
    }
    EXPECT_EQ(replyInLoop, QString());
    EXPECT_EQ(requests(), QByteArrayList{"V"});
}

// While the window waits for a file being written, the events it serves may not start an exchange: it would
// run in the middle of the code that saves. A timer that polls the link sees it busy and skips its tick.
TEST_F(HeldLinkTest, exchangeFromAnEventServedWhileAFileIsWritten_isRefused) {
    std::atomic<bool> served = false;
    bool busyInEvent = false;
    QString replyInEvent = QStringLiteral("not run");
    QTimer::singleShot(0, [&] {
        busyInEvent = LinkBusy();
        replyInEvent = SendReceive(QStringLiteral("V\r"), 100, 0);
        served = true;
    });
    platform::RunAside([&] {
        const QDeadlineTimer limit(std::chrono::seconds(60));
        while (!served && !limit.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    ASSERT_TRUE(served);
    EXPECT_TRUE(busyInEvent);
    EXPECT_EQ(replyInEvent, QString());
    EXPECT_EQ(requests(), QByteArrayList{});
    EXPECT_FALSE(LinkBusy());
    EXPECT_EQ(SendReceive(QStringLiteral("V\r"), 100, 0), QStringLiteral("QLV A/V 730\r\n"))
        << "the link is free once the file is written";
}

struct PausingProcedure {
    const char *name;
    std::function<bool()> run;
};

void PrintTo(const PausingProcedure &p, std::ostream *os) {
    *os << p.name;
}

class RefusedProcedure : public ControllerLinkTest, public ::testing::WithParamInterface<PausingProcedure> {};

INSTANTIATE_TEST_SUITE_P(
    Procedures, RefusedProcedure,
    ::testing::Values(PausingProcedure{"busAddress", [] { return modProg::SetKNXAddress(80, 17, 5); }},
                      PausingProcedure{"userCommandHalf",
                                       [] { return modProg::SetKNXUsercommand(3, QStringLiteral("0D0A")); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(RefusedProcedure, returnsFailureAtOnceWithoutItsPause) {
    bool result = true;
    int passes = -1;
    whileAnExchangeWaits([&] {
        const harness::EventLoopTurns during{std::chrono::milliseconds(0)};
        result = GetParam().run();
        passes = during.count();
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(passes, 0) << "the procedure paused although it sent nothing";
}
