#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The controller's hex dumps ("PIGD", "PXA06", "PXA07"): lines ended by CR LF; a data line holds ":",
// its columns 1 and 2 name it and from column 6 on it holds bytes as hex pairs (blanks ignored). Other
// lines carry nothing.
namespace modIRControl {

struct DumpLine {
    QString label; // columns 1 and 2
    QByteArray bytes;
};

// The data lines in order; nothing when a data line's bytes are not whole hex pairs.
[[nodiscard]] std::optional<std::vector<DumpLine>> ParseDump(const QString &reply);

} // namespace modIRControl
