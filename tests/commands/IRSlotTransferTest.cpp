/*
 * Tests how one IR slot moves between the project and the controller simulator over the fixture's
 * link. WriteIRSlot builds a 256-byte record and sends it as sixteen PIP block requests and one
 * PIPM model request, and reports progress per request. ReadIRSlot asks for a PIGD dump and parses
 * it back into code, name and table entries. In the record, byte 0 is the CRC, byte 1 the slot and
 * byte 2 the code length, followed by Reserved3, learn mode, the KNX and bus entries, the code
 * from byte 10 and a 16-byte name from byte 240. With fast transfer on, the slot's PIGH header is
 * read first and the blocks are skipped when they would not change. Refused, partial or damaged
 * replies must leave the caller's values alone.
 */
#include "IRLinkFixture.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRLearning.h"
#include "commands/IRNamesRead.h"
#include "commands/IRSlotCode.h"
#include "commands/IRSlotTransfer.h"
#include "harness/Harness.h"
#include "platform/Boxes.h"
#include "project/ProjectRecord.h"
#include "qlv/IrRecord.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using project::ProjectData;

namespace {

// Two slots as the controller must store them, written out byte by byte.
const QByteArray codeB = QByteArray::fromHex("0C1A0600FFFF80818D0D0A00");
// Slot 7 without code: CRC 0D, slot 07, length 00, Reserved3 00, learn mode 01, both entries 00,
// three zero bytes, then 230 zero code bytes and the name padded with blanks to 16 bytes.
const QByteArray recordA =
    QByteArray::fromHex("0D070000010000000000") + QByteArray(230, '\0') + "Power           ";
// Slot 42 (2A): length 0C for the 12 bytes of codeB, Reserved3 5A, learn mode 03, KNX entry 60
// (96), bus entry 01. The 10 + 12 + 218 bytes bring the name to offset 240, where it is cut to 16
// characters and ä stands as byte E4.
const QByteArray recordB =
    QByteArray::fromHex("D22A0C5A036001000000") + codeB + QByteArray(218, '\0') + "Lautst\xE4rke +/- W";

// Overwrites byte 0 with the simulator's CRC of the record, so a record put together by hand
// passes the reader's CRC check.
QByteArray withValidCrc(QByteArray record) {
    record[0] = char(qlvsim::irRecordCrc(record));
    return record;
}

// The request WriteIRSlot sends for one block: PIP, the block as one uppercase hex digit, the slot
// in two decimal digits, then the block's 16 bytes as 32 uppercase hex characters. Block 3 of slot
// 12 starts with PIP312.
QByteArray blockRequest(int block, int slot, const QByteArray &record) {
    return "PIP" + QByteArray::number(block, 16).toUpper() + QByteArray::number(slot).rightJustified(2, '0') +
           record.mid(16 * block, 16).toHex().toUpper();
}

// The model name request: PIPM, the slot in two digits and the name's bytes in hex. Callers pass
// the name already padded to 16 bytes.
QByteArray modelRequest(int slot, const QByteArray &model) {
    return "PIPM" + QByteArray::number(slot).rightJustified(2, '0') + model.toHex().toUpper();
}

int countStartingWith(const QByteArrayList &list, const char *word) {
    return int(
        std::count_if(list.begin(), list.end(), [word](const QByteArray &r) { return r.startsWith(word); }));
}

using modIRControl::IRSlotRead;
using modIRControl::IRSlotWrite;

// Every field starts on a value a read would not give, so a test can see which outputs ReadIRSlot
// left untouched.
struct SlotRead {
    IRSlotRead outcome = IRSlotRead::Code;
    QByteArray code = "before";
    QString function = QStringLiteral("before");
    quint8 reserved3 = 0xEE, learnMode = 0xEE, knxCmd = 11, busCmd = 22;
};

SlotRead readSlot(int slot) {
    SlotRead r;
    r.outcome =
        modIRControl::ReadIRSlot(slot, r.code, r.function, r.reserved3, r.learnMode, r.knxCmd, r.busCmd);
    return r;
}

class IRSlotTransfer : public IRLinkTest {};

} // namespace

TEST_F(IRSlotTransfer, writtenSlotIsStoredAsTheRecordAndReadsBack) {
    const struct {
        QByteArray code;
        int slot;
        QString function;
        quint8 reserved3, learnMode, knxCmd, busCmd;
        QByteArray record;
        QString functionBack;
    } cases[] = {
        {{}, 7, QStringLiteral("Power"), 0, 1, 0, 0, recordA, QStringLiteral("Power")},
        {codeB, 42, QStringLiteral("Lautstärke +/- Wohnzimmer"), 0x5A, 3, 96, 1, recordB,
         QStringLiteral("Lautstärke +/- W")},
    };
    for (const auto &c : cases) {
        sim().clearScriptedReplies();
        // The request log runs on across cases, so only the requests after this mark belong to the
        // case.
        const qsizetype before = requests().size();
        QString model = QStringLiteral("Samsung");
        progress.positions.clear();
        ASSERT_EQ(modIRControl::WriteIRSlot(c.code, c.slot, c.function, c.reserved3, c.learnMode, c.knxCmd,
                                            c.busCmd, model, false),
                  IRSlotWrite::Written);
        // WriteIRSlot pads the model name to 16 characters and hands it back through the
        // reference.
        EXPECT_EQ(model, QStringLiteral("Samsung         "));

        const QByteArrayList sent = requests().mid(before);
        // Sixteen requests of 16 bytes each cover the 256-byte record, and one model request
        // follows.
        ASSERT_EQ(sent.size(), 17);
        for (int block = 0; block < 16; ++block)
            EXPECT_EQ(sent[block], blockRequest(block, c.slot, c.record)) << c.slot << " block " << block;
        EXPECT_EQ(sent[16], modelRequest(c.slot, "Samsung         "));
        // Comparing as spaced hex makes a failure show which byte differs.
        EXPECT_EQ(state().ir.codes[size_t(c.slot)].toHex(' '), c.record.toHex(' '));
        EXPECT_EQ(state().ir.models[size_t(c.slot)], "Samsung         ");
        // One range spans all 17 requests. The positions run 0 to 16, hold 16 once more and end on
        // 0, so the bar is set back after the slot.
        EXPECT_EQ(progress.ranges.back(), std::make_pair(0, 17));
        EXPECT_EQ(progress.positions,
                  (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16, 0}));

        const SlotRead back = readSlot(c.slot);
        EXPECT_EQ(requests().last(), "PIGD" + QByteArray::number(c.slot).rightJustified(2, '0'));
        EXPECT_EQ(back.code, c.code);
        // The name comes back from the 16 name bytes with blanks trimmed, so the long name reads
        // as its first 16 characters.
        EXPECT_EQ(back.function, c.functionBack);
        EXPECT_EQ(back.reserved3, c.reserved3);
        EXPECT_EQ(back.learnMode, c.learnMode);
        EXPECT_EQ(back.knxCmd, c.knxCmd);
        EXPECT_EQ(back.busCmd, c.busCmd);
    }
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

TEST_F(IRSlotTransfer, readBackKeepsCodeBytesAsTheyAreAndDropsErasedBytesFromTheName) {
    QByteArray record(256, '\0');
    // Slot 8, code length 4, learn mode 2. The four code bytes start at offset 10 and include a
    // leading 20 and an FF.
    record[1] = 8;
    record[2] = 4;
    record[4] = 2;
    record.replace(10, 4, QByteArray::fromHex("20FF000D"));
    // The name bytes hold leading blanks, an FF and a NUL between the letters, and trailing
    // blanks. Only A, B and C may reach the function name.
    record.replace(240, 16,
                   QByteArray("  A\xFF"
                              "B\0C",
                              7) +
                       QByteArray(9, ' '));
    // The record gets a valid CRC, so the dump passes the check and only the parsing of code and
    // name is tested.
    changeState([&](qlvsim::ControllerState &s) { s.ir.codes[8] = withValidCrc(record); });
    const SlotRead r = readSlot(8);
    EXPECT_EQ(r.code, QByteArray::fromHex("20FF000D")) << "a first code byte 0x20 is no blank to trim";
    EXPECT_EQ(r.function, QStringLiteral("ABC"));
    EXPECT_EQ(r.learnMode, 2);
}

TEST_F(IRSlotTransfer, refusedOrUnansweredBlockIsReportedAndEndsTheWrite) {
    // Block 3 covers record bytes 48 to 63. These lie past the 12 code bytes and are zero, so the
    // scripted request equals what WriteIRSlot sends for block 3 of slot 12.
    const QByteArray record = withValidCrc(QByteArray::fromHex("000C0003020000000000") + codeB +
                                           QByteArray(218, '\0') + "Play            ");
    // None of these replies may count as a confirmed block: an ER, silence, bytes that form no
    // reply line, and the echo of the request without the OK after it.
    const struct {
        const char *what;
        std::vector<qlvsim::Burst> reply;
    } cases[] = {
        {"refused", {{0, "ER\r\n"}}},
        {"no reply", {}},
        {"noise", {{0, "\x9A\xC3\xF0\x81\r\n"}}},
        {"echo without its OK", {{0, blockRequest(3, 12, record) + "\r\n"}}},
    };
    for (const auto &c : cases) {
        harness::boxes().clear();
        progress.positions.clear();
        sim().clearScriptedReplies();
        // Only block 3 gets the scripted reply. The simulator answers blocks 0 to 2 itself.
        sim().setScriptedReply(blockRequest(3, 12, record), c.reply);
        const qsizetype before = requests().size();
        QString model = QStringLiteral("Model");
        EXPECT_EQ(modIRControl::WriteIRSlot(codeB, 12, QStringLiteral("Play"), 0, 2, 0, 0, model, false),
                  IRSlotWrite::Failed)
            << c.what;

        ASSERT_EQ(harness::boxes().shown().size(), 1) << c.what;
        const auto &box = harness::boxes().shown().first();
        // The message names the slot and the block that failed.
        EXPECT_EQ(box.text, QStringLiteral("Error write IR Data StoreID:12 Block:3")) << c.what;
        EXPECT_EQ(box.title, QStringLiteral("Tolvex"));
        EXPECT_EQ(platform::iconOf(box.style), platform::vbCritical);
        EXPECT_TRUE(box.style & platform::vbMsgBoxSetForeground);
        // The position stays at 4, the count of blocks sent, and is not set back to 0 as it is
        // after a written slot.
        EXPECT_EQ(progress.positions.back(), 4) << c.what;
        const QByteArrayList sent = requests().mid(before);
        EXPECT_EQ(sent.size(), 4) << c.what << ": blocks 0 to 3, no more blocks and no model name";
        EXPECT_EQ(countStartingWith(sent, "PIPM"), 0) << c.what;
        // A write broken off at block 3 must leave nothing stored for slot 12.
        EXPECT_TRUE(state().ir.codes[12].isEmpty()) << c.what;
    }
}

namespace {

// Runs WriteIRSlot on slot 5 over a chosen stored record and counts the requests, to show when
// fast transfer skips the sixteen blocks.
class FastTransfer : public IRLinkTest {
protected:
    // What the project holds for slot 5.
    struct Slot {
        QByteArray code;
        QString function;
        quint8 reserved3, learnMode, knxCmd, busCmd;
    };
    // One write: the record the controller holds, what the project asks for, whether fast transfer
    // is on, and whether the PIGH header request gets ER.
    struct Case {
        const char *what;
        QByteArray stored; // in slot 5
        Slot slot;
        bool fast;
        bool headerRefused;
    };

    // Writes slot 5 over the stored record; the number of blocks and headers asked for.
    std::pair<int, int> writeOver(const Case &c) {
        sim().clearScriptedReplies();
        changeState([&](qlvsim::ControllerState &s) { s.ir.codes[5] = c.stored; });
        // A refused header leaves fast transfer nothing to compare against, so the blocks must go
        // out.
        if (c.headerRefused)
            sim().setScriptedReply("PIGH05", {{0, "ER\r\n"}});
        const Slot &slot = c.slot;
        const qsizetype before = requests().size();
        QString model = QStringLiteral("TV");
        const IRSlotWrite written =
            modIRControl::WriteIRSlot(slot.code, 5, slot.function, slot.reserved3, slot.learnMode,
                                      slot.knxCmd, slot.busCmd, model, c.fast);
        const QByteArrayList sent = requests().mid(before);
        EXPECT_EQ(sent.last(), modelRequest(5, "TV              "))
            << c.what << ": the model name goes in any case";
        // The record WriteIRSlot should have sent, built from the same fields. value() throws if
        // the fields give no record.
        const modIRControl::IRDeviceRecord record =
            modIRControl::BuildIRDeviceRecord(slot.code, 5, slot.function, slot.reserved3, slot.learnMode,
                                              slot.knxCmd, slot.busCmd)
                .value();
        // The PIP prefix also matches the PIPM model request, so model requests are taken away to
        // leave only block requests.
        const int blocks = countStartingWith(sent, "PIP") - countStartingWith(sent, "PIPM");
        // Sixteen blocks mean a full write. No blocks means fast transfer took the slot as
        // unchanged, and the result must say so.
        EXPECT_EQ(written, blocks == 16 ? IRSlotWrite::Written : IRSlotWrite::TakenAsUnchanged) << c.what;
        // After a full write the controller holds exactly the built record. After a skip it still
        // holds the stored one.
        if (blocks == 16)
            EXPECT_EQ(state().ir.codes[5], QByteArray(reinterpret_cast<const char *>(record.data()), 256))
                << c.what;
        else
            EXPECT_EQ(state().ir.codes[5], c.stored) << c.what;
        return {blocks, countStartingWith(sent, "PIGH")};
    }

    // A 256-byte record without code: the 8 given header bytes, 2 zero bytes, 230 zero code bytes
    // and the name padded with blanks to 16, with its CRC set.
    static QByteArray withoutCode(const char *header, const QByteArray &function) {
        return withValidCrc(QByteArray::fromHex(header) + QByteArray(2, '\0') + QByteArray(230, '\0') +
                            function.leftJustified(16, ' '));
    }

    // Slot 5 as a slot never written holds it (learn mode 0), with bus IR command entries 5 and 2.
    const QByteArray emptyWithEntries = withoutCode("0005000000050200", "");
    // The same header with learn mode 01 and the name "Old name".
    const QByteArray namedWithEntries = withoutCode("0005000001050200", "Old name");
    // recordB moved to slot 5: its slot byte is set to 05 and its CRC recomputed, so it matches
    // what slotB builds for slot 5.
    const QByteArray sameAsB = withValidCrc(QByteArray::fromHex("0005") + recordB.mid(2));
    const Slot slotB{codeB, QStringLiteral("Lautstärke +/- Wohnzimmer"), 0x5A, 3, 96, 1};
    // No code and no name, learn mode 1, entries 5 and 2. The second unchanged case shows that
    // this counts as equal to the stored learn mode 0.
    const Slot empty{{}, QString(), 0, 1, 5, 2};
};

} // namespace

TEST_F(FastTransfer, unchangedSlotGetsOnlyItsModelName) {
    const Case cases[] = {
        {"same record stored", sameAsB, slotB, true, false},
        {"an empty slot against an empty one, same entries", emptyWithEntries, empty, true, false},
        {"a slot without code against the same one",
         namedWithEntries,
         {{}, "Old name", 0, 1, 5, 2},
         true,
         false},
    };
    // Each case asks for the header once, sends no block, and sends only the model request.
    for (const auto &c : cases)
        EXPECT_EQ(writeOver(c), std::make_pair(0, 1)) << c.what;
}

// No edit of a slot without code is skipped: its function name, learn mode and Reserved3 byte count as
// much as a code does.
TEST_F(FastTransfer, slotNotShownUnchangedIsWrittenInFull) {
    const Case cases[] = {
        {"an empty slot against one without code that holds a name", namedWithEntries, empty, true, false},
        {"a name given to an empty slot", emptyWithEntries, {{}, "New name", 0, 1, 5, 2}, true, false},
        {"another name", namedWithEntries, {{}, "New name", 0, 1, 5, 2}, true, false},
        {"a learn mode given to an empty slot", emptyWithEntries, {{}, QString(), 0, 3, 5, 2}, true, false},
        {"a Reserved3 byte given to an empty slot",
         emptyWithEntries,
         {{}, QString(), 7, 1, 5, 2},
         true,
         false},
        {"no code either side, another KNX entry",
         emptyWithEntries,
         {{}, QString(), 0, 1, 6, 2},
         true,
         false},
        {"header refused", sameAsB, slotB, true, true},
        {"fast transfer off", sameAsB, slotB, false, false},
    };
    // Every case sends all 16 blocks. The header is asked for first only when fast transfer is on.
    for (const auto &c : cases)
        EXPECT_EQ(writeOver(c), std::make_pair(16, c.fast ? 1 : 0)) << c.what;
}

// The controller may keep its old model name while the project holds the new one: the slot failed, also
// when fast transfer found its blocks unchanged.
TEST_F(IRSlotTransfer, unconfirmedModelNameFailsTheSlotInEveryMode) {
    // The controller already holds what the write sends, so with fast transfer the blocks are
    // skipped and only the model request decides the outcome.
    const QByteArray stored = withValidCrc(QByteArray::fromHex("0005") + recordB.mid(2));
    const QByteArray request = modelRequest(5, "TV              ");
    const struct {
        const char *what;
        std::vector<qlvsim::Burst> reply;
    } replies[] = {
        {"refused", {{0, "ER\r\n"}}},
        {"no reply", {}},
        {"echo without its OK", {{0, request + "\r\n"}}},
    };
    for (const auto &r : replies) {
        // With fast transfer off all blocks go first, and with it on none do. Either way the
        // unconfirmed model request fails the slot.
        for (bool fast : {false, true}) {
            changeState([&](qlvsim::ControllerState &s) { s.ir.codes[5] = stored; });
            sim().setScriptedReply(request, r.reply);
            progress.positions.clear();
            const qsizetype before = requests().size();
            QString model = QStringLiteral("TV");
            EXPECT_EQ(modIRControl::WriteIRSlot(codeB, 5, QStringLiteral("Lautstärke +/- Wohnzimmer"), 0x5A,
                                                3, 96, 1, model, fast),
                      IRSlotWrite::Failed)
                << r.what << (fast ? ", fast" : "");
            EXPECT_EQ(requests().mid(before).last(), request) << r.what;
            // Progress reaches 16 in both modes and is not set back to 0 after the failed model
            // request.
            EXPECT_EQ(progress.positions.back(), 16) << r.what;
        }
    }
    // A failed model name shows no message box, unlike a failed block.
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

// Nothing goes out for a slot the controller cannot take as it is: a slot number out of range, a code too
// long, a name with a character its code page cannot hold (which would go out as "?").
TEST_F(IRSlotTransfer, slotOutOfRangeCodeTooLongOrNameTheCodePageCannotHoldSendsNothing) {
    QString model = QStringLiteral("M");
    const auto failed = IRSlotWrite::Failed;
    // Slot 96 is one past the last slot, and -1 is before the first.
    EXPECT_EQ(modIRControl::WriteIRSlot({}, 96, QStringLiteral("F"), 0, 1, 0, 0, model, true), failed);
    EXPECT_EQ(modIRControl::WriteIRSlot({}, -1, QStringLiteral("F"), 0, 1, 0, 0, model, false), failed);
    // 231 code bytes, one more than a record holds.
    EXPECT_EQ(
        modIRControl::WriteIRSlot(QByteArray(231, '\x01'), 4, QStringLiteral("F"), 0, 1, 0, 0, model, false),
        failed);
    // Ω has no byte in the name's code page.
    EXPECT_EQ(modIRControl::WriteIRSlot(codeB, 4, QString::fromUtf8("NO\u03A9"), 0, 1, 0, 0, model, false),
              failed);
    QString unheld = QString::fromUtf8("\u4E2D\u6587");
    // The model name is checked too, and the failed call hands it back unpadded.
    EXPECT_EQ(modIRControl::WriteIRSlot(codeB, 4, QStringLiteral("F"), 0, 1, 0, 0, unheld, true), failed);
    EXPECT_EQ(unheld, QString::fromUtf8("\u4E2D\u6587"));
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    EXPECT_EQ(model, QStringLiteral("M"));
    // The outputs are preset, so a failed header read can be seen to write none of them.
    quint8 values[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(
        modIRControl::ReadIRSlotHeader(96, values[0], values[1], values[2], values[3], values[4], values[5]));
    // ReadIRSlot empties the code even for an unreadable slot but leaves the other outputs alone.
    const SlotRead r = readSlot(96);
    EXPECT_EQ(r.outcome, IRSlotRead::Unreadable);
    EXPECT_TRUE(r.code.isEmpty());
    EXPECT_EQ(r.function, QStringLiteral("before"));
    EXPECT_EQ(r.learnMode, 0xEE);
    // Each check above fails before any request is sent or any progress is started.
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_TRUE(progress.positions.empty());
}

TEST_F(IRSlotTransfer, headerGivesTheStoredFieldsOrLeavesThemAlone) {
    // recordB is stored as written, so the header reports its byte 0, D2, as the CRC.
    changeState([](qlvsim::ControllerState &s) { s.ir.codes[42] = recordB; });
    quint8 crc = 0, length = 0, reserved3 = 0, mode = 0, knx = 0, bus = 0;
    ASSERT_TRUE(modIRControl::ReadIRSlotHeader(42, crc, length, reserved3, mode, knx, bus));
    // The six outputs come from the seven header bytes. The slot byte 2A is checked but not
    // returned.
    EXPECT_EQ((std::array<int, 6>{crc, length, reserved3, mode, knx, bus}),
              (std::array<int, 6>{0xD2, 12, 0x5A, 3, 96, 1}));

    // Replies to reject: ER, too few bytes, the non-hex 6G, and a header whose slot byte 2B is 43
    // rather than the 42 asked for.
    for (const QByteArray &reply :
         {QByteArray("ER\r\n"), QByteArray("D2 2A 0C\r\n"), QByteArray("D2 2A 0C 5A 03 6G 01\r\n"),
          QByteArray("D2 2B 0C 5A 03 60 01\r\n") /* the header of slot 43 */}) {
        // The scripted reply takes the place of the simulator's own answer to PIGH42.
        sim().setScriptedReply("PIGH42", {{0, reply}});
        quint8 v[6] = {1, 2, 3, 4, 5, 6};
        EXPECT_FALSE(modIRControl::ReadIRSlotHeader(42, v[0], v[1], v[2], v[3], v[4], v[5]))
            << reply.constData();
        // After a rejected reply every output keeps its preset.
        EXPECT_EQ((std::array<int, 6>{v[0], v[1], v[2], v[3], v[4], v[5]}),
                  (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    }
}

namespace {

// Slot 20 with a six-byte code (block 0 only) and the function name "Mute".
const QByteArray soundRecord20 =
    withValidCrc(QByteArray::fromHex("0014060001020300") + QByteArray(2, '\0') +
                 QByteArray::fromHex("06040600FFFF") + QByteArray(224, '\0') + "Mute            ");

// Slot 20's dump as lines, changed by edit, then joined into one reply with CR LF endings.
QByteArray editedDump(const QByteArray &record, const std::function<void(QByteArrayList &)> &edit) {
    QByteArrayList lines = slotDumpLines(record, 20);
    edit(lines);
    return joinedLines(lines);
}

// Line i + 1 of dumpLines holds block i.
void dropBlocks(QByteArrayList &lines, int first, int last) {
    // Removes lines first + 1 to last + 1, which hold blocks first to last. erase's end is one
    // past the last line removed, hence last + 2.
    lines.erase(lines.begin() + first + 1, lines.begin() + last + 2);
}

} // namespace

TEST_F(IRSlotTransfer, dumpThatCannotBeTrustedIsUnreadableAndSetsNothing) {
    QByteArray corrupt = soundRecord20;
    corrupt[12] = char(0x07); // one code byte changed on the way, the CRC not
    QByteArray tooLong = soundRecord20;
    // The length 231 passes the CRC but exceeds the 230 code bytes a record holds.
    tooLong[2] = char(231);
    tooLong = withValidCrc(tooLong);
    QByteArray otherSlot = soundRecord20;
    // Slot byte 21 in the dump asked of slot 20.
    otherSlot[1] = char(21);
    otherSlot = withValidCrc(otherSlot);
    QByteArray longCode = soundRecord20; // 30 code bytes: blocks 0 to 2
    // A length of 30 puts code at offsets 10 to 39, so dropping block 2 drops code bytes.
    longCode[2] = char(30);
    longCode = withValidCrc(longCode);
    QByteArray halfErased = soundRecord20;
    // Bytes 128 to 255 read as erased while the first half does not. Only a record erased
    // throughout reads as empty.
    halfErased.replace(128, 128, QByteArray(128, '\xFF'));

    const struct {
        const char *what;
        QByteArray reply;
    } cases[] = {
        {"CRC does not match", joinedLines(slotDumpLines(corrupt, 20))},
        {"code length above 230", joinedLines(slotDumpLines(tooLong, 20))},
        {"record of another slot", joinedLines(slotDumpLines(otherSlot, 20))},
        {"line 00 missing", editedDump(soundRecord20, [](QByteArrayList &l) { dropBlocks(l, 0, 0); })},
        {"line 0F, the function name, missing",
         editedDump(soundRecord20, [](QByteArrayList &l) { dropBlocks(l, 15, 15); })},
        {"lines beyond the code missing",
         editedDump(soundRecord20, [](QByteArrayList &l) { dropBlocks(l, 1, 14); })},
        {"a line with code bytes missing",
         editedDump(longCode, [](QByteArrayList &l) { dropBlocks(l, 2, 2); })},
        {"reply cut inside a line", joinedLines(slotDumpLines(soundRecord20, 20)).left(300)},
        {"block twice", editedDump(soundRecord20, [](QByteArrayList &l) { l[5] = l[4]; })},
        {"line of no block", editedDump(soundRecord20, [](QByteArrayList &l) { l[5].replace(0, 2, "10"); })},
        {"block not hex", editedDump(soundRecord20, [](QByteArrayList &l) { l[3].replace(9, 2, "G1"); })},
        {"block one byte short", editedDump(soundRecord20, [](QByteArrayList &l) { l[3].chop(3); })},
        {"erased only in part", joinedLines(slotDumpLines(halfErased, 20))},
        {"refused", "ER\r\n"},
    };
    for (const auto &c : cases) {
        sim().setScriptedReply("PIGD20", {{0, c.reply}});
        const SlotRead r = readSlot(20);
        // Nothing parsed from a rejected dump may reach the outputs.
        EXPECT_EQ(r.outcome, IRSlotRead::Unreadable) << c.what;
        EXPECT_TRUE(r.code.isEmpty()) << c.what;
        EXPECT_EQ(r.function, QStringLiteral("before")) << c.what;
        EXPECT_EQ(r.reserved3, 0xEE) << c.what;
        EXPECT_EQ(r.learnMode, 0xEE) << c.what;
        EXPECT_EQ(r.knxCmd, 11) << c.what;
        EXPECT_EQ(r.busCmd, 22) << c.what;
    }

    // A dump whose second half comes late: the program hears the first half only and must not take it
    // for a shorter code.
    const QByteArray whole = joinedLines(slotDumpLines(soundRecord20, 20));
    // The first 400 bytes end 14 characters into block 7's line, and the rest comes only in a
    // second, delayed burst.
    sim().setScriptedReply("PIGD20", {{0, whole.left(400)}, {600, whole.mid(400)}});
    const SlotRead split = readSlot(20);
    EXPECT_EQ(split.outcome, IRSlotRead::Unreadable);
    EXPECT_EQ(split.knxCmd, 11);
}

TEST_F(IRSlotTransfer, linesWithoutColonAndBlankLinesBetweenTheBlocksCarryNothing) {
    sim().setScriptedReply("PIGD20", {{0, editedDump(soundRecord20, [](QByteArrayList &l) {
                                           // Inserting at 3 and then at 7 puts noise before block
                                           // 2 and, after that first shift, an empty line before
                                           // block 5.
                                           l.insert(3, "noise");
                                           l.insert(7, "");
                                       })}});
    const SlotRead r = readSlot(20);
    // The extra lines are skipped, and the 16 blocks still give soundRecord20's fields.
    EXPECT_EQ(r.outcome, IRSlotRead::Code);
    EXPECT_EQ(r.code, QByteArray::fromHex("06040600FFFF"));
    EXPECT_EQ(r.function, QStringLiteral("Mute"));
    EXPECT_EQ(r.learnMode, 1);
    EXPECT_EQ(r.knxCmd, 2);
    EXPECT_EQ(r.busCmd, 3);
}

// The controller holds sound records; their dumps reach the program with a line left out and a byte
// changed. Without every line the CRC cannot vouch for the rest, so nothing of such a dump is taken.
TEST_F(IRSlotTransfer, dumpLackingALineIsUnreadableWhateverElseItCarries) {
    using qlvsim::ReplyDamage;
    const QByteArray code = QByteArray::fromHex("0C1A0600FFFF80818D0D0A00");
    // Both slots hold a record built by BuildIRDeviceRecord: the 12-byte code, learn mode 1, KNX
    // 5, bus 0.
    changeState([&](qlvsim::ControllerState &s) {
        for (int slot : {10, 11}) {
            const modIRControl::IRDeviceRecord record =
                modIRControl::BuildIRDeviceRecord(code, slot, QStringLiteral("Play"), 0, 1, 5, 0).value();
            s.ir.codes[size_t(slot)] = QByteArray(reinterpret_cast<const char *>(record.data()), 256);
        }
    });
    // Byte k of a block stands at offset 5 + 3k of its line: code byte 2 is record byte 12, the learn mode
    // record byte 4.
    const struct {
        int slot;
        std::vector<ReplyDamage> damage;
    } cases[] = {
        {10, {ReplyDamage::dropLine("0F"), ReplyDamage::changeByte("00", 41, '4')}}, // code byte 06 -> 46
        {11, {ReplyDamage::dropLine("0E"), ReplyDamage::changeByte("00", 18, '4')}}, // learn mode 01 -> 04
    };
    // Slot 10 loses the name line and slot 11 the line before it, each while block 0 carries a
    // changed byte.
    for (const auto &c : cases) {
        sim().clearReplyDamage();
        // Damage applies only to replies to this slot's PIGD request. Clearing it first keeps the
        // previous case's damage out.
        sim().setReplyDamage("PIGD" + QByteArray::number(c.slot), c.damage);
        const SlotRead r = readSlot(c.slot);
        EXPECT_EQ(r.outcome, IRSlotRead::Unreadable) << c.slot;
        EXPECT_TRUE(r.code.isEmpty()) << c.slot;
        EXPECT_EQ(r.function, QStringLiteral("before")) << c.slot;
        EXPECT_EQ(r.learnMode, 0xEE) << c.slot;
        EXPECT_EQ(r.knxCmd, 11) << c.slot;
    }
    sim().clearReplyDamage();
    // With the damage cleared, slot 10 reads as stored, so the failures came from the damage
    // alone.
    const SlotRead whole = readSlot(10);
    EXPECT_EQ(whole.outcome, IRSlotRead::Code) << "the same slot, its dump undamaged";
    EXPECT_EQ(whole.code, code);
}

TEST_F(IRSlotTransfer, slotWithoutCodeOrOfErasedMemoryReadsAsEmpty) {
    // Slot 20 without code: Reserved3 0, learn mode 4, entries 5 and 6. The 8 header bytes and 232
    // zeros bring the name to offset 240.
    const QByteArray noCode =
        withValidCrc(QByteArray::fromHex("0014000004050600") + QByteArray(232, '\0') + "Unused          ");
    const struct {
        const char *what;
        QByteArray record;
        QString function;
        int reserved3, learnMode, knxCmd, busCmd;
    } cases[] = {
        {"a sound record without code", noCode, QStringLiteral("Unused"), 0, 4, 5, 6},
        {"erased memory", QByteArray(256, '\xFF'), QString(), 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        changeState([&](qlvsim::ControllerState &s) { s.ir.codes[20] = c.record; });
        const SlotRead r = readSlot(20);
        // A slot without code reads as Empty yet still gives its header fields and name. All-FF
        // memory gives zeros and an empty name.
        EXPECT_EQ(r.outcome, IRSlotRead::Empty) << c.what;
        EXPECT_TRUE(r.code.isEmpty()) << c.what;
        EXPECT_EQ(r.function, c.function) << c.what;
        EXPECT_EQ(r.reserved3, c.reserved3) << c.what;
        EXPECT_EQ(r.learnMode, c.learnMode) << c.what;
        EXPECT_EQ(r.knxCmd, c.knxCmd) << c.what;
        EXPECT_EQ(r.busCmd, c.busCmd) << c.what;
    }
}

TEST_F(IRSlotTransfer, dumpedTableEntriesAbove96LeaveTheCallersValues) {
    // knx 97 and bus 255 lie above 96 and leave the presets 11 and 22. 96 itself is taken.
    const struct {
        quint8 knx, bus;
        int knxBack, busBack;
    } cases[] = {{97, 96, 11, 96}, {0, 255, 0, 22}, {96, 0, 96, 0}};
    for (const auto &c : cases) {
        // Slot 30 (1E), learn mode 1, no code. Bytes 5 and 6 get the case's entries.
        QByteArray record = QByteArray::fromHex("001E00000100000000000000") + QByteArray(244, '\0');
        record[5] = char(c.knx);
        record[6] = char(c.bus);
        changeState([&](qlvsim::ControllerState &s) { s.ir.codes[30] = withValidCrc(record.left(256)); });
        const SlotRead r = readSlot(30);
        EXPECT_EQ(r.knxCmd, c.knxBack) << int(c.knx);
        EXPECT_EQ(r.busCmd, c.busBack) << int(c.bus);
    }
}

TEST_F(IRSlotTransfer,
       readingIntoTheRecordTakesSlotsWithoutCodeWholeEmptiesErasedOnesAndKeepsUnreadableOnes) {
    // Slot 5: code length 6, Reserved3 33, learn mode 4, KNX 3, bus 0, with the code from offset
    // 10 and the name from 240.
    QByteArray withCode = QByteArray(256, '\0');
    withCode[1] = 5;
    withCode[2] = 6;
    withCode[3] = 0x33;
    withCode[4] = 4;
    withCode[5] = 3;
    withCode.replace(10, 6, QByteArray::fromHex("06040600FFFF"));
    withCode.replace(240, 16, "Power           ");
    // Slot 6 without code: Reserved3 1, learn mode 3, KNX 9, bus 2.
    QByteArray noCode = QByteArray(256, '\0');
    noCode[1] = 6;
    noCode[3] = 1;
    noCode[4] = 3;
    noCode[5] = 9;
    noCode[6] = 2;
    noCode.replace(240, 16, "Mute            ");
    changeState([&](qlvsim::ControllerState &s) {
        s.ir.codes[5] = withValidCrc(withCode);
        s.ir.codes[6] = withValidCrc(noCode);
        s.ir.codes[8] = QByteArray(256, '\xFF');
    });
    // Slot 7's dump is refused, and slot 8 holds erased memory.
    sim().setScriptedReply("PIGD07", {{0, "ER\r\n"}});
    // Every project slot starts with a three-byte code and fields that differ from the
    // controller's, so each change checked below comes from the read.
    for (int slot : {5, 6, 7, 8}) {
        project::IRRec &rec = ProjectData.IRCode[size_t(slot)];
        ASSERT_TRUE(modIRControl::SetSlotCode(slot, QByteArray::fromHex("0A0B0C")));
        rec.KnxCmd = 4;
        rec.BusCmd = 7;
        rec.LearnMode = 2;
        rec.Reserved3 = 0x44;
        rec.Function = QStringLiteral("before");
    }

    const QByteArray kept = QByteArray::fromHex("0A0B0C");
    const struct {
        int slot;
        IRSlotRead outcome;
        QString function;
        QByteArray code;
        int reserved3, learnMode, knxCmd, busCmd;
    } cases[] = {
        {5, IRSlotRead::Code, QStringLiteral("Power"), QByteArray::fromHex("06040600FFFF"), 0x33, 4, 3, 0},
        // A slot without code keeps all the controller holds of it, for a write to send back whole.
        {6, IRSlotRead::Empty, QStringLiteral("Mute"), {}, 1, 3, 9, 2},
        {7, IRSlotRead::Unreadable, QStringLiteral("before"), kept, 0x44, 2, 4, 7}, // all as it was
        {8, IRSlotRead::Empty, QString(), {}, 0, 1, 0, 0}, // erased memory holds no entries either
    };
    // For erased memory the record gets learn mode 1, although ReadIRSlot hands out 0 for it.
    for (const auto &c : cases) {
        EXPECT_EQ(modIRControl::ReadIRSlotIntoRecord(c.slot), c.outcome) << c.slot;
        const project::IRRec &rec = ProjectData.IRCode[size_t(c.slot)];
        EXPECT_EQ(modIRControl::ShownName(rec.Function), c.function) << c.slot;
        EXPECT_EQ(modIRControl::GetSlotCode(c.slot), c.code) << c.slot;
        EXPECT_EQ(rec.Reserved3, c.reserved3) << c.slot;
        EXPECT_EQ(rec.LearnMode, c.learnMode) << c.slot;
        EXPECT_EQ(rec.KnxCmd, c.knxCmd) << c.slot;
        EXPECT_EQ(rec.BusCmd, c.busCmd) << c.slot;
    }
}

// A slot without code but with a function name, as the writer's own example has it (slot 7, five
// characters, learn mode 1), and with learn mode 3, Reserved3 1 and bus IR command entries, or a name with
// the bytes of unused memory: read into the record and written back in full with nothing edited, the
// controller holds it byte for byte as before.
TEST_F(IRSlotTransfer, slotWithoutCodeReadIntoTheRecordIsWrittenBackWhole) {
    // recordA with Reserved3 01, learn mode 03, KNX 0C and bus 60 in bytes 3 to 6.
    QByteArray withMode3 = recordA;
    withMode3.replace(3, 4, QByteArray::fromHex("01030C60"));
    // The same record at slot 40, with name bytes that include FF, NUL, A0 and a tab.
    QByteArray unusedMemory = withMode3;
    unusedMemory[1] = 40;
    unusedMemory.replace(240, 16, QByteArray("\xFF\0 Mute\xA0\t\0\0\0\0\0\xFF\xFF\xFF", 16));
    // recordA keeps its CRC byte as written, and the edited records get theirs recomputed.
    for (const QByteArray &held : {recordA, withValidCrc(withMode3), withValidCrc(unusedMemory)}) {
        // The slot comes from each record's own slot byte: 7, 7 and 40.
        const int slot = held[1];
        SCOPED_TRACE(slot);
        changeState([&](qlvsim::ControllerState &s) { s.ir.codes[size_t(slot)] = held; });
        ASSERT_EQ(modIRControl::ReadIRSlotIntoRecord(slot), IRSlotRead::Empty);
        const project::IRRec &rec = ProjectData.IRCode[size_t(slot)];
        // Model and function go back as ShownName gives them, through TakeNamesToWrite.
        const auto names = modIRControl::TakeNamesToWrite(slot, modIRControl::ShownName(rec.Model),
                                                          modIRControl::ShownName(rec.Function));
        ASSERT_TRUE(names.has_value());
        QString model = names->model;
        const qsizetype before = requests().size();
        ASSERT_EQ(modIRControl::WriteIRSlot(modIRControl::GetSlotCode(slot), slot, names->function,
                                            rec.Reserved3, rec.LearnMode, rec.KnxCmd, rec.BusCmd, model,
                                            false),
                  IRSlotWrite::Written);
        const QByteArrayList sent = requests().mid(before);
        ASSERT_EQ(countStartingWith(sent, "PIP"), 17) << "in full";
        EXPECT_EQ(sent.front(), blockRequest(0, slot, held));
        // Byte-for-byte equality also covers the raw name bytes and the header fields the read put
        // into the record.
        EXPECT_EQ(state().ir.codes[size_t(slot)].toHex(' '), held.toHex(' '));
    }
}

TEST_F(IRSlotTransfer, writeStartedWhileAnotherExchangeWaitsFailsQuietlyAndSendsNothing) {
    // With learnSilent, LearnIRCode(1) keeps waiting until it ends with no code.
    changeState([](qlvsim::ControllerState &s) { s.ir.learnSilent = true; });
    std::optional<IRSlotWrite> written;
    // The timer fires inside the learn's wait, so the write starts while that exchange is still
    // open.
    QTimer::singleShot(400, [&] {
        QString model = QStringLiteral("TV");
        written = modIRControl::WriteIRSlot(codeB, 3, QStringLiteral("Play"), 0, 1, 0, 0, model, false);
    });
    const StopButton stop(1000);
    EXPECT_TRUE(modIRControl::LearnIRCode(1).isEmpty());
    ASSERT_TRUE(written.has_value()) << "the write was started during the learn wait";
    EXPECT_EQ(*written, IRSlotWrite::Failed);
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    // Only the learn's two requests went out, and the write added none.
    EXPECT_EQ(requests(), (QByteArrayList{"PIL1", "PIL5"}));
}
