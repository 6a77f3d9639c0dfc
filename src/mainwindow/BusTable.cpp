/*
 * Reads the loaded function table for the bus pages: row and group bounds, up/down group numbers,
 * group names and the texts of list entries. Every function reads the shared
 * modDatatable::FunctionTable through table(). Only endGroupsLeftOpen writes to it; it closes
 * unset group starts so that groupOfObject and firstRowOfGroup see ranges that end past the last
 * row.
 */
#include "mainwindow/BusTable.h"

#include "platform/Encoding.h"
#include "project/FunctionTable.h"

#include <QListWidgetItem>

namespace wizard {

namespace {

constexpr int GroupColumnWidth = 18;
constexpr int GroupColumnCut = 15;
constexpr int FirstVolumeObject = 67;
// The group start past the table's last row.
constexpr int PastLastRow = 256;

auto &table() {
    return modDatatable::FunctionTable;
}

} // namespace

// A row outside 0 to FunctionRowLast gives no value, so a group start that names no row is not
// used as an index.
std::optional<int> tableRow(int row) {
    if (row < 0 || row > modDatatable::FunctionRowLast)
        return std::nullopt;
    return row;
}

std::optional<int> firstRowOfGroup(int g) {
    if (g < 0 || g > modDatatable::FunctionGroupLast)
        return std::nullopt;
    return tableRow(table().GroupFirstObject[g]);
}

// Maps group 6 to 0 up to group 10 to 4; any other group gives no value.
std::optional<int> upDownGroupOf(int g) {
    if (g < UpDownGroupFirst || g > UpDownGroupLast)
        return std::nullopt;
    return g - UpDownGroupFirst;
}

QList<int> listedGroups() {
    QList<int> groups;
    for (int g = 0; g <= ListedGroupLast; ++g) {
        if (!groupDisplayName(g).isEmpty())
            groups << g;
    }
    return groups;
}

// A start of 0 is replaced with 256, so the group before it runs to the end of the table when
// groupOfObject compares object numbers against the following start.
void endGroupsLeftOpen() {
    auto &first = table().GroupFirstObject;
    for (int g = 1; g <= ListedGroupLast + 1; ++g) {
        if (first[g] == 0)
            first[g] = PastLastRow;
    }
}

int groupOfItem(const QListWidgetItem *item) {
    return item ? item->data(GroupRole).toInt() : -1;
}

// Each up/down group has 11 objects after the first volume object, so k = 2 starts at 67 + 11 * 2
// = 89.
int firstUpDownObject(int k) {
    return FirstVolumeObject + UpDownObjectsPerGroup * k;
}

QString groupDisplayName(int g, const QString &markers) {
    if (g < 0 || g > modDatatable::FunctionGroupLast)
        return {};
    return platform::trimBlanks(table().GroupName[g].value().remove(markers).remove(QChar(u'\0')));
}

// The first group whose start is at or below the object number, and whose next start is above it,
// wins.
int groupOfObject(int id) {
    const auto &first = table().GroupFirstObject;
    for (int g = 0; g < modDatatable::FunctionGroupLast; ++g)
        if (first[g] <= id && id < first[g + 1])
            return g;
    return modDatatable::FunctionGroupLast;
}

// A 20-character name keeps its first 15 characters plus "...", which is exactly 18 characters.
QString groupColumn(const QString &name) {
    if (name.size() <= GroupColumnWidth)
        return name.leftJustified(GroupColumnWidth);
    return name.left(GroupColumnCut) + QStringLiteral("...");
}

QString objectEntryText(int id) {
    // For an object number outside the table, the text is the number and a blank with no caption.
    const std::optional<int> row = tableRow(id);
    const QString caption = row ? table().ObjectCaption[*row].withoutPadding() : QString();
    return threeDigits(id) + QLatin1Char(' ') + caption;
}

QString threeDigits(int number) {
    return QString::number(number).rightJustified(3, QLatin1Char('0'));
}

} // namespace wizard
