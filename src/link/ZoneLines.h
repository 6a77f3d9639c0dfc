#pragma once

#include "project/ProjectRecord.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// Replies for all zones: one line per zone and command, "CV0302" being command CV, zone 03, value 02.
namespace zonelines {

// The value fields (columns 5-6) of one command's lines, element zone - 1.
using ValueFields = std::array<QString, project::ZoneCount>;

// The value fields of each command's lines, in the order of commands, when the reply to request (from its
// echo on, replytext::fromEcho) is whole: it ended with its line end and names every zone 01 to 10 exactly
// once for each command, each in a line of exactly six characters. Lines of other commands or zones (the
// echo "CB11??" among them) are passed over; a zone left out or named twice, or a line of a command and
// zone with anything else in it, refuses the reply.
[[nodiscard]] std::optional<std::vector<ValueFields>>
valuesByZone(const QString &reply, const QString &request, const QStringList &commands);

} // namespace zonelines
