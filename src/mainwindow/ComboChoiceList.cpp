#include "mainwindow/ComboChoiceList.h"

#include <QComboBox>

// One operation at a time, at one gate: the selected entry, not what the list's edit field shows. That field
// takes text from outside as well (an accessibility tool can set it, during a run too), and the search and
// the port it opens must take only what the list offers.
QString ComboChoiceList::text() const {
    return m_list.itemText(m_list.currentIndex());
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
