/*
 * Checks the LAN helpers against fixed text and a scratch folder. It covers picking hardware
 * addresses out of a neighbour table, formatting MAC strings, and quick failure of remote MAC
 * lookups for addresses that have no neighbour. It also covers decimal address parsing, cutting
 * text at a NUL, reading the DHCP server from three lease formats, and the order in which those
 * sources are tried. Fixture files come from LAN_FIXTURE_DIR, and a missing file reads as an empty
 * string.
 */
#include "harness/PrintQt.h"

#include "harness/Harness.h"
#include "lan/DhcpLeases.h"
#include "lan/MWinsock.h"
#include "lan/NeighbourTable.h"
#include "lan/modMacAdr.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Reads the named fixture as Latin-1 text, or returns an empty string when it cannot be opened;
// callers assert non-empty where the content matters.
QString fixture(const QString &name) {
    QFile file(QStringLiteral(LAN_FIXTURE_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// An unparsable text becomes 0, the same value InetAddr is expected to give for "host".
quint32 address(const char *dotted) {
    return MWinsock::DottedToAddr(QString::fromLatin1(dotted)).value_or(0);
}

} // namespace

TEST(NeighbourTable, onlyCompletedEntriesWithAnAddressCount) {
    const QString table = fixture(QStringLiteral("proc-net-arp.txt"));
    ASSERT_FALSE(table.isEmpty());
    const struct {
        const char *ip;
        const char *mac; // "" = no answer
    } cases[] = {
        {"192.168.112.185", "02-51-4C-12-34-56"},
        {"192.168.112.9", "0A-1B-2C-3D-4E-5F"},
        {"192.168.112.7", ""},  // incomplete
        {"192.168.112.8", ""},  // first four bytes zero
        {"192.168.112.10", ""}, // five bytes
        {"192.168.112.11", ""}, // not in the table
    };
    for (const auto &c : cases) {
        const auto bytes = lan::neighbourHardwareAddress(table, address(c.ip));
        // A lookup with no answer maps to an empty string, so the cases written as "" match both
        // absent entries and rejected ones.
        EXPECT_EQ(bytes ? modMacAdr::MakeMacString(*bytes, QStringLiteral("-")) : QString(),
                  QLatin1String(c.mac))
            << c.ip;
    }
}

TEST(MacString, sixBytesAsUpperCaseHexPairs) {
    const QByteArray bytes("\x0A\x1B\x2C\x3D\x4E\x5F", 6);
    EXPECT_EQ(modMacAdr::MakeMacString(bytes, QStringLiteral("-")), "0A-1B-2C-3D-4E-5F");
    EXPECT_EQ(modMacAdr::MakeMacString(bytes, QStringLiteral(":")), "0A:1B:2C:3D:4E:5F");
    EXPECT_EQ(modMacAdr::MakeMacString(bytes, QString()), "0A1B2C3D4E5F");
    EXPECT_EQ(modMacAdr::MakeMacString(QByteArray("\x05\xFF\x00\x00\x00\x01", 6), QStringLiteral("-")),
              "05-FF-00-00-00-01");
    // Only exactly six bytes format: five or seven give an empty string, while an empty array
    // gives the error text.
    EXPECT_EQ(modMacAdr::MakeMacString(QByteArray(5, 'x'), QStringLiteral("-")), "");
    EXPECT_EQ(modMacAdr::MakeMacString(QByteArray(7, 'x'), QStringLiteral("-")), "");
    EXPECT_EQ(modMacAdr::MakeMacString(QByteArray(), QStringLiteral("-")), "(error building MAC address)");
}

TEST(RemoteMacAddress, addressesWithoutNeighbourGiveFalseAtOnceAndLeaveTheText) {
    // A probe that finds no neighbour waits a second: each group probed would take at least a second per
    // address. The bound, half of that, tells a group that is probed from one that is not, however loaded
    // the machine is.
    const QStringList groups[] = {{"127.0.0.1", "127.1.2.3"}, {"0.0.0.0", "", "1.2.3", "192.168.1.300"}};
    for (const QStringList &texts : groups) {
        QElapsedTimer clock;
        clock.start();
        for (const QString &text : texts) {
            QString mac = QStringLiteral("unchanged");
            EXPECT_FALSE(modMacAdr::GetRemoteMacAddress(text, mac, QStringLiteral("-"))) << qPrintable(text);
            EXPECT_EQ(mac, "unchanged") << qPrintable(text);
        }
        // Half a second per address: the first group of two must finish under 1000 ms, where
        // probing both would take at least 2000 ms.
        EXPECT_LT(clock.elapsed(), 500 * texts.size())
            << "no probe and no wait for " << qPrintable(texts.join(", "));
    }
}

TEST(RemoteMacAddress, addressTextsAreDecimal) {
    // Leading zeros are read as decimal, so "010" is ten and not eight.
    EXPECT_EQ(modMacAdr::InetAddr(QStringLiteral("192.168.001.010")), address("192.168.1.10"));
    EXPECT_EQ(modMacAdr::InetAddr(QStringLiteral("010.1.1.1")), address("10.1.1.1"));
    EXPECT_EQ(modMacAdr::InetAddr(QStringLiteral("host")), 0u);
    // The explicit length 14 keeps the NULs and "junk" inside the QString, so TrimAtNul must cut
    // at the first NUL itself.
    EXPECT_EQ(modMacAdr::TrimAtNul(QString::fromLatin1("10.0.0.1\0\0junk", 14)), "10.0.0.1");
    EXPECT_EQ(modMacAdr::TrimAtNul(QStringLiteral("plain")), "plain");
}

TEST(DhcpLeases, leaseFilesNameTheServerOfTheInterface) {
    const QString dhclient = fixture(QStringLiteral("dhclient.leases"));
    // The fixture holds more than one eth0 lease, and the later one is expected.
    EXPECT_EQ(lan::serverFromDhclientLeases(dhclient, QStringLiteral("eth0")), "192.168.178.1")
        << "last lease wins";
    EXPECT_EQ(lan::serverFromDhclientLeases(dhclient, QStringLiteral("wlan0")), "10.0.0.1");
    // The eth2 lease names a server that does not parse as an address, so it yields nothing.
    EXPECT_EQ(lan::serverFromDhclientLeases(dhclient, QStringLiteral("eth2")), "") << "not an address";
    EXPECT_EQ(lan::serverFromDhclientLeases(dhclient, QStringLiteral("eth9")), "");
    EXPECT_EQ(lan::serverFromNetworkdLease(fixture(QStringLiteral("networkd-lease"))), "192.168.112.1");
    EXPECT_EQ(lan::serverFromNetworkdLease(QStringLiteral("ADDRESS=1.2.3.4\n")), "");
    EXPECT_EQ(lan::serverFromNetworkManager(fixture(QStringLiteral("nmcli-dhcp4"))), "192.168.178.1");
    EXPECT_EQ(lan::serverFromNetworkManager(
                  QStringLiteral("DHCP4.OPTION[9]:requested_dhcp_server_identifier = 1\n")),
              "")
        << "only the server identifier itself";
    EXPECT_EQ(
        lan::serverFromNetworkManager(QStringLiteral("DHCP4.OPTION[4]:dhcp_server_identifier = 300.1.1.1\n")),
        "")
        << "not an address";
}

TEST(DhcpLeases, networkdLeaseComesFirstThenNetworkManagerThenDhclientFiles) {
    // The scratch tree stands in for the system folders through LeaseLocations, so no real lease
    // files are read.
    const QString root = harness::scratchFolder();
    QDir(root).mkpath(QStringLiteral("networkd"));
    QDir(root).mkpath(QStringLiteral("dhcp"));
    QFile::copy(QStringLiteral(LAN_FIXTURE_DIR "/networkd-lease"), root + QStringLiteral("/networkd/3"));
    QFile::copy(QStringLiteral(LAN_FIXTURE_DIR "/dhclient.leases"),
                root + QStringLiteral("/dhcp/dhclient.leases"));
    // NetworkManager's client knows a DHCP server for wlan0 only, and fails for any other interface.
    QFile client(root + QStringLiteral("/nmcli"));
    ASSERT_TRUE(client.open(QIODevice::WriteOnly));
    // The script prints the fixture only when its first six arguments exactly match the wlan0
    // query; every other call exits with status 10.
    client.write("#!/bin/sh\n[ \"$1 $2 $3 $4 $5 $6\" = \"-t -f DHCP4 device show wlan0\" ] && exec "
                 "cat " LAN_FIXTURE_DIR "/nmcli-dhcp4\nexit 10\n");
    client.close();
    // Without owner-execute the script could not be run as the client.
    client.setPermissions(client.permissions() | QFileDevice::ExeOwner);
    lan::LeaseLocations where;
    where.networkdFolder = root + QStringLiteral("/networkd");
    where.networkManagerClient = client.fileName();
    where.dhclientFolders = {root + QStringLiteral("/dhcp"), root + QStringLiteral("/missing")};
    // The networkd lease is saved under the name 3; passing 3 finds it, while passing 4 below
    // finds none and falls through to the later sources.
    EXPECT_EQ(lan::dhcpServerOf(QStringLiteral("eth0"), 3, where), "192.168.112.1");
    EXPECT_EQ(lan::dhcpServerOf(QStringLiteral("eth0"), 4, where), "192.168.178.1");
    EXPECT_EQ(lan::dhcpServerOf(QStringLiteral("wlan0"), 4, where), "192.168.178.1")
        << "the manager's live answer before an old dhclient lease (10.0.0.1)";
    EXPECT_EQ(lan::dhcpServerOf(QStringLiteral("eth7"), 4, where), "");
    where.networkManagerClient = root + QStringLiteral("/not-installed");
    EXPECT_EQ(lan::dhcpServerOf(QStringLiteral("wlan0"), 4, where), "10.0.0.1");
}
