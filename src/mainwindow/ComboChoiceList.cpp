#include "mainwindow/ComboChoiceList.h"

#include <QComboBox>

QString ComboChoiceList::text() const {
    return m_combo.currentText();
}

int ComboChoiceList::count() const {
    return m_combo.count();
}

QString ComboChoiceList::entry(int index) const {
    return m_combo.itemText(index);
}

void ComboChoiceList::select(int index) {
    m_combo.setCurrentIndex(index);
}
