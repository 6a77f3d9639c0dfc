/*
 * Builds the controller's 256-byte slot record from a code, slot number, function name and command
 * bytes, then fills byte 0 with a CRC-8 over all bytes after it. IRBlockHex cuts a finished record
 * into the 16-byte blocks it travels in, and IsIRSlot bounds slot numbers. The CRC has to be
 * written after every other byte is in place.
 */
#include "commands/IRDeviceRecord.h"

#include "platform/Encoding.h"
#include "project/CRC1632.h"

#include <algorithm>

namespace modIRControl {

std::optional<IRDeviceRecord> BuildIRDeviceRecord(const QByteArray &code, int slot, const QString &function,
                                                  quint8 reserved3, quint8 learnMode, quint8 knxCmd,
                                                  quint8 busCmd) {
    // Padding or cutting to exactly 16 characters makes the name end at byte 255, the record's
    // last.
    const std::optional<QByteArray> name =
        platform::toAnsi(function.leftJustified(IRNameWidth, QLatin1Char(' '), true));
    if (!name)
        return std::nullopt;
    IRDeviceRecord record{};
    record[IRRecordOffset::Slot] = quint8(slot);
    record[IRRecordOffset::CodeLength] = quint8(code.size());
    record[IRRecordOffset::Reserved3] = reserved3;
    record[IRRecordOffset::LearnMode] = learnMode;
    record[IRRecordOffset::KnxCmd] = knxCmd;
    record[IRRecordOffset::BusCmd] = busCmd;
    const qsizetype codeBytes = std::min<qsizetype>(code.size(), IRCodeCapacity);
    std::copy_n(code.constBegin(), codeBytes, record.begin() + IRRecordOffset::Code);
    std::copy(name->constBegin(), name->constEnd(), record.begin() + IRRecordOffset::Function);
    // Set last because it covers bytes 1 to 255; changing any of them afterwards needs a new CRC.
    record[IRRecordOffset::Crc] = IRDeviceRecordCrc(record);
    return record;
}

quint8 IRDeviceRecordCrc(const IRDeviceRecord &record) {
    static const CRC1632 crc;
    quint8 value = 0xFF;
    // Starting at 1 keeps the CRC byte out of its own sum.
    for (int i = 1; i < IRDeviceRecordSize; ++i)
        value = crc.crc8_update(record[i], value);
    return value;
}

QString IRBlockHex(const IRDeviceRecord &record, int block) {
    // Block 15 starts at byte 240, the function name.
    const auto *first = reinterpret_cast<const char *>(record.data()) + IRBlockSize * block;
    return QString::fromLatin1(QByteArray(first, IRBlockSize).toHex().toUpper());
}

bool IsIRSlot(int slot) {
    return slot >= 0 && slot < IRSlotCount;
}

} // namespace modIRControl
