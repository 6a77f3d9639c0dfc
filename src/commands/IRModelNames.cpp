#include "commands/IRModelNames.h"

#include "commands/IRDeviceCommands.h"
#include "commands/IRDeviceRecord.h"
#include "commands/IRNamePage.h"
#include "link/ReplyText.h"
#include "link/modRS232.h"
#include "platform/Encoding.h"
#include "project/ProjectRecord.h"

#include <algorithm>
#include <array>
#include <optional>

namespace modIRControl {

namespace {

constexpr int usualTries = 100;
constexpr int modelDumpWaitMs = 250;
// "PXA06" keeps the IR module's own settings on its first 32 lines; its names follow them.
constexpr int settingsLines = 32;

const QString firstRequest = QStringLiteral("PXA06");
const QString secondRequest = QStringLiteral("PXA07");

// Per slot, the name the project held when the last read could not take the controller's.
std::array<std::optional<QString>, IRSlotCount> keptNames;

QString modelDump(const QString &request) {
    return modRS232::SendReceive(replytext::request(request), usualTries, modelDumpWaitMs);
}

// A model name line: its bytes as text, without the NUL and 0xFF bytes of unused memory.
QString modelNameOf(const QByteArray &bytes) {
    QByteArray name = bytes;
    name.removeIf([](char b) { return b == '\0' || b == '\xFF'; });
    return platform::fromAnsi(name);
}

struct PageBases {
    std::optional<int> first;
    std::optional<int> second;
};

bool oneAbove(int label, int other) {
    constexpr int labelCount = 256;
    return (label - other + labelCount) % labelCount == 1;
}

std::optional<int> ownBase(const NamePage::Bases &bases) {
    if (bases.values.size() != 1)
        return std::nullopt;
    return bases.values.front();
}

// The two pages are labelled from one base: where each page's first lines allow several, the one both
// allow holds. Bases one apart mean that the page whose labels start higher lost its first line whole,
// which only a page whose lines agree from the first on can have done, and which only lines that agree on
// the other page can show; else it is in doubt whether that page lost its first line. Bases further apart
// are each page's own.
PageBases commonBases(const NamePage::Bases &first, const NamePage::Bases &second) {
    if (first.values.empty() || second.values.empty())
        return {ownBase(first), ownBase(second)};
    std::vector<int> shared;
    for (int value : first.values) {
        if (std::find(second.values.begin(), second.values.end(), value) != second.values.end())
            shared.push_back(value);
    }
    if (shared.size() == 1)
        return {shared.front(), shared.front()};
    if (shared.size() > 1)
        return {};
    std::vector<int> lower;
    bool firstInDoubt = false;
    bool secondInDoubt = false;
    const auto oneApart = [&lower](const NamePage::Bases &higher, const NamePage::Bases &below, int value,
                                   bool &higherInDoubt) {
        if (higher.whole && below.agreed && value == below.values.front())
            lower.push_back(value);
        else
            higherInDoubt = true;
    };
    for (int a : first.values) {
        for (int b : second.values) {
            if (oneAbove(b, a))
                oneApart(second, first, a, secondInDoubt);
            if (oneAbove(a, b))
                oneApart(first, second, b, firstInDoubt);
        }
    }
    if (lower.size() == 1 && !firstInDoubt && !secondInDoubt)
        return {lower.front(), lower.front()};
    if (!lower.empty())
        return {};
    return {firstInDoubt ? std::nullopt : ownBase(first), secondInDoubt ? std::nullopt : ownBase(second)};
}

// The name lines each slot got; a slot takes its name only from whole lines that agree.
class SlotNames {
public:
    void add(int slot, const std::optional<QByteArray> &bytes) {
        if (slot < 0 || slot >= IRSlotCount)
            return;
        Slot &s = m_slots[size_t(slot)];
        const bool whole = bytes && bytes->size() == IRNameWidth;
        s.usable = whole && (s.lines == 0 || (s.usable && s.bytes == *bytes));
        if (whole)
            s.bytes = *bytes;
        ++s.lines;
    }

    // Stores every name that was read and gives the slots that kept theirs, ascending.
    std::vector<int> store() const {
        std::vector<int> unread;
        for (int slot = 0; slot < IRSlotCount; ++slot) {
            const Slot &s = m_slots[size_t(slot)];
            if (s.usable)
                project::ProjectData.IRCode[size_t(slot)].Model = modelNameOf(s.bytes);
            else
                unread.push_back(slot);
        }
        return unread;
    }

private:
    struct Slot {
        int lines = 0;
        bool usable = false;
        QByteArray bytes;
    };
    std::array<Slot, IRSlotCount> m_slots;
};

void addPage(SlotNames &names, const NamePage &page, int base, int firstPlace, int firstSlot) {
    const std::vector<std::optional<int>> places = page.places(base);
    for (size_t line = 0; line < places.size(); ++line) {
        if (places[line] && *places[line] >= firstPlace)
            names.add(firstSlot + *places[line] - firstPlace, page.bytes(line));
    }
}

// A failed read keeps the old value, and nothing unread is written back: the slots the read left unread
// keep the name they hold now, which stays unwritten until it changes; the others hold the controller's.
ModelNamesRead noteUnread(ModelNamesRead read) {
    keptNames.fill(std::nullopt);
    for (int slot : read.unread)
        keptNames[size_t(slot)] = project::ProjectData.IRCode[size_t(slot)].Model.trimmed();
    return read;
}

} // namespace

ModelNamesRead takeModelNameDumps(const QString &first, const QString &second) {
    const NamePage firstPage(first, firstRequest);
    const NamePage secondPage(second, secondRequest);
    const PageBases bases = commonBases(firstPage.bases(), secondPage.bases());
    SlotNames names;
    // Where the names of "PXA07" start: behind the names of "PXA06", however many lines that holds. The
    // rest of a cut "PXA06" in front of "PXA07" means its lines ended somewhere unknown.
    std::optional<int> firstSlotOfSecond;
    if (bases.first) {
        addPage(names, firstPage, *bases.first, settingsLines, 0);
        const std::optional<int> places = firstPage.length(*bases.first);
        if (places && !secondPage.afterRestOfEarlierReply())
            firstSlotOfSecond = std::max(0, *places - settingsLines);
    }
    if (firstSlotOfSecond && bases.second)
        addPage(names, secondPage, *bases.second, 0, *firstSlotOfSecond);
    ModelNamesRead read{names.store()};
    const bool secondUnplaced = secondPage.hasDataLines() && !(firstSlotOfSecond && bases.second);
    const bool firstUnplaced = firstPage.hasDataLines() && !bases.first;
    read.splitUnknown = !read.unread.empty() && (firstUnplaced || secondUnplaced);
    return noteUnread(read);
}

ModelNamesRead ReadIRModelNames() {
    const modRS232::LinkBusyGuard busy;
    const QString first = modelDump(firstRequest);
    if (first.isEmpty())
        return noteUnread({AllIRSlots()});
    const QString second = modelDump(secondRequest);
    modRS232::LinkDoEvents();
    return takeModelNameDumps(first, second);
}

bool ModelNameUnread(int slot, const QString &name) {
    if (!IsIRSlot(slot))
        return false;
    const std::optional<QString> &kept = keptNames[size_t(slot)];
    return kept && *kept == name.trimmed();
}

void ForgetUnreadModelNames() {
    keptNames.fill(std::nullopt);
}

} // namespace modIRControl
