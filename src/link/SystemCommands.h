#pragma once

#include "link/SendCheck.h"
#include "project/ProjectRecord.h"

#include <QString>

class ComponentMarks;

namespace modChannel {

// The controller's system information: InfoFD, OutputCardFound and BoardFound of ControllerState, and
// the matching marks when a component list is given. All of them or nothing: the reply must be whole and
// hold its "FD", "AC" and "IB" lines once each, with six characters of firmware, a digit 0/1 per zone and
// a digit 0/1 per board position.
[[nodiscard]] bool GetExpertInfo(ComponentMarks *marks);
// What GetExpertInfo does with the controller's reply to "PXI".
[[nodiscard]] bool takeExpertInfoReply(const QString &reply, ComponentMarks *marks);

} // namespace modChannel

// The controller as a whole: front panel light, the five mode flags, the baud rate and the factory reset.
namespace modProg {

// Confirmed when the controller answered "OK"; the callers store the light whatever it answers, unless it
// refused.
[[nodiscard]] modDatatable::Answer SetFrontLight(bool on);
// On success state holds the light's state; on failure it keeps its value. The reply must be the one
// line "1" or "0".
[[nodiscard]] bool GetFrontLight(project::Flag &state);
// What GetFrontLight does with the controller's reply to "PXL??".
[[nodiscard]] bool takeFrontLightReply(const QString &reply, project::Flag &state);

// Sends the flags in wire order. The reply need not confirm them; false only when the controller refused
// them (or no port is open).
[[nodiscard]] bool SetModeFlags(bool flag1, bool flag2, bool flag3, bool flag4, bool flag5);
// The callers pass VolumeScale, EchoFlag1, EchoFlag2, EchoFlag3 and ModeFlag5. The reply must be the one
// line "PXM" and five digits 0/1. On failure every flag keeps its value: they are sent back on
// disconnect, so none may be invented.
[[nodiscard]] bool GetModeFlags(project::Flag &flag1, project::Flag &flag2, project::Flag &flag3,
                                project::Flag &flag4, project::Flag &flag5);
// What GetModeFlags does with the controller's reply to "PXM??".
[[nodiscard]] bool takeModeFlagsReply(const QString &reply, project::Flag &flag1, project::Flag &flag2,
                                      project::Flag &flag3, project::Flag &flag4, project::Flag &flag5);

// Tells the controller to change its baud rate to the one whose text begins the given one ("9600",
// "19200", "38400"): "PU" and that first digit. The port stays at its old rate. True for any reply but a
// refusal; false for none.
[[nodiscard]] bool SetControllerBaudRate(const QString &rate);

// Asks the controller to return to its factory settings. The reply need not confirm it; false when no port
// is open or the controller refused.
[[nodiscard]] bool FactoryReset();

} // namespace modProg
