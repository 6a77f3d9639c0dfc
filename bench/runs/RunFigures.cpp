/*
 * protocolMinimumMs adds up each request's fixed cost and its first matching pause. measure times
 * a run while EventLoopGaps records the thread's gaps, and print sets the figures beside the
 * targets above.
 */
#include "RunFigures.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int pollMs = 50;
constexpr int quietGapMs = 50;
constexpr double gapShare = 0.99;
constexpr double gapTargetMs = 25;
constexpr double longestGapTargetMs = 40;
constexpr double durationTargetPercent = 1;

const char *verdict(bool met) {
    return met ? "ok" : "MISSED";
}

} // namespace

qint64 protocolMinimumMs(const QByteArrayList &requests, std::span<const RequestPause> pauses,
                         qint64 fixedMs) {
    qint64 total = fixedMs;
    for (const QByteArray &request : requests) {
        total += pollMs + quietGapMs;
        // The first matching prefix wins, so an empty prefix placed last matches everything and
        // serves as the default. For example, "PKUP" with transfer pauses costs 50 + 50 + 100 =
        // 200 ms.
        for (const RequestPause &pause : pauses) {
            if (request.startsWith(pause.prefix)) {
                total += pause.ms;
                break;
            }
        }
    }
    return total;
}

void RunFigures::print(const char *name) const {
    // For example, 5050 ms measured against a 5000 ms minimum is +1.00 %, which meets the 1 %
    // target.
    const double overPercent = 100.0 * double(elapsedMs - minimumMs) / double(minimumMs);
    std::printf(
        "%s: %lld requests, %lld ms measured, %lld ms protocol minimum, %+.2f %% (target %.0f %%: %s)\n",
        name, qint64(requests), elapsedMs, minimumMs, overPercent, durationTargetPercent,
        verdict(overPercent <= durationTargetPercent));
    std::printf("%s: event-loop gap median %.1f ms, p99 %.1f ms (target %.0f: %s), longest %.1f ms (target "
                "%.0f: %s, ended %.0f ms into the run), %lld turns\n",
                name, medianGapMs, gapMs, gapTargetMs, verdict(gapMs <= gapTargetMs), longestGapMs,
                longestGapTargetMs, verdict(longestGapMs <= longestGapTargetMs), longestGapEndedAtMs,
                qint64(turns));
    // The flush makes each run's lines appear before the next run starts, even when stdout is a
    // buffered pipe.
    std::fflush(stdout);
}

RunFigures measure(const std::function<void()> &run) {
    EventLoopGaps gaps;
    QElapsedTimer clock;
    // The gap recorder starts before the clock and stops after the clock is read, so its gaps
    // cover the whole timed run.
    gaps.start();
    clock.start();
    run();
    const qint64 elapsedMs = clock.elapsed();
    gaps.stop();
    // requests and minimumMs stay 0 here for the caller to set.
    RunFigures figures;
    figures.elapsedMs = elapsedMs;
    figures.medianGapMs = gaps.percentileMs(0.5);
    figures.gapMs = gaps.percentileMs(gapShare);
    figures.longestGapMs = gaps.longestMs();
    figures.longestGapEndedAtMs = gaps.longestEndedAtMs();
    figures.turns = gaps.turns();
    return figures;
}
