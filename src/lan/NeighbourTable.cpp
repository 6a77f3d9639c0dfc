/*
 * Scans the text of the kernel's ARP table for a completed entry of one address and turns its
 * colon-separated hardware address into six bytes. An entry that fails a test is skipped, so a
 * later entry for the same address can still match.
 */
#include "lan/NeighbourTable.h"

#include "lan/MWinsock.h"

#include <QStringList>

namespace lan {

namespace {

constexpr int CompletedFlag = 0x2; // ATF_COM

std::optional<QByteArray> hardwareAddress(const QString &text) {
    const QStringList parts = text.split(u':');
    if (parts.size() != 6)
        return std::nullopt;
    QByteArray bytes;
    for (const QString &part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok, 16);
        // The size test follows the conversion, so parts such as "a" or "0ab" are refused even
        // though they parse as hex.
        if (!ok || part.size() != 2)
            return std::nullopt;
        bytes += char(value);
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> neighbourHardwareAddress(const QString &table, quint32 address) {
    const QStringList lines = table.split(u'\n');
    // Starts at 1 to skip the title line.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // simplified collapses the column padding, so the fields split on single blanks.
        const QStringList fields = lines[i].simplified().split(u' ');
        if (fields.size() < 4 || MWinsock::DottedToAddr(fields[0]) != address)
            continue;
        bool ok = false;
        // The flags column is read as hexadecimal; a column that does not convert skips the entry.
        const int flags = fields[2].toInt(&ok, 16);
        if (!ok || !(flags & CompletedFlag))
            continue;
        const auto bytes = hardwareAddress(fields[3]);
        // An answer whose first four bytes are zero is no answer.
        if (bytes && bytes->left(4) != QByteArray(4, '\0'))
            return bytes;
    }
    return std::nullopt;
}

} // namespace lan
