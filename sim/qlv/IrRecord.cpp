/*
 * Computes and checks the CRC of infrared slot records and builds the record an unused slot holds.
 */
#include "IrRecord.h"

namespace qlvsim {

quint8 irRecordCrc(QByteArrayView record) {
    quint8 crc = 0xFF;
    // Starts at index 1 so the CRC byte itself is never part of the sum.
    for (qsizetype i = 1; i < record.size(); ++i) {
        crc ^= quint8(record[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80) ? quint8((crc << 1) ^ 0x07) : quint8(crc << 1);
    }
    return crc;
}

bool irRecordValid(QByteArrayView record, int slot) {
    return record.size() == irRecordSize && quint8(record[0]) == irRecordCrc(record) &&
           quint8(record[1]) == slot && quint8(record[2]) <= irCodeCapacity;
}

QByteArray emptyIrRecord(int slot) {
    QByteArray record(irRecordSize, '\0');
    record[1] = char(slot);
    record.replace(240, irModelSize, QByteArray(irModelSize, ' '));
    // The CRC comes last, once slot and blank name are in place.
    record[0] = char(irRecordCrc(record));
    return record;
}

} // namespace qlvsim
