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
    // Nothing when the line's bytes are not whole hex pairs: the line still stands in its place.
    std::optional<QByteArray> bytes;

    // The line's number, its label read as two hex digits; nothing for any other label.
    [[nodiscard]] std::optional<int> address() const;
};

// The data lines in order.
[[nodiscard]] std::vector<DumpLine> ParseDump(const QString &reply);

} // namespace modIRControl
