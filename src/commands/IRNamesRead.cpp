#include "commands/IRNamesRead.h"

#include "commands/IRDeviceRecord.h"
#include "link/ReplyText.h"
#include "platform/Encoding.h"

#include <array>
#include <optional>

namespace modIRControl {

namespace {

using NameBytes = std::array<std::optional<QByteArray>, IRSlotCount>;

NameBytes modelsRead;
NameBytes functionsRead;
// Per slot, the name the project held when the last read could not take the controller's.
std::array<std::optional<QString>, IRSlotCount> modelsKept;

NameBytes &namesRead(SlotName name) {
    return name == SlotName::Model ? modelsRead : functionsRead;
}

// What the slot list shows for a name's bytes: the record's text without the blanks around it.
QString shownText(QByteArrayView bytes) {
    return replytext::trimBlanks(NameText(bytes));
}

} // namespace

QString NameText(QByteArrayView bytes) {
    QByteArray text = bytes.toByteArray();
    text.removeIf([](char b) { return b == '\0' || b == '\xFF'; });
    return platform::fromAnsi(text);
}

void NoteNameRead(SlotName name, int slot, const QByteArray &bytes) {
    if (!IsIRSlot(slot))
        return;
    namesRead(name)[size_t(slot)] = bytes;
    if (name == SlotName::Model)
        modelsKept[size_t(slot)].reset();
}

void NoteModelNameUnread(int slot, const QString &kept) {
    if (!IsIRSlot(slot))
        return;
    modelsRead[size_t(slot)].reset();
    modelsKept[size_t(slot)] = kept;
}

void ForgetNameRead(SlotName name, int slot) {
    if (IsIRSlot(slot))
        namesRead(name)[size_t(slot)].reset();
}

void ForgetNamesRead() {
    modelsRead.fill(std::nullopt);
    functionsRead.fill(std::nullopt);
    modelsKept.fill(std::nullopt);
}

// A failed read keeps the old value, and nothing unread is written back while the list still shows it.
bool ModelNameUnread(int slot, const QString &shown) {
    if (!IsIRSlot(slot))
        return false;
    const std::optional<QString> &kept = modelsKept[size_t(slot)];
    return kept && *kept == replytext::trimBlanks(shown);
}

// What was read goes back as it was read; only an edited name is trimmed, of blanks alone.
QString NameToWrite(SlotName name, int slot, const QString &shown) {
    const QString edited = replytext::trimBlanks(shown);
    if (!IsIRSlot(slot))
        return edited;
    const std::optional<QByteArray> &read = namesRead(name)[size_t(slot)];
    if (read && shownText(*read) == edited)
        return platform::fromAnsi(*read);
    return edited;
}

} // namespace modIRControl
