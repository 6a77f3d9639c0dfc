#include "commands/IRDeviceCommands.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRDump.h"
#include "commands/IRProgress.h"
#include "link/Numbers.h"
#include "link/ReplyText.h"
#include "link/SendCheck.h"
#include "link/modRS232.h"
#include "platform/Encoding.h"
#include "project/ProjectRecord.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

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
constexpr int irBoardFirst = 15;
constexpr int irBoardSecond = 16;
constexpr int slotsPerEraseStep = 4;
// "PXA06" keeps the IR module's own settings on its lines 00 to 1F; its names start at line 20.
constexpr int settingsLines = 0x20;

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

// A model name line: its bytes as text, without the NUL and 0xFF bytes of unused memory.
QString modelNameOf(const QByteArray &bytes) {
    QByteArray name = bytes;
    name.removeIf([](char b) { return b == '\0' || b == '\xFF'; });
    return platform::fromAnsi(name);
}

std::vector<int> allSlots() {
    std::vector<int> all(static_cast<size_t>(IRSlotCount));
    std::iota(all.begin(), all.end(), 0);
    return all;
}

QString modelDump(const QString &request) {
    return modRS232::SendReceive(replytext::request(request), usualTries, modelDumpWaitMs);
}

// The addressed data lines of one model-name dump and the highest address among them (-1 without any).
struct NamePage {
    std::vector<std::pair<int, std::optional<QByteArray>>> lines;
    int highest = -1;
};

// An echo is no answer, nor what stands in front of it: the late rest of an earlier dump in front of this
// one would lend it its lines and its highest address, so the page is read from its echo on.
NamePage namePage(const QString &reply, const QString &request) {
    NamePage page;
    for (const DumpLine &line : ParseDump(replytext::fromEcho(reply, request))) {
        if (const auto address = line.address()) {
            page.lines.emplace_back(*address, line.bytes);
            page.highest = std::max(page.highest, *address);
        }
        modRS232::LinkDoEvents();
    }
    return page;
}

// The name lines each slot got; a slot takes its name only from a single whole line.
class SlotNames {
public:
    void add(int slot, const std::optional<QByteArray> &bytes) {
        ++m_lines[size_t(slot)];
        m_names[size_t(slot)] = bytes && bytes->size() == IRNameWidth ? bytes : std::nullopt;
    }

    // Stores every name that was read and gives the slots that kept theirs, ascending.
    std::vector<int> store() const {
        std::vector<int> unread;
        for (int slot = 0; slot < IRSlotCount; ++slot) {
            if (m_lines[size_t(slot)] == 1 && m_names[size_t(slot)])
                project::ProjectData.IRCode[size_t(slot)].Model = modelNameOf(*m_names[size_t(slot)]);
            else
                unread.push_back(slot);
        }
        return unread;
    }

private:
    std::array<int, IRSlotCount> m_lines{};
    std::array<std::optional<QByteArray>, IRSlotCount> m_names;
};

} // namespace

ModelNamesRead takeModelNameDumps(const QString &first, const QString &second) {
    const NamePage firstPage = namePage(first, QStringLiteral("PXA06"));
    const NamePage secondPage = namePage(second, QStringLiteral("PXA07"));
    // The name line 20 + n (hex) of "PXA06" names slot n however the names are split. "PXA06" holds at least
    // as many names as its highest line shows and at most as many as the highest line of "PXA07" leaves of
    // the 96: a page that lost its last line shows fewer, a line misaddressed beyond its page more. Only
    // when both agree is it known which slot the line 00 of "PXA07" names.
    const int atLeast = std::max(0, firstPage.highest - settingsLines + 1);
    const int atMost = IRSlotCount - (secondPage.highest + 1);
    SlotNames names;
    if (atLeast <= atMost) {
        for (const auto &[address, bytes] : firstPage.lines)
            if (address >= settingsLines)
                names.add(address - settingsLines, bytes);
    }
    if (atLeast == atMost) {
        for (const auto &[address, bytes] : secondPage.lines)
            names.add(atLeast + address, bytes);
    }
    return {names.store(), !second.isEmpty() && atLeast != atMost};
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
    // The version stands right after the echo; a reply without it is no answer to this request, and one
    // that holds a second version line is damaged.
    const QString answer = replytext::valueAnswer(reply, QStringLiteral("PIL0"));
    const QStringList lines = replytext::lines(answer);
    const auto versionLines = std::count_if(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.startsWith(QLatin1String("PIL0"), Qt::CaseInsensitive);
    });
    if (answer.startsWith(QLatin1String("PIL0")) && versionLines == 1 &&
        answer.contains(QLatin1String("OK"), Qt::CaseInsensitive)) {
        version = replytext::columns(answer, versionColumn, versionWidth);
        // A short version must not take the line end and the "OK" behind it along.
        const auto lineEnd = std::find_if(version.cbegin(), version.cend(), [](QChar c) {
            return c == QLatin1Char('\r') || c == QLatin1Char('\n');
        });
        version.truncate(lineEnd - version.cbegin());
    }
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

ModelNamesRead ReadIRModelNames() {
    const modRS232::LinkBusyGuard busy;
    const QString first = modelDump(QStringLiteral("PXA06"));
    if (first.isEmpty())
        return {allSlots()};
    return takeModelNameDumps(first, modelDump(QStringLiteral("PXA07")));
}

std::vector<int> EraseIRMemory() {
    const modRS232::LinkBusyGuard busy;
    if (!busy.acquired())
        return allSlots();
    ProgressSink &progress = ProgressBar2();
    progress.SetRange(0, 25);
    progress.SetPosition(0);
    std::vector<int> kept;
    for (int group = 1; group <= 3; ++group) {
        for (int part = 0; part <= 7; ++part) {
            const int step = 8 * (group - 1) + part;
            progress.SetPosition(step + 1);
            if (!modDatatable::SendCheck(replytext::request(QStringLiteral("PXZ%1%2").arg(group).arg(part)),
                                         modDatatable::CheckMode::OkEr))
                for (int slot = step * slotsPerEraseStep; slot < (step + 1) * slotsPerEraseStep; ++slot)
                    kept.push_back(slot);
            modRS232::LinkPause(eraseStepPauseMs);
        }
    }
    progress.SetPosition(0);
    return kept;
}

} // namespace modIRControl
