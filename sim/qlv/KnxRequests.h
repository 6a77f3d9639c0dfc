#pragma once

#include "ControllerState.h"

#include <QByteArray>

namespace qlvsim {

// The EIB/KNX requests after "PK": the information block ("I"), group address ("AGddd"), physical
// address ("APdddddd"), function groups on and off ("GAnn", "GDnn"), up/down values ("SPnn" + four hex
// bytes) and changed objects ("VPnn" + five hex bytes).
[[nodiscard]] QByteArray answerKnx(KnxState &knx, const QByteArray &afterPK);

} // namespace qlvsim
