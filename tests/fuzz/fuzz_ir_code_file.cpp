// The IR code file reader (.irc) against arbitrary files, and the entries it keeps as the file list
// copies them into slots.
#include "FuzzSupport.h"

#include "commands/IRCodeFile.h"
#include "commands/IRDeviceRecord.h"
#include "commands/IRSlotCode.h"
#include "project/ProjectDefaults.h"

#include <optional>

namespace {

using modIRControl::IrcRecordSize;

// What the last import left, to tell whether a refused file touched it.
struct Imported {
    // The first IrcRecordSize bytes of the accepted file, which the import must keep byte for
    // byte.
    modIRControl::IrcRecord header;
    // The checks read entries from index 1 up to the count, so index 0 is never compared with the
    // file.
    std::array<modIRControl::IrcRecord, modIRControl::IrcRecordSlots> records;
    qint16 count;

    // Snapshots all three globals the import writes, so one comparison tells whether a refused
    // file touched any of them.
    static Imported now() {
        return {modIRControl::IrcHeader, modIRControl::IrcRecords, modIRControl::IrcCount};
    }
    friend bool operator==(const Imported &, const Imported &) = default;
};

// Copies exactly IrcRecordSize bytes out of the record's storage, so it can be compared with a
// slice of the file.
QByteArray bytesOfRecord(const modIRControl::IrcRecord &record) {
    return QByteArray(reinterpret_cast<const char *>(record.data()), IrcRecordSize);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    project::SetDefaultData();
    const QByteArray file = fuzz::bytesOf(data, size);
    // Taken before the import, whatever an earlier run left behind; a refusal must leave exactly
    // this.
    const Imported before = Imported::now();

    if (!modIRControl::ImportIRCFile(fuzz::writeBesideProgram("Fuzz.irc", file))) {
        fuzz::require(Imported::now() == before, "a refused file leaves the last import");
        return 0;
    }
    // Only whole records after the header count, and a trailing partial record is dropped: a file
    // of three records plus five spare bytes gives 3 - 1 = 2 entries.
    const qsizetype entries = file.size() / IrcRecordSize - 1;
    fuzz::require(modIRControl::IrcCount == entries && entries < modIRControl::IrcRecordSlots,
                  "every whole record after the header is one entry");
    fuzz::require(bytesOfRecord(modIRControl::IrcHeader) == file.first(IrcRecordSize), "the header is kept");
    for (int k = 1; k <= entries; ++k) {
        const auto &entry = modIRControl::IrcRecords[size_t(k)];
        // Entry k sits at offset k * IrcRecordSize, one whole record past the header.
        fuzz::require(bytesOfRecord(entry) == file.mid(k * IrcRecordSize, IrcRecordSize),
                      "entry k is file record k + 1");
        // An entry whose code cannot be read is skipped, and only the entries that give a code are
        // tried in a slot.
        const std::optional<QByteArray> code = modIRControl::IrcEntryCode(entry);
        if (!code)
            continue;
        fuzz::require(code->isEmpty() || quint8(code->at(0)) == code->size(),
                      "an entry's code is taken only when its first byte agrees with its length byte");
        // The entries wrap round the slots, so entry IRSlotCount lands in slot 0 again.
        const int slot = k % modIRControl::IRSlotCount;
        fuzz::require(modIRControl::SetSlotCode(slot, *code) && modIRControl::GetSlotCode(slot) == *code,
                      "an entry's code, when it can be read, fits a slot and is copied whole");
    }
    return 0;
}
