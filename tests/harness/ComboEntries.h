#pragma once

#include <QComboBox>
#include <QStringList>

namespace harness {

// The texts of a list's entries, in order.
inline QStringList comboEntries(const QComboBox &list) {
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.itemText(i);
    return entries;
}

} // namespace harness
