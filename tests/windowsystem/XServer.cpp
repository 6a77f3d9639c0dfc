/*
 * Starts a private Xvfb in a forked child, reads the display number it writes to a pipe, and
 * points DISPLAY at it until the destructor stops the server. sendCloseMessage opens a separate
 * xcb connection and sends the window-manager close request to a window, reporting whether the
 * server raised an error.
 */
#include "XServer.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace harness {

namespace {

// Xvfb writes its display number to this descriptor once it takes connections.
constexpr int DisplayFd = 3;
// How long the constructor waits for the display number: 20000 ms.
constexpr int StartLimitMs = 20000;

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

// Reads one byte per poll, so the limit applies to each wait between bytes, and reading stops at a
// newline, end of file or timeout; "99\n" yields "99".
QByteArray firstLineFrom(int fd, int limitMs) {
    QByteArray line;
    pollfd wanted{fd, POLLIN, 0};
    while (poll(&wanted, 1, limitMs) > 0) {
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n')
            break;
        line += c;
    }
    return line;
}

XServer::XServer() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    m_pid = fork();
    if (m_pid == 0) {
        // The pipe's write end becomes descriptor 3, matching the "3" given to -displayfd.
        dup2(pipeFds[1], DisplayFd);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               "-noreset", static_cast<char *>(nullptr));
        _exit(127);
    }
    // Closing the parent's write end lets the read see end of file if Xvfb exits without writing.
    close(pipeFds[1]);
    const QByteArray number = m_pid > 0 ? firstLineFrom(pipeFds[0], StartLimitMs) : QByteArray();
    close(pipeFds[0]);
    // Empty when fork, exec (exit 127) or startup failed; the child is killed and reaped, and
    // m_pid of -1 makes running() false.
    if (number.isEmpty()) {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
        return;
    }
    // A number "99" gives ":99".
    m_display = QStringLiteral(":") + QString::fromLatin1(number);
    qputenv("DISPLAY", m_display.toLatin1());
}

XServer::~XServer() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

bool sendCloseMessage(unsigned long window) {
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window);
    message.type = atomNamed(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atomNamed(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With mask NO_EVENT the event goes to the client that created the window; xcb_request_check
    // waits for the server's answer.
    const xcb_void_cookie_t sent = xcb_send_event_checked(
        connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    const std::unique_ptr<xcb_generic_error_t, decltype(&free)> error(xcb_request_check(connection, sent),
                                                                      &free);
    xcb_disconnect(connection);
    return !error;
}

} // namespace harness
