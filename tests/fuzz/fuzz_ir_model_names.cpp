// The reader of the model-name dumps ("PXA06" with the names of slots 0 to 63, "PXA07" with those of 64 to
// 95) against arbitrary pairs of replies.
#include "FuzzSupport.h"

#include "commands/IRDeviceCommands.h"
#include "commands/IRDeviceRecord.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

namespace {

QString oldModel(int slot) {
    return QStringLiteral("old model %1").arg(slot);
}

bool within(const modIRControl::ModelNamePage &page, int slot) {
    return slot >= page.firstSlot && slot < page.firstSlot + page.count;
}

// Unread slots lie in the page, ascending, and keep their names; the slots of the other page are untouched.
void checkPage(const modIRControl::ModelNamePage &page, const std::vector<int> &unread) {
    fuzz::require(std::is_sorted(unread.begin(), unread.end()) &&
                      std::adjacent_find(unread.begin(), unread.end()) == unread.end(),
                  "unread slots are named once, ascending");
    for (int slot : unread) {
        fuzz::require(within(page, slot), "a dump names only the slots of its page");
        fuzz::require(project::ProjectData.IRCode[size_t(slot)].Model.value() ==
                          oldModel(slot).leftJustified(16),
                      "a slot whose name was not read keeps it");
    }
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

    checkPage(modIRControl::FirstModelNamePage,
              modIRControl::takeModelNameDump(first, modIRControl::FirstModelNamePage));
    for (int slot = 64; slot < modIRControl::IRSlotCount; ++slot)
        fuzz::require(project::ProjectData.IRCode[size_t(slot)].Model == before.IRCode[size_t(slot)].Model,
                      "the first dump leaves the second one's slots alone");
    checkPage(modIRControl::SecondModelNamePage,
              modIRControl::takeModelNameDump(second, modIRControl::SecondModelNamePage));

    project::ProjectDataRecord others = project::ProjectData;
    for (int slot = 0; slot < modIRControl::IRSlotCount; ++slot) {
        const QString model = project::ProjectData.IRCode[size_t(slot)].Model.value();
        fuzz::require(!model.contains(QChar(0)) && !model.contains(QChar(0xFF)),
                      "unused memory bytes are no part of a name");
        others.IRCode[size_t(slot)].Model = before.IRCode[size_t(slot)].Model;
    }
    fuzz::require(others == before, "only model names change");
    return 0;
}
