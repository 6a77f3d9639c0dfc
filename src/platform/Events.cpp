#include "platform/Events.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <chrono>
#include <thread>

namespace platform {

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
    if (ms <= 0)
        return;
    using namespace std::chrono_literals;
    // A repaint, a timer or a request to the window from outside should wait no more than about 20 ms; the
    // slice leaves room below that for a busy machine's late wake-up.
    constexpr std::chrono::nanoseconds sliceLength = 15ms;
    const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    const bool canProcess =
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    for (;;) {
        // Events before each slice, so that the time they take is spent inside the pause, not added to it.
        if (canProcess)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const std::chrono::nanoseconds left = deadline.remainingTimeAsDuration();
        if (left <= 0ns)
            return;
        std::this_thread::sleep_for(std::min(left, sliceLength));
    }
}

} // namespace platform
