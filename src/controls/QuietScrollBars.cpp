#include "controls/QuietScrollBars.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

namespace controls {

namespace {

// Swallows the scroll bars' right-click: the event goes neither to the bar nor on to its parent.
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
