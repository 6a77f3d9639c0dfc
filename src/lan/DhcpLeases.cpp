/*
 * Finds the DHCP server of a network interface by trying three sources in turn: a systemd-networkd
 * lease file, NetworkManager's command-line client, and dhclient lease files. Each source has its
 * own parser that turns raw text into an address, and each parser passes its candidate through
 * validAddress, so a value that is not an IP address counts as nothing found. An empty result from
 * one source moves the search on to the next, and an empty string comes back only when all three
 * fail.
 */
#include "lan/DhcpLeases.h"

#include "lan/MWinsock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace lan {

namespace {

QString readSmallFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reads at most 1 MiB as Latin-1; a missing or unreadable file gives an empty string rather
    // than an error.
    return QString::fromLatin1(file.read(1 << 20));
}

QString validAddress(const QString &text) {
    return MWinsock::IsIPAddress(text) ? text.trimmed() : QString();
}

// The client answers at once; one that hangs must not hold the window.
constexpr int NetworkManagerWaitMs = 2000;

QString askNetworkManager(const QString &client, const QString &interfaceName) {
    QProcess query;
    query.start(client, {QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("DHCP4"),
                         QStringLiteral("device"), QStringLiteral("show"), interfaceName});
    // A client that does not finish in time is killed and given one more wait to end before the
    // QProcess is destroyed; its output is dropped.
    if (!query.waitForFinished(NetworkManagerWaitMs)) {
        query.kill();
        query.waitForFinished(NetworkManagerWaitMs);
        return {};
    }
    // Output counts only after a normal exit with code 0; a crash or any nonzero exit gives an
    // empty string.
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
               ? QString::fromLocal8Bit(query.readAllStandardOutput())
               : QString();
}

} // namespace

QString serverFromNetworkdLease(const QString &text) {
    for (const QString &line : text.split(u'\n'))
        if (line.startsWith(QLatin1String("SERVER_ADDRESS=")))
            return validAddress(line.section(u'=', 1));
    return {};
}

QString serverFromDhclientLeases(const QString &text, const QString &interfaceName) {
    static const QRegularExpression block(QStringLiteral(R"(lease\s*\{([^}]*)\})"));
    static const QRegularExpression interfaceLine(QStringLiteral(R"re(interface\s+"([^"]+)"\s*;)re"));
    static const QRegularExpression serverLine(
        QStringLiteral(R"(option\s+dhcp-server-identifier\s+([0-9.]+)\s*;)"));
    QString server;
    // Blocks are read in file order and a match overwrites the previous one, so the last good
    // block wins. A block with no interface line is taken for any interface, and one whose
    // identifier fails validation leaves the earlier result.
    for (auto blocks = block.globalMatch(text); blocks.hasNext();) {
        const QString body = blocks.next().captured(1);
        const auto iface = interfaceLine.match(body);
        if (iface.hasMatch() && iface.captured(1) != interfaceName)
            continue;
        const auto found = serverLine.match(body);
        if (found.hasMatch() && !validAddress(found.captured(1)).isEmpty())
            server = found.captured(1);
    }
    return server;
}

QString serverFromNetworkManager(const QString &text) {
    // Terse lines: "DHCP4.OPTION[n]:name = value".
    static const QRegularExpression option(
        QStringLiteral(R"(^DHCP4\.OPTION\[\d+\]:dhcp_server_identifier\s*=\s*(\S+)\s*$)"),
        QRegularExpression::MultilineOption);
    // Only the first matching line counts; with no match, captured(1) is empty.
    return validAddress(option.match(text).captured(1));
}

QString dhcpServerOf(const QString &interfaceName, int interfaceIndex, const LeaseLocations &where) {
    const QString networkd =
        serverFromNetworkdLease(readSmallFile(where.networkdFolder + u'/' + QString::number(interfaceIndex)));
    if (!networkd.isEmpty())
        return networkd;
    const QString managed =
        serverFromNetworkManager(askNetworkManager(where.networkManagerClient, interfaceName));
    if (!managed.isEmpty())
        return managed;
    // Folders go in the listed order and, within each, files newest first by modification time
    // (QDir::Time); the first file that yields a server ends the search.
    for (const QString &folder : where.dhclientFolders) {
        const QDir dir(folder);
        const QStringList files =
            dir.entryList({QStringLiteral("*.lease"), QStringLiteral("*.leases")}, QDir::Files, QDir::Time);
        for (const QString &name : files) {
            const QString server = serverFromDhclientLeases(readSmallFile(dir.filePath(name)), interfaceName);
            if (!server.isEmpty())
                return server;
        }
    }
    return {};
}

} // namespace lan
