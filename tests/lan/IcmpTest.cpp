/*
 * Tests clsICMP's ping and route trace: status texts, the mapping of ICMP error messages,
 * host-name trimming, echoes to loopback seen through IcmpRecorder, and, inside a private network
 * namespace, replies made by IcmpWire that check a reply counts only for its own request and only
 * when undamaged. IcmpEcho cases skip when clsICMP reports echoes unavailable; the matching cases
 * also skip when no namespace can be set up.
 */
#include "harness/PrintQt.h"

#include "lan/IcmpEchoSocket.h"
#include "lan/clsICMP.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <functional>
#include <net/if.h>
#include <netinet/ip_icmp.h>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Turns every callback into one line in events, so a case compares the whole sequence at once;
// PingResponce also keeps the TTL and round trip for checks.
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
    // The handler is set before any ping so that no event of a case is lost.
    void SetUp() override {
        const QString reason = clsICMP::EchoUnavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << qPrintable(reason);
        icmp.EventHandler = &events;
    }

    // Declared before icmp so it is destroyed after it: icmp holds a pointer to it.
    IcmpRecorder events;
    clsICMP icmp;
};

// Moves the test's process into a network namespace of its own whose loopback answers no echo by
// itself, so every reply the program sees is one the test sends. Needs root; each test case runs in a
// process of its own.
QString enterSilentLoopbackNamespace() {
    // Needs the rights to make a namespace; a new one has only a loopback, and it is down.
    if (::unshare(CLONE_NEWNET) != 0)
        return QStringLiteral("no network namespace of our own: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    const int control = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq loopback{};
    std::strcpy(loopback.ifr_name, "lo");
    // Reads the loopback's flags, adds IFF_UP and writes them back; the comma runs the write only
    // after the read succeeded.
    const bool up = ::ioctl(control, SIOCGIFFLAGS, &loopback) == 0 &&
                    (loopback.ifr_flags |= IFF_UP, ::ioctl(control, SIOCSIFFLAGS, &loopback) == 0);
    ::close(control);
    // Writing 1 here makes the kernel of this namespace answer no echo requests, so only
    // IcmpWire's replies arrive.
    QFile ignoreEchoes(QStringLiteral("/proc/sys/net/ipv4/icmp_echo_ignore_all"));
    if (!up || !ignoreEchoes.open(QIODevice::WriteOnly) || ignoreEchoes.write("1") != 1)
        return QStringLiteral("cannot set up the loopback of the namespace");
    // An empty text means the namespace is ready.
    return {};
}

// The test's own view of the wire: a raw ICMP socket that sees every echo request and sends replies
// from any loopback address.
class IcmpWire {
public:
    struct Request {
        quint32 from = 0; // network order
        QByteArray echo;  // the ICMP message from its type on
    };

    // A raw ICMP socket gets a copy of every ICMP packet with its IP header, the echo requests the
    // program sends over loopback included; opened before a ping, it already queues that ping's
    // request.
    IcmpWire() : m_fd(::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP)) {}
    ~IcmpWire() { ::close(m_fd); }
    IcmpWire(const IcmpWire &) = delete;
    IcmpWire &operator=(const IcmpWire &) = delete;

    // The wait limit restarts with every poll, so packets to other addresses can stretch the whole
    // wait past ms.
    std::optional<Request> nextRequestTo(const char *to, int ms = 2000) const {
        const quint32 target = ::inet_addr(to);
        for (pollfd entry{m_fd, POLLIN, 0}; ::poll(&entry, 1, ms) == 1;) {
            unsigned char packet[1500];
            const ssize_t n = ::recv(m_fd, packet, sizeof packet, 0);
            // The low nibble of the first byte counts 32-bit words of IP header, e.g. 0x45 gives
            // 20 bytes.
            const int header = (packet[0] & 0x0F) * 4;
            quint32 source = 0, destination = 0;
            // Source and destination sit at bytes 12 and 16 of the IPv4 header, both kept in
            // network order.
            std::memcpy(&source, packet + 12, 4);
            std::memcpy(&destination, packet + 16, 4);
            // Takes only echo requests to the target with more than the 8-byte ICMP header;
            // anything else is passed over.
            if (n > header + 8 && packet[header] == ICMP_ECHO && destination == target)
                return Request{source,
                               QByteArray(reinterpret_cast<const char *>(packet + header), n - header)};
        }
        // No matching request before a poll timed out or failed.
        return std::nullopt;
    }

    using Damage = std::function<void(QByteArray &message)>;

    // The echo reply to the request, sent from the address given; the damages change the message before
    // and after its checksum is put in.
    static void reply(const char *from, const Request &request, const Damage &beforeChecksum = {},
                      const Damage &afterChecksum = {}) {
        // The request's identifier, sequence and payload are kept; only the type changes and the
        // checksum field is cleared for the sum.
        QByteArray message = request.echo;
        message[0] = char(ICMP_ECHOREPLY);
        message[2] = message[3] = 0;
        if (beforeChecksum)
            beforeChecksum(message);
        // Internet checksum: 16-bit big-endian words are added, an odd last byte counting as the
        // high byte of a word.
        quint32 sum = 0;
        for (qsizetype i = 0; i + 1 < message.size(); i += 2)
            sum += quint32(quint8(message[i])) << 8 | quint8(message[i + 1]);
        if (message.size() % 2)
            sum += quint32(quint8(message.back())) << 8;
        // Carries are folded back in until the sum fits 16 bits, e.g. 0x1FFFE becomes 0xFFFF,
        // whose complement puts 0x0000 in the field.
        while (sum >> 16)
            sum = (sum & 0xFFFF) + (sum >> 16);
        message[2] = char(~sum >> 8);
        message[3] = char(~sum & 0xFF);
        if (afterChecksum)
            afterChecksum(message);
        // Binding a fresh raw socket to the given loopback address makes it the reply's source,
        // since every 127.x.x.x address is local.
        const int fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = ::inet_addr(from);
        ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        // The reply goes back to where the request came from.
        address.sin_addr.s_addr = request.from;
        ::sendto(fd, message.constData(), size_t(message.size()), 0, reinterpret_cast<sockaddr *>(&address),
                 sizeof address);
        ::close(fd);
    }

private:
    int m_fd;
};

} // namespace

// A code without a name comes out as "Unknown Failure - code", and every text ends with the code
// in parentheses.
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

// Destination unreachable and time exceeded map by their code; parameter problem, source quench
// and redirect map by type alone.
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

// Text that is no address comes back trimmed; an incomplete dotted form like the second counts as
// no address.
TEST(IcmpHostName, textThatIsNoAddressComesBackTrimmed) {
    clsICMP icmp;
    EXPECT_EQ(icmp.HostName(QStringLiteral("  QLV-LAN  ")), "QLV-LAN");
    EXPECT_EQ(icmp.HostName(QStringLiteral("1.2.3")), "1.2.3");
}

// Two echoes with the default 32-byte payload give two responses from the address pinged, each
// within the send timeout.
TEST_F(IcmpEcho, answeredEchoRaisesPingResponceWithAddressAndDataSize) {
    // Loopback answers at once; the limit only has to outlast a loaded machine.
    icmp.setSendTimeout(30000);
    icmp.getPing(QStringLiteral("127.0.0.1"), 255, 2);
    EXPECT_EQ(events.events, (QStringList{"PingResponce 127.0.0.1 32", "PingResponce 127.0.0.1 32"}));
    EXPECT_GT(events.lastTtl, 0);
    EXPECT_GE(events.lastRoundTrip, 0);
    EXPECT_LT(events.lastRoundTrip, icmp.SendTimeout());
}

// A count of zero raises no event, not even a status.
TEST_F(IcmpEcho, countOfZeroSendsNothingAndRaisesNothing) {
    icmp.getPing(QStringLiteral("127.0.0.1"), 255, 0);
    EXPECT_TRUE(events.events.isEmpty());
}

// The first ping leaves a last address behind; the failed lookup must raise one Error and not ping
// that address again.
TEST_F(IcmpEcho, hostThatDoesNotResolveRaisesErrorAndSendsNoEcho) {
    icmp.getPing(QStringLiteral("127.0.0.1"));
    events.events.clear();
    icmp.getPing(QStringLiteral("no such host"));
    ASSERT_EQ(events.events.size(), 1) << "no echo to the address of the last ping";
    EXPECT_TRUE(events.events.first().startsWith(QLatin1String("Error Winsock Error")));
}

// Loopback is reached at hop 1, so the trace gives one response between the start and end
// statuses.
TEST_F(IcmpEcho, traceToLoopbackEndsAtTheFirstHop) {
    icmp.getTraceRT(QStringLiteral("127.0.0.1"), 30);
    EXPECT_EQ(events.events,
              (QStringList{"TracertStatus Tracing Route To 127.0.0.1", "TracertResponce 1 127.0.0.1",
                           "TracertStatus Route Trace has Completed", "TracertEnd"}));
}

// With kernel replies off, the first ping times out after 300 ms; wire was opened before it, so
// its request is still queued and can be answered late.
TEST(IcmpEchoMatching, lateReplyFromThePreviousAddressNeverCountsForTheNextOne) {
    if (const QString why = enterSilentLoopbackNamespace(); !why.isEmpty())
        GTEST_SKIP() << qPrintable(why);
    if (const QString why = clsICMP::EchoUnavailableReason(); !why.isEmpty())
        GTEST_SKIP() << qPrintable(why);
    const IcmpWire wire;
    IcmpRecorder events;
    clsICMP icmp;
    icmp.EventHandler = &events;
    icmp.setSendTimeout(300);
    icmp.getPing(QStringLiteral("127.0.0.2"));
    // A timed-out echo is reported as status "Request Timeout" with a code of 0.
    ASSERT_EQ(events.events, QStringList{"PingStatus Request Timeout 0"});
    const auto unanswered = wire.nextRequestTo("127.0.0.2");
    ASSERT_TRUE(unanswered.has_value());

    // While the next address is pinged, the first one's reply comes in late, then the next one's own.
    std::thread lateReplier([&wire, &unanswered] {
        if (const auto next = wire.nextRequestTo("127.0.0.3")) {
            IcmpWire::reply("127.0.0.2", *unanswered);
            IcmpWire::reply("127.0.0.3", *next);
        }
    });
    events.events.clear();
    // The replies follow the request at once; the limit only has to outlast a loaded machine.
    icmp.setSendTimeout(30000);
    icmp.getPing(QStringLiteral("127.0.0.3"));
    // getPing has returned by now, so the replier has answered or given up.
    lateReplier.join();
    // Only the second address's own reply counts; the late one raises nothing.
    EXPECT_EQ(events.events, QStringList{"PingResponce 127.0.0.3 32"});
}

TEST(IcmpEchoMatching, damagedReplyIsNoAnswerAndTheEchoTimesOut) {
    if (const QString why = enterSilentLoopbackNamespace(); !why.isEmpty())
        GTEST_SKIP() << qPrintable(why);
    if (const QString why = clsICMP::EchoUnavailableReason(); !why.isEmpty())
        GTEST_SKIP() << qPrintable(why);
    const IcmpWire wire;
    // Byte 12 lies in the payload behind the 8-byte ICMP header: flipped after the checksum it
    // breaks the sum, flipped before it leaves a valid sum over a payload not the one sent;
    // cutting 4 bytes makes the echo short.
    const struct {
        const char *name;
        IcmpWire::Damage beforeChecksum;
        IcmpWire::Damage afterChecksum;
    } cases[] = {
        {"a byte changed after the checksum", {}, [](QByteArray &m) { m[12] = char(m[12] ^ 0x20); }},
        {"the payload changed", [](QByteArray &m) { m[12] = char(m[12] ^ 0x20); }, {}},
        {"the payload cut short", [](QByteArray &m) { m.chop(4); }, {}},
    };
    for (const auto &c : cases) {
        IcmpRecorder events;
        clsICMP icmp;
        icmp.EventHandler = &events;
        // A fresh clsICMP and recorder per case keep one case's replies out of the next; 1500 ms
        // lets each damaged reply arrive well before the timeout.
        icmp.setSendTimeout(1500);
        std::thread replier([&wire, &c] {
            if (const auto request = wire.nextRequestTo("127.0.0.3", 5000))
                IcmpWire::reply("127.0.0.3", *request, c.beforeChecksum, c.afterChecksum);
        });
        icmp.getPing(QStringLiteral("127.0.0.3"));
        replier.join();
        // Each damaged reply must be ignored, so the echo ends in a timeout.
        EXPECT_EQ(events.events, QStringList{"PingStatus Request Timeout 0"}) << c.name;
    }
}
