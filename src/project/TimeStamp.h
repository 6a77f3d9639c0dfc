#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace modHelp {

// The current local date and time as 14 digits, YYYYMMDDhhmmss.
[[nodiscard]] QString GetTimeStamp();

// The same form for a given moment; every part is padded with leading zeros.
[[nodiscard]] QString formatTimeStamp(const QDateTime &moment);

// A moment as the user reads it in a text the program writes: the locale's short date and time where the
// code page holds it, else (a locale of another script, Korean or Arabic) "dd.MM.yyyy hh:mm".
[[nodiscard]] QString ShownDateTime(const QDateTime &moment, const QLocale &locale = QLocale());

} // namespace modHelp
