// The reader of the controller's EIB/KNX information ("PKI") against arbitrary replies.
#include "FuzzSupport.h"

#include "link/KnxCommands.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <algorithm>

namespace {

bool isFlag(project::Flag flag) {
    return flag == project::FlagTrue || flag == project::FlagFalse;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    project::SetDefaultData();
    const project::ProjectDataRecord before = project::ProjectData;

    const bool taken = modProg::takeKnxInfoReply(fuzz::textOf(fuzz::bytesOf(data, size)));

    project::ProjectDataRecord after = project::ProjectData;
    if (!taken)
        fuzz::require(after == before, "a refused reply changes nothing");
    const auto &active = after.KnxSettings.FuncGroupActive;
    fuzz::require(std::all_of(active.begin(), active.end(), isFlag), "function group flags are -1 or 0");
    // Apart from the bus side that the reply describes, the record stays as it was.
    after.KnxSettings = before.KnxSettings;
    fuzz::require(after == before, "only the bus side changes");
    return 0;
}
