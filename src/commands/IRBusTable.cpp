#include "commands/IRBusTable.h"

#include "commands/IRNamesRead.h"
#include "link/Numbers.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

namespace modIRControl {

quint8 &BusTableEntry(int busType, int entry) {
    project::IRRec &record = project::ProjectData.IRCode.at(size_t(entry));
    return busType == MakersBus ? record.BusCmd : record.KnxCmd;
}

QString BusCommandItemText(int value) {
    using modLanguage::LanguageText;
    // Out of range shows as none: a value that names no slot reads as no command, never as another slot.
    if (value <= 0 || value > LastBusTableValue)
        return LanguageText[msg::NoIRCommand];
    const int slot = value - 1;
    const project::IRRec &record = project::ProjectData.IRCode.at(size_t(slot));
    return LanguageText[msg::IRCommandChoice] + QLatin1Char(' ') + modSendcode::Format2Digits(quint8(slot)) +
           QStringLiteral("  ") + ShownName(record.Model) + QStringLiteral(" - ") +
           ShownName(record.Function);
}

} // namespace modIRControl
