#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QDeadlineTimer;

// The program runs on one thread; long exchanges keep the window alive through these calls.
namespace platform {

// Processes all pending events, user input included (Stop buttons work here): first the input that waits
// held back from the pauses, in the order it came, then what is pending.
void DoEvents();

// A fixed pause that takes no user input but keeps the window painted: it waits in the event loop and
// serves everything except user input as it comes (repaints, timers, sockets, the accessibility bus, and
// the window system's other messages, the close box's among them). User input that comes meanwhile is
// held back and delivered, in its order, at the next DoEvents or once no pause is under way any more. The
// total length is kept.
void Sleep(int ms);
// The same pause, up to a point in time: nothing when it has passed.
void SleepUntil(const QDeadlineTimer &deadline);

// Waits until done() holds, for at most ms (0 or less: no limit), and gives done()'s last value. Between
// its looks at done(), some 10 ms apart, it pauses as Sleep does and then takes the user input that came,
// as DoEvents does: a Stop button, a socket's news or a timer may end the wait.
bool WaitUntil(const std::function<bool()> &done, int ms);

// Runs the work on a thread of its own and returns when it has ended; meanwhile the window thread waits
// as in Sleep: no user input, everything else served as it comes. Works run one after another in the
// order asked for: one that an event served during such a wait asks for starts when the running one has
// ended. An exception the work throws comes out here. Off the window thread the work runs in place.
void RunAside(const std::function<void()> &work);

// True while the window thread waits for a work run aside: what an event handler starts then runs in the
// middle of the code that waits.
[[nodiscard]] bool WaitingAside();
// Learns when the window thread has stopped waiting for works run aside; nullptr removes it. Not owned.
void setAsideWaitEndWatcher(std::function<void()> watcher);

// How deep the window thread is in serving events: the event loops running (a window's, a box's or a
// menu's own) and, under them, the pauses, works aside and event points of this unit. Code that runs at
// the depth where a run began is the run's own; what runs deeper was started by an event served meanwhile.
[[nodiscard]] int EventNesting();

// While one lives, the window's repaints wait: events are served as before (Stop, timers, the
// accessibility bus, other windows' repaints), and what changed meanwhile is painted once, at the first turn
// of the event loop after the last hold of the window has ended. Without effect off the window's thread.
class HeldRepaints : public QObject {
public:
    explicit HeldRepaints(QObject &window);
    ~HeldRepaints() override;
    HeldRepaints(const HeldRepaints &) = delete;
    HeldRepaints &operator=(const HeldRepaints &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QObject> m_window;
    bool m_kept = false;
};

} // namespace platform
