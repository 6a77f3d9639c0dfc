#pragma once

#include <functional>

// The stop request of the run that goes. The run's Stop, a close of its window and a quit ask for it; the
// run's loops look at it at their stop points, and a wait without a stop point of its own (a reply, a code
// to learn, an answer of the LAN module) ends on it. It is cleared as the next run begins, so that after a
// run it still tells whether that run was stopped. The gate of runs (src/controls/RunGate.h) owns it; the
// cores that run the loops only look at it.
namespace runs {

enum class StopReason {
    // The run ends at its next stop point and says that it was stopped.
    Stop,
    // The user is leaving the program: the run ends at its next stop point without a further box.
    Quit,
};

void requestStop(StopReason reason = StopReason::Stop);
[[nodiscard]] bool stopRequested();
[[nodiscard]] bool quitRequested();
// A run begins: nothing is asked of it yet.
void clearStopRequest();

// What a stop does at once, while one lives, besides being seen at the next stop point: it ends a wait that
// looks at nothing else (the LAN module's answer to a line that may still be left unsent). The innermost
// one counts.
class OnStop {
public:
    explicit OnStop(std::function<void()> action);
    ~OnStop();
    OnStop(const OnStop &) = delete;
    OnStop &operator=(const OnStop &) = delete;

private:
    std::function<void()> m_action;
    const std::function<void()> *m_outer;
};

} // namespace runs
