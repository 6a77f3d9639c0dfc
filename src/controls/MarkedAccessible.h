#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

namespace controls {

// Gives screen readers an Accessible (made from a Widget&) for every widget of that class that carries the
// marker property, as its make... function left it; other widgets keep the interface Qt gives them.
template <class Widget, class Accessible, const char *Marker>
void installAccessibleOfMarked() {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
        auto *widget = qobject_cast<Widget *>(object);
        return widget && widget->property(Marker).isValid() ? new Accessible(*widget) : nullptr;
    });
}

} // namespace controls
