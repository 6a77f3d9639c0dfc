/*
 * Tests MWinsock's address helpers and MCommon's error helpers: which texts count as dotted IPv4
 * addresses, how texts become addresses and back, that texts which are no host give zero, and how
 * system error numbers become message texts and error records.
 */
#include "harness/PrintQt.h"

#include "lan/MCommon.h"
#include "lan/MWinsock.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>

TEST(IsIPAddress, acceptsDecimalDottedQuadsOnly) {
    struct Case {
        const char *text;
        bool accepted;
    };
    // Spaces around the whole text and around parts are accepted, as are leading zeros; hex,
    // exponent and negative forms, parts above 255, wrong part counts, empty parts and trailing
    // junk are refused.
    const Case cases[] = {
        {"192.168.112.185", true},
        {"0.0.0.0", true},
        {"255.255.255.255", true},
        {"192.168.001.010", true},
        {" 10.0.0.1 ", true},
        {"10. 0 .0.1", true},
        {"", false},
        {"   ", false},
        {"256.1.1.1", false},
        {"-1.2.3.4", false},
        {"1.2.3", false},
        {"1.2.3.4.5", false},
        {"1..2.3", false},
        {"1.2.3.", false},
        {"1.2.3.x", false},
        {"0x7f.0.0.1", false},
        {"1e2.0.0.1", false},
        {"1.2.3.4 5", false},
    };
    // Streaming the text names the failing case in the message.
    for (const Case &c : cases)
        EXPECT_EQ(MWinsock::IsIPAddress(QString::fromLatin1(c.text)), c.accepted) << c.text;
}

// A leading zero must not switch a part to octal as inet_aton does, so "010" reads as 10, not 8,
// and "077" as 77.
TEST(AddressHelpers, partsWithLeadingZerosAreDecimalNeverOctal) {
    const struct {
        const char *text;
        const char *dotted;
    } cases[] = {
        {"192.168.001.010", "192.168.1.10"},
        {"010.000.000.077", "10.0.0.77"},
        {" 127.0.0.1 ", "127.0.0.1"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MWinsock::AddrToIPString(MWinsock::HostToAddr(QString::fromLatin1(c.text))),
                  QString::fromLatin1(c.dotted))
            << c.text;
    }
    // HostToAddr gives the address in the same byte order as inet_addr, that is network order.
    EXPECT_EQ(MWinsock::HostToAddr(QStringLiteral("192.168.1.10")), inet_addr("192.168.1.10"));
}

TEST(AddressHelpers, textsThatAreNoHostGiveNoAddressWithoutALookup) {
    // Besides texts with too few or too many parts, the single-number hex and octal forms that
    // inet_aton would take must also give 0, as must names that cannot be hosts.
    for (const char *text : {"", "1.2.3", "1.2.3.4.5", "0x7f000001", "017700000001", "no such host", "a/b"})
        EXPECT_EQ(MWinsock::GetAddrByName(QString::fromLatin1(text)), 0u) << text;
    // The zero address stands for no address, so both conversions back give an empty string.
    EXPECT_EQ(MWinsock::AddrToIPString(0), QString());
    EXPECT_EQ(MWinsock::GetHostNameByAddr(0), QString());
}

// Depends on the machine resolving localhost to the loopback address.
TEST(AddressHelpers, localHostNameResolves) {
    EXPECT_EQ(MWinsock::AddrToIPString(MWinsock::GetAddrByName(QStringLiteral("localhost"))),
              QStringLiteral("127.0.0.1"));
}

// A code of 0 means the thread's current errno; the text must come back with errno as it was.
TEST(ApiErrors, errorTextEndsInPunctuationAndKeepsTheThreadsError) {
    errno = ECONNREFUSED;
    const QString text = MCommon::ApiErrorText(0);
    EXPECT_EQ(text, QStringLiteral("Connection refused."));
    EXPECT_EQ(errno, ECONNREFUSED);
    // ApiErrorBase plus an errno value names the same system error as that errno.
    EXPECT_EQ(MCommon::ApiErrorText(MCommon::ApiErrorBase + ECONNREFUSED), text) << "looked up by its code";
    // A code the system does not know still gets a text ending in a period.
    EXPECT_TRUE(MCommon::ApiErrorText(99999).endsWith(u'.'));
}

// A message of only spaces counts as empty and yields no error record.
TEST(ApiErrors, emptyMessageReportsNothingAndAMessageCarriesNumberSourceAndSystemText) {
    EXPECT_FALSE(MCommon::RaiseApiError(ECONNREFUSED, QStringLiteral("MWinsock"), QStringLiteral("  ")));
    const auto error = MCommon::RaiseApiError(ECONNREFUSED, QStringLiteral("MWinsock"),
                                              QStringLiteral(" Could not create event "));
    ASSERT_TRUE(error.has_value());
    // Number is 0x80070000 plus the errno value, as a 64-bit number.
    EXPECT_EQ(error->Number, 0x80070000LL + ECONNREFUSED);
    EXPECT_EQ(error->Source, QStringLiteral("MWinsock"));
    // Description is the trimmed message with a period added, then CRLF, then the system's text
    // for the error.
    EXPECT_EQ(error->Description, QStringLiteral("Could not create event.\r\nConnection refused."));
    // An empty source falls back to a non-empty name.
    const auto unnamed = MCommon::RaiseApiError(EINVAL, {}, QStringLiteral("Wait event(s) failed."));
    ASSERT_TRUE(unnamed.has_value());
    EXPECT_FALSE(unnamed->Source.isEmpty()) << "the program's own name";
}
