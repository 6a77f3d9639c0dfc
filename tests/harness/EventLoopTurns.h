#pragma once

#include <QTimer>

#include <chrono>

namespace harness {

// Counts the turns of this thread's event loop from its creation on. With a spacing of 1 ms (a precise
// timer) a turn counts when it reaches timers at least a millisecond after the previous one, so turns that
// come in a bunch count once; with a spacing of 0 every pass of event processing counts, so a call that
// neither waits nor lets the window act leaves the count at 0.
class EventLoopTurns {
public:
    explicit EventLoopTurns(std::chrono::milliseconds spacing = std::chrono::milliseconds(1));

    [[nodiscard]] int count() const { return m_count; }

private:
    QTimer m_timer;
    int m_count = 0;
};

} // namespace harness
