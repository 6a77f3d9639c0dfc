#pragma once

#include "commands/IRNamesRead.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <memory>

// What a start of the program leaves of the project: every byte of the record zero, then a new project's
// defaults, and nothing of what a read in an earlier run left.
inline void startProgramAfresh() {
    project::ProjectHeader = *std::make_unique<project::ProjectHeaderRecord>();
    project::ProjectData = *std::make_unique<project::ProjectDataRecord>();
    modIRControl::ForgetNamesUnread();
    project::SetDefaultData();
}
