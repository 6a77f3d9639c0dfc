#pragma once

#include <QAccessible>
#include <QHash>
#include <QPointer>
#include <QStringList>

// The accessible objects a screen reader holds of the program's widgets: the handle (the accessible id, the
// path on the accessibility bus) of every widget in the accessible trees of the visible windows, as a walk
// of those trees finds them. A widget keeps its handle for its life; a handle made anew for a living
// widget loses a screen reader its place.
class AccessibleHandles {
public:
    // Walks the tree of every visible window, asking every element what a screen reader asks.
    [[nodiscard]] static AccessibleHandles ofVisibleWindows();

    // The widgets that live in both walks and have another handle in the later one, one line each
    // ("QPushButton cmdEditExpanded 'Extension settings'").
    [[nodiscard]] QStringList renewedIn(const AccessibleHandles &later) const;
    [[nodiscard]] int widgets() const { return int(m_handles.size()); }

private:
    struct Handle {
        QPointer<QObject> widget;
        QAccessible::Id id = 0;
        QString description;
    };
    void walk(QAccessibleInterface &element);

    QHash<const QObject *, Handle> m_handles;
};

// The accessible objects alive in the program's cache: what accessibility holds, made by screen readers'
// questions and by the program's own announcements. Qt hands out their ids one after the other from its
// first; the count looks at each id from there until a long run of ids holds none.
[[nodiscard]] int accessibleObjectsAlive();
