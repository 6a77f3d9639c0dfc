#include "mainwindow/ComboChoiceList.h"

#include <QComboBox>

QString ComboChoiceList::text() const {
    return m_list.currentText();
}

int ComboChoiceList::count() const {
    return m_list.count();
}

QString ComboChoiceList::entry(int index) const {
    return m_list.itemText(index);
}

void ComboChoiceList::select(int index) {
    m_list.setCurrentIndex(index);
}
