#include "link/ReadAll.h"

#include "link/AudioCommands.h"
#include "link/HexText.h"
#include "link/KnxCommands.h"
#include "link/ProgressSink.h"
#include "link/ReplyText.h"
#include "link/SendCheck.h"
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

#include <array>
#include <span>

namespace modSendcode {

// A lost port ends the run, and so does a quit. Quit waits for a stop point: the runs ask here before each
// step, so a Yes to the quit question ends a run between two steps, never inside one.
bool RunCutShort() {
    return runs::quitRequested() || modRS232::PortGone;
}

// A lost port ends the run: the window that shows the connection reports the loss once, and a box of the
// run's own would say the same another way. One box at a time: the box waits for a question that shows (the
// quit question, asked while the run goes on), whose answer may be to leave.
void RunMsgBox(const QString &text, int style) {
    platform::awaitShownBoxes();
    if (!RunCutShort())
        platform::MsgBox(text, style, platform::programTitle);
}

namespace {

constexpr int stopBox = platform::vbOKOnly | platform::vbCritical | platform::vbMsgBoxSetForeground;
constexpr int stopQuestion = platform::vbYesNo | platform::vbCritical | platform::vbMsgBoxSetForeground;

// A read procedure and the name its failure message gives (with its leading blank).
struct ReadStep {
    const char *name;
    bool (*read)();
};

constexpr ReadStep channelStep{" GetAllChannel", &modHelp2::GetAllChannel};
constexpr ReadStep muteStep{" GetAllChannelMute", &modHelp2::GetAllChannelMute};
constexpr ReadStep priorityStep{" GetAllChannelPriority", &modHelp2::GetAllChannelPriority};
constexpr ReadStep monitorStep{" GetMonitorChannel", &modChannel::GetMonitorChannel};
constexpr ReadStep inputGainStep{" GetAllInputGain", &modProg::GetAllInputGain};
constexpr ReadStep volumeStep{" GetAllVolume", &modProg::GetAllVolume};
constexpr ReadStep balanceStep{" GetAllBalance", &modProg::GetAllBalance};
constexpr ReadStep loudnessStep{" GetAllLoudness", &modProg::GetAllLoudness};
constexpr ReadStep trebleStep{" GetAllTreble", &modProg::GetAllTreble};
constexpr ReadStep middleStep{" GetAllMiddle", &modProg::GetAllMiddle};
constexpr ReadStep bassStep{" GetAllBass", &modProg::GetAllBass};
constexpr ReadStep knxInfoStep{" GetKNXInfo", &modProg::GetKNXInfo};
constexpr ReadStep userCmdFlagsStep{" GetKNXUserCmdFlags", &modProg::GetKNXUserCmdFlags};
constexpr ReadStep userCmdTimerStep{" GetKNXUserCmdTimer", &modProg::GetKNXUserCmdTimer};
constexpr ReadStep userCmdNextStep{" GetKNXUserCmdNext", &modProg::GetKNXUserCmdNext};
constexpr ReadStep userCmdNextDelayStep{" GetKNXUserCmdNextDelayWait", &modProg::GetKNXUserCmdNextDelayWait};

// Read-all: positions 2 to 12, then the front light at 13, then positions 14 to 18.
constexpr ReadStep zoneAndAudioSteps[] = {channelStep,   muteStep,   priorityStep, monitorStep,
                                          inputGainStep, volumeStep, balanceStep,  loudnessStep,
                                          trebleStep,    middleStep, bassStep};
constexpr ReadStep busSteps[] = {knxInfoStep, userCmdFlagsStep, userCmdTimerStep, userCmdNextStep,
                                 userCmdNextDelayStep};
constexpr int firstZoneStepPosition = 2;
constexpr int frontLightPosition = 13;
constexpr int firstBusStepPosition = 14;

constexpr ReadStep zoneRereadSteps[] = {channelStep,  muteStep,   priorityStep, volumeStep, balanceStep,
                                        loudnessStep, trebleStep, middleStep,   bassStep};

constexpr int progressMin = 0;
constexpr int progressMax = 102;
constexpr int modeFlagsPosition = 1;
constexpr int firstHalfPosition = 18;

QString transferErrorPrefix() {
    return modLanguage::LanguageText[msg::StepFailed];
}

// A step that failed because the run was cut short is not reported: the quit needs no box, and the lost
// port is reported once by the window.
void reportFailedStep(const QString &text) {
    RunMsgBox(transferErrorPrefix() + text, stopBox);
}

void reportFailedStep(const char *name) {
    reportFailedStep(QLatin1String(name));
}

// False when the step failed.
bool runStep(const ReadStep &step) {
    if (step.read())
        return true;
    reportFailedStep(step.name);
    return false;
}

void runStepsFrom(std::span<const ReadStep> steps, ProgressSink &progress, int firstPosition) {
    int position = firstPosition;
    for (const ReadStep &step : steps) {
        if (RunCutShort())
            return;
        progress.setPosition(position++);
        (void)runStep(step);
    }
}

bool userWantsToStop(const QString &what) {
    return platform::MsgBox(what + platform::vbCrLf + modLanguage::LanguageText[msg::AskStop], stopQuestion,
                            platform::programTitle) == platform::vbYes;
}

// Half n of the controller's user-command store is the first part of command n, half n + 40 the rest.
constexpr int commandCount = project::UserCmdCount;
constexpr int halfCount = 2 * commandCount;
constexpr int halfDigitCount = 28;

struct UserCommandHalves {
    std::array<QString, halfCount> digits;
    std::array<bool, halfCount> read{};
};

// False when the user chose to stop after a half could not be read.
bool readUserCommandHalves(ProgressSink &progress, UserCommandHalves &halves) {
    for (int i = 0; i < halfCount; ++i) {
        if (RunCutShort())
            return false;
        progress.setPosition(firstHalfPosition + i);
        halves.read[i] = modProg::GetKNXUsercommand(quint8(i), halves.digits[i]);
        if (!halves.read[i] && !RunCutShort() &&
            userWantsToStop(transferErrorPrefix() + QStringLiteral(" GetKNXUsercommand ") +
                            QString::number(i)))
            return false;
    }
    return true;
}

// The controller fills a first half to its 14 bytes before it takes a second one, so a second half behind
// a shorter first one would land in the wrong bytes of the command.
bool halvesFit(const QString &first, const QString &second) {
    return second.isEmpty() || first.size() == halfDigitCount;
}

void storeUserCommands(const UserCommandHalves &halves) {
    auto &stored = project::ProjectData.KnxSettings.UserCmdHex;
    for (int j = 0; j < commandCount; ++j) {
        // A failed read keeps the old value: joined around a half that could not be read, the command would
        // come out cut or with its second half in the place of its first.
        if (!halves.read[j] || !halves.read[j + commandCount])
            continue;
        const QString &first = halves.digits[j];
        const QString &second = halves.digits[j + commandCount];
        const QString command = first + second;
        if (command.isEmpty())
            continue;
        if (modHelp2::IsHexString(command) && halvesFit(first, second))
            stored[j] = command;
        else if (userWantsToStop(QStringLiteral("Error Format Usercommand ") + QString::number(j)))
            return;
    }
}

// Whether the mode flags were read.
bool readControllerSettings(ProgressSink &progress, ComponentMarks *marks) {
    if (!modChannel::GetExpertInfo(marks))
        reportFailedStep(" GetExpertInfo");
    if (RunCutShort())
        return false;
    const bool modeFlagsRead = ReadModeFlagsForConnection(&progress);

    runStepsFrom(zoneAndAudioSteps, progress, firstZoneStepPosition);
    if (RunCutShort())
        return modeFlagsRead;
    progress.setPosition(frontLightPosition);
    // A controller that does not say keeps the light as the project has it.
    if (!modProg::GetFrontLight(project::ProjectData.ControllerState.FrontLight))
        reportFailedStep(" GetFrontLight");
    runStepsFrom(busSteps, progress, firstBusStepPosition);
    return modeFlagsRead;
}

const char *const zoneResetRequests[] = {
    "CB1101", // all zones to input 1, video and audio
    "CB11DE", // mute off
    "CB11OF", // video priority off
    "PV1180", // volume 80
    "PL1140", // balance centre
    "PN1100", // loudness 0
    "PT1115", // treble 0 dB
    "PM1115", // middle 0 dB
    "PB1115", // bass 0 dB
    "PG0100", // gain 0 of inputs 1 to 4
    "PG0200", "PG0300", "PG0400",
};
constexpr int zoneResetPauseMs = 250;

} // namespace

bool ReadModeFlagsForConnection(ProgressSink *progress) {
    modRS232::LinkBusyGuard guard;
    if (!guard.acquired())
        return false;
    auto &controller = project::ProjectData.ControllerState;
    // A failed read keeps the old value, and nothing unread is written back: the controller's own flags
    // were never read, so none may overwrite them, not even the echo flags' switch.
    const bool read = modProg::GetModeFlags(controller.VolumeScale, controller.EchoFlag1,
                                            controller.EchoFlag2, controller.EchoFlag3, controller.ModeFlag5);
    if (!read)
        reportFailedStep(QStringLiteral(" GetModeFlags") + platform::vbCrLf +
                         modLanguage::LanguageText[msg::ModeFlagsLeftAlone]);
    if (RunCutShort())
        return read;
    if (progress)
        progress->setPosition(modeFlagsPosition);
    if (read && !modProg::SetModeFlags(controller.VolumeScale != project::FlagFalse, true, true, true, false))
        reportFailedStep(" SetModeFlags");
    return read;
}

ReadAllOutcome ReadAllSettings(ProgressSink &progress, ComponentMarks *marks) {
    modRS232::LinkBusyGuard guard;
    if (!guard.acquired())
        return {};
    progress.setVisible(true);
    progress.setMin(progressMin);
    progress.setMax(progressMax);
    progress.setPosition(0);

    ReadAllOutcome outcome{true, readControllerSettings(progress, marks)};
    UserCommandHalves halves;
    if (readUserCommandHalves(progress, halves))
        storeUserCommands(halves);

    progress.setVisible(false);
    return outcome;
}

QStringList GetAllZoneSettings() {
    modRS232::LinkBusyGuard guard;
    if (!guard.acquired())
        return {};
    QStringList failed;
    for (const ReadStep &step : zoneRereadSteps) {
        if (RunCutShort())
            break;
        if (!runStep(step))
            failed << QLatin1String(step.name).trimmed();
    }
    return failed;
}

QStringList ResetZonesToDefault() {
    modRS232::LinkBusyGuard guard;
    if (!guard.acquired())
        return {};
    QStringList refused;
    for (const char *request : zoneResetRequests) {
        if (RunCutShort())
            break;
        // Each line stands alone, so a refused one stops none of the others; it is reported all the same.
        if (modDatatable::SendForAnswer(replytext::request(QLatin1String(request))) ==
            modDatatable::Answer::Refused)
            refused << QLatin1String(request);
        modRS232::LinkPause(zoneResetPauseMs);
    }
    return refused;
}

} // namespace modSendcode
