#include "text/Numeric.h"

#include <cmath>

namespace text {

std::optional<double> numericValue(const QString &field) {
    const QString trimmed = field.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double roundHalfEven(double value) {
    // The program never leaves the default rounding mode, which rounds half to even.
    return std::nearbyint(value);
}

} // namespace text
