/*
 * Keeps the stop state in file-level flags and chains OnStop actions as a stack, each object
 * saving the pointer it replaced.
 */
#include "platform/RunStop.h"

#include <utility>

namespace runs {

namespace {

bool stopAsked = false;
bool quitAsked = false;
const std::function<void()> *innermostAction = nullptr;

} // namespace

void requestStop(StopReason reason) {
    stopAsked = true;
    if (reason == StopReason::Quit)
        quitAsked = true;
    // Only the innermost action runs, and an empty function is skipped.
    if (innermostAction && *innermostAction)
        (*innermostAction)();
}

bool stopRequested() {
    return stopAsked;
}

bool quitRequested() {
    return quitAsked;
}

void clearStopRequest() {
    stopAsked = false;
    quitAsked = false;
}

OnStop::OnStop(std::function<void()> action)
    : m_action(std::move(action)), m_outer(std::exchange(innermostAction, &m_action)) {}

OnStop::~OnStop() {
    innermostAction = m_outer;
}

} // namespace runs
