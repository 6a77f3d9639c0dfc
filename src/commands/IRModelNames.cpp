#include "commands/IRModelNames.h"

#include "commands/IRDeviceCommands.h"
#include "commands/IRDeviceRecord.h"
#include "commands/IRNamePage.h"
#include "commands/IRNamesRead.h"
#include "link/ReplyText.h"
#include "link/modRS232.h"

#include <algorithm>
#include <array>
#include <optional>

namespace modIRControl {

namespace {

constexpr int modelDumpWaitMs = 250;
// "PXA06" keeps the IR module's own settings on its first 32 lines; its names follow them.
constexpr int settingsLines = 32;

const QString firstRequest = QStringLiteral("PXA06");
const QString secondRequest = QStringLiteral("PXA07");

QString modelDump(const QString &request) {
    return modRS232::SendReceive(replytext::request(request), modRS232::UsualTries, modelDumpWaitMs);
}

// One reading of the two pages: the base each page's labels count from, where it shows.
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

// The readings the pages admit. Where each page's first lines allow several bases, the one both allow
// holds. Bases further apart than one are each page's own. Bases one apart admit two readings: each page
// labelled from its own base, or both from the lower one with the page whose labels start higher having
// lost its first line whole, which only a page whose lines agree from the first on can have done, and
// which only lines that agree on the other page can show. Nothing in the pages tells the two apart; where
// either condition fails, it is in doubt where that page's lines start.
std::vector<PageBases> readingsOf(const NamePage::Bases &first, const NamePage::Bases &second) {
    if (first.values.empty() || second.values.empty())
        return {{ownBase(first), ownBase(second)}};
    std::vector<int> shared;
    for (int value : first.values) {
        if (std::find(second.values.begin(), second.values.end(), value) != second.values.end())
            shared.push_back(value);
    }
    if (shared.size() == 1)
        return {{shared.front(), shared.front()}};
    if (shared.size() > 1)
        return {{}};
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
        return {{ownBase(first), ownBase(second)}, {lower.front(), lower.front()}};
    if (!lower.empty())
        return {{}};
    return {{firstInDoubt ? std::nullopt : ownBase(first), secondInDoubt ? std::nullopt : ownBase(second)}};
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

    // The slot's name line, when it has one it can take.
    [[nodiscard]] std::optional<QByteArray> name(int slot) const {
        const Slot &s = m_slots[size_t(slot)];
        return s.usable ? std::optional<QByteArray>(s.bytes) : std::nullopt;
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

// What one reading of the pages gives.
struct PagesRead {
    SlotNames names;
    // A page with data lines whose names it could not place.
    bool pageUnplaced = false;
};

PagesRead readPages(const NamePage &firstPage, const NamePage &secondPage, const PageBases &bases) {
    PagesRead read;
    // Where the names of "PXA07" start: behind the names of "PXA06", however many lines that holds. The
    // rest of a cut "PXA06" in front of "PXA07" means its lines ended somewhere unknown.
    std::optional<int> firstSlotOfSecond;
    if (bases.first) {
        addPage(read.names, firstPage, *bases.first, settingsLines, 0);
        const std::optional<int> places = firstPage.length(*bases.first);
        if (places && !secondPage.afterRestOfEarlierReply())
            firstSlotOfSecond = std::max(0, *places - settingsLines);
    }
    const bool secondPlaced = firstSlotOfSecond && bases.second;
    if (secondPlaced)
        addPage(read.names, secondPage, *bases.second, 0, *firstSlotOfSecond);
    read.pageUnplaced =
        (firstPage.hasDataLines() && !bases.first) || (secondPage.hasDataLines() && !secondPlaced);
    return read;
}

// A failed read keeps the old value, and nothing unread is written back: the slot keeps the name it holds
// now, which stays unwritten until it changes.
void keepUnread(int slot) {
    NoteModelNameUnread(slot);
}

} // namespace

ModelNamesRead takeModelNameDumps(const QString &first, const QString &second) {
    const NamePage firstPage(first, firstRequest);
    const NamePage secondPage(second, secondRequest);
    std::vector<PagesRead> readings;
    for (const PageBases &bases : readingsOf(firstPage.bases(), secondPage.bases()))
        readings.push_back(readPages(firstPage, secondPage, bases));
    ModelNamesRead read;
    bool readingsDiffer = false;
    bool pageUnplaced = false;
    for (const PagesRead &reading : readings)
        pageUnplaced = pageUnplaced || reading.pageUnplaced;
    for (int slot = 0; slot < IRSlotCount; ++slot) {
        // No name is placed by a guess: a slot takes a name only when every reading gives it that name.
        const std::optional<QByteArray> name = readings.front().names.name(slot);
        const bool agreed = std::all_of(readings.begin(), readings.end(), [&](const PagesRead &reading) {
            return reading.names.name(slot) == name;
        });
        readingsDiffer = readingsDiffer || !agreed;
        if (agreed && name) {
            // What was read goes back as it was read: the record holds the name's bytes.
            TakeModelNameRead(slot, *name);
        } else {
            keepUnread(slot);
            read.unread.push_back(slot);
        }
    }
    read.splitUnknown = !read.unread.empty() && (pageUnplaced || readingsDiffer);
    return read;
}

ModelNamesRead ReadIRModelNames() {
    const modRS232::LinkBusyGuard busy;
    const QString first = modelDump(firstRequest);
    if (first.isEmpty()) {
        for (int slot : AllIRSlots())
            keepUnread(slot);
        return {AllIRSlots()};
    }
    const QString second = modelDump(secondRequest);
    modRS232::LinkDoEvents();
    return takeModelNameDumps(first, second);
}

} // namespace modIRControl
