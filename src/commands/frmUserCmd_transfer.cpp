// The transfer button: all 40 commands and their tables to the controller.
#include "commands/frmUserCmd.h"

#include "commands/UserCmdTransfer.h"
#include "controls/ProgressBar.h"
#include "controls/ProgressBarSink.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QPushButton>

#include <utility>

void frmUserCmd::cmdRefreshQLVUsercmd_Click() {
    if (m_transferRunning)
        return;
    m_transferRunning = true;
    const bool transferEnabled = cmdRefreshQLVUsercmd->isEnabled();
    cmdRefreshQLVUsercmd->setEnabled(false);
    Command1->setEnabled(false);
    // The rows wait, the pages can still be turned: an edit would reach the controller or not depending
    // on where the transfer stands, and the code table's dialog would hold the transfer still. Each
    // control of a row keeps its own state for the release.
    picEditList->setEnabled(false);
    ProgressBarSink progress(*PBRefreshQLVUsercmd);
    const int unconfirmed = usercmd::TransferUserCommands(progress);
    picEditList->setEnabled(true);
    cmdRefreshQLVUsercmd->setEnabled(transferEnabled);
    Command1->setEnabled(true);
    m_transferRunning = false;
    // Count what failed: the lines go out whatever the answers; the user learns at the end how many the
    // controller refused.
    if (unconfirmed > 0 && !modRS232::PortGone)
        platform::MsgBox(
            modLanguage::LanguageText[msg::UnconfirmedLines].arg(unconfirmed).arg(usercmd::TransferLineCount),
            platform::vbExclamation | platform::vbMsgBoxSetForeground, platform::programTitle);
    if (std::exchange(m_closeAfterTransfer, false))
        close();
}
