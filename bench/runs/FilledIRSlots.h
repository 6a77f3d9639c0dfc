#pragma once

#include "qlv/ControllerState.h"

// Every IR slot of the simulated controller holds a code and a model name, so that the IR window's read of
// all slots reads, checks and shows whole records.
void fillIRSlots(qlvsim::ControllerState &state);
