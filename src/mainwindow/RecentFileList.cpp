/*
 * Keeps a fixed-size list of recent paths, newest first, and shortens a path for display by
 * keeping its first characters and a tail.
 */
#include "mainwindow/RecentFileList.h"

#include <algorithm>

namespace modHelp {

namespace {

void closeGaps(RecentFileArray &list) {
    // stable_partition moves the non-empty entries to the front in their order; every slot after
    // them is then set to an empty string.
    const auto end = std::stable_partition(list.begin(), list.end(),
                                           [](const QString &entry) { return !entry.isEmpty(); });
    std::fill(end, list.end(), QString());
}

bool isFolderSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

} // namespace

void AddRecentFile(RecentFileArray &list, const QString &path) {
    const auto known = std::find(list.begin(), list.end(), path);
    if (known != list.end()) {
        known->clear();
        closeGaps(list);
    }
    // Shifts every entry down one place and drops the last. After a known path was moved up, the
    // last slot is empty, so no entry is lost.
    std::move_backward(list.begin(), list.end() - 1, list.end());
    list.front() = path;
}

QString ShortenPath(const QString &path, int maxLength) {
    const qsizetype length = path.size();
    if (length <= maxLength)
        return path;
    // Example: a 40-character path with maxLength 20 gives keep 14. The search starts at position
    // 26, and the tail taken from a separator there has at most 15 characters, for a result of at
    // most 21.
    const qsizetype keep = maxLength - 6;
    const QString head = path.left(3) + QStringLiteral("...");
    // Positions counted from 1: the first separator at or after position length - keep.
    for (qsizetype position = std::max<qsizetype>(length - keep, 1); position <= length; ++position) {
        if (isFolderSeparator(path[position - 1]))
            return head + path.mid(position - 1);
    }
    // No separator in that range: the result is the last keep characters.
    return head + path.right(keep);
}

} // namespace modHelp
