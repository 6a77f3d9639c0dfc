#pragma once

#include <QString>

#include <functional>

namespace modDatatable {

// Sends one request line (without its CR) with the usual tries (modRS232::UsualTries) and no initial wait,
// and returns the reply as received, or an empty text when none came: for the readers, which judge the reply
// themselves.
[[nodiscard]] QString SendQuery(const QString &line);

// Which confirmation SendCheck requires of the controller.
enum class CheckMode : bool {
    // "OK" and no "ER" (any case) in what follows the echo of the request (replytext::behindEcho).
    OkEr = true,
    // The whole request, its CR included (any case), in the reply, and no "ER" behind its echo.
    Echo = false,
};

// Sends one request (ending in CR) with the usual tries (modRS232::UsualTries) and reports whether the
// controller accepted it. No port, no reply, a refusal and an unconfirmed reply all give false: where those
// must be told apart, SendForAnswer and SendForEcho give the same verdict in its three outcomes.
[[nodiscard]] bool SendCheck(const QString &request, CheckMode mode);

// What the controller said to a request, read as SendCheck's OK/ER test reads it.
enum class Answer {
    Confirmed, // "OK" (or the request's own confirmation, where it has one) and no "ER" behind the echo
    Refused,   // "ER" behind the echo: the controller said no
    Unclear,   // no port, no reply, or a reply with neither
};

// Sends one request (ending in CR) with the usual tries (modRS232::UsualTries): SendCheck's OK/ER mode. For
// the requests whose "OK" the callers may do without, a refusal is still a refusal there.
[[nodiscard]] Answer SendForAnswer(const QString &request);
// The same in SendCheck's echo mode: the request's own echo confirms it.
[[nodiscard]] Answer SendForEcho(const QString &request);

// Sends one request (ending in CR) with the usual tries (modRS232::UsualTries), for the requests that the
// controller confirms with a line of their own instead of "OK": confirms judges the reply from the request's
// echo on. A refusal behind the echo is looked for first, as the echo of such a request may itself hold its
// confirmation.
[[nodiscard]] Answer SendForConfirmation(const QString &request,
                                         const std::function<bool(const QString &answer)> &confirms);

// Whether a reply already received is the controller's "no" to the request, as SendForAnswer reads it: for
// the requests that have a confirmation of their own instead of "OK".
[[nodiscard]] bool isRefusal(const QString &reply, const QString &request);

} // namespace modDatatable
