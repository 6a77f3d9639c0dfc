#include "commands/UserCmdTransfer.h"

#include "commands/UserCmdLists.h"
#include "link/ProgressSink.h"
#include "link/UserCmdCommands.h"
#include "link/modRS232.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"

namespace usercmd {

namespace {

constexpr int halfDigitCount = 28;
constexpr int progressMax = 44;

QChar tableCharacter(int value, int count) {
    return QChar(u'0' + (inList(value, count) ? value : 0));
}

int outputBits(int k) {
    const auto &knx = project::ProjectData.KnxSettings;
    return (knx.UserCmdOutRS232[k] ? 1 : 0) + (knx.UserCmdOutLAN[k] ? 2 : 0) + (knx.UserCmdOutExt[k] ? 4 : 0);
}

} // namespace

TableArguments tableArguments() {
    const auto &knx = project::ProjectData.KnxSettings;
    TableArguments arguments;
    for (int k = 0; k < project::UserCmdCount; ++k) {
        arguments.flags += QChar(u'0' + outputBits(k));
        arguments.timers += tableCharacter(knx.UserCmdTimer[k], WaitEntryCount);
        arguments.next += tableCharacter(knx.UserCmdNext[k], FollowUpEntryCount);
        arguments.delays += tableCharacter(knx.UserCmdNextDelay[k], WaitEntryCount);
    }
    return arguments;
}

int TransferUserCommands(ProgressSink &progress) {
    progress.setVisible(true);
    progress.setMin(0);
    progress.setMax(progressMax);
    // The run sends even when the autosave fails: the controller is what the user asked to update.
    modFile::AutoSave();

    int unconfirmed = 0;
    const auto count = [&unconfirmed](bool confirmed) {
        if (!confirmed)
            ++unconfirmed;
    };
    // A lost port ends the run at once; the main window reports the loss.
    for (int n = 0; n < project::UserCmdCount && !modRS232::PortGone; ++n) {
        progress.setPosition(n);
        const QString hex = storedHexDigits(n).remove(QLatin1Char(' '));
        count(modProg::SetKNXUsercommand(quint8(n), hex.left(halfDigitCount)));
        count(modProg::SetKNXUsercommand(quint8(n + project::UserCmdCount),
                                         hex.mid(halfDigitCount, halfDigitCount)));
    }
    const TableArguments tables = tableArguments();
    progress.setPosition(40);
    count(modProg::SetKNXUserCmdFlags(tables.flags));
    progress.setPosition(41);
    count(modProg::SetKNXUserCmdTimer(tables.timers));
    progress.setPosition(42);
    count(modProg::SetKNXUserCmdNext(tables.next));
    progress.setPosition(43);
    count(modProg::SetKNXUserCmdNextDelayWait(tables.delays));
    progress.setVisible(false);
    return unconfirmed;
}

} // namespace usercmd
