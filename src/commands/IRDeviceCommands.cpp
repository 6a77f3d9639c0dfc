#include "commands/IRDeviceCommands.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRDump.h"
#include "commands/IRProgress.h"
#include "link/Numbers.h"
#include "link/ReplyText.h"
#include "link/modRS232.h"
#include "platform/Encoding.h"
#include "project/ProjectRecord.h"

#include <algorithm>

namespace modIRControl {

namespace {

constexpr int usualTries = 100;
constexpr int oneTry = 1;
constexpr int afterTestSendMs = 500;
constexpr int afterVersionMs = 500;
constexpr int modelDumpWaitMs = 250;
constexpr int eraseStepPauseMs = 750;
constexpr int versionColumn = 5;
constexpr int versionWidth = 9;
constexpr int settingsLinesInFirstDump = 32;
constexpr int irBoardFirst = 15;
constexpr int irBoardSecond = 16;

bool sendTest(const QString &request) {
    const modRS232::LinkBusyGuard busy;
    if (!busy.acquired())
        return false;
    (void)modRS232::SendReceive(replytext::request(request), oneTry, 0);
    modRS232::LinkPause(afterTestSendMs);
    return true;
}

bool sendBusCommand(int index) {
    if (!IsIRSlot(index))
        return false;
    return sendTest(QStringLiteral("PISK") + modSendcode::Format2Digits(quint8(index)));
}

// A model name line: its bytes as text, without the NUL and 0xFF bytes of unused memory.
QString modelNameOf(const QByteArray &bytes) {
    QByteArray name = bytes;
    name.removeIf([](char b) { return b == '\0' || b == '\xFF'; });
    return platform::fromAnsi(name);
}

QString modelDump(const QString &request) {
    return modRS232::SendReceive(replytext::request(request), usualTries, modelDumpWaitMs);
}

} // namespace

ModelNameDump takeModelNameDump(const QString &reply, int skip, int &next) {
    const std::vector<DumpLine> lines = ParseDump(reply);
    if (lines.empty())
        return ModelNameDump::Missing;
    bool whole = true;
    for (size_t i = size_t(skip); i < lines.size() && next < IRSlotCount; ++i, ++next) {
        if (lines[i].bytes)
            project::ProjectData.IRCode[size_t(next)].Model = modelNameOf(*lines[i].bytes);
        else
            whole = false;
        modRS232::LinkDoEvents();
    }
    return whole ? ModelNameDump::Whole : ModelNameDump::Damaged;
}

QString GetIRVersion() {
    const modRS232::LinkBusyGuard busy;
    if (!busy.acquired())
        return {};
    auto &controller = project::ProjectData.ControllerState;
    QString reply;
    if (controller.BoardFound[irBoardFirst] && controller.BoardFound[irBoardSecond]) {
        reply = modRS232::SendReceive(replytext::request(QStringLiteral("PIL0")), oneTry, 0);
        modRS232::LinkPause(afterVersionMs);
    }
    return takeIRVersionReply(reply);
}

QString takeIRVersionReply(const QString &reply) {
    QString version;
    if (reply.contains(QLatin1String("OK"), Qt::CaseInsensitive)) {
        version = replytext::columns(reply, versionColumn, versionWidth);
        // A short version must not take the line end and the "OK" behind it along.
        const auto lineEnd = std::find_if(version.cbegin(), version.cend(), [](QChar c) {
            return c == QLatin1Char('\r') || c == QLatin1Char('\n');
        });
        version.truncate(lineEnd - version.cbegin());
    }
    project::ProjectData.ControllerState.IRVersion = version;
    return version;
}

bool SendIRTest(int output, int slot) {
    if (output < 1 || output > 4 || !IsIRSlot(slot))
        return false;
    return sendTest(QStringLiteral("PIS%1").arg(output) + modSendcode::Format2Digits(quint8(slot)));
}

bool SendIRCommandKNX(int index) {
    return sendBusCommand(index);
}

bool SendIRCommandZEBBus(int index) {
    return sendBusCommand(index);
}

bool ReadIRModelNames() {
    const modRS232::LinkBusyGuard busy;
    int next = 0;
    const ModelNameDump first =
        takeModelNameDump(modelDump(QStringLiteral("PXA06")), settingsLinesInFirstDump, next);
    if (first == ModelNameDump::Missing)
        return false;
    const ModelNameDump second = takeModelNameDump(modelDump(QStringLiteral("PXA07")), 0, next);
    return first == ModelNameDump::Whole && second == ModelNameDump::Whole;
}

void EraseIRMemory() {
    const modRS232::LinkBusyGuard busy;
    if (!busy.acquired())
        return;
    ProgressSink &progress = ProgressBar2();
    progress.SetRange(0, 25);
    progress.SetPosition(0);
    for (int group = 1; group <= 3; ++group) {
        for (int part = 0; part <= 7; ++part) {
            progress.SetPosition(8 * (group - 1) + part + 1);
            (void)modRS232::SendReceive(replytext::request(QStringLiteral("PXZ%1%2").arg(group).arg(part)),
                                        usualTries, 0);
            modRS232::LinkPause(eraseStepPauseMs);
        }
    }
    progress.SetPosition(0);
}

} // namespace modIRControl
