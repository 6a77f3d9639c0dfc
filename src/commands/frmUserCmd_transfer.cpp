// The transfer button: all 40 commands and their tables to the controller.
#include "commands/frmUserCmd.h"

#include "commands/NumberRanges.h"
#include "commands/UserCmdTransfer.h"
#include "controls/ProgressBar.h"
#include "controls/ProgressBarSink.h"
#include "controls/RunEnd.h"
#include "controls/RunGate.h"
#include "link/ReadAll.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QPushButton>
#include <QScrollBar>
#include <QStringList>

#include <utility>

namespace {

QString unconfirmedLines(const usercmd::Unconfirmed &unconfirmed) {
    const auto &text = modLanguage::LanguageText;
    QStringList lines{text[msg::UnconfirmedLines].arg(unconfirmed.lines).arg(usercmd::TransferLineCount)};
    if (!unconfirmed.commands.empty())
        lines << text[msg::CommandsNotConfirmed].arg(modIRControl::numberRanges(unconfirmed.commands, 1));
    for (const usercmd::Table table : unconfirmed.tables) {
        constexpr int tableText[] = {msg::OutputsNotConfirmed, msg::WaitsNotConfirmed,
                                     msg::FollowUpsNotConfirmed, msg::NextWaitsNotConfirmed};
        lines << text[tableText[int(table)]];
    }
    return lines.join(platform::vbCrLf);
}

} // namespace

void frmUserCmd::cmdRefreshQLVUsercmd_Click() {
    // The rows wait, the pages can still be turned and the window closed (it closes once the transfer has
    // ended): an edit would reach the controller or not depending on where the transfer stands, and the code
    // table's dialog would hold the transfer still.
    const runs::Run gate(*this, {pageScroll, cmdClose});
    if (!gate.acquired())
        return;
    ProgressBarSink progress(*PBRefreshQLVUsercmd);
    const usercmd::Unconfirmed unconfirmed = usercmd::TransferUserCommands(progress);
    // The rows show the record again: a box that took text meanwhile from outside (an accessibility tool
    // can set the text of a disabled box) changed nothing in it.
    FillUsrCmdPage();
    // Count what failed: the lines go out whatever the answers; the user learns at the end how many the
    // controller did not confirm, and which commands and tables they belong to, before a close asked for
    // meanwhile takes the window away.
    // A lost port ends the run: the main window reports it once.
    if (unconfirmed.lines > 0)
        modSendcode::RunMsgBox(unconfirmedLines(unconfirmed),
                               platform::vbExclamation | platform::vbMsgBoxSetForeground);
    else
        controls::tellRunEnd(*this, modLanguage::LanguageText[msg::TransferDone]);
}
