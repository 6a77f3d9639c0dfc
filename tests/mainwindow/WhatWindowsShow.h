#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

class QWidget;

// What a run or a user's input leaves behind in the windows, on the wire and in the record, and how two of
// them differ, said for a failure.
namespace outcomes {

// What a window's own controls show (not those of the windows it owns): every box's text, one line or
// several, scroll bar's value, list box's choice and the entry its list highlights, list's row, highlighted
// rows and check marks, and check box's state; a line "name: value" each, in the order of the names.
[[nodiscard]] QStringList whatItShows(const QWidget &window);

// The lines of expected that actual lacks, and those it has instead.
[[nodiscard]] QString shownDifference(const QStringList &expected, const QStringList &actual);
// The sizes of two byte arrays and the first bytes at which they differ.
[[nodiscard]] QString firstDifferences(const QByteArray &expected, const QByteArray &actual);
// The number of requests of each and the first difference, with the requests around it.
[[nodiscard]] QString wireDifference(const QByteArrayList &expected, const QByteArrayList &actual);

} // namespace outcomes
