#include "controls/QuietScrollBars.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

namespace controls {

namespace {

// A run holds its controls, and a scroll bar cannot be held without taking its scrolling away: so its menu,
// whose own event loop would hold the run, goes for good. The right-click goes neither to the bar nor on to
// its parent.
class ScrollBarMenuFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override {
        return event->type() == QEvent::ContextMenu && qobject_cast<QScrollBar *>(watched) != nullptr;
    }
};

} // namespace

void takeScrollBarMenusAway(QCoreApplication &application) {
    application.installEventFilter(new ScrollBarMenuFilter(&application));
}

} // namespace controls
