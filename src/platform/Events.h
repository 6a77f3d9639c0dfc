#pragma once

class QDeadlineTimer;

// The program runs on one thread; long exchanges keep the window alive through these calls.
namespace platform {

// Processes all pending events, user input included (Stop buttons work here).
void DoEvents();

// A fixed pause that takes no user input but keeps the window painted: it waits in the event loop and
// serves everything except user input as it comes (repaints, timers, sockets, the accessibility bus). The
// total length is kept.
void Sleep(int ms);
// The same pause, up to a point in time: nothing when it has passed.
void SleepUntil(const QDeadlineTimer &deadline);

} // namespace platform
