#include "platform/Events.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <thread>

namespace platform {

namespace {

using namespace std::chrono_literals;

// The end of a pause is slept plainly: an event handled this close to the end would lengthen the pause, and
// the dispatcher's wake-up is only as exact as a millisecond.
constexpr std::chrono::nanoseconds plainEnd = 2ms;

bool onEventThread() {
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

void DoEvents() {
    if (!QCoreApplication::instance())
        return;
    // The pauses leave user input with the window system's event source; a dispatcher that runs that
    // source only when woken would otherwise keep the input until the window system sends something new.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Sleep(int ms) {
    if (ms > 0)
        SleepUntil(QDeadlineTimer(ms, Qt::PreciseTimer));
}

void SleepUntil(const QDeadlineTimer &deadline) {
    if (!onEventThread()) {
        std::this_thread::sleep_for(std::max(deadline.remainingTimeAsDuration(), 0ns));
        return;
    }
    // The pause waits inside the event loop, not beside it: a repaint, a timer, a reply that a socket or the
    // accessibility bus brings is served the moment it comes, not after a slice of sleep. This timer wakes
    // the loop for the plain end when nothing else comes.
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(true);
    for (;;) {
        const std::chrono::nanoseconds left = deadline.remainingTimeAsDuration();
        if (left <= plainEnd)
            break;
        wake.start(std::chrono::ceil<std::chrono::milliseconds>(left - plainEnd));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    std::this_thread::sleep_for(std::max(deadline.remainingTimeAsDuration(), 0ns));
}

} // namespace platform
