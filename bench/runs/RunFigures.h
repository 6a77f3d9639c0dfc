#pragma once

#include "EventLoopGaps.h"

#include <QByteArrayList>

#include <functional>
#include <span>

// The fixed wait or pause that follows a request, by the request's first letters; the first match counts.
struct RequestPause {
    const char *prefix;
    int ms;
};

// The least time the protocol allows for these requests: per request one poll and the quiet gap that ends
// its reply, plus the pause that follows it, plus fixedMs for what the run waits besides.
[[nodiscard]] qint64 protocolMinimumMs(const QByteArrayList &requests, std::span<const RequestPause> pauses,
                                       qint64 fixedMs);

// How long a run took against its minimum, and how long the window thread went without a turn meanwhile.
struct RunFigures {
    qsizetype requests = 0;
    qint64 elapsedMs = 0;
    qint64 minimumMs = 0;
    double medianGapMs = 0;
    double gapMs = 0;
    double longestGapMs = 0;
    double longestGapEndedAtMs = 0;
    qsizetype turns = 0;

    void print(const char *name) const;
};

// Runs `run` and takes its time and the event loop's gaps; the minimum is filled in by the caller, who
// knows the run's requests.
[[nodiscard]] RunFigures measure(const std::function<void()> &run);
