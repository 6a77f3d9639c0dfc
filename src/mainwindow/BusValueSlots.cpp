/*
 * Builds the framed value combos both bus pages use and finds values that repeat across slots.
 * framedValueCombo puts a boxed frame and a margined layout holding the combo into one grid cell,
 * and hands both back through the reference parameters.
 */
#include "mainwindow/BusValueSlots.h"

#include "mainwindow/WizardControls.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>

namespace wizard {

namespace {

constexpr int ValueChoices = 256;

} // namespace

void framedValueCombo(QGridLayout &grid, QWidget *parent, const QString &frameName, const QString &comboName,
                      int slot, int row, int column, QFrame *&frameMade, QComboBox *&comboMade) {
    auto *mark = make<QFrame>(parent, frameName, slot);
    mark->setFrameShape(QFrame::Box);
    mark->setLineWidth(3);
    grid.addWidget(mark, row, column);
    auto *inside = new QVBoxLayout;
    inside->setContentsMargins(4, 4, 4, 4);
    auto *combo = make<QComboBox>(parent, comboName, slot);
    inside->addWidget(combo);
    // Frame and layout share the cell, so the 4-pixel margins keep the combo inside the frame's
    // 3-pixel border.
    grid.addLayout(inside, row, column);
    frameMade = mark;
    comboMade = combo;
}

void fillValueChoices(QComboBox &values) {
    // Cleared first so a refill does not repeat entries; each entry's index equals its value.
    values.clear();
    QStringList numbers;
    for (int value = 0; value < ValueChoices; ++value)
        numbers << QString::number(value);
    values.addItems(numbers);
}

// With values {5, 7, 5, 9}, slot 0 finds slot 2 and gives true; slot 1 gives false.
bool sharedWithAnotherSlot(std::span<const quint8, BusValueSlots> values, int slot) {
    for (int other = 0; other < BusValueSlots; ++other) {
        if (other != slot && values[other] == values[slot])
            return true;
    }
    return false;
}

} // namespace wizard
