#pragma once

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

// What a window manager sends for the close box (and for Alt+F4): the client message WM_DELETE_WINDOW of
// the protocol WM_PROTOCOLS, to the window's own client, over a connection of the sender's own.
[[nodiscard]] bool sendCloseMessage(unsigned long window);

} // namespace harness
