#include "AccessibilityBus.h"
#include "XServer.h"

#include <QAccessible>
#include <QByteArray>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace harness {

namespace {

// The session bus writes its address to this descriptor once it takes connections.
constexpr int AddressFd = 3;
// Far beyond what starting a bus takes on a busy machine; only tells one that comes from one that never does.
constexpr int StartLimitMs = 20000;

// Starts the program in a process group of its own, so that what it starts ends with it.
pid_t startGroup(const char *program, const char *const arguments[]) {
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execvp(program, const_cast<char *const *>(arguments));
        _exit(127);
    }
    return pid;
}

void endGroup(pid_t pid) {
    if (pid <= 0)
        return;
    kill(-pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// What a screen reader sets as it starts: the flag that tells the programs one is there.
bool switchAccessibilityOn() {
    const char *const arguments[] = {"dbus-send",
                                     "--session",
                                     "--dest=org.a11y.Bus",
                                     "--print-reply",
                                     "/org/a11y/bus",
                                     "org.freedesktop.DBus.Properties.Set",
                                     "string:org.a11y.Status",
                                     "string:IsEnabled",
                                     "variant:boolean:true",
                                     nullptr};
    for (int waited = 0; waited < StartLimitMs; waited += 100) {
        const pid_t pid = fork();
        if (pid == 0) {
            execvp(arguments[0], const_cast<char *const *>(arguments));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return true;
        usleep(100 * 1000);
    }
    return false;
}

} // namespace

AccessibilityBus::AccessibilityBus() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    m_sessionBus = fork();
    if (m_sessionBus == 0) {
        setpgid(0, 0);
        dup2(pipeFds[1], AddressFd);
        execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=3",
               static_cast<char *>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    const QByteArray address = m_sessionBus > 0 ? firstLineFrom(pipeFds[0], StartLimitMs) : QByteArray();
    close(pipeFds[0]);
    if (address.isEmpty())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    const char *const launcher[] = {"/usr/libexec/at-spi-bus-launcher", "--launch-immediately", nullptr};
    m_launcher = startGroup(launcher[0], launcher);
    m_enabled = m_launcher > 0 && switchAccessibilityOn();
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

AccessibilityBus::~AccessibilityBus() {
    endGroup(m_launcher);
    endGroup(m_sessionBus);
}

bool waitForAccessibility() {
    // The bridge asks the buses as the event loop turns; the limit is far beyond that.
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, StartLimitMs);
}

} // namespace harness
