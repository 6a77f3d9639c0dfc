#pragma once

#include <QDateTime>
#include <QString>

namespace modHelp {

// The current local date and time as 14 digits, YYYYMMDDhhmmss.
[[nodiscard]] QString GetTimeStamp();

// The same form for a given moment; every part is padded with leading zeros.
[[nodiscard]] QString formatTimeStamp(const QDateTime &moment);

} // namespace modHelp
