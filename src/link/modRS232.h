#pragma once

#include <QString>

#include <functional>

// The serial connection to the controller. Every exchange is synchronous on the one thread: it sleeps in
// 50 ms steps, polls the receive queue and processes pending window events at fixed points, so the
// window stays responsive and its Stop buttons work.
namespace modRS232 {

// The port opened by OpenPort; -1 when none is open. SendReceive, WaitReceive and ReadComm also treat 0
// as no port.
extern int ComHandle;
// Whether ComHandle holds an open port: the one way to ask it.
[[nodiscard]] bool PortIsOpen();
// True once the open port's device vanished, until a port is opened again. A run that sees it ends at once
// (the loss asks the run to stop, runs::requestStop) and shows nothing of its own: the window that shows the
// connection reports the loss once.
extern bool PortGone;

// Opens the device named by the first four characters of the mode string ("COM1:9600,N,8,1") and
// applies the line settings of the whole mode string. -1 when the device cannot be opened (no message)
// or cannot be set up (a stop box with the reason, and the device is closed again).
[[nodiscard]] int OpenComm(const QString &mode, int baudRate);
// False for -1; otherwise discards both queues, closes the handle and returns true.
bool CloseComm(int handle);
// The system's text for the last serial error, or an empty text; the error is reset in every case.
[[nodiscard]] QString GetLastErrorText();
// 1 when the whole text was written, 0 otherwise (nothing is written of a text the code page cannot hold).
[[nodiscard]] int WriteComm(int handle, const QString &text);
// The receive queue holds this much; no reply is longer.
inline constexpr int ReceiveQueueBytes = 32768;
// The tries of the usual exchange: tries + 1 polls 50 ms apart, about five seconds for a reply to begin.
inline constexpr int UsualTries = 100;
// The time an exchange with the usual tries waits for its reply.
inline constexpr int UsualReadBudgetMs = (UsualTries + 1) * 50;
// Appends what arrives to reply until the queue stays empty for 50 ms plus extraMs after a chunk, reply
// holds ReceiveQueueBytes, or budgetMs have passed while bytes kept coming; the length of reply then, or 0
// for no port or a failing port.
int ReadComm(int handle, QString &reply, int extraMs, int budgetMs = UsualReadBudgetMs);
void PurgeCommBuffers(int handle);
// The port's maximum baud rate, 0 for an absent port or one that cannot be opened now.
[[nodiscard]] int GetPortMaxBaud(const QString &port);

// One exchange on a port of its own, opened and closed here; ComHandle is not touched. The parity text
// is replaced by its upper-cased first letter. An empty text for no reply or a port that cannot be opened.
[[nodiscard]] QString SendReceiveOnce(const QString &port, const QString &baud, const QString &request,
                                      int tries, int waitMs, QString &parity);
// Sends a request on ComHandle and returns the reply, or an empty text after tries + 1 polls without one.
// A request the code page cannot hold whole is not sent, and has no reply. The usual call is
// SendReceive(request, UsualTries, 0). After an exchange without a reply, or with one that stopped inside
// a line, the next one first waits up to UsualReadBudgetMs for that reply or its rest to come late and drops
// it, unless the line stayed quiet through such a wait before and no reply has ended its line since.
[[nodiscard]] QString SendReceive(const QString &request, int tries, int delayMs);
// Waits without a limit until data arrives (the reply then ends after 50 + extraMs ms of quiet) or the run
// is asked to stop (runs::stopRequested: the infrared window's Stop, its close, a lost port); an empty text
// when stopped.
[[nodiscard]] QString WaitReceive(int extraMs);

// When the system reports the device of the open port gone (a USB adapter pulled), the port is closed
// at once, so that nothing waits on it any longer, PortGone is set and the run asked to stop, and the
// handler hears of it once, with the system's reason. The window that shows the connection installs it;
// nullptr removes it.
void setPortLostHandler(std::function<void(const QString &reason)> handler);
// Looks whether the open port's device is still there, without touching the line; when it is gone, the
// port is closed as above. For a timer while the link is idle; it does nothing while an exchange runs.
void CheckPort();

// Closes any open port, then opens port at baud with parity; the parity text is replaced by its
// upper-cased first letter. True when ComHandle holds an open port.
[[nodiscard]] bool OpenPort(const QString &port, const QString &baud, QString &parity);
void ClosePort();

// A run holds the link: one exchange at a time. Every exchange, command procedure and sequence holds this
// guard for its whole run, pauses included; guards nest within one exchange. An exchange that an event
// handler starts while the link is held (inside an event-processing point of the holder, or in an event
// loop it opened, such as a message box's) gets a refused guard. SendReceive with a refused guard returns
// an empty text at once without touching the port, since it would purge the queues and take the waiting
// exchange's reply; every procedure with a refused guard returns at once, without its pauses.
class LinkBusyGuard {
public:
    LinkBusyGuard();
    ~LinkBusyGuard();
    LinkBusyGuard(const LinkBusyGuard &) = delete;
    LinkBusyGuard &operator=(const LinkBusyGuard &) = delete;

    [[nodiscard]] bool acquired() const { return m_acquired; }

private:
    bool m_acquired;
};

// True while any exchange holds the link, or the window waits for a file being written; a timer that would
// start an exchange skips its tick then.
[[nodiscard]] bool LinkBusy();
// Learns when the last exchange lets the link go (one watcher, kept until replaced); nullptr removes it.
void setLinkFreeWatcher(std::function<void()> watcher);

// A fixed pause inside an exchange: no user input, the window stays painted, and exchanges that event
// handlers start meanwhile are refused.
void LinkPause(int ms);

// Processes pending window events inside an exchange; exchanges that event handlers start meanwhile are
// refused, as in LinkPause.
void LinkDoEvents();

} // namespace modRS232
