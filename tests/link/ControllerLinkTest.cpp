#include "ControllerLinkTest.h"

#include "link/modRS232.h"
#include "qlv/RequestLog.h"

#include <QTimer>

void ControllerLinkTest::changeState(const std::function<void(qlvsim::ControllerState &)> &change) {
    qlvsim::ControllerState changed = sim().state();
    change(changed);
    sim().setState(changed);
}

std::vector<int> ControllerLinkTest::gapsBetweenRequests() {
    std::vector<int> gaps;
    QTime lastReply;
    for (const qlvsim::LogEntry &entry : sim().log()) {
        if (entry.kind == qlvsim::LogEntry::Kind::Reply)
            lastReply = entry.time;
        else if (entry.kind == qlvsim::LogEntry::Kind::Request && lastReply.isValid())
            gaps.push_back(lastReply.msecsTo(entry.time));
    }
    return gaps;
}

void ControllerLinkTest::whileAnExchangeWaits(const std::function<void()> &attempt) {
    const QByteArray reply = "HELD\r\nOK\r\n";
    script("HELD", reply, 300);
    const qsizetype before = requests().size();
    bool attempted = false;
    QTimer::singleShot(100, [&] {
        attempt();
        attempted = true;
    });
    EXPECT_EQ(modRS232::SendReceive(QStringLiteral("HELD\r"), 100, 0), QString::fromLatin1(reply));
    EXPECT_TRUE(attempted);
    EXPECT_EQ(requests().mid(before), QByteArrayList{"HELD"});
}
