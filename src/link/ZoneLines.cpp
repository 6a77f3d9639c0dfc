/*
 * Splits a reply for all zones into each command's two-character value per zone and returns it
 * only whole. A parallel table of seen flags, one per command and zone, catches zones named twice
 * or never.
 */
#include "link/ZoneLines.h"

#include "link/ReplyText.h"

namespace zonelines {

namespace {

constexpr int zoneLineLength = 6;

} // namespace

std::optional<std::vector<ValueFields>> valuesByZone(const QString &reply, const QString &request,
                                                     const QStringList &commands) {
    // The late rest of an earlier reply in front could lend its zone lines to a reply that lost its own.
    const auto lines = replytext::wholeLines(replytext::fromEcho(reply, request));
    if (!lines)
        return std::nullopt;
    std::vector<ValueFields> values(size_t(commands.size()));
    std::vector<std::array<bool, project::ZoneCount>> named(size_t(commands.size()));
    for (const QString &line : *lines) {
        const qsizetype command = commands.indexOf(line.left(2));
        const auto zone = replytext::decimalDigits(QStringView(line).mid(2, 2), 2);
        if (command < 0 || !zone || *zone < 1 || *zone > project::ZoneCount)
            continue;
        bool &seen = named[size_t(command)][size_t(*zone - 1)];
        if (seen || line.size() != zoneLineLength)
            return std::nullopt;
        seen = true;
        // For commands {CV, CA}, the line "CV0302" gives command index 0 and zone 3, so "02" lands
        // in values[0][2].
        values[size_t(command)][size_t(*zone - 1)] = line.mid(4, 2);
    }
    // One unseen slot, such as zone 07 of CA missing, refuses the reply even when every other line
    // was good.
    for (const auto &zones : named)
        for (bool seen : zones)
            if (!seen)
                return std::nullopt;
    return values;
}

} // namespace zonelines
