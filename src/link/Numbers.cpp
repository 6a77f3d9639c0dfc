#include "link/Numbers.h"

#include "platform/NumberText.h"

namespace modSendcode {

QString Format2Digits(quint8 n) {
    if (n >= 100)
        return {};
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

quint8 ParseByteValue(const QString &text) {
    const auto value = platform::numericValue(text);
    if (!value)
        return 0;
    const double rounded = platform::roundHalfEven(*value);
    if (rounded > 255)
        return 255;
    if (rounded < 0)
        return 0;
    return quint8(rounded);
}

QString Hex2(quint8 b) {
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace modSendcode

namespace modDatatable {

bool ParseValue2(const QString &text, quint8 &value) {
    if (text.size() != 2)
        return false;
    const auto number = platform::numericValue(text);
    if (!number)
        return false;
    const double rounded = platform::roundHalfEven(*number);
    if (rounded < 0 || rounded > 255)
        return false;
    value = quint8(rounded);
    return true;
}

} // namespace modDatatable
