#include "platform/Events.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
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

// Serves what comes, user input excepted, and returns after it or when the dispatcher is woken.
void serveEventsWithoutInput() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

// Works run aside keep the order they were asked in, whichever wait on the window thread returns first: each
// takes a number and starts once the work before it has ended.
class AsideOrder {
public:
    quint64 take() { return ++m_taken; }
    void awaitTurn(quint64 number) {
        std::unique_lock lock(m_mutex);
        m_turn.wait(lock, [&] { return m_ended == number - 1; });
    }
    void end(quint64 number) {
        {
            const std::lock_guard lock(m_mutex);
            m_ended = number;
        }
        m_turn.notify_all();
    }

private:
    quint64 m_taken = 0; // only on the window thread
    quint64 m_ended = 0;
    std::mutex m_mutex;
    std::condition_variable m_turn;
};

AsideOrder asideOrder;
int asideWaits = 0;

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
        serveEventsWithoutInput();
    }
    std::this_thread::sleep_for(std::max(deadline.remainingTimeAsDuration(), 0ns));
}

void RunAside(const std::function<void()> &work) {
    if (!onEventThread()) {
        work();
        return;
    }
    ++asideWaits;
    const quint64 number = asideOrder.take();
    QAbstractEventDispatcher *const dispatcher = QAbstractEventDispatcher::instance();
    std::atomic<bool> ended = false;
    std::exception_ptr failure;
    const auto runInTurn = [&] {
        asideOrder.awaitTurn(number);
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        asideOrder.end(number);
        ended = true;
        dispatcher->wakeUp();
    };
    std::thread worker;
    try {
        worker = std::thread(runInTurn);
    } catch (const std::system_error &) {
        // No thread to be had: the work still runs, and the works after it still get their turn.
        runInTurn();
    }
    while (!ended)
        serveEventsWithoutInput();
    if (worker.joinable())
        worker.join();
    --asideWaits;
    if (failure)
        std::rethrow_exception(failure);
}

bool WaitingAside() {
    return asideWaits > 0;
}

HeldRepaints::HeldRepaints(QObject &window) : m_window(&window) {
    if (QThread::currentThread() == window.thread())
        window.installEventFilter(this);
    else
        m_window = nullptr;
}

HeldRepaints::~HeldRepaints() {
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    // One request stands for all that were kept back; a hold still in place around this one keeps it in turn.
    if (m_kept)
        QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool HeldRepaints::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_window || event->type() != QEvent::UpdateRequest)
        return false;
    m_kept = true;
    return true;
}

} // namespace platform
