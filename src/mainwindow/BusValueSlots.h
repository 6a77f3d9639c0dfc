#pragma once

#include <QString>
#include <QtGlobal>

#include <span>

class QComboBox;
class QFrame;
class QGridLayout;
class QWidget;

// The four values an object or an up/down group has, as both bus pages show them: a combo per value in a
// frame that marks a value standing in another slot too.
namespace wizard {

inline constexpr int BusValueSlots = 4;

// A value combo with the frame that marks it, placed in the grid: the frame lies behind the combo, so
// hiding the frame leaves the combo in place.
void framedValueCombo(QGridLayout &grid, QWidget *parent, const QString &frameName, const QString &comboName,
                      int slot, int row, int column, QFrame *&frameMade, QComboBox *&comboMade);

// The choices 0 to 255.
void fillValueChoices(QComboBox &values);

// Whether the slot's value stands in another slot too.
[[nodiscard]] bool sharedWithAnotherSlot(std::span<const quint8, BusValueSlots> values, int slot);

} // namespace wizard
