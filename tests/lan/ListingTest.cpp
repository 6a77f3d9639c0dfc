#include "PrintQt.h"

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

QString listing(const QStringList &lines) {
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n> ");
}

QStringList replaced(QStringList lines, const QString &start, const QString &line) {
    for (QString &l : lines)
        if (l.startsWith(start))
            l = line;
    return lines;
}

} // namespace

TEST(LanListing, fullListingFillsEveryFieldAndIsComplete) {
    LanModuleConfigRecord config;
    const auto result = ParseLanListing(listing(FullListing), config);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.keysCounted, 24);
    EXPECT_EQ(result.failedLine, 0);
    EXPECT_EQ(config.SerialNo.trimmed(), "0912345678");
    EXPECT_EQ(config.MACAddress.trimmed(), "02-51-4C-12-34-56");
    EXPECT_EQ(config.FirmwareRev.trimmed(), "v1.9.2");
    EXPECT_EQ(config.CurrentIP.trimmed(), "192.168.112.185");
    EXPECT_EQ(config.UserName.trimmed(), "qorvu");
    EXPECT_EQ(config.Password.trimmed(), "secret");
    EXPECT_EQ(config.DeviceName.trimmed(), "QLV_LAN");
    EXPECT_EQ(config.IPMode.value(), "stati");
    EXPECT_EQ(config.IPAddress.trimmed(), "192.168.112.185");
    EXPECT_EQ(config.SubnetMask.trimmed(), "255.255.255.0");
    EXPECT_EQ(config.Gateway.trimmed(), "192.168.1.1");
    EXPECT_EQ(config.AllowedIP.trimmed(), "0.0.0.0");
    EXPECT_EQ(config.AllowedMask.trimmed(), "255.255.255.0");
    EXPECT_EQ(config.HostMode.trimmed(), "tcps");
    EXPECT_EQ(config.LocalPort, 6001);
    EXPECT_EQ(config.InactivityTimeout, 300);
    EXPECT_EQ(config.BaudRate.trimmed(), "9600");
    EXPECT_EQ(config.DataBits.value(), "8");
    EXPECT_EQ(config.Parity.value(), "n");
    EXPECT_EQ(config.StopBits.value(), "1");
    EXPECT_EQ(config.FlowControl.value(), "n");
    EXPECT_EQ(config.DTROption.value(), "h");
    EXPECT_EQ(config.DSROption.value(), "n");
    EXPECT_EQ(config.InterCharTimeout, 50);
}

TEST(LanListing, valueConversions) {
    struct Case {
        const char *line;
        const char *start;
        std::function<QString(const LanModuleConfigRecord &)> field;
        const char *expected;
    };
    const Case cases[] = {
        {"IP_mode: STATIC", "IP_mode", [](auto &c) { return c.IPMode.value(); }, "stati"},
        {"IP_mode: PPPoE", "IP_mode", [](auto &c) { return c.IPMode.value(); }, "pppoe"},
        {"IP_mode: DHCP client", "IP_mode", [](auto &c) { return c.IPMode.trimmed(); }, "dhcp"},
        {"IP_mode: bootp", "IP_mode", [](auto &c) { return c.IPMode.value(); }, "stati"}, // unchanged
        {"Parity: even", "Parity", [](auto &c) { return c.Parity.value(); }, "e"},
        {"Parity: ", "Parity", [](auto &c) { return c.Parity.value(); }, " "},
        {"DTR_option: always low", "DTR_option", [](auto &c) { return c.DTROption.value(); }, "l"},
        {"DTR_option: show TCP", "DTR_option", [](auto &c) { return c.DTROption.value(); }, "s"},
        {"DTR_option: high or low", "DTR_option", [](auto &c) { return c.DTROption.value(); }, "h"},
        {"DTR_option: blink", "DTR_option", [](auto &c) { return c.DTROption.value(); }, "h"}, // unchanged
        {"Username:", "Username", [](auto &c) { return c.UserName.trimmed(); }, ""},
        {"Serial_no.: 1234567890123456789012345", "Serial_no", [](auto &c) { return c.SerialNo.value(); },
         "12345678901234567890"},
        {"allowed IP: 10.0.0.1", "Allowed IP", [](auto &c) { return c.AllowedIP.trimmed(); }, ""},
    };
    for (const Case &c : cases) {
        LanModuleConfigRecord config;
        (void)ParseLanListing(listing(FullListing), config);
        if (QLatin1String(c.start) == QLatin1String("Allowed IP"))
            config.AllowedIP = QString();
        const auto result = ParseLanListing(
            listing(replaced(FullListing, QLatin1String(c.start), QLatin1String(c.line))), config);
        EXPECT_EQ(c.field(config), QLatin1String(c.expected)) << c.line;
        EXPECT_EQ(result.failedLine, 0) << c.line;
    }
}

TEST(LanListing, numberThatDoesNotConvertEndsTheParseAtItsLine) {
    for (const char *bad : {"Local_port:", "Local_port: abc", "Local_port: 70000", "Local_port: 12.5"}) {
        LanModuleConfigRecord config;
        config.BaudRate = QStringLiteral("1200");
        const auto result = ParseLanListing(listing(replaced(FullListing, "Local_port", bad)), config);
        EXPECT_FALSE(result.complete) << bad;
        EXPECT_EQ(result.failedLine, 17) << bad;
        EXPECT_EQ(result.failedKey, "Local_por") << bad;
        EXPECT_EQ(config.HostMode.trimmed(), "tcps") << "lines before it are stored: " << bad;
        EXPECT_EQ(config.BaudRate.trimmed(), "1200") << "lines after it are not looked at: " << bad;
    }
}

TEST(LanListing, incompleteOrDamagedListingsStoreWhatMatchedAndReportIncomplete) {
    struct Case {
        const char *name;
        QString text;
        int keys;
    };
    const QString full = listing(FullListing);
    const Case cases[] = {
        {"empty", QString(), 0},
        {"cut in the middle", full.left(full.indexOf(QLatin1String("Host_mode"))), 13},
        {"cut inside a key", full.left(full.indexOf(QLatin1String("Baudrate")) + 4), 16},
        {"lines ended by CR alone", QString(full).replace(QLatin1String("\r\n"), QLatin1String("\r")), 0},
        {"lines ended by LF alone", QString(full).replace(QLatin1String("\r\n"), QLatin1String("\n")), 0},
        {"a key twice", listing(FullListing + QStringList{"Baudrate: 19200"}), 25},
        {"garbage", QString::fromLatin1("\x01\xff\x7fget\r\n\xfe\x00Serial", 16), 0},
        {"keys in another case", QString(full).toUpper(), 1}, // "F/W_REV.:" has no small letters
    };
    for (const Case &c : cases) {
        LanModuleConfigRecord config;
        const auto result = ParseLanListing(c.text, config);
        EXPECT_FALSE(result.complete) << c.name;
        EXPECT_EQ(result.keysCounted, c.keys) << c.name;
        if (c.keys == 0) {
            EXPECT_EQ(config, LanModuleConfigRecord{}) << c.name;
        }
    }
}

TEST(LanListing, laterListingChangesOnlyTheFieldsItHolds) {
    LanModuleConfigRecord config;
    (void)ParseLanListing(listing(FullListing), config);
    const auto result = ParseLanListing(listing(FullListing + QStringList{"Baudrate: 19200"}), config);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(config.BaudRate.trimmed(), "19200") << "the later value wins";
    (void)ParseLanListing(QStringLiteral("get\r\nGateway: 10.0.0.1\r\n"), config);
    EXPECT_EQ(config.Gateway.trimmed(), "10.0.0.1");
    EXPECT_EQ(config.SerialNo.trimmed(), "0912345678");
}
