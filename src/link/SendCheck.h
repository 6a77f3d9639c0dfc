#pragma once

#include <QString>

namespace modDatatable {

// Which confirmation SendCheck requires of the controller.
enum class CheckMode : bool {
    // "OK" and no "ER" (any case) in what the reply holds besides the echo of the request.
    OkEr = true,
    // The whole request, its CR included (any case), somewhere in the reply.
    Echo = false,
};

// Sends one request (ending in CR) with the usual 100 tries and reports whether the controller accepted
// it. No port, no reply, a refusal and an unconfirmed reply all give false.
[[nodiscard]] bool SendCheck(const QString &request, CheckMode mode);

// Whether the reply refuses the request: "ER" (any case) in what it holds besides the echo of the request.
// No reply is no refusal. For requests whose reply is otherwise not examined (a test send, learning).
[[nodiscard]] bool IsRefusal(const QString &reply, const QString &request);

} // namespace modDatatable
