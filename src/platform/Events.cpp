#include "platform/Events.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

namespace {

using namespace std::chrono_literals;

// The end of a pause is slept plainly: an event handled this close to the end would lengthen the pause, and
// the dispatcher's wake-up is only as exact as a millisecond.
constexpr std::chrono::nanoseconds plainEnd = 2ms;

// How often a wait looks at its condition: often enough that a Stop button or a socket's news ends it
// promptly.
constexpr int waitStepMs = 10;

bool onEventThread() {
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// User input as the window system hands it to a window (pointer, keys, wheel, touch, tablet, the pointer
// entering and leaving), and the shortcuts that key presses trigger.
bool isUserInput(const QObject *receiver, const QEvent *event) {
    if (event->type() == QEvent::Shortcut)
        return true;
    if (!receiver->isWindowType() || !event->spontaneous())
        return false;
    return event->isInputEvent() || event->type() == QEvent::Leave;
}

// What makes a held event again for its delivery.
using EventMaker = std::function<std::unique_ptr<QEvent>()>;

// Keeps the event as it came. A pointer event's points share their data with the device's own record of each
// point, which the events after it go on changing: a held mouse, wheel or enter event is made anew when it is
// delivered, from what it held when it came, as the window system made it then. Any other event is copied.
EventMaker keptAsItCame(const QEvent &event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto &mouse = static_cast<const QMouseEvent &>(event);
        return [type = mouse.type(), at = mouse.position(), scene = mouse.scenePosition(),
                global = mouse.globalPosition(), button = mouse.button(), buttons = mouse.buttons(),
                modifiers = mouse.modifiers(), device = mouse.pointingDevice(), time = mouse.timestamp()] {
            auto made =
                std::make_unique<QMouseEvent>(type, at, scene, global, button, buttons, modifiers, device);
            made->setTimestamp(time);
            return made;
        };
    }
    case QEvent::Wheel: {
        const auto &wheel = static_cast<const QWheelEvent &>(event);
        return [at = wheel.position(), global = wheel.globalPosition(), pixels = wheel.pixelDelta(),
                angle = wheel.angleDelta(), buttons = wheel.buttons(), modifiers = wheel.modifiers(),
                phase = wheel.phase(), inverted = wheel.inverted(), source = wheel.source(),
                device = wheel.pointingDevice(), time = wheel.timestamp()] {
            auto made = std::make_unique<QWheelEvent>(at, global, pixels, angle, buttons, modifiers, phase,
                                                      inverted, source, device);
            made->setTimestamp(time);
            return made;
        };
    }
    case QEvent::Enter: {
        const auto &enter = static_cast<const QEnterEvent &>(event);
        return [at = enter.position(), scene = enter.scenePosition(), global = enter.globalPosition(),
                device = enter.pointingDevice()] {
            return std::make_unique<QEnterEvent>(at, scene, global, device);
        };
    }
    default: {
        const std::shared_ptr<const QEvent> copy(event.clone());
        return [copy] { return std::unique_ptr<QEvent>(copy->clone()); };
    }
    }
}

// Holds user input back while a pause serves events, and delivers it later in the order it came. Quit
// waits for a stop point, but a close is never lost: the event loop's own way to leave input out
// (ExcludeUserInputEvents) is not used for this, since Qt's X11 platform counts the window manager's close
// message as user input and keeps it with the input, out of reach of every pause, and even of the
// window's own loop until the X server sends something new. Held here instead, at the window, input waits
// while everything else, the close message included, is served as it comes.
class InputHold final : public QObject {
public:
    // Each pause holds input for its length; each event point takes it.
    void enter(bool holding) { m_modes.push_back(holding); }
    void leave() {
        m_modes.pop_back();
        // Nothing new may come that would deliver what waits: the next turn of the event loop that no pause
        // holds does. Asked for once, until it has come.
        if (m_modes.empty() && !m_held.empty() && !std::exchange(m_deliveryAsked, true))
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    }
    [[nodiscard]] int depth() const { return int(m_modes.size()); }

    // Delivers the held input, oldest first, as it would have been delivered when it came; a pause that a
    // delivered event starts holds the rest again.
    void deliverHeld() {
        while (!m_held.empty() && !holding()) {
            Held next = std::move(m_held.front());
            m_held.pop_front();
            if (!next.receiver)
                continue;
            const std::unique_ptr<QEvent> event = next.make();
            QEvent *const before = std::exchange(m_delivering, event.get());
            // As the window system delivered the copies (spontaneous), not as code sends an event.
            QCoreApplication::instance()->notify(next.receiver, event.get());
            m_delivering = before;
        }
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override {
        if (event == m_delivering || !isUserInput(receiver, event))
            return false;
        if (holding()) {
            m_held.push_back({receiver, keptAsItCame(*event)});
            return true;
        }
        // Input that waited comes before what comes now.
        deliverHeld();
        return false;
    }
    void customEvent(QEvent *) override {
        m_deliveryAsked = false;
        deliverHeld();
    }

private:
    struct Held {
        QPointer<QObject> receiver;
        EventMaker make;
    };

    [[nodiscard]] bool holding() const { return !m_modes.empty() && m_modes.back(); }

    std::deque<Held> m_held;
    std::vector<bool> m_modes;
    QEvent *m_delivering = nullptr;
    bool m_deliveryAsked = false;
};

InputHold &inputHold() {
    // Owned by the application, so that it ends with it and a new application gets a new one.
    static QPointer<InputHold> hold;
    if (!hold) {
        hold = new InputHold;
        hold->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(hold);
    }
    return *hold;
}

// A stretch of event serving in which user input is held back or taken.
class Serving {
public:
    explicit Serving(bool holdingInput) : m_hold(inputHold()) { m_hold.enter(holdingInput); }
    ~Serving() { m_hold.leave(); }
    Serving(const Serving &) = delete;
    Serving &operator=(const Serving &) = delete;

private:
    InputHold &m_hold;
};

// Serves what comes, and returns after it or when the dispatcher is woken; under a Serving that holds input.
void serveEventsWithoutInput() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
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
std::function<void()> asideWaitEndWatcher;

} // namespace

void DoEvents() {
    if (!QCoreApplication::instance())
        return;
    // A dispatcher that serves the window system's source only when woken would otherwise leave what the
    // window system sent meanwhile for a later turn.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    if (!onEventThread()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    const Serving taking(false);
    inputHold().deliverHeld();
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
    const Serving holding(true);
    for (;;) {
        const std::chrono::nanoseconds left = deadline.remainingTimeAsDuration();
        if (left <= plainEnd)
            break;
        wake.start(std::chrono::ceil<std::chrono::milliseconds>(left - plainEnd));
        serveEventsWithoutInput();
    }
    std::this_thread::sleep_for(std::max(deadline.remainingTimeAsDuration(), 0ns));
}

bool WaitUntil(const std::function<bool()> &done, int ms) {
    const QDeadlineTimer limit =
        ms > 0 ? QDeadlineTimer(ms, Qt::PreciseTimer) : QDeadlineTimer(QDeadlineTimer::Forever);
    for (;;) {
        if (done())
            return true;
        if (limit.hasExpired())
            return false;
        const QDeadlineTimer step(waitStepMs, Qt::PreciseTimer);
        SleepUntil(limit < step ? limit : step);
        DoEvents();
    }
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
    {
        const Serving holding(true);
        while (!ended)
            serveEventsWithoutInput();
    }
    if (worker.joinable())
        worker.join();
    if (--asideWaits == 0 && asideWaitEndWatcher)
        asideWaitEndWatcher();
    if (failure)
        std::rethrow_exception(failure);
}

bool WaitingAside() {
    return asideWaits > 0;
}

void setAsideWaitEndWatcher(std::function<void()> watcher) {
    asideWaitEndWatcher = std::move(watcher);
}

int EventNesting() {
    if (!onEventThread())
        return 0;
    return QThread::currentThread()->loopLevel() + inputHold().depth();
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
