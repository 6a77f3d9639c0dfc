#pragma once

#include <QString>
#include <QtGlobal>

// The two bus IR command tables of the project record. Entry (output - 1) * 24 + (row - 1) of a table lives
// in that slot record's KnxCmd (KNX/EIB) or BusCmd (the maker's bus): 0 for none, s + 1 for code slot s.
namespace modIRControl {

enum IRBusKind : int { KnxEibBus = 0, MakersBus = 1 };

inline constexpr int IROutputCount = 4;
inline constexpr int BusCommandsPerOutput = 24;
// The largest value that names a code slot. Out of range shows as none: anything above it is shown as
// none and left alone.
inline constexpr int LastBusTableValue = 96;

// The stored value of an entry 0 to 95 of the table of busType (MakersBus, anything else KNX/EIB).
[[nodiscard]] quint8 &BusTableEntry(int busType, int entry);

// The choice list text of value v: msg::NoIRCommand for 0, for slot s = v - 1 msg::IRCommandChoice, a blank,
// s as two digits, two blanks, the slot's trimmed model, " - " and its trimmed function.
[[nodiscard]] QString BusCommandItemText(int value);

} // namespace modIRControl
