#pragma once

#include <QIODevice>
#include <QString>

namespace modLanguage {

// The next line of a Windows-1252 text file, without its line end (CR LF, or LF alone).
[[nodiscard]] QString readAnsiLine(QIODevice &device);

} // namespace modLanguage
