/*
 * Copies code bytes between a byte array and the fixed code buffer of a project record slot, with
 * CodeLen telling how many of those bytes count.
 */
#include "commands/IRSlotCode.h"

#include "commands/IRDeviceRecord.h"
#include "project/ProjectRecord.h"

#include <algorithm>

namespace modIRControl {

bool SetSlotCode(int slot, const QByteArray &code) {
    if (!IsIRSlot(slot) || code.size() > IRCodeCapacity)
        return false;
    project::IRRec &rec = project::ProjectData.IRCode[size_t(slot)];
    // Zeroing first leaves no bytes of a longer earlier code behind the new one.
    rec.Code.fill(0);
    std::copy(code.constBegin(), code.constEnd(), rec.Code.begin());
    rec.CodeLen = quint8(code.size());
    return true;
}

QByteArray GetSlotCode(int slot) {
    if (!IsIRSlot(slot))
        return {};
    const project::IRRec &rec = project::ProjectData.IRCode[size_t(slot)];
    // A stored length above the capacity is refused, not read.
    if (rec.CodeLen > IRCodeCapacity)
        return {};
    return QByteArray(reinterpret_cast<const char *>(rec.Code.data()), rec.CodeLen);
}

} // namespace modIRControl
