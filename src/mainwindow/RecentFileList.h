#pragma once

#include <QString>

#include <array>

// The list of the most recent project files: entry 0 the newest, each a full path as the file dialog
// gave it, or empty.
namespace modHelp {

inline constexpr int RecentFileEntries = 10;
using RecentFileArray = std::array<QString, RecentFileEntries>;

// Puts the path at the top. A path already on the list (exact, case-sensitive) moves up and the gaps in
// the list close; a new path pushes the oldest entry out.
void AddRecentFile(RecentFileArray &list, const QString &path);

// The path as a menu shows it in at most about maxLength characters: the first three characters, "..."
// and the tail from the first folder separator that leaves room, else the last maxLength - 6 characters.
[[nodiscard]] QString ShortenPath(const QString &path, int maxLength);

} // namespace modHelp
