#pragma once

#include <QString>

#include <optional>

// Low-level tools of the socket component: error texts and the error value that replaces a raised error.
// The socket waits as the rest of the program does (platform::WaitUntil).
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

} // namespace MCommon
