#pragma once

#include <QList>
#include <QString>

#include <optional>

class QListWidgetItem;

// How the bus pages read the function table: rows of a group, display names, list entry texts.
namespace wizard {

// The byte that marks a value slot an object does not use (the code of "$").
inline constexpr quint8 UnusedValue = 36;
// Only these groups are offered in the group lists.
inline constexpr int ListedGroupLast = 25;
// Groups 6 to 10 are the five up/down groups (volume, balance, treble, middle, bass).
inline constexpr int UpDownGroupFirst = 6;
inline constexpr int UpDownGroupLast = 10;

// The row, when it is one of the table's rows 0 to 255; a group start of 0 or 256 names no row.
[[nodiscard]] std::optional<int> tableRow(int row);

// The first row of group g, when g is a group and its start a row of the table.
[[nodiscard]] std::optional<int> firstRowOfGroup(int g);

// The up/down group k (0 to 4) that function group g is.
[[nodiscard]] std::optional<int> upDownGroupOf(int g);

// The groups the group lists offer, in order: those up to ListedGroupLast that have a name.
[[nodiscard]] QList<int> listedGroups();

// Group starts 1 to 26 that the loaded table leaves at 0 end the group before them after the last row.
void endGroupsLeftOpen();

// The function group an item of the group list or the group combo stands for is the item's data, as a
// table may leave groups unnamed and so unlisted; -1 for no item.
inline constexpr int GroupRole = Qt::UserRole;
[[nodiscard]] int groupOfItem(const QListWidgetItem *item);

// The objects of up/down group k: outputs 1 to 10, then all outputs.
[[nodiscard]] int firstUpDownObject(int k);
inline constexpr int UpDownObjectsPerGroup = 11;

// The group's title without its markers ("---" in the lists and titles; every "-" beside an object's
// caption), its NUL padding and the blanks around it.
[[nodiscard]] QString groupDisplayName(int g, const QString &markers = QStringLiteral("---"));

// The first group 0 to 30 whose rows include the object; 31 when none does.
[[nodiscard]] int groupOfObject(int id);

// A group name in a column of 18 characters: padded, or cut to 15 characters and "...".
[[nodiscard]] QString groupColumn(const QString &name);

// The object number as three digits, a blank and the trimmed caption.
[[nodiscard]] QString objectEntryText(int id);

// A row number as three digits with leading zeros.
[[nodiscard]] QString threeDigits(int number);

} // namespace wizard
