#pragma once

#include "ControllerState.h"
#include "RequestLog.h"

#include <QByteArray>

#include <optional>

namespace qlvsim {

// The "PA" requests: read ("??"), set ("IP", "SM", "DG", "LP", "MS", "MD", "AU", "AP") and apply ("FA")
// the LAN module's factory set. arguments is what follows "PA".
[[nodiscard]] QByteArray answerLanFactory(LanFactorySettings &lan, const QByteArray &arguments);

// Where the LAN module's password stands in a request (without its CR), and in the controller's reply to
// it: the value of "PAAP" and its echo, the end of the factory set's line.
[[nodiscard]] std::optional<ByteSpan> lanPasswordInRequest(const QByteArray &request);
[[nodiscard]] std::optional<ByteSpan> lanPasswordInReply(const QByteArray &request, const QByteArray &reply);

} // namespace qlvsim
