/*
 * Formats byte values as fixed-width two-digit decimal or upper-case hex command text.
 */
#include "link/Numbers.h"

namespace modSendcode {

QString Format2Digits(quint8 n) {
    // Three digits would overrun the field, so 100 and above give empty text.
    if (n >= 100)
        return {};
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString Hex2(quint8 b) {
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace modSendcode
