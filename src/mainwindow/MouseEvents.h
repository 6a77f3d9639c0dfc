#pragma once

#include <QEvent>

#include <functional>

class QObject;

namespace wizard {

// Calls the handler with every event of the given type that the object receives; the object handles the
// event as before. For what the window does of itself (a page shown); the user's mouse and keys reach a
// handler through the gate, runs::onInput.
void onEvent(QObject &watched, QEvent::Type type, std::function<void(QEvent *)> handler);

} // namespace wizard
