#include "commands/IRDeviceCommands.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRProgress.h"
#include "link/Numbers.h"
#include "link/ReadAll.h"
#include "link/ReplyText.h"
#include "link/SendCheck.h"
#include "link/modRS232.h"
#include "project/ProjectRecord.h"

#include <algorithm>
#include <numeric>

namespace modIRControl {

namespace {

constexpr int oneTry = 1;
constexpr int afterTestSendMs = 500;
constexpr int afterVersionMs = 500;
constexpr int eraseStepPauseMs = 750;
constexpr int versionColumn = 5;
constexpr int versionWidth = 9;
constexpr int irBoardFirst = 15;
constexpr int irBoardSecond = 16;
constexpr int slotsPerEraseStep = 4;

IRTestSend sendTest(const QString &request) {
    const modRS232::LinkBusyGuard busy;
    if (!busy.acquired())
        return IRTestSend::NotSent;
    const QString reply = modRS232::SendReceive(replytext::request(request), oneTry, 0);
    modRS232::LinkPause(afterTestSendMs);
    return modDatatable::isRefusal(reply, request) ? IRTestSend::Refused : IRTestSend::Sent;
}

IRTestSend sendBusCommand(int index) {
    if (!IsIRSlot(index))
        return IRTestSend::NotSent;
    return sendTest(QStringLiteral("PISK") + modSendcode::Format2Digits(quint8(index)));
}

} // namespace

std::vector<int> AllIRSlots() {
    std::vector<int> all(static_cast<size_t>(IRSlotCount));
    std::iota(all.begin(), all.end(), 0);
    return all;
}

std::optional<QString> GetIRVersion() {
    const modRS232::LinkBusyGuard busy;
    if (!busy.acquired())
        return std::nullopt;
    auto &controller = project::ProjectData.ControllerState;
    // A controller without the IR boards has no version to give.
    if (!controller.BoardFound[irBoardFirst] || !controller.BoardFound[irBoardSecond]) {
        controller.IRVersion = QString();
        return QString();
    }
    QString reply = modRS232::SendReceive(replytext::request(QStringLiteral("PIL0")), oneTry, 0);
    modRS232::LinkPause(afterVersionMs);
    // The pause after the request is the controller's time too: what came in it (a reply that began after
    // the one poll, the rest of one that paused) is part of the reply, however late the program looks.
    (void)modRS232::ReadComm(modRS232::ComHandle, reply, 0);
    return takeIRVersionReply(reply);
}

std::optional<QString> takeIRVersionReply(const QString &reply) {
    // The version stands right after the echo; a reply without it is no answer to this request, and one
    // that holds a second version line is damaged. A failed read keeps the old value.
    const QString answer = replytext::valueAnswer(reply, QStringLiteral("PIL0"));
    const QStringList lines = replytext::lines(answer);
    const auto versionLines = std::count_if(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.startsWith(QLatin1String("PIL0"), Qt::CaseInsensitive);
    });
    if (!answer.startsWith(QLatin1String("PIL0")) || versionLines != 1 ||
        !answer.contains(QLatin1String("OK"), Qt::CaseInsensitive))
        return std::nullopt;
    QString version = replytext::columns(answer, versionColumn, versionWidth);
    // A short version must not take the line end and the "OK" behind it along.
    const auto lineEnd = std::find_if(version.cbegin(), version.cend(), [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
    version.truncate(lineEnd - version.cbegin());
    project::ProjectData.ControllerState.IRVersion = version;
    return version;
}

IRTestSend SendIRTest(int output, int slot) {
    if (output < 1 || output > 4 || !IsIRSlot(slot))
        return IRTestSend::NotSent;
    return sendTest(QStringLiteral("PIS%1").arg(output) + modSendcode::Format2Digits(quint8(slot)));
}

IRTestSend SendIRCommandKNX(int index) {
    return sendBusCommand(index);
}

IRTestSend SendIRCommandZEBBus(int index) {
    return sendBusCommand(index);
}

std::vector<int> EraseIRMemory() {
    const modRS232::LinkBusyGuard busy;
    if (!busy.acquired())
        return AllIRSlots();
    ProgressSink &progress = BlockProgress();
    progress.SetRange(0, 25);
    progress.SetPosition(0);
    std::vector<int> kept;
    for (int group = 1; group <= 3; ++group) {
        for (int part = 0; part <= 7; ++part) {
            const int step = 8 * (group - 1) + part;
            // A lost port ends the run: the steps that never went out leave their slots as they were.
            const bool cutShort = modSendcode::RunCutShort();
            progress.SetPosition(step + 1);
            if (cutShort ||
                !modDatatable::SendCheck(replytext::request(QStringLiteral("PXZ%1%2").arg(group).arg(part)),
                                         modDatatable::CheckMode::OkEr))
                for (int slot = step * slotsPerEraseStep; slot < (step + 1) * slotsPerEraseStep; ++slot)
                    kept.push_back(slot);
            if (!cutShort)
                modRS232::LinkPause(eraseStepPauseMs);
        }
    }
    progress.SetPosition(0);
    return kept;
}

} // namespace modIRControl
