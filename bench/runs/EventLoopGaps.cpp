/*
 * A precise 1 ms timer records, at each firing, the time since the previous firing, or since
 * start() for the first one. stop() adds the last stretch, and the gaps are kept unsorted.
 * Percentiles sort a copy of them.
 */
#include "EventLoopGaps.h"

#include <algorithm>
#include <cmath>

EventLoopGaps::EventLoopGaps() {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { recordTurn(); });
}

void EventLoopGaps::start() {
    m_gapsNs.clear();
    m_clock.start();
    m_lastTurnNs = 0;
    m_longestNs = 0;
    m_longestEndNs = 0;
    m_timer.start();
}

void EventLoopGaps::stop() {
    m_timer.stop();
    // The final record counts the time since the last firing, so a run that held the thread
    // throughout still yields one gap.
    recordTurn();
}

void EventLoopGaps::recordTurn() {
    const qint64 now = m_clock.nsecsElapsed();
    const qint64 gap = now - m_lastTurnNs;
    m_gapsNs.push_back(gap);
    if (gap > m_longestNs) {
        m_longestNs = gap;
        m_longestEndNs = now;
    }
    m_lastTurnNs = now;
}

double EventLoopGaps::percentileMs(double share) const {
    if (m_gapsNs.empty())
        return 0;
    std::vector<qint64> sorted = m_gapsNs;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest gap that at least this share of all gaps does not exceed.
    const auto rank = std::size_t(std::ceil(share * double(sorted.size())));
    return double(sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1]) / 1e6;
}

double EventLoopGaps::longestMs() const {
    // Share 1 gives rank equal to the count, which is the largest gap.
    return percentileMs(1.0);
}
