#include "commands/IRNamesRead.h"

#include "commands/IRDeviceRecord.h"
#include "platform/Encoding.h"

#include <algorithm>
#include <array>

namespace modIRControl {

namespace {

// Per slot, the name the project held when the last read could not take the controller's.
std::array<std::optional<QString>, IRSlotCount> modelsKept;

project::IRRec &slotRecord(int slot) {
    return project::ProjectData.IRCode[size_t(slot)];
}

} // namespace

QString ShownName(const IRName &name) {
    QByteArray bytes(name.bytes().data(), qsizetype(name.bytes().size()));
    bytes.removeIf([](char b) { return b == '\0' || b == '\xFF'; });
    return platform::trimBlanks(platform::fromAnsi(bytes));
}

void TakeNameBytes(IRName &name, QByteArrayView bytes) {
    const auto field = name.bytes();
    const auto taken = std::min(qsizetype(field.size()), bytes.size());
    std::fill(std::copy_n(bytes.begin(), taken, field.begin()), field.end(), ' ');
}

// What was read goes back as it was read; only an edited name is trimmed, of blanks alone.
bool TakeShownName(IRName &name, const QString &shown) {
    if (!platform::isAnsi(shown))
        return false;
    const QString edited = platform::trimBlanks(shown);
    if (edited != ShownName(name))
        name = edited;
    return true;
}

QString NameToWrite(const IRName &name) {
    return platform::fromAnsi(QByteArrayView(name.bytes().data(), qsizetype(name.bytes().size())));
}

std::optional<SlotNames> TakeNamesToWrite(int slot, const QString &shownModel, const QString &shownFunction) {
    if (!IsIRSlot(slot) || !platform::isAnsi(shownModel) || !platform::isAnsi(shownFunction))
        return std::nullopt;
    project::IRRec &rec = slotRecord(slot);
    (void)TakeShownName(rec.Model, shownModel);
    (void)TakeShownName(rec.Function, shownFunction);
    return SlotNames{NameToWrite(rec.Model), NameToWrite(rec.Function)};
}

void TakeModelNameRead(int slot, QByteArrayView bytes) {
    if (!IsIRSlot(slot))
        return;
    TakeNameBytes(slotRecord(slot).Model, bytes);
    modelsKept[size_t(slot)].reset();
}

void NoteModelNameUnread(int slot) {
    if (IsIRSlot(slot))
        modelsKept[size_t(slot)] = ShownName(slotRecord(slot).Model);
}

void ForgetNamesUnread() {
    modelsKept.fill(std::nullopt);
}

// A failed read keeps the old value, and nothing unread is written back while the list still shows it.
bool ModelNameUnread(int slot, const QString &shown) {
    if (!IsIRSlot(slot))
        return false;
    const std::optional<QString> &kept = modelsKept[size_t(slot)];
    return kept && *kept == platform::trimBlanks(shown);
}

} // namespace modIRControl
