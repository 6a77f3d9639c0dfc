/*
 * Counts the timer's firings; a precise timer keeps the 1 ms spacing from being coarsened.
 */
#include "harness/EventLoopTurns.h"

namespace harness {

EventLoopTurns::EventLoopTurns(std::chrono::milliseconds spacing) {
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { ++m_count; });
    m_timer.start(spacing);
}

} // namespace harness
