#include "harness/EventLoopTurns.h"

namespace harness {

EventLoopTurns::EventLoopTurns() {
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { ++m_count; });
    m_timer.start(1);
}

} // namespace harness
