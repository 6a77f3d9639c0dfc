// The readers of the user-command halves ("PKUG") and of the four 40-entry tables ("PKFG", "PKTG",
// "PKNG", "PKDG") against arbitrary replies. The last input byte chooses the half or the table.
#include "FuzzSupport.h"

#include "link/HexText.h"
#include "link/UserCmdCommands.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <functional>

namespace {

// Choices below halfCount name a half, two per user command. The next four name the tables in the
// order of tables(), so halfCount + 2 picks the Next table.
constexpr int halfCount = 2 * project::UserCmdCount;
// Two hex digits for each of the 14 bytes of a half.
constexpr int halfDigitsMax = 28;
// No table value reaches this, so an entry that holds it was not written.
constexpr quint8 unwritten = 0xEE;
// A separate mark for the output flags, checked by flagsEntry one flag at a time.
constexpr project::Flag unwrittenFlag = 0x55;

// highest is the greatest value an accepted table may write to an entry. markUnwritten fills only
// this table's fields with the marks, so the same call serves to mark the record and to erase the
// reader's writes from a copy.
struct Table {
    modProg::UserCmdTable kind;
    quint8 highest;
    // The entry as one value, unwritten when it was not written.
    std::function<int(const project::KnxSettingsRecord &, int)> entry;
    std::function<void(project::KnxSettingsRecord &)> markUnwritten;
};

// Packs the three output flags of entry i into bits 0 to 2 (RS232, LAN, Ext). For example, RS232
// and Ext true with LAN false gives 1 | 4 = 5, and all three true gives 7, the Flags table's
// highest. A flag still holding the mark yields unwritten (238), which exceeds every highest.
int flagsEntry(const project::KnxSettingsRecord &knx, int i) {
    const project::Flag flags[] = {knx.UserCmdOutRS232[i], knx.UserCmdOutLAN[i], knx.UserCmdOutExt[i]};
    int value = 0;
    for (int bit = 0; bit < 3; ++bit) {
        if (flags[bit] == unwrittenFlag)
            return unwritten;
        fuzz::require(flags[bit] == project::FlagTrue || flags[bit] == project::FlagFalse,
                      "output flags are -1 or 0");
        value |= flags[bit] ? 1 << bit : 0;
    }
    return value;
}

// Built on the first call and kept. The order of the entries is the order of the choices after the
// halves, with index choice - halfCount.
const std::array<Table, 4> &tables() {
    static const std::array<Table, 4> all{{
        {modProg::UserCmdTable::Flags, 7, flagsEntry,
         [](project::KnxSettingsRecord &k) {
             k.UserCmdOutRS232.fill(unwrittenFlag);
             k.UserCmdOutLAN.fill(unwrittenFlag);
             k.UserCmdOutExt.fill(unwrittenFlag);
         }},
        {modProg::UserCmdTable::Timer, 9, [](const auto &k, int i) { return int(k.UserCmdTimer[i]); },
         [](project::KnxSettingsRecord &k) { k.UserCmdTimer.fill(unwritten); }},
        {modProg::UserCmdTable::Next, 40, [](const auto &k, int i) { return int(k.UserCmdNext[i]); },
         [](project::KnxSettingsRecord &k) { k.UserCmdNext.fill(unwritten); }},
        {modProg::UserCmdTable::NextDelay, 9, [](const auto &k, int i) { return int(k.UserCmdNextDelay[i]); },
         [](project::KnxSettingsRecord &k) { k.UserCmdNextDelay.fill(unwritten); }},
    }};
    return all;
}

// The digits start non-empty, so a refused half must actively clear them to pass. The record must
// stay whole either way: the half reader only hands back digits.
void checkHalf(quint8 half, const QString &reply) {
    const project::ProjectDataRecord before = project::ProjectData;
    QString digits = QStringLiteral("old");
    const bool taken = modProg::takeUserCommandHalfReply(half, reply, digits);
    fuzz::require(taken || digits.isEmpty(), "a refused half gives no digits");
    fuzz::require(digits.isEmpty() || (modHelp2::IsHexString(digits) && digits == digits.toUpper()),
                  "a half is upper-case hex digits");
    // An even count up to 28, for example 6 digits for 3 bytes; an empty result passes.
    fuzz::require(digits.size() % 2 == 0 && digits.size() <= halfDigitsMax,
                  "a half is whole bytes, 14 at most");
    fuzz::require(project::ProjectData == before, "reading a half leaves the record to the caller");
}

// A table goes into the record whole or not at all.
void checkTable(const Table &table, const QString &reply) {
    // The marks go into the live record before the snapshot, so the snapshot holds them too.
    table.markUnwritten(project::ProjectData.KnxSettings);
    const project::ProjectDataRecord before = project::ProjectData;
    const bool taken = modProg::takeUserCmdTableReply(table.kind, reply);

    if (!taken)
        fuzz::require(project::ProjectData == before, "a refused table writes no entry");
    const auto &knx = project::ProjectData.KnxSettings;
    for (int i = 0; i < project::UserCmdCount; ++i) {
        const int value = table.entry(knx, i);
        // An entry left unwritten reads as 238 and fails here whenever the table was accepted.
        fuzz::require(!taken || value <= table.highest, "an accepted table writes every entry in its range");
    }

    // Marking the copy again wipes whatever the reader put in this table. Anything still differing
    // lies in other fields.
    project::ProjectDataRecord others = project::ProjectData;
    table.markUnwritten(others.KnxSettings);
    fuzz::require(others == before, "only the table's own entries change");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    project::SetDefaultData();
    FuzzedDataProvider input(data, size);
    // The range is 0 to halfCount + 3, one choice for each half and each table.
    const int choice = input.ConsumeIntegralInRange(0, halfCount + int(tables().size()) - 1);
    const QString reply = fuzz::textOf(input.ConsumeRemainingBytesAsString());
    if (choice < halfCount)
        checkHalf(quint8(choice), reply);
    else
        checkTable(tables()[size_t(choice - halfCount)], reply);
    return 0;
}
