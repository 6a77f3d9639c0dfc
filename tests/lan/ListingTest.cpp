/*
 * Checks ParseLanListing, which reads the text a module sends after a get command into a
 * LanModuleConfigRecord and returns a ListingResult. That result tells whether the listing was
 * whole and how many keys it counted; on failure it also gives the kind of fault, the key at fault
 * and the quoted line. Each test builds its input from FullListing: replaced swaps single lines,
 * and listing joins them with CR LF and appends the end prompt. A whole listing must fill every
 * listed field with its converted value. A listing that is not whole must leave the record exactly
 * as earlierModule built it.
 */
#include "harness/PrintQt.h"

#include "lan/LanModuleConfig.h"

#include <QStringList>

#include <gtest/gtest.h>

using modVelk10::ParseLanListing;

namespace {

// A listing in the module's layout: the echo of the command, a title, every key once, the end marker.
const QStringList FullListing = {
    "get",
    "---- QLV-LAN settings ----",
    "Serial_no.: 0912345678",
    "MAC_address: 02-51-4C-12-34-56",
    "F/W_REV.: v1.9.2",
    "Current_IP: 192.168.112.185",
    "Username: qorvu",
    "Password: secret",
    "Devicename: QLV_LAN",
    "IP_mode: static",
    "IP_address: 192.168.112.185",
    "Subnet_mask: 255.255.255.0",
    "Gateway: 192.168.1.1",
    "Allowed IP: 0.0.0.0",
    "Allowed Subnet: 255.255.255.0",
    "Host_mode: tcps",
    "Local_port: 6001",
    "Inactivity: 300",
    "Baudrate: 9600",
    "Data_bits: 8",
    "Parity: None",
    "Stop_bits: 1",
    "Flow_control: none",
    "DTR_option: always high",
    "DSR_option: none",
    "Interchar_timeout(ms): 50",
};

// Joins with CR LF and then adds a CR LF and the prompt, so {"get", "Baudrate: 9600"} becomes
// "get\r\nBaudrate: 9600\r\n> "; the tests below show that lines ended by CR or LF alone give
// MissingKey.
QString listing(const QStringList &lines) {
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n> ");
}

// Takes the lines by value and replaces each line that begins with start, so FullListing itself
// never changes. A start that matches no line returns the lines unchanged. A start such as
// "Allowed IP" matches only its own line, not "Allowed Subnet".
QStringList replaced(QStringList lines, const QString &start, const QString &line) {
    for (QString &l : lines)
        if (l.startsWith(start))
            l = line;
    return lines;
}

// A record that an earlier listing filled, with the fields no listing line fills set as well.
LanModuleConfigRecord earlierModule() {
    // The serial number and local port differ from FullListing's, so a later whole listing visibly
    // replaces them and a failed one visibly keeps them; the parse result is dropped because only
    // the filled record is wanted.
    LanModuleConfigRecord config;
    (void)ParseLanListing(listing(replaced(replaced(FullListing, "Serial_no", "Serial_no.: EARLIER"),
                                           "Local_port", "Local_port: 4001")),
                          config);
    // These two fields are set after parsing so the tests can see that a listing, whole or not,
    // leaves fields without a listing line untouched.
    config.PPPoEUser = QStringLiteral("pppoe user");
    config.DestPort = 4001;
    return config;
}

} // namespace

TEST(LanListing, fullListingFillsEveryFieldAndIsComplete) {
    LanModuleConfigRecord config;
    const auto result = ParseLanListing(listing(FullListing), config);
    EXPECT_TRUE(result.complete);
    // 24 is the number of key lines in FullListing; the echo and the title line are not counted.
    EXPECT_EQ(result.keysCounted, 24);
    EXPECT_EQ(result.fault, modVelk10::ListingResult::Fault::None);
    EXPECT_EQ(config.SerialNo.withoutPadding(), "0912345678");
    EXPECT_EQ(config.MACAddress.withoutPadding(), "02-51-4C-12-34-56");
    EXPECT_EQ(config.FirmwareRev.withoutPadding(), "v1.9.2");
    EXPECT_EQ(config.CurrentIP.withoutPadding(), "192.168.112.185");
    EXPECT_EQ(config.UserName.withoutPadding(), "qorvu");
    EXPECT_EQ(config.Password.withoutPadding(), "secret");
    EXPECT_EQ(config.DeviceName.withoutPadding(), "QLV_LAN");
    // Some fields keep a short form rather than the text: the address mode keeps its first five
    // letters, as "stati" for "static", and the serial options a single letter, as "n" for "None"
    // or "h" for "always high"; value() gives the stored form, withoutPadding() the text without
    // padding blanks.
    EXPECT_EQ(config.IPMode.value(), "stati");
    EXPECT_EQ(config.IPAddress.withoutPadding(), "192.168.112.185");
    EXPECT_EQ(config.SubnetMask.withoutPadding(), "255.255.255.0");
    EXPECT_EQ(config.Gateway.withoutPadding(), "192.168.1.1");
    EXPECT_EQ(config.AllowedIP.withoutPadding(), "0.0.0.0");
    EXPECT_EQ(config.AllowedMask.withoutPadding(), "255.255.255.0");
    EXPECT_EQ(config.HostMode.withoutPadding(), "tcps");
    EXPECT_EQ(config.LocalPort, 6001);
    EXPECT_EQ(config.InactivityTimeout, 300);
    EXPECT_EQ(config.BaudRate.withoutPadding(), "9600");
    EXPECT_EQ(config.DataBits.value(), "8");
    EXPECT_EQ(config.Parity.value(), "n");
    EXPECT_EQ(config.StopBits.value(), "1");
    EXPECT_EQ(config.FlowControl.value(), "n");
    EXPECT_EQ(config.DTROption.value(), "h");
    EXPECT_EQ(config.DSROption.value(), "n");
    EXPECT_EQ(config.InterCharTimeout, 50);
}

TEST(LanListing, valueConversions) {
    // Each case replaces one line of FullListing, expects the listing to stay whole, and reads one
    // field back through a lambda as text, so fields of different types share one comparison.
    struct Case {
        const char *line;
        const char *start;
        std::function<QString(const LanModuleConfigRecord &)> field;
        const char *expected;
    };
    // Worked cases: "STATIC" gives "stati", so the mode is matched in any case; "DHCP client"
    // gives "dhcp"; an empty parity gives a blank; a device name of 34 digits is cut to its first
    // 32 and still taken, while a serial number that would be cut is a fault below; port 32767 and
    // time-out 0 are taken.
    const Case cases[] = {
        {"IP_mode: STATIC", "IP_mode", [](auto &c) { return c.IPMode.value(); }, "stati"},
        {"IP_mode: PPPoE", "IP_mode", [](auto &c) { return c.IPMode.value(); }, "pppoe"},
        {"IP_mode: DHCP client", "IP_mode", [](auto &c) { return c.IPMode.withoutPadding(); }, "dhcp"},
        {"Parity: even", "Parity", [](auto &c) { return c.Parity.value(); }, "e"},
        {"Parity: ", "Parity", [](auto &c) { return c.Parity.value(); }, " "},
        {"DTR_option: always low", "DTR_option", [](auto &c) { return c.DTROption.value(); }, "l"},
        {"DTR_option: show TCP", "DTR_option", [](auto &c) { return c.DTROption.value(); }, "s"},
        {"DTR_option: high or low", "DTR_option", [](auto &c) { return c.DTROption.value(); }, "h"},
        {"Devicename: 1234567890123456789012345678901234", "Devicename",
         [](auto &c) { return c.DeviceName.value(); }, "12345678901234567890123456789012"},
        {"Local_port: 32767", "Local_port", [](auto &c) { return QString::number(c.LocalPort); }, "32767"},
        {"Inactivity: 0", "Inactivity", [](auto &c) { return QString::number(c.InactivityTimeout); }, "0"},
        {"Devicename: B\xfcro \xe9tage", "Devicename", [](auto &c) { return c.DeviceName.withoutPadding(); },
         "B\xfcro \xe9tage"}, // letters of the upper half are no control characters
        // Only the blanks around a value are padding: a no-break space at its ends is its own.
        {"Password:   \xa0secret\xa0  ", "Password", [](auto &c) { return c.Password.withoutPadding(); },
         "\xa0secret\xa0"},
    };
    // A fresh record per case keeps one case's fields from hiding another case's failure.
    for (const Case &c : cases) {
        LanModuleConfigRecord config;
        const auto result = ParseLanListing(
            listing(replaced(FullListing, QLatin1String(c.start), QLatin1String(c.line))), config);
        EXPECT_TRUE(result.complete) << c.line;
        EXPECT_EQ(c.field(config), QLatin1String(c.expected)) << c.line;
    }
}

// What a noisy line or a module's fault makes of a listing: none of it reaches the record, and the result
// names the first key at fault.
TEST(LanListing, listingThatIsNotWholeLeavesTheRecordAndNamesTheKeyAtFault) {
    using Fault = modVelk10::ListingResult::Fault;
    // key is the key at fault as the result names it, with a blank shown as an underscore, as
    // "Allowed_I" for "Allowed IP"; line is the part of the offending line that the result quotes,
    // empty where none is quoted.
    struct Case {
        const char *name;
        QString text;
        Fault fault;
        const char *key;
        const char *line;
    };
    const QString full = listing(FullListing);
    // with replaces one line and without drops each line that begins with start; both then build
    // the listing around the lines.
    const auto with = [](const char *start, const char *line) {
        return listing(replaced(FullListing, QLatin1String(start), QLatin1String(line)));
    };
    // The line arrives as a byte view with an explicit length, so an embedded NUL, as in "te\0ch1"
    // with length 16, stays in the text instead of ending it.
    const auto withBytes = [](const char *start, QByteArrayView line) {
        return listing(replaced(FullListing, QLatin1String(start), QString::fromLatin1(line)));
    };
    const auto without = [](const char *start) {
        QStringList lines = FullListing;
        lines.removeIf([&](const QString &l) { return l.startsWith(QLatin1String(start)); });
        return listing(lines);
    };
    // How the cases read: a listing cut before Host_mode names Host_mode, the first key it lacks;
    // "Allowed Iubnet" shares "Allowed I" with "Allowed IP", so it counts as that key twice; a
    // control character cuts the quote, as "Username: te"; a too long serial is quoted at 20
    // digits; password values are never quoted. The DEL literal is split because "\x7f00" would be
    // read as one escape.
    const Case cases[] = {
        {"empty", QString(), Fault::Empty, "", ""},
        {"a line left out", without("Password"), Fault::MissingKey, "Password:", ""},
        {"cut in the middle", full.left(full.indexOf(QLatin1String("Host_mode"))), Fault::MissingKey,
         "Host_mode", ""},
        {"lines ended by CR alone", QString(full).replace(QLatin1String("\r\n"), QLatin1String("\r")),
         Fault::MissingKey, "Serial_no", ""},
        {"lines ended by LF alone", QString(full).replace(QLatin1String("\r\n"), QLatin1String("\n")),
         Fault::MissingKey, "Serial_no", ""},
        {"keys in another case", QString(full).toUpper(), Fault::MissingKey, "Serial_no", ""},
        {"allowed in small letters", with("Allowed IP", "allowed IP: 10.0.0.1"), Fault::MissingKey,
         "Allowed_I", ""},
        {"a key twice", listing(FullListing + QStringList{"Baudrate: 19200"}), Fault::DoubledKey,
         "Baudrate:", "Baudrate: 19200"},
        {"a byte changed in a key", with("Allowed Subnet", "Allowed Iubnet: 255.255.255.0"),
         Fault::DoubledKey, "Allowed_I", "Allowed_Iubnet: 255.255.255.0"},
        {"a byte changed in a number", with("Local_port", "Local_port: 6O01"), Fault::BadValue, "Local_por",
         "Local_port: 6O01"},
        {"a port of 40000", with("Local_port", "Local_port: 40000"), Fault::BadValue, "Local_por",
         "Local_port: 40000"},
        {"a port of 0", with("Local_port", "Local_port: 0"), Fault::BadValue, "Local_por", "Local_port: 0"},
        {"a port without a value", with("Local_port", "Local_port:"), Fault::BadValue, "Local_por",
         "Local_port:"},
        {"a negative time-out", with("Inactivity", "Inactivity: -1"), Fault::BadValue, "Inactivit",
         "Inactivity: -1"},
        {"a time-out with a fraction", with("Interchar", "Interchar_timeout(ms): 12.5"), Fault::BadValue,
         "Interchar", "Interchar_timeout(ms): 12.5"},
        {"an address with a letter", with("IP_address", "IP_address: 192.168.1x2.185"), Fault::BadValue,
         "IP_addres", "IP_address: 192.168.1x2.185"},
        {"an address that would be cut", with("Gateway", "Gateway: 192.168.112.1855"), Fault::BadValue,
         "Gateway:", "Gateway: 192.168.112.1855"},
        {"a serial number that would be cut", with("Serial_no", "Serial_no.: 1234567890123456789012345"),
         Fault::BadValue, "Serial_no", "Serial_no.: 12345678901234567890"}, // quoted no longer than that
        {"a user name longer than the login box", with("Username", "Username: qorvu123456"), Fault::BadValue,
         "Username:", "Username: qorvu123456"},
        {"a user name line without a value", with("Username", "Username:"), Fault::BadValue,
         "Username:", "Username:"},
        {"a password line without a value", with("Password", "Password:"), Fault::BadValue, "Password:", ""},
        {"an address mode the module has not", with("IP_mode", "IP_mode: bootp"), Fault::BadValue,
         "IP_mode:", "IP_mode: bootp"},
        {"a host mode the module has not", with("Host_mode", "Host_mode: tcpx"), Fault::BadValue, "Host_mode",
         "Host_mode: tcpx"},
        {"a DTR option the module has not", with("DTR_option", "DTR_option: blink"), Fault::BadValue,
         "DTR_optio", "DTR_option: blink"},
        {"a user line that swallowed the password line",
         QString(full).replace(QLatin1String("qorvu\r\nPassword"), QLatin1String("qorvu  Password")),
         Fault::BadValue, "Username:", ""},
        {"a NUL in the user name", withBytes("Username", {"Username: te\0ch1", 16}), Fault::BadValue,
         "Username:", "Username: te"},
        {"a NUL in the password", withBytes("Password", {"Password: se\0cret", 17}), Fault::BadValue,
         "Password:", ""},
        {"a NUL in the serial number", withBytes("Serial_no", {"Serial_no.: 09\0", 15}), Fault::BadValue,
         "Serial_no", "Serial_no.: 09"},
        {"an escape in the device name", with("Devicename", "Devicename: QLV\x1b[2J"), Fault::BadValue,
         "Devicenam", "Devicename: QLV"},
        {"a DEL in the baud rate",
         with("Baudrate", "Baudrate: 96\x7f"
                          "00"),
         Fault::BadValue, "Baudrate:", "Baudrate: 96"},
        {"a tab inside the device name", with("Devicename", "Devicename: QLV\tLAN"), Fault::BadValue,
         "Devicenam", "Devicename: QLV"},
        {"garbage", QString::fromLatin1("\x01\xff\x7fget\r\n\xfe\x00Serial", 16), Fault::MissingKey,
         "Serial_no", ""},
    };
    // Each case starts from earlierModule's record and compares the whole record afterwards, so a
    // partly applied listing would show as a difference.
    for (const Case &c : cases) {
        const LanModuleConfigRecord before = earlierModule();
        LanModuleConfigRecord config = before;
        const auto result = ParseLanListing(c.text, config);
        EXPECT_FALSE(result.complete) << c.name;
        EXPECT_EQ(result.fault, c.fault) << c.name;
        EXPECT_EQ(result.key, QLatin1String(c.key)) << c.name;
        EXPECT_EQ(result.line, QLatin1String(c.line)) << c.name;
        EXPECT_FALSE(result.line.contains(QLatin1String("secret")))
            << c.name << ": a password is never quoted";
        EXPECT_EQ(config, before) << c.name;
    }
}

// The earlier record has serial "EARLIER" and port 4001; a whole listing with baud rate 19200
// brings those to FullListing's values while the two fields set by hand stay.
TEST(LanListing, wholeLaterListingReplacesEveryListedFieldAndKeepsTheOthers) {
    LanModuleConfigRecord config = earlierModule();
    ASSERT_TRUE(
        ParseLanListing(listing(replaced(FullListing, "Baudrate", "Baudrate: 19200")), config).complete);
    EXPECT_EQ(config.SerialNo.withoutPadding(), "0912345678");
    EXPECT_EQ(config.LocalPort, 6001);
    EXPECT_EQ(config.BaudRate.withoutPadding(), "19200");
    EXPECT_EQ(config.PPPoEUser.withoutPadding(), "pppoe user") << "no listing line fills it";
    EXPECT_EQ(config.DestPort, 4001);
}
