// The readers of one IR slot against arbitrary replies: the dump ("PIGD") read into the project record,
// and the short header ("PIGH"). The last input byte chooses the slot.
#include "FuzzSupport.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRDump.h"
#include "commands/IRSlotCode.h"
#include "commands/IRSlotTransfer.h"
#include "link/ReplyText.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <vector>

namespace {

// The highest value that KnxCmd and BusCmd may hold after any read; fillSlot's values 17 and 42
// lie below it.
constexpr quint8 highestTableEntry = 96;

// A slot that holds something of everything, so that any change shows.
void fillSlot(int slot) {
    // The code goes in through SetSlotCode, so its length and bytes agree; its 10 bytes start with
    // the length byte 0x0A and the head 06 00 FF FF.
    project::IRRec &rec = project::ProjectData.IRCode[size_t(slot)];
    (void)modIRControl::SetSlotCode(slot, QByteArray("\x0A\x53\x06\x00\xFF\xFF\x11\x22\x33\x44", 10));
    // Every field gets a non-default value, so a read that clears or overwrites any of them is
    // seen in the comparison.
    rec.Reserved3 = 3;
    rec.LearnMode = 2;
    rec.KnxCmd = 17;
    rec.BusCmd = 42;
    // Both names differ from a blank name and from erased memory, so a read that changes them
    // cannot pass for one that left them alone.
    rec.Model = QStringLiteral("Model before");
    rec.Function = QStringLiteral("Function before");
}

void checkDump(int slot, const QString &reply) {
    fillSlot(slot);
    const project::ProjectDataRecord before = project::ProjectData;
    // The result is Unreadable, Empty or another value; only Unreadable must leave the project
    // untouched.
    const auto read = modIRControl::takeIRSlotDumpIntoRecord(slot, reply);

    const project::IRRec &rec = project::ProjectData.IRCode[size_t(slot)];
    if (read == modIRControl::IRSlotRead::Unreadable) {
        fuzz::require(project::ProjectData == before, "an unreadable slot keeps everything");
        return;
    }
    // The reply is parsed again on its own, to check that the reader took the slot only from a
    // dump that has every block line.
    const std::vector<modIRControl::DumpLine> lines = modIRControl::ParseDump(reply);
    fuzz::require(lines.size() == size_t(modIRControl::IRBlockCount),
                  "a slot is taken only from a dump of all its lines, the lines its CRC covers");
    fuzz::require(rec.CodeLen <= modIRControl::IRCodeCapacity, "the code fits the slot");
    // CodeLen is zero exactly when the reader reports Empty, in both directions.
    fuzz::require((rec.CodeLen == 0) == (read == modIRControl::IRSlotRead::Empty),
                  "a slot with code is read as one");
    fuzz::require(rec.KnxCmd <= highestTableEntry && rec.BusCmd <= highestTableEntry,
                  "bus IR command entries stay table entries");
    // The name line is the bytes of the last block, address IRBlockCount - 1; it stays empty when
    // that line carries no bytes.
    QByteArray nameLine;
    for (const modIRControl::DumpLine &line : lines)
        if (line.address == modIRControl::IRBlockCount - 1 && line.bytes)
            nameLine = *line.bytes;
    // The stored function name is taken as its first IRNameWidth raw bytes and compared with
    // 16-byte patterns.
    const QByteArray function(rec.Function.bytes().data(), modIRControl::IRNameWidth);
    // An empty slot whose name line is all 0xFF may store 16 spaces in place of those bytes.
    const bool erased = read == modIRControl::IRSlotRead::Empty && nameLine == QByteArray(16, '\xFF') &&
                        function == QByteArray(16, ' ');
    fuzz::require(function == nameLine || erased,
                  "the function name is the 16 bytes the dump gave, or none for erased memory");

    // Putting the slot back from the snapshot leaves only changes made outside it for the
    // comparison to find.
    project::ProjectDataRecord others = project::ProjectData;
    others.IRCode[size_t(slot)] = before.IRCode[size_t(slot)];
    fuzz::require(others == before, "only the slot read changes");
}

void checkHeader(int slot, const QString &reply) {
    // Six distinct sentinel bytes, so a write through any one of the references shows.
    constexpr std::array<quint8, 6> old{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
    std::array<quint8, 6> v = old;
    // The reader fills the six bytes through references, and on refusal all of them must keep
    // their old values.
    if (!modIRControl::takeIRSlotHeaderReply(slot, reply, v[0], v[1], v[2], v[3], v[4], v[5])) {
        fuzz::require(v == old, "an unreadable header sets nothing");
        return;
    }
    // For slot 7 the request is "PIGH07"; characters 3 and 4 of the answer, read as hex, must give
    // the slot, so slot 12 must read 0C.
    const QString request = QStringLiteral("PIGH%1").arg(slot, 2, 10, QLatin1Char('0'));
    fuzz::require(replytext::valueAnswer(reply, request).mid(3, 2).toInt(nullptr, 16) == slot,
                  "a header is taken only for its own slot");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    // Defaults are reset once for each input; checkDump then fills the chosen slot itself.
    project::SetDefaultData();
    FuzzedDataProvider input(data, size);
    // The slot always lies between 0 and IRSlotCount - 1, and the rest of the input becomes the
    // reply.
    const int slot = input.ConsumeIntegralInRange(0, modIRControl::IRSlotCount - 1);
    const QString reply = fuzz::textOf(input.ConsumeRemainingBytesAsString());
    // The same reply goes to both readers; checkHeader looks only at its own six bytes, so the
    // record left by checkDump does not matter to it.
    checkDump(slot, reply);
    checkHeader(slot, reply);
    return 0;
}
