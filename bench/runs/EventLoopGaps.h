#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <vector>

// Records how long the window thread goes without a turn of its event loop. A precise 1 ms timer on that
// thread fires once in every turn that reaches timers, so the time between two firings is the longest a
// repaint, a timer or a request from outside had to wait there.
class EventLoopGaps {
public:
    EventLoopGaps();

    void start();
    void stop();

    [[nodiscard]] qsizetype turns() const { return qsizetype(m_gapsNs.size()); }
    // The gap that this share of all gaps (0 to 1) does not exceed; 0 when no gap was recorded.
    [[nodiscard]] double percentileMs(double share) const;
    [[nodiscard]] double longestMs() const;
    // When the longest gap ended, counted from start(): where in a run to look for what held the thread.
    [[nodiscard]] double longestEndedAtMs() const { return double(m_longestEndNs) / 1e6; }

private:
    void recordTurn();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastTurnNs = 0;
    qint64 m_longestNs = 0;
    qint64 m_longestEndNs = 0;
    std::vector<qint64> m_gapsNs;
};
