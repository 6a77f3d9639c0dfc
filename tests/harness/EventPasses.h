#pragma once

#include <QTimer>

// Counts the passes of event processing while it lives: a pause or an event point of the link processes
// pending events, so a call that neither waits nor lets the window act leaves the count at 0.
class EventPasses {
public:
    EventPasses() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { ++m_passes; });
        m_timer.start(0);
    }

    [[nodiscard]] int count() const { return m_passes; }

private:
    QTimer m_timer;
    int m_passes = 0;
};
