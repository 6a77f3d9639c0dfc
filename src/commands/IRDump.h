#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The controller's hex dumps ("PIGD", "PXA06", "PXA07"): lines ended by CR LF; a data line holds ":",
// its columns 1 and 2 name it and from column 6 on it holds bytes as hex pairs (blanks ignored). Other
// lines carry nothing.
namespace modIRControl {

struct DumpLine {
    // The line's number, its columns 1 and 2 read as two hex digits; nothing for any other label.
    std::optional<int> address;
    // Nothing when the line's bytes are not whole hex pairs: the line still stands in its place.
    std::optional<QByteArray> bytes;
};

// One line of a dump (without its line end); nothing for a line that holds no ":".
[[nodiscard]] std::optional<DumpLine> ParseDumpLine(QStringView line);

// The data lines in order.
[[nodiscard]] std::vector<DumpLine> ParseDump(const QString &reply);

} // namespace modIRControl
