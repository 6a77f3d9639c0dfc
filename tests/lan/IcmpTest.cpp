#include "PrintQt.h"

#include "lan/IcmpEchoSocket.h"
#include "lan/clsICMP.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <netinet/ip_icmp.h>

namespace {

class IcmpRecorder : public IIcmpEvents {
public:
    QStringList events;
    qint32 lastTtl = -1;
    qint32 lastRoundTrip = -1;

    void TracertStatus(const QString &s) override { events << QStringLiteral("TracertStatus ") + s; }
    void TracertEnd() override { events << QStringLiteral("TracertEnd"); }
    void TracertResponce(qint32 hop, const QString &host, qint32) override {
        events << QStringLiteral("TracertResponce %1 %2").arg(hop).arg(host);
    }
    void PingStatus(const QString &host, const QString &code) override {
        events << QStringLiteral("PingStatus %1 %2").arg(host, code);
    }
    void PingResponce(const QString &host, const QString &bytes, qint32 ttl, qint32 roundTrip) override {
        lastTtl = ttl;
        lastRoundTrip = roundTrip;
        events << QStringLiteral("PingResponce %1 %2").arg(host, bytes);
    }
    void Error(const QString &msg) override { events << QStringLiteral("Error ") + msg; }
};

class IcmpEcho : public ::testing::Test {
protected:
    void SetUp() override {
        const QString reason = clsICMP::EchoUnavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << qPrintable(reason);
        icmp.EventHandler = &events;
    }

    IcmpRecorder events;
    clsICMP icmp;
};

} // namespace

TEST(IcmpStatus, statusTextsCarryTheirCode) {
    const struct {
        qint32 code;
        const char *text;
    } cases[] = {
        {0, "Success (0)"},
        {11003, "Dest Host Not Reachable (11003)"},
        {11013, "TTL Exprd in Transit (11013)"},
        {11050, "General Failure (11050)"},
        {11030, "Unknown Failure - 11030 (11030)"},
        {-1, "Unknown Failure - -1 (-1)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(clsICMP::IcmpStatusText(c.code), QLatin1String(c.text));
}

TEST(IcmpStatus, icmpErrorMessagesMapToStatusCodes) {
    const struct {
        int type, code;
        qint32 status;
    } cases[] = {
        {ICMP_DEST_UNREACH, ICMP_NET_UNREACH, 11002},
        {ICMP_DEST_UNREACH, ICMP_HOST_UNREACH, 11003},
        {ICMP_DEST_UNREACH, ICMP_PROT_UNREACH, 11004},
        {ICMP_DEST_UNREACH, ICMP_PORT_UNREACH, 11005},
        {ICMP_DEST_UNREACH, ICMP_FRAG_NEEDED, 11009},
        {ICMP_TIME_EXCEEDED, ICMP_EXC_TTL, 11013},
        {ICMP_TIME_EXCEEDED, ICMP_EXC_FRAGTIME, 11014},
        {ICMP_PARAMETERPROB, 0, 11015},
        {ICMP_SOURCE_QUENCH, 0, 11016},
        {ICMP_REDIRECT, 0, 11050},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lan::statusOfIcmpError(c.type, c.code), c.status) << c.type << "/" << c.code;
}

TEST(IcmpHostName, textThatIsNoAddressComesBackTrimmed) {
    clsICMP icmp;
    EXPECT_EQ(icmp.HostName(QStringLiteral("  QLV-LAN  ")), "QLV-LAN");
    EXPECT_EQ(icmp.HostName(QStringLiteral("1.2.3")), "1.2.3");
}

TEST_F(IcmpEcho, answeredEchoRaisesPingResponceWithAddressAndDataSize) {
    icmp.getPing(QStringLiteral("127.0.0.1"), 255, 2);
    EXPECT_EQ(events.events, (QStringList{"PingResponce 127.0.0.1 32", "PingResponce 127.0.0.1 32"}));
    EXPECT_GT(events.lastTtl, 0);
    EXPECT_GE(events.lastRoundTrip, 0);
    EXPECT_LT(events.lastRoundTrip, icmp.SendTimeout());
}

TEST_F(IcmpEcho, countOfZeroSendsNothingAndRaisesNothing) {
    icmp.getPing(QStringLiteral("127.0.0.1"), 255, 0);
    EXPECT_TRUE(events.events.isEmpty());
}

TEST_F(IcmpEcho, hostThatDoesNotResolveRaisesErrorAndSendsNoEcho) {
    icmp.getPing(QStringLiteral("127.0.0.1"));
    events.events.clear();
    icmp.getPing(QStringLiteral("no such host"));
    ASSERT_EQ(events.events.size(), 1) << "no echo to the address of the last ping";
    EXPECT_TRUE(events.events.first().startsWith(QLatin1String("Error Winsock Error")));
}

TEST_F(IcmpEcho, traceToLoopbackEndsAtTheFirstHop) {
    icmp.getTraceRT(QStringLiteral("127.0.0.1"), 30);
    EXPECT_EQ(events.events,
              (QStringList{"TracertStatus Tracing Route To 127.0.0.1", "TracertResponce 1 127.0.0.1",
                           "TracertStatus Route Trace has Completed", "TracertEnd"}));
}
