#pragma once

#include <QTimer>

namespace harness {

// Counts the turns of this thread's event loop from its creation on: a precise 1 ms timer fires once in
// every turn that reaches timers at least a millisecond after the previous one.
class EventLoopTurns {
public:
    EventLoopTurns();

    [[nodiscard]] int count() const { return m_count; }

private:
    QTimer m_timer;
    int m_count = 0;
};

} // namespace harness
