#include "controls/PageListBox.h"

#include <QAccessible>

PageListBox::PageListBox(QWidget *parent) : QListWidget(parent) {
    connect(model(), &QAbstractItemModel::dataChanged, this, &PageListBox::tellChecks);
}

// QListView tells screen readers of the new current and selected rows and then does what every item view
// does; out of sight only the latter.
void PageListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    if (isVisible())
        QListWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void PageListBox::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) {
    if (isVisible())
        QListWidget::selectionChanged(selected, deselected);
    else
        QAbstractItemView::selectionChanged(selected, deselected);
}

void PageListBox::tellChecks(const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
    if (!QAccessible::isActive() || !isVisible() || !(roles.isEmpty() || roles.contains(Qt::CheckStateRole)))
        return;
    QAccessible::State checked;
    checked.checked = true;
    for (int row = first.row(); row <= last.row(); ++row) {
        // The list's rows are its accessible children in their order.
        QAccessibleStateChangeEvent change(this, checked);
        change.setChild(row);
        QAccessible::updateAccessibility(&change);
    }
}
