#pragma once

#include <QIODevice>
#include <QString>

namespace modLanguage {

// A line of a Windows-1252 text file without its line end, and whether one came (CR LF, LF or CR): a last
// line without one is where the file stops, and may have been cut short.
struct AnsiLine {
    QString text;
    bool ended = false;
};

[[nodiscard]] AnsiLine readAnsiLineAndEnd(QIODevice &device);

// The next line of a Windows-1252 text file, without its line end (CR LF, or LF alone).
[[nodiscard]] QString readAnsiLine(QIODevice &device);

} // namespace modLanguage
