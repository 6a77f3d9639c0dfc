#pragma once

class QObject;
class QWidget;

// What is modal holds every window beneath it, whichever way the input comes. A window opened with exec()
// (the LAN, IR, user-command and search windows, the code table, the IR window's bus tables), a message or
// input box and a file dialog stand on Qt's modal stack: the window on top, and what was opened from it, take
// input; everything beneath is covered. Qt's own modality keeps the pointer and the keys from a covered
// window; the gate (runs::admits) refuses whatever else reaches it (an accessibility tool's press, a text or
// value set, a late click), and a covered control keeps what it shows. A box that waits without a window of
// its own (one a script answers) covers every window. Nothing of it is seen or heard: a covered window looks
// as it did. Every modal window passes through here by being modal; none opts in.
namespace runs {

// Whether the window of source (a control, a menu entry) lies beneath the modal window on top, or a box
// waits that has no window of its own.
[[nodiscard]] bool covered(const QObject &source);

// Whether a user can work the control now: it is enabled and nothing modal covers it. What the program's own
// accessible interfaces offer a tool follows it.
[[nodiscard]] bool reachable(const QWidget &control);

// The modal window on top comes to the front: it is what waits for the user.
void bringModalWindowToFront();

} // namespace runs
