#include "mainwindow/WholeRecordTransfer.h"

#include "commands/UserCmdTransfer.h"
#include "controls/ProgressBar.h"
#include "controls/RunEnd.h"
#include "link/AudioCommands.h"
#include "link/KnxCommands.h"
#include "link/ReadAll.h"
#include "link/SystemCommands.h"
#include "link/UserCmdCommands.h"
#include "link/ZoneCommands.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "platform/RunStop.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QLabel>

namespace {

using modLanguage::LanguageText;
using project::ProjectData;

constexpr int BarMax = 255;
constexpr int StartPauseMs = 100;
constexpr int GainPauseMs = 300;
constexpr int CommandPauseMs = 100;
constexpr int EndPauseMs = 2000;
constexpr quint8 MinimumVolume = 20;
// Each user command travels in two halves of up to 14 bytes: 28 hex digits each.
constexpr int HalfDigits = 28;

using platform::vbCrLf;

QString numbered(const char *text, int number) {
    return QLatin1String(text) + QString::number(number);
}

// The user-command steps name their failure with the word for "error" of the language at hand.
QString failedStep(const QString &step) {
    return step + QLatin1Char(' ') + LanguageText[msg::Error];
}

bool isSet(project::Flag flag) {
    return flag != 0;
}

// A level or gain step passes only on the controller's confirmation: a refusal fails it, also behind an echo.
bool confirmed(modDatatable::Answer answer) {
    return answer == modDatatable::Answer::Confirmed;
}

} // namespace

WholeRecordTransfer::WholeRecordTransfer(ProgressBar &bar, QLabel &status) : m_bar(bar), m_status(status) {}

void WholeRecordTransfer::run() {
    if (!modRS232::PortIsOpen()) {
        modSendcode::RunMsgBox(LanguageText[msg::NotConnected],
                               platform::vbCritical | platform::vbMsgBoxSetForeground);
        finish();
        return;
    }
    m_bar.setVisible(true);
    m_bar.setMax(BarMax);
    m_bar.setMin(0);
    m_bar.setPosition(0);
    m_status.show();
    modRS232::LinkPause(StartPauseMs);
    m_bar.setPosition(1);

    // Stop at the first refusal: the steps end the run themselves when a command is refused or the user
    // stops it. The user commands and their tables go as one step: a stop asked for meanwhile waits for
    // its end. A run that ends without a box is still heard to end.
    const bool whole = sendInputGains() && sendMinimumVolumes() && sendZones() && sendBusAddress() &&
                       sendFunctionGroups() && sendUpDownValues() && sendChangedObjects() &&
                       sendUserCommands() && sendUserCommandTables() && goesOn(Cut::WholeStepDone) &&
                       sendMonitorAndFrontLight();
    tellHowItEnded();
    if (whole && !runs::stopRequested())
        controls::tellRunEnd(m_bar, LanguageText[msg::TransferDone]);
    finish();
}

bool WholeRecordTransfer::sendInputGains() {
    return sendConfirmedEach(
        project::InputCount, "Transfer...Inputgain ",
        [](int input) {
            return confirmed(modProg::SetInputGain(quint8(input + 1), ProjectData.InputGain[input]));
        },
        "InputGain Error ", GainPauseMs, Each::Input);
}

// Every zone goes quiet first, so that no zone plays loud while its own settings are still on the way.
bool WholeRecordTransfer::sendMinimumVolumes() {
    return sendConfirmedEach(
        project::ZoneCount, "Transfer...Set Volume minimal ",
        [](int zone) { return confirmed(modProg::SetVolume(quint8(zone + 1), MinimumVolume)); },
        "Volume Error ", CommandPauseMs, Each::Zone);
}

bool WholeRecordTransfer::sendZones() {
    for (int zone = 0; zone < project::ZoneCount; ++zone) {
        if (!sendZone(zone))
            return false;
    }
    return true;
}

bool WholeRecordTransfer::sendZone(int zoneIndex) {
    const project::RoomRecord &room = ProjectData.Rooms[zoneIndex];
    const auto zone = quint8(zoneIndex + 1);
    const struct {
        const char *status;
        Command command;
        const char *error;
    } commands[] = {
        {"Transfer...Set VideoChannel ",
         [&] { return confirmed(modChannel::SetChannel(zone, room.VideoChannel, true, false)); },
         "Video Channel Error "},
        {"Transfer...Set AudioChannel ",
         [&] { return confirmed(modChannel::SetChannel(zone, room.AudioChannel, false, true)); },
         "Audio Channel Error "},
        {"Transfer...Set VideoMute ",
         [&] { return confirmed(modChannel::SetMute(zone, isSet(room.VideoMute), true, false)); },
         "Video Mute Error "},
        {"Transfer...Set AudioMute ",
         [&] { return confirmed(modChannel::SetMute(zone, isSet(room.AudioMute), false, true)); },
         "Audio Mute Error "},
        {"Transfer...Set VideoPriority ",
         [&] { return confirmed(modChannel::SetVideoPriority(zone, isSet(room.VideoPriority))); },
         "Video Priority Error "},
        {"Transfer...Set Audio Volume ", [&] { return confirmed(modProg::SetVolume(zone, room.Volume)); },
         "Audio Volume "},
        {"Transfer...Set Audio Balance ", [&] { return confirmed(modProg::SetBalance(zone, room.Balance)); },
         "Audio Balance "},
        {"Transfer...Set Audio Loudness ",
         [&] { return confirmed(modProg::SetLoudness(zone, room.Loudness)); }, "Audio Loudness "},
        {"Transfer...Set Audio Treble ", [&] { return confirmed(modProg::SetTreble(zone, room.Treble)); },
         "Audio Treble "},
        {"Transfer...Set Audio Middle ", [&] { return confirmed(modProg::SetMiddle(zone, room.Middle)); },
         "Audio Middle "},
        {"Transfer...Set Audio Bass ", [&] { return confirmed(modProg::SetBass(zone, room.Bass)); },
         "Audio Bass "},
    };
    for (const auto &command : commands) {
        if (!sendConfirmed(numbered(command.status, zone), command.command,
                           numbered(command.error, zoneIndex), CommandPauseMs, zone))
            return false;
    }
    return true;
}

bool WholeRecordTransfer::sendBusAddress() {
    const project::KnxSettingsRecord &knx = ProjectData.KnxSettings;
    return sendBusItem(
        QStringLiteral("Transfer...Physical/Group Address "),
        [&] {
            return modProg::SetKNXAddress(knx.GroupAddrMainMiddle, knx.PhysAddrAreaLine, knx.PhysAddrMember);
        },
        QStringLiteral("PhyGrpAdr Error"));
}

bool WholeRecordTransfer::sendFunctionGroups() {
    const project::KnxSettingsRecord &knx = ProjectData.KnxSettings;
    for (int group = 0; group < project::FuncGroupCount; ++group) {
        if (!sendBusItem(
                numbered("Transfer...Function Group De/Active ", group + 1),
                [&] { return modProg::SetKNXGroupActive(quint8(group), isSet(knx.FuncGroupActive[group])); },
                numbered("GrpAct Error", group)))
            return false;
    }
    return true;
}

bool WholeRecordTransfer::sendUpDownValues() {
    for (int group = 0; group < project::UpDownGroupCount; ++group) {
        const auto &values = ProjectData.KnxSettings.DUSValue[group];
        if (!sendBusItem(
                numbered("Transfer...DUS Value ", group + 1),
                [&] {
                    return modProg::SetKNXGroupValues(quint8(group), values[0], values[1], values[2],
                                                      values[3]);
                },
                numbered("DUS Error", group)))
            return false;
    }
    return true;
}

bool WholeRecordTransfer::sendChangedObjects() {
    for (int slot = 0; slot < project::ModifiedObjectSlots; ++slot) {
        const auto &row = ProjectData.KnxSettings.ModifiedObject[slot];
        if (!sendBusItem(
                numbered("Transfer...New Functions Value ", slot + 1),
                [&] {
                    return modProg::SetKNXFuncValues(quint8(slot), row[0], row[1], row[2], row[3], row[4]);
                },
                numbered("FuV Error ", slot)))
            return false;
    }
    return true;
}

// No stop point inside: the commands and their tables belong together, so they are sent whole, and a stop
// asked for meanwhile is taken after the tables.
bool WholeRecordTransfer::sendUserCommands() {
    const project::KnxSettingsRecord &knx = ProjectData.KnxSettings;
    for (int command = 0; command < project::UserCmdCount; ++command) {
        showStatus(numbered("Transfer...EIB/KNX-Usercommand ", command + 1));
        advance();
        const QString digits = knx.UserCmdHex[command].value().remove(QLatin1Char(' '));
        if (!modProg::SetKNXUsercommand(quint8(command), digits.mid(0, HalfDigits)))
            return fail(failedStep(numbered("Usercommand (low)", command)));
        if (!modProg::SetKNXUsercommand(quint8(command + project::UserCmdCount),
                                        digits.mid(HalfDigits, HalfDigits)))
            return fail(failedStep(numbered("Usercommand (high)", command)));
    }
    return true;
}

// A table value that a loaded file holds out of its range goes out as the table's "none", as the
// user-command editor's own transfer sends it.
bool WholeRecordTransfer::sendUserCommandTables() {
    const usercmd::TableArguments arguments = usercmd::tableArguments();
    const struct {
        const char *status;
        bool (*send)(const QString &);
        const QString &table;
        const char *error;
    } tables[] = {
        {"Transfer...EIB/KNX-Usercmd Flags", modProg::SetKNXUserCmdFlags, arguments.flags, "Usercmd Flags"},
        {"Transfer...EIB/KNX-Usercmd Timer", modProg::SetKNXUserCmdTimer, arguments.timers,
         "Usercmd Flags Timer"},
        {"Transfer...EIB/KNX-Usercmd Next", modProg::SetKNXUserCmdNext, arguments.next, "Usercmd Next"},
        {"Transfer...EIB/KNX-Usercmd next Timer", modProg::SetKNXUserCmdNextDelayWait, arguments.delays,
         "Usercmd Next Timer"},
    };
    for (const auto &table : tables) {
        showStatus(QLatin1String(table.status));
        advance();
        if (!table.send(table.table))
            return fail(failedStep(QLatin1String(table.error)));
    }
    return true;
}

// Neither needs the controller's "OK": both are sent on purpose without asking for it. Stop at the first
// refusal all the same: it ends the run as every refused command does. After the front light nothing is
// left to stop.
bool WholeRecordTransfer::sendMonitorAndFrontLight() {
    const project::ControllerStateRecord &state = ProjectData.ControllerState;
    return sendUnexamined(
               QStringLiteral("Transfer...Monitor Channel "),
               [&] { return modChannel::SetMonitorChannel(state.MonitorChannel); },
               QStringLiteral("Monitor Channel Error")) &&
           goesOn(Cut::Command) &&
           sendUnexamined(
               QStringLiteral("Transfer...Front LED "),
               [&] { return modProg::SetFrontLight(isSet(state.FrontLight)); },
               QStringLiteral("Front LED Error"));
}

bool WholeRecordTransfer::sendUnexamined(const QString &status, const AnsweredCommand &command,
                                         const QString &error) {
    showStatus(status);
    const bool refused = command() == modDatatable::Answer::Refused;
    advance();
    if (refused)
        return fail(error);
    modRS232::LinkPause(CommandPauseMs);
    modRS232::LinkDoEvents();
    return true;
}

bool WholeRecordTransfer::sendConfirmed(const QString &status, const Command &command, const QString &error,
                                        int pauseMs, int zone) {
    showStatus(status);
    if (!command())
        return fail(error, zone);
    modRS232::LinkPause(pauseMs);
    modRS232::LinkDoEvents();
    advance();
    return goesOn(Cut::Command);
}

bool WholeRecordTransfer::sendConfirmedEach(int count, const char *status, const NumberedCommand &command,
                                            const char *error, int pauseMs, Each each) {
    for (int index = 0; index < count; ++index) {
        const int zone = each == Each::Zone ? index + 1 : 0;
        if (!sendConfirmed(
                numbered(status, index + 1), [&] { return command(index); }, numbered(error, index), pauseMs,
                zone))
            return false;
    }
    return true;
}

bool WholeRecordTransfer::sendBusItem(const QString &status, const Command &command, const QString &error) {
    showStatus(status);
    const bool confirmed = command();
    advance();
    if (!confirmed)
        return fail(error);
    modRS232::LinkPause(CommandPauseMs);
    modRS232::LinkDoEvents();
    return goesOn(Cut::Command);
}

// Stop means stop: every command that stands alone is a stop point, so a stop asked for is taken at the end
// of the command under way (with its pause). The run notes where it stopped: the status still names the last
// command sent.
bool WholeRecordTransfer::goesOn(Cut cut) {
    if (!runs::stopRequested())
        return true;
    m_stoppedAfter = m_status.text();
    m_stoppedAfterWholeStep = cut == Cut::WholeStepDone;
    return false;
}

// An outcome told as it happened: a stop that ended the run says up to where it got, and why the user
// commands still went out; a stop that came when nothing was left says the transfer was complete. A failure
// has said where the run ended already, whatever was asked meanwhile.
void WholeRecordTransfer::tellHowItEnded() {
    constexpr int warning = platform::vbExclamation | platform::vbMsgBoxSetForeground;
    if (m_stoppedAfter) {
        QString text = LanguageText[msg::UserStopped] + vbCrLf +
                       LanguageText[msg::TransferStoppedAfter].arg(*m_stoppedAfter);
        if (m_stoppedAfterWholeStep)
            text += vbCrLf + LanguageText[msg::TransferUserCommandsWhole];
        modSendcode::RunMsgBox(text, warning);
    } else if (!m_failed && runs::stopRequested()) {
        modSendcode::RunMsgBox(LanguageText[msg::TransferCompleteAtStop],
                               platform::vbInformation | platform::vbMsgBoxSetForeground);
    }
}

// After a quit or with the port gone the run just ends: the user is leaving, or the window reports the lost
// port once.
bool WholeRecordTransfer::fail(const QString &error, int zone) {
    m_failed = true;
    const QString check =
        zone > 0 ? LanguageText[msg::TransferCheckOutput].arg(LanguageText[msg::OutputNumbered].arg(zone))
                 : LanguageText[msg::TransferCheckLink];
    modSendcode::RunMsgBox(LanguageText[msg::TransferFailed] + vbCrLf + error + vbCrLf + vbCrLf +
                               LanguageText[msg::TransferStoppedAt].arg(m_status.text()) + vbCrLf + check,
                           platform::vbCritical | platform::vbMsgBoxSetForeground);
    return false;
}

void WholeRecordTransfer::showStatus(const QString &text) {
    m_status.setText(text);
}

void WholeRecordTransfer::advance() {
    m_bar.setPosition(m_bar.Position() + 1);
}

// The last status text and bar position stay on screen for two seconds, a failure's included.
// A run cut short ends at once.
void WholeRecordTransfer::finish() {
    if (!modSendcode::RunCutShort()) {
        modRS232::LinkPause(EndPauseMs);
        modRS232::LinkDoEvents();
    }
    m_status.setText(QString());
    m_status.hide();
    m_bar.setVisible(false);
}
