#pragma once

#include "project/ProjectRecord.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// The controller's 256-byte form of an IR code slot. Byte 0 is a CRC-8 over bytes 1 to 255; then the
// slot number, the code length, the Reserved3 byte, the learn mode, the KNX/EIB and the maker's bus IR
// command table entries, three zero bytes, the code (230 bytes, zero-filled) and the function name
// (16 characters, blank-padded). It travels as 16 blocks of 16 bytes.
namespace modIRControl {

inline constexpr int IRDeviceRecordSize = 256;
inline constexpr int IRBlockSize = 16;
inline constexpr int IRBlockCount = IRDeviceRecordSize / IRBlockSize;
inline constexpr int IRCodeCapacity = project::IRCodeBytes;
inline constexpr int IRNameWidth = 16;
inline constexpr int IRSlotCount = project::IRSlotCount;

namespace IRRecordOffset {
inline constexpr int Crc = 0;
inline constexpr int Slot = 1;
inline constexpr int CodeLength = 2;
inline constexpr int Reserved3 = 3;
inline constexpr int LearnMode = 4;
inline constexpr int KnxCmd = 5;
inline constexpr int BusCmd = 6;
inline constexpr int Code = 10;
inline constexpr int Function = 240;
} // namespace IRRecordOffset

using IRDeviceRecord = std::array<quint8, IRDeviceRecordSize>;

// The record with its CRC. A code longer than a slot holds is cut to 230 bytes; callers refuse such
// codes before they get here. None for a function name the code page cannot hold: no record carries a
// stand-in for one of its characters.
[[nodiscard]] std::optional<IRDeviceRecord> BuildIRDeviceRecord(const QByteArray &code, int slot,
                                                                const QString &function, quint8 reserved3,
                                                                quint8 learnMode, quint8 knxCmd,
                                                                quint8 busCmd);

// CRC-8 (polynomial 0x07, register from 0xFF, no final XOR) over bytes 1 to 255.
[[nodiscard]] quint8 IRDeviceRecordCrc(const IRDeviceRecord &record);

// Block 0 to 15 as 32 upper-case hex digits.
[[nodiscard]] QString IRBlockHex(const IRDeviceRecord &record, int block);

// True for a slot number 0 to 95.
[[nodiscard]] bool IsIRSlot(int slot);

} // namespace modIRControl
