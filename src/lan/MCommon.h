#pragma once

#include <QString>

#include <optional>

// Low-level tools of the socket component: error texts, the error value that replaces a raised error,
// and the waits that keep the program's one thread processing its events while a socket operation waits.
namespace MCommon {

// A failure that an operation hands to its caller: the number is 0x80070000 plus the system code, the
// description the message followed by CR LF and the system's text.
struct SocketError {
    qint64 Number = 0;
    QString Source;
    QString Description;
};

inline constexpr qint64 ApiErrorBase = 0x80070000LL;

// The system's text for an error number (0: the thread's last error, errno, which is left unchanged).
// A number in the form of ApiErrorBase + code is looked up by its code. A CR LF at the end is removed
// and a "." appended unless the text ends in ".", "?" or "!".
[[nodiscard]] QString ApiErrorText(qint64 code);

// The error value for a failure; an empty message means the failure is not reported (nullopt). An empty
// source becomes the program's name.
[[nodiscard]] std::optional<SocketError> RaiseApiError(qint64 code, const QString &source,
                                                       const QString &message);

// Waits this long while processing every pending event; ends early when *abort becomes true (abort may
// be null). Returns at once for 0 or less. Sleeps between event checks, never spins.
void SleepPumping(int ms, const bool *abort = nullptr);

// Waits until the socket is ready for the poll events (POLLIN, POLLOUT), processing every pending event
// meanwhile. ms 0 or less waits without limit. Gives true when the socket became ready, false on time-out
// or when *abort is true before a step (abort may be null). Events that run during the wait may set the
// abort flag; the socket is not touched after that.
[[nodiscard]] bool WaitForSocket(int fd, short events, int ms, const bool *abort);

} // namespace MCommon
