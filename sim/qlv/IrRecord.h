#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The controller's own form of an infrared slot: 256 bytes, byte 0 a CRC-8 over bytes 1 to 255, byte 1 the
// slot, byte 2 the code length (at most 230), bytes 10 to 239 the code, 240 to 255 the function name.
namespace qlvsim {

inline constexpr int irRecordSize = 256;
inline constexpr int irBlockSize = 16;
inline constexpr int irBlockCount = irRecordSize / irBlockSize;
inline constexpr int irCodeCapacity = 230;
inline constexpr int irModelSize = 16;

// CRC-8, polynomial 0x07 bit by bit, register from 0xFF, over bytes 1 to 255 of the record.
[[nodiscard]] quint8 irRecordCrc(QByteArrayView record);
// A whole record whose CRC, slot byte and code length hold.
[[nodiscard]] bool irRecordValid(QByteArrayView record, int slot);
// What an unused slot holds: the slot number, no code, a blank function name, a valid CRC.
[[nodiscard]] QByteArray emptyIrRecord(int slot);

} // namespace qlvsim
