/*
 * Joins ascending numbers into a list of single numbers and ranges, each padded with zeros to
 * width.
 */
#include "commands/NumberRanges.h"

#include <QStringList>

namespace modIRControl {

QString numberRanges(const std::vector<int> &ascending, int width) {
    const auto number = [width](int n) { return QString::number(n).rightJustified(width, QLatin1Char('0')); };
    QStringList parts;
    // Each pass moves last forward while the next number is exactly one more, then adds either
    // first alone or first-last. An empty vector gives an empty string.
    for (size_t first = 0; first < ascending.size();) {
        size_t last = first;
        while (last + 1 < ascending.size() && ascending[last + 1] == ascending[last] + 1)
            ++last;
        parts << (last == first ? number(ascending[first])
                                : number(ascending[first]) + QLatin1Char('-') + number(ascending[last]));
        first = last + 1;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace modIRControl
