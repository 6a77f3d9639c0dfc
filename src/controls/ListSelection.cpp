#include "controls/ListSelection.h"

#include "controls/EveryWidget.h"
#include "controls/ModalStack.h"
#include "controls/ReadOnlyBox.h"
#include "controls/ScopedFlag.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>

namespace controls {

namespace {

bool takesInput(const QAbstractItemView &list) {
    return list.isVisible() && runs::reachable(list) && !readOnlyBox::isReadOnly(list);
}

bool inComboBox(const QWidget &list) {
    for (const QWidget *w = list.parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QComboBox *>(w))
            return true;
    return false;
}

// Lives on the list, for the selection model the list had when it was polished.
class SelectionKeeper final : public QObject {
public:
    explicit SelectionKeeper(QAbstractItemView &list)
        : QObject(&list), m_list(list), m_current(list.selectionModel()->currentIndex()) {
        QItemSelectionModel *selection = list.selectionModel();
        connect(selection, &QItemSelectionModel::selectionChanged, this, &SelectionKeeper::follow);
        connect(selection, &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex &current) { m_current = current; });
    }

private:
    void follow(const QItemSelection &selected, const QItemSelection &deselected) {
        QItemSelectionModel *selection = m_list.selectionModel();
        // The keys, the mouse and the program's code make a row current before they select it; the change
        // is only then announced. A selection that moves alone is a tool's.
        if (m_puttingBack || m_list.selectionMode() != QAbstractItemView::SingleSelection ||
            selection->currentIndex() != m_current)
            return;
        if (takesInput(m_list)) {
            const QModelIndexList chosen = selection->selectedIndexes();
            if (!chosen.isEmpty() && !chosen.contains(m_current))
                m_list.setCurrentIndex(chosen.first());
            return;
        }
        const ScopedFlag puttingBack(m_puttingBack);
        selection->select(selected, QItemSelectionModel::Deselect);
        selection->select(deselected, QItemSelectionModel::Select);
    }

    QAbstractItemView &m_list;
    QPersistentModelIndex m_current;
    bool m_puttingBack = false;
};
void keep(QWidget &widget) {
    auto *list = qobject_cast<QAbstractItemView *>(&widget);
    if (list && list->selectionModel() && !inComboBox(*list))
        new SelectionKeeper(*list);
}

} // namespace

void keepListSelectionsOnTheirChoice(QCoreApplication &application) {
    prepareEveryWidget(application, keep);
}

} // namespace controls
