/*
 * Opens the master side of a pseudo-terminal without blocking, unlocks it, records the slave's
 * path and keeps a handle of the slave open, set to raw mode. close releases both handles and
 * forgets the path, and open calls it first, so open may be called again. readAvailable and
 * writeAll work only on the master: reading drains everything pending into the caller's buffer,
 * and writing loops until every byte is taken, waiting for room while the master is full.
 */
#include "PseudoTerminal.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace qlvsim {

namespace {

// Writes "step: message of errno" into error when one is given and always returns false, so a
// caller can return its result directly. errno must still be the one the failing call set.
bool report(QString *error, const char *step) {
    if (error)
        *error =
            QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

} // namespace

PseudoTerminal::~PseudoTerminal() {
    close();
}

bool PseudoTerminal::open(QString *error) {
    // Closing first lets open run again without leaking the handles of an earlier open.
    close();
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0)
        return report(error, "posix_openpt");
    char name[128] = {};
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
        ::ptsname_r(m_master, name, sizeof name) != 0) {
        report(error, "pseudo-terminal setup");
        close();
        return false;
    }
    m_slavePath = QFile::decodeName(name);
    // The slave is opened by its path, with the same flags as the master, so the held handle
    // neither blocks nor becomes a controlling terminal.
    m_heldSlave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_heldSlave < 0) {
        report(error, name);
        close();
        return false;
    }
    // Until the program configures the line, the slave must not echo what we send back to us.
    termios settings{};
    if (::tcgetattr(m_heldSlave, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(m_heldSlave, TCSANOW, &settings);
    }
    return true;
}

void PseudoTerminal::close() {
    if (m_heldSlave >= 0)
        ::close(m_heldSlave);
    if (m_master >= 0)
        ::close(m_master);
    // Resetting both handles to -1 makes a second close do nothing and makes isOpen false.
    m_heldSlave = m_master = -1;
    m_slavePath.clear();
}

bool PseudoTerminal::readAvailable(QByteArray &buffer) {
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(m_master, chunk, sizeof chunk);
        if (got > 0) {
            buffer.append(chunk, got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // A read of 0 (end of file) ends the loop with false. EAGAIN means nothing more is pending
        // now and gives true. Any other error gives false, and bytes appended before it stay in
        // the buffer.
        return got < 0 && errno == EAGAIN;
    }
}

bool PseudoTerminal::writeAll(QByteArrayView data) {
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t took = ::write(m_master, data.data() + written, size_t(data.size() - written));
        if (took > 0) {
            written += took;
            continue;
        }
        if (took < 0 && errno == EINTR)
            continue;
        if (took < 0 && errno != EAGAIN)
            return false;
        // The master is full: wait up to 1 s for room. A timeout or a poll error gives false,
        // possibly after part of the data went out.
        pollfd watch{m_master, POLLOUT, 0};
        if (::poll(&watch, 1, 1000) <= 0)
            return false;
    }
    return true;
}

} // namespace qlvsim
