// The reader of the model-name dumps ("PXA06", whose first 32 data lines are no names, then "PXA07")
// against arbitrary pairs of replies.
#include "FuzzSupport.h"

#include "commands/IRDeviceCommands.h"
#include "commands/IRDeviceRecord.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

constexpr int settingsLines = 32;

QString oldModel(int slot) {
    return QStringLiteral("old model %1").arg(slot);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    project::SetDefaultData();
    for (int slot = 0; slot < modIRControl::IRSlotCount; ++slot)
        project::ProjectData.IRCode[size_t(slot)].Model = oldModel(slot);
    const project::ProjectDataRecord before = project::ProjectData;
    FuzzedDataProvider input(data, size);
    const QString first = fuzz::textOf(input.ConsumeRandomLengthString());
    const QString second = fuzz::textOf(input.ConsumeRemainingBytesAsString());

    int next = 0;
    if (modIRControl::takeModelNameDump(first, settingsLines, next) == modIRControl::ModelNameDump::Missing) {
        fuzz::require(project::ProjectData == before && next == 0, "a missing dump changes nothing");
        return 0;
    }
    const int afterFirst = next;
    if (modIRControl::takeModelNameDump(second, 0, next) == modIRControl::ModelNameDump::Missing)
        fuzz::require(next == afterFirst, "a missing second dump names no slot");
    fuzz::require(next >= 0 && next <= modIRControl::IRSlotCount, "names go to slots 0 to 95");

    project::ProjectDataRecord others = project::ProjectData;
    for (int slot = 0; slot < modIRControl::IRSlotCount; ++slot) {
        const QString model = project::ProjectData.IRCode[size_t(slot)].Model.value();
        if (slot >= next)
            fuzz::require(model == oldModel(slot).leftJustified(16), "slots after the last name keep theirs");
        fuzz::require(!model.contains(QChar(0)) && !model.contains(QChar(0xFF)),
                      "unused memory bytes are no part of a name");
        others.IRCode[size_t(slot)].Model = before.IRCode[size_t(slot)].Model;
    }
    fuzz::require(others == before, "only model names change");
    return 0;
}
