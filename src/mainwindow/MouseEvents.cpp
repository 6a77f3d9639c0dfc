/*
 * Attaches a filter object to the watched object so that a handler sees each event of one type.
 * The filter is the watched object's child, so it is deleted with it, and every event passes on
 * unchanged.
 */
#include "mainwindow/MouseEvents.h"

#include <QObject>

namespace wizard {

namespace {

class EventFilter : public QObject {
public:
    EventFilter(QObject &watched, QEvent::Type type, std::function<void(QEvent *)> handler)
        : QObject(&watched), m_type(type), m_handler(std::move(handler)) {}

protected:
    // Returns the base result, which is false, so the watched object still handles the event
    // itself after the handler has run.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == m_type)
            m_handler(event);
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void(QEvent *)> m_handler;
};

} // namespace

void onEvent(QObject &watched, QEvent::Type type, std::function<void(QEvent *)> handler) {
    watched.installEventFilter(new EventFilter(watched, type, std::move(handler)));
}

} // namespace wizard
