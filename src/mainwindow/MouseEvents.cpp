#include "mainwindow/MouseEvents.h"

#include <QWidget>

namespace wizard {

namespace {

class MouseEventFilter : public QObject {
public:
    MouseEventFilter(QWidget &control, QEvent::Type type, std::function<void()> handler)
        : QObject(&control), m_type(type), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == m_type)
            m_handler();
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

} // namespace

void onMouseEvent(QWidget &control, QEvent::Type type, std::function<void()> handler) {
    control.installEventFilter(new MouseEventFilter(control, type, std::move(handler)));
}

} // namespace wizard
