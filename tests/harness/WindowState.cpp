/*
 * Resets the window-level globals between cases. Every IR slot is marked learned, the ASCII code
 * result and the LAN search results are cleared, and the file dialog handler and the desktop
 * opener are removed.
 */
#include "harness/GlobalState.h"

#include "commands/IRWindowState.h"
#include "commands/frmAscCode.h"
#include "controls/CtlDlgSndModul.h"
#include "lan/frmSearchLAN.h"
#include "platform/DesktopOpen.h"

namespace harness {

void resetWindowState() {
    modIRControl::IRSlotState.fill(modIRControl::SlotLearned);
    AscCodeResult.clear();
    SearchSelectedIP.clear();
    SearchResultList.fill(QString());
    CtlDlgSndModul::setFileDialogHandler(nullptr);
    platform::setDesktopOpener(nullptr);
}

} // namespace harness
