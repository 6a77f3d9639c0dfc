#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace harness {

// An X server of the test process's own (Xvfb), so that a window takes part in the window system as on a
// desktop: the close box's message, focus and input arrive through it. DISPLAY points at it while it runs.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    [[nodiscard]] bool running() const { return m_pid > 0; }
    [[nodiscard]] QString display() const { return m_display; }

private:
    pid_t m_pid = -1;
    QString m_display;
};

// The first line that a process started for the test writes to the descriptor (an X server its display
// number, a bus its address), read for at most the limit; empty when none comes.
[[nodiscard]] QByteArray firstLineFrom(int fd, int limitMs);

// What a window manager sends for the close box (and for Alt+F4): the client message WM_DELETE_WINDOW of
// the protocol WM_PROTOCOLS, to the window's own client, over a connection of the sender's own.
[[nodiscard]] bool sendCloseMessage(unsigned long window);

} // namespace harness
