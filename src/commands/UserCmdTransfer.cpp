/*
 * Sends the 40 user commands and their four tables to the controller and collects the lines it did
 * not confirm. Each command's hex digits, with blanks removed, go out in two halves of up to 28
 * digits, command n as line n and line n + 40. Then come the four tables built by tableArguments,
 * one 40-character line each. Progress advances one step per command and one per table.
 */
#include "commands/UserCmdTransfer.h"

#include "commands/UserCmdLists.h"
#include "link/ProgressSink.h"
#include "link/UserCmdCommands.h"
#include "link/modRS232.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"

namespace usercmd {

namespace {

// 28 hex digits are 14 bytes, one half of a command.
constexpr int halfDigitCount = 28;
// 40 command steps plus 4 table steps, so positions run from 0 to 43.
constexpr int progressMax = 44;

// Value 3 with count 10 gives '3'. A value of 12 or -1 gives '0'. Follow-up values above 9 go past
// the digits: 40 gives code 88, 'X'.
QChar tableCharacter(int value, int count) {
    return QChar(u'0' + (inList(value, count) ? value : 0));
}

// Bit 0 is RS232, bit 1 LAN and bit 2 the external output; all three set give 7, sent as '7'.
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

Unconfirmed TransferUserCommands(ProgressSink &progress) {
    progress.setVisible(true);
    progress.setMin(0);
    progress.setMax(progressMax);
    // The run sends even when the autosave fails: the controller is what the user asked to update.
    modFile::AutoSave();

    Unconfirmed unconfirmed;
    // A lost port ends the run at once; the main window reports the loss.
    for (int n = 0; n < project::UserCmdCount && !modRS232::PortGone; ++n) {
        progress.setPosition(n);
        // A command of 40 digits goes out as 28 digits and then 12. One of 28 digits or fewer
        // sends an empty second half.
        const QString hex = storedHexDigits(n).remove(QLatin1Char(' '));
        const bool first = modProg::SetKNXUsercommand(quint8(n), hex.left(halfDigitCount));
        const bool second = modProg::SetKNXUsercommand(quint8(n + project::UserCmdCount),
                                                       hex.mid(halfDigitCount, halfDigitCount));
        // Each bool counts as 0 or 1, so a command with both halves unconfirmed adds 2 lines but
        // is listed once. The commands list stays ascending because n only grows.
        unconfirmed.lines += !first + !second;
        if (!first || !second)
            unconfirmed.commands.push_back(n + 1);
    }
    const TableArguments arguments = tableArguments();
    // Ties each table to its sender and its argument, so the loop reports the right Table. The
    // entries follow the enum order, which is the order they are sent. Each argument refers into
    // arguments, which lives until the function returns.
    const struct {
        Table table;
        bool (*send)(const QString &);
        const QString &argument;
    } tables[] = {
        {Table::Outputs, modProg::SetKNXUserCmdFlags, arguments.flags},
        {Table::Waits, modProg::SetKNXUserCmdTimer, arguments.timers},
        {Table::FollowUps, modProg::SetKNXUserCmdNext, arguments.next},
        {Table::FollowUpWaits, modProg::SetKNXUserCmdNextDelayWait, arguments.delays},
    };
    // The table steps follow on at position 40, after the command steps.
    int position = project::UserCmdCount;
    for (const auto &line : tables) {
        progress.setPosition(position++);
        if (!line.send(line.argument)) {
            ++unconfirmed.lines;
            unconfirmed.tables.push_back(line.table);
        }
    }
    // The progress sink is visible only while the run lasts.
    progress.setVisible(false);
    return unconfirmed;
}

} // namespace usercmd
