#include "controls/ModalStack.h"

#include "platform/Boxes.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace runs {

namespace {

// The window a control or a menu entry lies in; none for what is neither.
const QWidget *windowOf(const QObject &source) {
    if (const auto *control = qobject_cast<const QWidget *>(&source))
        return control->window();
    if (const auto *entry = qobject_cast<const QAction *>(&source)) {
        for (const QObject *user : entry->associatedObjects())
            if (const auto *control = qobject_cast<const QWidget *>(user))
                return control->window();
        if (const auto *owner = qobject_cast<const QWidget *>(entry->parent()))
            return owner->window();
    }
    return nullptr;
}

// The window, or one of the windows it was opened from, is the modal window on top.
bool openedFrom(const QWidget &window, const QWidget &top) {
    for (const QWidget *each = &window; each;
         each = each->parentWidget() ? each->parentWidget()->window() : nullptr)
        if (each == &top)
            return true;
    return false;
}

} // namespace

// A run holds its controls, disabled; what is modal covers the windows beneath it instead and disables
// nothing. One operation at a time, at one gate: the gate asks this for every input it judges.
bool covered(const QObject &source) {
    if (platform::boxWaitsWithoutWindow())
        return true;
    const QWidget *top = QApplication::activeModalWidget();
    const QWidget *window = windowOf(source);
    return top && window && !openedFrom(*window, *top);
}

bool reachable(const QWidget &control) {
    return control.isEnabled() && !covered(control);
}

void bringModalWindowToFront() {
    QWidget *top = QApplication::activeModalWidget();
    if (!top)
        return;
    top->raise();
    top->activateWindow();
}

} // namespace runs
