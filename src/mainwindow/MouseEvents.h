#pragma once

#include <QEvent>

#include <functional>

class QObject;
class QWidget;

namespace wizard {

// Calls the handler with every event of the given type that the object receives; the object handles the
// event as before.
void onEvent(QObject &watched, QEvent::Type type, std::function<void(QEvent *)> handler);

// The same for a mouse event (press, release, double-click) whose handler needs nothing of the event: for
// controls without a signal of their own, such as labels and picture boxes.
void onMouseEvent(QWidget &control, QEvent::Type type, std::function<void()> handler);

} // namespace wizard
