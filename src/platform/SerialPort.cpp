/*
 * Drives a COM-named serial port through POSIX terminal calls: the name maps to a device path,
 * serialOpen takes the device for exclusive use, serialConfigure sets raw 8-bit mode with a chosen
 * speed and parity, and reads and writes use the non-blocking handle until serialClose. A failing
 * call stores an errno value in lastError for serialLastError; success leaves it untouched, so a
 * caller clears it before a call whose own failure it wants to see.
 */
#include "platform/SerialPort.h"

#include "platform/Settings.h"

#include <QDeadlineTimer>
#include <QFile>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Kept per thread, so a failure on one thread is not reported on another.
thread_local int lastError = 0;

bool fail(int errorNumber) {
    lastError = errorNumber;
    return false;
}

bool failWithErrno() {
    return fail(errno);
}

// A negative handle fails with EBADF before any system call is made.
bool validHandle(SerialHandle handle) {
    if (handle >= 0)
        return true;
    return fail(EBADF);
}

// Only these rates are accepted: speedFor maps any other to B0, which serialConfigure refuses, and
// rateFor turns a speed not listed into 0.
constexpr std::array<std::pair<int, speed_t>, 19> speeds{{
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800},
}};

speed_t speedFor(int baudRate) {
    for (const auto &[rate, speed] : speeds)
        if (rate == baudRate)
            return speed;
    return B0;
}

int rateFor(speed_t speed) {
    for (const auto &[rate, known] : speeds)
        if (known == speed)
            return rate;
    return 0;
}

// CMSPAR fixes the parity bit: with PARODD it is mark (M), without it space (S).
char parityOf(const termios &settings) {
    // Pseudo-terminals drop PARENB but keep the rest; parity checking on input tells us parity is on.
    if (!(settings.c_cflag & PARENB) && !(settings.c_iflag & INPCK))
        return 'N';
    const bool odd = settings.c_cflag & PARODD;
    if (settings.c_cflag & CMSPAR)
        return odd ? 'M' : 'S';
    return odd ? 'O' : 'E';
}

// All parity bits are cleared first, so an earlier setting is replaced; letters count in either
// case, and an unknown letter returns false with parity left off.
bool applyParity(termios &settings, char parity) {
    settings.c_cflag &= ~tcflag_t(PARENB | PARODD | CMSPAR);
    settings.c_iflag &= ~tcflag_t(INPCK);
    switch (parity) {
    case 'N':
    case 'n':
        return true;
    case 'O':
    case 'o':
        settings.c_cflag |= PARENB | PARODD;
        break;
    case 'E':
    case 'e':
        settings.c_cflag |= PARENB;
        break;
    case 'M':
    case 'm':
        settings.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case 'S':
    case 's':
        settings.c_cflag |= PARENB | CMSPAR;
        break;
    default:
        return false;
    }
    // Every parity choice also turns on input checking, which parityOf relies on to read parity
    // back.
    settings.c_iflag |= INPCK;
    return true;
}

// A terminal whose other end is gone reports a hang-up (or an error) with nothing left to read.
bool hungUp(SerialHandle handle) {
    // A zero timeout only samples the current state and never blocks.
    pollfd watch{handle, POLLIN, 0};
    if (::poll(&watch, 1, 0) < 0)
        return false;
    return (watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Waits for room to write until the deadline; EINTR retries with the time left, and a hang-up or
// error flag fails with EIO.
bool waitWritable(SerialHandle handle, QDeadlineTimer deadline) {
    for (;;) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return fail(ETIMEDOUT);
        pollfd watch{handle, POLLOUT, 0};
        const int ready = ::poll(&watch, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return failWithErrno();
        if (ready == 0)
            return fail(ETIMEDOUT);
        if (watch.revents & (POLLHUP | POLLERR | POLLNVAL))
            return fail(EIO);
        return true;
    }
}

} // namespace

QString serialDevicePath(const QString &portName) {
    // Only the first four characters count, in either case: "com3:" gives COM3, and the digit must
    // be 1 to 9.
    const QString device = portName.left(4).toUpper();
    if (device.size() != 4 || !device.startsWith(QLatin1String("COM")))
        return {};
    const int number = device.at(3).digitValue();
    if (number < 1 || number > 9)
        return {};
    // A setting under Ports can name another device; otherwise COM1 maps to /dev/ttyS0 and COM9 to
    // /dev/ttyS8.
    return GetSetting(QStringLiteral("Ports"), device, QStringLiteral("/dev/ttyS%1").arg(number - 1));
}

SerialHandle serialOpen(const QString &portName) {
    const QString path = serialDevicePath(portName);
    if (path.isEmpty()) {
        fail(ENOENT);
        return noSerialHandle;
    }
    // O_NONBLOCK makes reads and writes return at once, and O_NOCTTY keeps the port from becoming
    // the controlling terminal.
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        failWithErrno();
        return noSerialHandle;
    }
    // TIOCEXCL keeps other users out; the lock also refuses a second open by this program or by root.
    const bool isTerminal = ::isatty(handle) == 1;
    if (!isTerminal || ::ioctl(handle, TIOCEXCL) != 0 || ::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK from flock means another holder has the lock and is reported as EBUSY; errno
        // is taken before close can change it.
        const int reason = !isTerminal ? ENOTTY : (errno == EWOULDBLOCK ? EBUSY : errno);
        ::close(handle);
        fail(reason);
        return noSerialHandle;
    }
    return handle;
}

bool serialConfigure(SerialHandle handle, int baudRate, char parity) {
    if (!validHandle(handle))
        return false;
    termios settings{};
    if (::tcgetattr(handle, &settings) != 0)
        return failWithErrno();
    const speed_t speed = speedFor(baudRate);
    if (speed == B0)
        return fail(EINVAL);
    ::cfmakeraw(&settings);
    // On top of raw mode: 8 data bits, one stop bit, no hardware or software flow control, modem
    // lines ignored and the receiver on.
    settings.c_cflag &= ~tcflag_t(CSIZE | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    if (!applyParity(settings, parity))
        return fail(EINVAL);
    // With VMIN and VTIME both 0, read returns at once with whatever is waiting, possibly nothing.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (::cfsetispeed(&settings, speed) != 0 || ::cfsetospeed(&settings, speed) != 0)
        return failWithErrno();
    if (::tcsetattr(handle, TCSANOW, &settings) != 0)
        return failWithErrno();
    return true;
}

bool serialLineSettings(SerialHandle handle, int &baudRate, char &parity) {
    if (!validHandle(handle))
        return false;
    termios settings{};
    if (::tcgetattr(handle, &settings) != 0)
        return failWithErrno();
    // Only the output speed is read back; a speed not in the table gives 0.
    baudRate = rateFor(::cfgetospeed(&settings));
    parity = parityOf(settings);
    return true;
}

bool serialPurge(SerialHandle handle) {
    if (!validHandle(handle))
        return false;
    if (::tcflush(handle, TCIOFLUSH) != 0)
        return failWithErrno();
    return true;
}

int serialBytesWaiting(SerialHandle handle) {
    if (!validHandle(handle))
        return -1;
    int waiting = 0;
    // FIONREAD counts the bytes ready to read without taking them.
    if (::ioctl(handle, FIONREAD, &waiting) != 0) {
        failWithErrno();
        return -1;
    }
    // No bytes plus a hang-up means the far end is gone, which is reported as EIO and -1 rather
    // than as an empty port.
    if (waiting == 0 && hungUp(handle)) {
        fail(EIO);
        return -1;
    }
    return waiting;
}

bool serialRead(SerialHandle handle, qsizetype maxBytes, QByteArray &buffer) {
    if (!validHandle(handle))
        return false;
    if (maxBytes <= 0)
        return true;
    // New bytes go after what the buffer already holds: with 5 bytes held and maxBytes 16 it grows
    // to 21, then shrinks to 5 plus the count read.
    const qsizetype start = buffer.size();
    buffer.resize(start + maxBytes);
    ssize_t got;
    do {
        got = ::read(handle, buffer.data() + start, size_t(maxBytes));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        const int reason = errno;
        buffer.resize(start);
        // EAGAIN only means nothing waits on the non-blocking handle, which counts as success with
        // nothing appended.
        return reason == EAGAIN ? true : fail(reason);
    }
    buffer.resize(start + got);
    // With no minimum count a terminal reads 0 bytes both when nothing waits and when it was hung up.
    if (got == 0 && hungUp(handle))
        return fail(EIO);
    return true;
}

qsizetype serialWrite(SerialHandle handle, QByteArrayView data) {
    if (!validHandle(handle))
        return -1;
    qsizetype written = 0;
    // Every wait ends: a device that stops taking bytes (flow control held, a line that hangs) gives up the
    // write after serialWriteStallMs without progress; each byte it does take starts the limit afresh.
    QDeadlineTimer stall(serialWriteStallMs);
    while (written < data.size()) {
        const ssize_t took = ::write(handle, data.data() + written, size_t(data.size() - written));
        if (took > 0) {
            written += took;
            stall.setRemainingTime(serialWriteStallMs);
            continue;
        }
        if (took < 0 && errno == EINTR)
            continue;
        // On a real error the count already sent is returned, and -1 only when nothing went out.
        if (took < 0 && errno != EAGAIN) {
            failWithErrno();
            return written > 0 ? written : -1;
        }
        // A zero write or EAGAIN leads here: wait for room within the stall limit, or give up and
        // return the count so far, possibly 0.
        if (!waitWritable(handle, stall))
            return written;
    }
    return written;
}

bool serialClose(SerialHandle handle) {
    if (!validHandle(handle))
        return false;
    // The exclusive mode belongs to the terminal, not to this handle: clear it so the next open works.
    ::ioctl(handle, TIOCNXCL);
    // Closing the last descriptor also drops the flock lock taken in serialOpen.
    if (::close(handle) != 0)
        return failWithErrno();
    return true;
}

// Only tests whether the port opens: any port that opens reports 115200, one that does not reports
// 0.
int serialPortMaxBaud(const QString &portName) {
    const SerialHandle handle = serialOpen(portName);
    if (handle == noSerialHandle)
        return 0;
    serialClose(handle);
    return 115200;
}

// Unlike the other calls, a negative handle gives false here without setting lastError.
bool serialHungUp(SerialHandle handle) {
    return handle >= 0 && hungUp(handle);
}

// These error numbers mean the device itself has vanished, unlike a timeout or a refused setting.
bool serialDeviceGone(int errorNumber) {
    return errorNumber == EIO || errorNumber == ENXIO || errorNumber == ENODEV;
}

int serialLastError() {
    return lastError;
}

void clearSerialLastError() {
    lastError = 0;
}

} // namespace platform
