#pragma once

#include <QByteArray>

// The code bytes of the project record's IR slots (IRCode(slot).Code and CodeLen).
namespace modIRControl {

// Stores the code into the slot; an empty code empties it. A slot number outside 0 to 95 or a code
// longer than the 230 bytes a slot holds changes nothing and gives false.
[[nodiscard]] bool SetSlotCode(int slot, const QByteArray &code);

// The slot's code bytes; empty for a slot number outside 0 to 95, for no code, and for a stored length
// above 230 (a damaged project file), which no slot can hold.
[[nodiscard]] QByteArray GetSlotCode(int slot);

} // namespace modIRControl
