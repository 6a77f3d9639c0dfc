#pragma once

#include <QString>

#include <functional>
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

// Waits until done() holds, processing every pending event between short sleeps (never spinning), for
// at most ms (0 or less: no limit); ends early when *abort is true before a step (abort may be null).
// Events that run meanwhile may set the abort flag or change what done() looks at. Gives done()'s last
// value.
bool WaitUntil(const std::function<bool()> &done, int ms, const bool *abort = nullptr);

// Waits this long while processing every pending event; ends early when *abort becomes true. Returns at
// once for 0 or less.
void SleepPumping(int ms, const bool *abort = nullptr);

} // namespace MCommon
