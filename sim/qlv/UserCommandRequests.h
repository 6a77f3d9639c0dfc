#pragma once

#include "ControllerState.h"

#include <QByteArray>

#include <array>

namespace qlvsim {

using UserCommands = std::array<UserCommand, userCommandCount>;

// The user-command requests after "PK": halves ("UGnn", "UPnn" + hex) and the four 40-character tables
// (outputs "F", timer "T", next "N", wait before next "D", each with "G" to read and "P" to write).
// Half n (0 to 39) is the first 14 bytes of command n, half n + 40 the next 14.
[[nodiscard]] bool isUserCommandRequest(const QByteArray &afterPK);
[[nodiscard]] QByteArray answerUserCommand(UserCommands &commands, const QByteArray &afterPK);

} // namespace qlvsim
