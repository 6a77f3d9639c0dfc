#include "AccessibleHandles.h"

#include <QApplication>
#include <QWidget>

#include <climits>

namespace {

// Qt's first id for an accessible object, and how many free ids in a row end the count: far more than
// the accessible objects of all windows together, which is how many a run of free ids can span.
constexpr QAccessible::Id firstId = QAccessible::Id(INT_MAX) + 1;
constexpr int endOfIds = 1 << 20;

} // namespace

AccessibleHandles AccessibleHandles::ofVisibleWindows() {
    AccessibleHandles handles;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            if (QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window))
                handles.walk(*root);
    return handles;
}

void AccessibleHandles::walk(QAccessibleInterface &element) {
    const QString name = element.text(QAccessible::Name);
    (void)element.text(QAccessible::Description);
    (void)element.role();
    (void)element.state();
    if (QObject *object = element.object(); object && object->isWidgetType())
        m_handles.insert(
            object, {object, QAccessible::uniqueId(&element),
                     QStringLiteral("%1 %2 '%3'")
                         .arg(QLatin1String(object->metaObject()->className()), object->objectName(), name)});
    for (int index = 0; index < element.childCount(); ++index)
        if (QAccessibleInterface *child = element.child(index))
            walk(*child);
}

QStringList AccessibleHandles::renewedIn(const AccessibleHandles &later) const {
    QStringList renewed;
    for (auto handle = m_handles.cbegin(); handle != m_handles.cend(); ++handle) {
        const auto again = later.m_handles.constFind(handle.key());
        if (handle->widget && again != later.m_handles.cend() && again->widget == handle->widget &&
            again->id != handle->id)
            renewed << handle->description;
    }
    renewed.sort();
    return renewed;
}

int accessibleObjectsAlive() {
    int alive = 0;
    int free = 0;
    for (QAccessible::Id id = firstId; free < endOfIds && id < UINT_MAX - 1; ++id) {
        if (QAccessible::accessibleInterface(id)) {
            ++alive;
            free = 0;
        } else {
            ++free;
        }
    }
    return alive;
}
