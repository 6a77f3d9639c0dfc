#pragma once

#include <QEvent>

#include <functional>

class QWidget;

namespace wizard {

// Calls the handler whenever the control receives a mouse event of the given type (press, release,
// double-click); the control handles the event as before. For controls without a signal of their own,
// such as labels and picture boxes.
void onMouseEvent(QWidget &control, QEvent::Type type, std::function<void()> handler);

} // namespace wizard
