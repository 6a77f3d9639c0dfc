#pragma once

#include <QString>

namespace controls {

// How one edit turned a text into another: from start on, removed characters of the text before gave way to
// inserted characters of the text after; what lies before start and after the change is the same in both.
struct TextChange {
    qsizetype start = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
};

// The change between the texts, taken as small as their common start and common end allow.
[[nodiscard]] TextChange changeBetween(const QString &before, const QString &after);

} // namespace controls
