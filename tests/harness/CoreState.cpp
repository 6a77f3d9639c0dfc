#include "harness/GlobalState.h"

#include "commands/IRCodeFile.h"
#include "commands/IRNamesRead.h"
#include "commands/IRProgress.h"
#include "lan/LanModuleConfig.h"
#include "link/modRS232.h"
#include "platform/QtTranslation.h"
#include "platform/RunStop.h"
#include "platform/SerialPort.h"
#include "project/FunctionTable.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"

#include <memory>

#include <sys/stat.h>

namespace harness {

namespace {

template <typename Record> void resetToProgramStart(Record &record) {
    // Some records are far too big for the stack; the fresh copy lives on the heap.
    record = *std::make_unique<Record>();
}

void resetLanguage() {
    modLanguage::LanguageText.fill(QString());
    // With an empty table, the built-in language also leaves no cause text and forgets the report of an
    // earlier load.
    modLanguage::LoadLanguage(0);
    (void)platform::useQtTranslation(false);
}

void resetLink() {
    // A port the case left open is closed; a number that names no device any more belongs to someone else
    // now and is only forgotten.
    struct stat port {};
    if (modRS232::ComHandle != -1 && ::fstat(modRS232::ComHandle, &port) == 0 && S_ISCHR(port.st_mode))
        modRS232::ClosePort();
    modRS232::ComHandle = -1;
    modRS232::PortGone = false;
    modRS232::setPortLostHandler(nullptr);
    platform::clearSerialLastError();
    runs::clearStopRequest();
}

} // namespace

void resetCoreState() {
    resetToProgramStart(project::ProjectHeader);
    resetToProgramStart(project::ProjectData);
    resetToProgramStart(project::ObjectValue);
    resetToProgramStart(modDatatable::FunctionTable);
    resetLanguage();
    resetLink();
    resetToProgramStart(modIRControl::IrcHeader);
    resetToProgramStart(modIRControl::IrcRecords);
    modIRControl::IrcCount = 0;
    modIRControl::SetBlockProgress(nullptr);
    modIRControl::ForgetNamesUnread();
    resetToProgramStart(modVelk10::LanModuleConfig());
}

} // namespace harness
