#pragma once

#include "commands/IRDeviceRecord.h"
#include "project/ProjectRecord.h"

#include <QByteArray>

// What the IR tests share: sample codes, a slot of the record, a device record as the controller stores it.

// The controller's sample code in program form, as a learn brings it in: its own length, the checksum,
// 06 00 FF FF, the rest as sent.
inline const QByteArray learnedSample = QByteArray::fromHex("18090600FFFF0D0A0081FE8D7F80C0FF0102030405060708");
// A short code that stands in a slot before a run replaces it.
inline const QByteArray oldCode = QByteArray::fromHex("0A0B0600FFFF01020304");

inline project::IRRec &slot(int i) {
    return project::ProjectData.IRCode[size_t(i)];
}

inline QByteArray recordBytes(const modIRControl::IRDeviceRecord &record) {
    return QByteArray(reinterpret_cast<const char *>(record.data()), int(record.size()));
}
