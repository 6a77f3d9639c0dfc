#pragma once

#include "ControllerState.h"

#include <QByteArray>

namespace qlvsim {

// The "PA" requests: read ("??"), set ("IP", "SM", "DG", "LP", "MS", "MD", "AU", "AP") and apply ("FA")
// the LAN module's factory set. arguments is what follows "PA".
[[nodiscard]] QByteArray answerLanFactory(LanFactorySettings &lan, const QByteArray &arguments);

} // namespace qlvsim
