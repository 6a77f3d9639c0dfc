#include "platform/NumberText.h"

#include <QRegularExpression>

#include <cmath>

namespace platform {

std::optional<double> numericValue(const QString &text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isNumeric(const QString &text) {
    return numericValue(text).has_value();
}

// nearbyint follows the current rounding mode, which is to-nearest-even by default: 2.5 gives 2
// and 3.5 gives 4.
double roundHalfEven(double value) {
    return std::nearbyint(value);
}

} // namespace platform
