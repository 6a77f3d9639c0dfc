#include "link/modRS232.h"

#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "platform/Events.h"
#include "platform/NumberText.h"
#include "platform/RunStop.h"
#include "platform/SerialPort.h"
#include "platform/SystemError.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <limits>

namespace modRS232 {

int ComHandle = -1;
bool PortGone = false;

namespace {

constexpr int pollMs = 50;
constexpr int stopBox = platform::vbOKOnly | platform::vbCritical | platform::vbMsgBoxSetForeground;

int holdCount = 0;
// Above 0 while a held exchange sleeps or processes window events: what starts then is another exchange.
int yieldDepth = 0;
// The event-loop depth at which the link was taken. A guard asked for from a deeper loop (a message box
// or dialog opened during the run) comes from an event handler, not from the holder's own code.
int holderLoopLevel = 0;
std::function<void()> linkFreeWatcher;

bool isNoPort(int handle) {
    return handle == -1 || handle == 0;
}

std::function<void(const QString &)> portLostHandler;
// The handle of the port that was closed because its device vanished; a poll on it ends at once. A later
// open (a probe of the search as well as the port itself) may be given the same number, and then it is
// forgotten.
int lostHandle = -1;

// After a serial call on handle failed: when it was the open port and its device is gone, the port is
// closed and the loss reported. True when the handle is gone that way.
bool portVanished(int handle) {
    if (handle == lostHandle)
        return true;
    const int error = platform::serialLastError();
    if (handle != ComHandle || isNoPort(handle) || !platform::serialDeviceGone(error))
        return false;
    platform::serialClose(ComHandle);
    lostHandle = ComHandle;
    ComHandle = -1;
    // A lost port ends the run: every run ends at its next step, the loops that look at the stop request too.
    PortGone = true;
    runs::requestStop();
    platform::clearSerialLastError();
    if (portLostHandler)
        portLostHandler(platform::systemErrorText(error));
    return true;
}

int loopLevel() {
    return QThread::currentThread()->loopLevel();
}

class Yielding {
public:
    Yielding() { ++yieldDepth; }
    ~Yielding() { --yieldDepth; }
    Yielding(const Yielding &) = delete;
    Yielding &operator=(const Yielding &) = delete;
};

void linkDoEvents() {
    Yielding yielding;
    platform::DoEvents();
}

void linkPauseUntil(const QDeadlineTimer &due) {
    Yielding yielding;
    platform::SleepUntil(due);
}

// The clock of one exchange: its initial wait and its polls count from the moment the device took the last
// byte of the request, so that the window's events at the exchange's event points are served inside those
// waits instead of lengthening them. Each wait ends its length after the previous one was due.
class ExchangeClock {
public:
    void restart() { m_due = QDeadlineTimer(0, Qt::PreciseTimer); }
    void wait(int ms) {
        m_due += ms;
        linkPauseUntil(m_due);
    }

private:
    QDeadlineTimer m_due{0, Qt::PreciseTimer};
};

// Writes all the bytes, processing window events after each chunk. With a clock, the clock restarts when
// the device has taken the last byte, before the events that follow it.
int writeChunks(int handle, QByteArray remaining, ExchangeClock *clock) {
    if (handle == -1 || remaining.isEmpty())
        return 0;
    while (!remaining.isEmpty()) {
        // The serial layer already waits up to its stall limit for the device to take something.
        const qsizetype written = platform::serialWrite(handle, remaining);
        if (written <= 0) {
            (void)portVanished(handle);
            return 0;
        }
        remaining.remove(0, written);
        if (remaining.isEmpty() && clock)
            clock->restart();
        linkDoEvents();
    }
    return 1;
}

void showStopBox(const QString &text) {
    platform::MsgBox(text, stopBox, platform::programTitle);
}

struct LineSettings {
    int baudRate = 0;
    char parity = 'N';
};

// The line settings part of a mode string, after the device name and its colon: baud, parity, data bits,
// stop bits ("9600,N,8,1"). Parity, data and stop bits may be left out. The serial layer speaks 8 data
// bits and 1 stop bit only.
bool parseModeString(const QString &mode, LineSettings &line) {
    const qsizetype colon = mode.indexOf(QLatin1Char(':'));
    const QStringList fields = mode.mid(colon + 1).split(QLatin1Char(','));
    bool ok = false;
    line.baudRate = fields.value(0).trimmed().toInt(&ok);
    if (!ok || line.baudRate <= 0)
        return false;
    const QString parity = fields.value(1, QStringLiteral("N")).trimmed().toUpper();
    if (parity.size() != 1 || !QStringLiteral("NOEMS").contains(parity))
        return false;
    line.parity = char(parity.at(0).unicode());
    const QString dataBits = fields.value(2, QStringLiteral("8")).trimmed();
    const QString stopBits = fields.value(3, QStringLiteral("1")).trimmed();
    return fields.size() <= 4 && dataBits == QLatin1String("8") && stopBits == QLatin1String("1");
}

// The parity text becomes its upper-cased first letter; false when that is not one of N, O, E, M, S.
bool takeParityLetter(QString &parity) {
    parity = parity.left(1).toUpper();
    return !parity.isEmpty() && QStringLiteral("NOEMS").contains(parity);
}

QString modeString(const QString &port, const QString &baud, const QString &parityLetter) {
    return port.trimmed() + baud.trimmed() + QLatin1Char(',') + parityLetter + QStringLiteral(",8,1");
}

int numericBaudRate(const QString &baud) {
    const auto value = platform::numericValue(baud);
    if (!value)
        return 9600;
    const double rounded = platform::roundHalfEven(*value);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return 0;
    return int(rounded);
}

// The time an exchange gives its reply: the initial wait and tries + 1 polls.
int exchangeBudgetMs(int tries, int waitMs) {
    return std::max(waitMs, 0) + (std::max(tries, 0) + 1) * pollMs;
}

// Polls until data came or the tries are used up: tries + 1 polls, 50 ms apart on the exchange's clock.
// Window events are processed at every fifth poll, and with eventsEveryPoll (the probe, whose search must
// stay stoppable) at every poll as well. The reply that comes is read for at most budgetMs.
QString pollReply(int handle, int tries, bool eventsEveryPoll, int budgetMs, ExchangeClock &clock) {
    QString reply;
    int length = 0;
    for (int n = 0;; ++n) {
        clock.wait(pollMs);
        if (eventsEveryPoll)
            linkDoEvents();
        if (n % 5 == 0)
            linkDoEvents();
        length = ReadComm(handle, reply, 0, budgetMs);
        if (n >= tries || length > 0 || handle == lostHandle || isNoPort(handle))
            break;
    }
    return length > 0 ? reply : QString();
}

// The probe's initial wait: long waits in half-second steps with events in between, short ones plain.
void initialWait(int waitMs, ExchangeClock &clock) {
    if (waitMs > 2000) {
        for (int elapsed = 0; elapsed <= waitMs; elapsed += 500) {
            clock.wait(500);
            linkDoEvents();
        }
    } else if (waitMs > 0) {
        clock.wait(waitMs);
    }
}

} // namespace

// A run holds the link: the holder's own calls nest, but an exchange started from an event it lets through
// (a pause, a box's event loop) runs on another loop level or inside a yield and is refused. So is one that
// an event starts while the window waits for a file being written: it would run in the middle of the save.
LinkBusyGuard::LinkBusyGuard()
    : m_acquired(!platform::WaitingAside() &&
                 (holdCount == 0 || (yieldDepth == 0 && loopLevel() == holderLoopLevel))) {
    if (!m_acquired)
        return;
    if (holdCount++ == 0)
        holderLoopLevel = loopLevel();
}

LinkBusyGuard::~LinkBusyGuard() {
    if (m_acquired && --holdCount == 0 && linkFreeWatcher)
        linkFreeWatcher();
}

bool LinkBusy() {
    return holdCount > 0 || platform::WaitingAside();
}

void setLinkFreeWatcher(std::function<void()> watcher) {
    linkFreeWatcher = std::move(watcher);
}

void LinkPause(int ms) {
    Yielding yielding;
    platform::Sleep(ms);
}

void LinkDoEvents() {
    linkDoEvents();
}

int OpenComm(const QString &mode, int baudRate) {
    const platform::SerialHandle handle = platform::serialOpen(mode.left(4));
    if (handle == platform::noSerialHandle)
        return -1;
    auto giveUp = [handle](const QString &reason) {
        showStopBox(reason);
        platform::serialClose(handle);
        return -1;
    };
    if (!platform::serialPurge(handle))
        return giveUp(GetLastErrorText());
    // The time-outs are derived from the baud rate; a rate of 0 cannot give any.
    if (baudRate == 0)
        return giveUp(platform::systemErrorText(EINVAL));
    LineSettings line;
    if (!parseModeString(mode, line))
        return giveUp(platform::systemErrorText(EINVAL));
    if (!platform::serialConfigure(handle, line.baudRate, line.parity))
        return giveUp(GetLastErrorText());
    if (handle == lostHandle)
        lostHandle = -1;
    return handle;
}

bool CloseComm(int handle) {
    if (handle == -1)
        return false;
    (void)platform::serialPurge(handle);
    platform::serialClose(handle);
    return true;
}

QString GetLastErrorText() {
    const QString text = platform::systemErrorText(platform::serialLastError()).trimmed();
    platform::clearSerialLastError();
    return text;
}

int WriteComm(int handle, const QString &text) {
    const std::optional<QByteArray> bytes = platform::toAnsi(text);
    return bytes ? writeChunks(handle, *bytes, nullptr) : 0;
}

int ReadComm(int handle, QString &reply, int extraMs, int budgetMs) {
    if (isNoPort(handle))
        return 0;
    // Every wait ends: a device that never pauses (a wrong one on the port, a noisy line) must not hold the
    // read forever; what it sends beyond the bounds stays in the queue for the next exchange's purge.
    const QDeadlineTimer deadline(std::max(budgetMs, 0));
    for (;;) {
        const int waiting = platform::serialBytesWaiting(handle);
        if (waiting < 0) {
            (void)portVanished(handle);
            return 0;
        }
        const qsizetype room = ReceiveQueueBytes - reply.size();
        if (waiting == 0 || room <= 0)
            return int(reply.size());
        QByteArray chunk;
        if (!platform::serialRead(handle, std::min<qsizetype>(waiting, room), chunk)) {
            (void)portVanished(handle);
            return 0;
        }
        reply += platform::fromAnsi(chunk);
        LinkPause(pollMs + std::max(0, extraMs));
        if (deadline.hasExpired())
            return int(reply.size());
    }
}

void PurgeCommBuffers(int handle) {
    if (handle != -1 && !platform::serialPurge(handle))
        (void)portVanished(handle);
}

int GetPortMaxBaud(const QString &port) {
    return platform::serialPortMaxBaud(port.left(4));
}

QString SendReceiveOnce(const QString &port, const QString &baud, const QString &request, int tries,
                        int waitMs, QString &parity) {
    const std::optional<QByteArray> bytes = platform::toAnsi(request);
    if (!bytes || !takeParityLetter(parity))
        return {};
    LinkBusyGuard guard;
    if (!guard.acquired())
        return {};
    const int handle = OpenComm(modeString(port, baud, parity), numericBaudRate(baud));
    if (handle == -1)
        return {};
    ExchangeClock clock;
    (void)writeChunks(handle, *bytes, &clock);
    initialWait(waitMs, clock);
    const QString reply = pollReply(handle, tries, true, exchangeBudgetMs(tries, waitMs), clock);
    CloseComm(handle);
    return reply;
}

QString SendReceive(const QString &request, int tries, int delayMs) {
    // A request the code page cannot hold whole never goes out, not even with a stand-in in its place.
    const std::optional<QByteArray> bytes = platform::toAnsi(request);
    if (isNoPort(ComHandle) || !bytes)
        return {};
    LinkBusyGuard guard;
    if (!guard.acquired())
        return {};
    // A late reply to an earlier request must not pass for this one.
    PurgeCommBuffers(ComHandle);
    ExchangeClock clock;
    (void)writeChunks(ComHandle, *bytes, &clock);
    if (delayMs > 0)
        clock.wait(delayMs);
    return pollReply(ComHandle, tries, false, exchangeBudgetMs(tries, delayMs), clock);
}

QString WaitReceive(int extraMs) {
    if (isNoPort(ComHandle))
        return {};
    LinkBusyGuard guard;
    if (!guard.acquired())
        return {};
    // The stop request is not cleared here: the run that waits clears it when it begins, and a Stop pressed
    // on the way to this wait (during the learn request) must still end it.
    PurgeCommBuffers(ComHandle);
    QString reply;
    int length = 0;
    do {
        LinkPause(pollMs);
        linkDoEvents();
        length = ReadComm(ComHandle, reply, extraMs);
    } while (length == 0 && !runs::stopRequested() && !isNoPort(ComHandle));
    return length > 0 ? reply : QString();
}

bool PortIsOpen() {
    return !isNoPort(ComHandle);
}

bool OpenPort(const QString &port, const QString &baud, QString &parity) {
    if (ComHandle != -1)
        ClosePort();
    PortGone = false;
    if (!takeParityLetter(parity))
        return false;
    ComHandle = OpenComm(modeString(port, baud, parity), numericBaudRate(baud));
    return PortIsOpen();
}

void setPortLostHandler(std::function<void(const QString &reason)> handler) {
    portLostHandler = std::move(handler);
}

void CheckPort() {
    if (isNoPort(ComHandle) || LinkBusy() || !platform::serialHungUp(ComHandle))
        return;
    platform::clearSerialLastError();
    // The same report as a failed read of the vanished device gives.
    (void)platform::serialBytesWaiting(ComHandle);
    (void)portVanished(ComHandle);
}

void ClosePort() {
    if (ComHandle == -1)
        return;
    PurgeCommBuffers(ComHandle);
    if (CloseComm(ComHandle))
        ComHandle = -1;
}

} // namespace modRS232
