#include "controls/TreeItemAccessibles.h"

#include <QAccessible>
#include <QTreeView>

#include <climits>
#include <vector>

namespace controls {

namespace {

// Qt hands out the ids of accessible objects one after the other from this one.
constexpr QAccessible::Id firstId = QAccessible::Id(INT_MAX) + 1;

// The item objects of the tree, which have no object of their own and name the tree as their parent.
std::vector<QAccessible::Id> itemsOf(QAccessibleInterface &tree) {
    std::vector<QAccessible::Id> items;
    // An item made now gets the highest id yet, and is one of those to go.
    QAccessibleInterface *newest = tree.childCount() > 0 ? tree.child(0) : nullptr;
    if (!newest)
        return items;
    const QAccessible::Id last = QAccessible::uniqueId(newest);
    for (QAccessible::Id id = firstId; id <= last && id >= firstId; ++id) {
        QAccessibleInterface *element = QAccessible::accessibleInterface(id);
        if (element && element->isValid() && !element->object() && element->parent() == &tree)
            items.push_back(id);
    }
    return items;
}

} // namespace

void releaseTreeItemAccessibles(const QWidget &window) {
    for (QTreeView *view : window.findChildren<QTreeView *>())
        if (QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(view))
            for (const QAccessible::Id item : itemsOf(*tree))
                QAccessible::deleteAccessibleInterface(item);
}

} // namespace controls
