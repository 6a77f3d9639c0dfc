/*
 * Finds the smallest edit by matching the common start, then the common end within what remains;
 * "aa" to "aaa" gives start 2, removed 0, inserted 1.
 */
#include "controls/TextChange.h"

#include <algorithm>

namespace controls {

TextChange changeBetween(const QString &before, const QString &after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype commonEnd = 0;
    while (commonEnd < shorter - start &&
           before[before.size() - 1 - commonEnd] == after[after.size() - 1 - commonEnd])
        ++commonEnd;
    return {start, before.size() - start - commonEnd, after.size() - start - commonEnd};
}

} // namespace controls
