// What a write sends for a slot after a read: the record holds each name's 16 bytes as the controller
// held them; a name the slot list shows as the record holds it goes back byte for byte, an edited one
// without the blanks around it, and one the controller's code page cannot hold not at all.
#include "GeneratedNames.h"
#include "IRSamples.h"
#include "IRSlotDumps.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRNamesRead.h"
#include "commands/IRSlotCode.h"
#include "commands/IRSlotTransfer.h"
#include "platform/Encoding.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

using modIRControl::IRDeviceRecord;
using modIRControl::ShownName;

namespace {

// A sound record of slot with the function name's 16 bytes as given; every other one without a code,
// the header bytes running through their ends and values between.
IRDeviceRecord recordWithFunction(size_t n, int slot, const QByteArray &function) {
    static const quint8 bytes3[] = {0, 1, 0x5A, 0xFF};
    static const quint8 tableEntries[] = {0, 1, 48, 96};
    const bool withCode = n % 2 == 0;
    IRDeviceRecord record = modIRControl::BuildIRDeviceRecord(
                                withCode ? learnedSample : QByteArray(), slot, QString(), bytes3[n / 2 % 4],
                                quint8(n / 8 % 5), tableEntries[n / 3 % 4], tableEntries[n / 5 % 4])
                                .value();
    std::copy(function.begin(), function.end(), record.begin() + modIRControl::IRRecordOffset::Function);
    record[modIRControl::IRRecordOffset::Crc] = modIRControl::IRDeviceRecordCrc(record);
    return record;
}

// The record as the controller dumps it: the echo, block by block, "OK".
QString dumpOf(int slot, const IRDeviceRecord &record) {
    return QString::fromLatin1(joinedLines(slotDumpLines(recordBytes(record), slot)));
}

QByteArray bytesOf(const modIRControl::IRName &name) {
    return {name.bytes().data(), qsizetype(name.bytes().size())};
}

class IRNamesRead : public ::testing::Test {
protected:
    void SetUp() override {
        project::SetDefaultData();
        modIRControl::ForgetNamesUnread();
    }
    void TearDown() override { modIRControl::ForgetNamesUnread(); }
};

} // namespace

// Every slot read from a dump and written back with nothing edited gets exactly the record it held: with
// every function name of every length, with every byte value at its start, middle and end, with a code
// and without one (its Reserved3 byte, learn mode and bus IR command entries whatever they are), the
// record's blocks and its CRC come out as they were, so a full write sends the controller what it holds
// and a fast one finds the slot unchanged.
TEST_F(IRNamesRead, slotReadThenWrittenWithNothingEdited_getsTheRecordItHeldByteForByte) {
    const std::vector<QByteArray> names = generatednames::all();
    int failures = 0;
    for (size_t n = 0; n < names.size(); ++n) {
        const int slot = int(n % modIRControl::IRSlotCount);
        const IRDeviceRecord held = recordWithFunction(n, slot, names[n]);
        const modIRControl::IRSlotRead expected = held[modIRControl::IRRecordOffset::CodeLength] > 0
                                                      ? modIRControl::IRSlotRead::Code
                                                      : modIRControl::IRSlotRead::Empty;
        ASSERT_EQ(modIRControl::takeIRSlotDumpIntoRecord(slot, dumpOf(slot, held)), expected);
        // The row shows the names as the record holds them; nothing is edited.
        const project::IRRec &rec = project::ProjectData.IRCode[size_t(slot)];
        const auto sent = modIRControl::TakeNamesToWrite(slot, ShownName(rec.Model), ShownName(rec.Function));
        ASSERT_TRUE(sent.has_value());
        const IRDeviceRecord written =
            modIRControl::BuildIRDeviceRecord(modIRControl::GetSlotCode(slot), slot, sent->function,
                                              rec.Reserved3, rec.LearnMode, rec.KnxCmd, rec.BusCmd)
                .value();
        EXPECT_EQ(recordBytes(written).toHex(' '), recordBytes(held).toHex(' '))
            << "function " << names[n].toHex(' ').toStdString();
        if (written != held && ++failures == 10)
            return;
    }
}

// A name the slot list shows as the record holds it goes back as the record holds it, blanks around the
// shown name aside; an edited one goes into the record and out without the blanks around it, and only
// without those; one with a character the controller's code page cannot hold is not taken at all.
TEST_F(IRNamesRead, editedNamesGoOutTrimmedOfBlanksOnly_namesShownAsHeldAsTheyAreHeld) {
    const QByteArray held = QByteArray("\xA0\xA4\xA9 Beamer\t", 11).leftJustified(16, '\0');
    const QByteArray heldFunction = QByteArray("  Vol+\xFF\xFF").leftJustified(16);
    const struct {
        const char *what;
        QString shown;
        std::optional<QByteArray> kept; // nothing: the shown name is not taken
    } cases[] = {
        {"shown as held", platform::fromAnsi("\xA0\xA4\xA9 Beamer\t"), held},
        {"shown as held, blanks around it", platform::fromAnsi("  \xA0\xA4\xA9 Beamer\t "), held},
        {"edited", platform::fromAnsi(" \xA0\xA4\xA9 Beamer \t "),
         QByteArray("\xA0\xA4\xA9 Beamer \t").leftJustified(16)},
        {"edited to empty", QStringLiteral("   "), QByteArray(16, ' ')},
        {"edited, 17 characters", QStringLiteral("Beamer Projektor1"), QByteArray("Beamer Projektor")},
        {"a character the code page cannot hold", QString::fromUtf8("Beamer \u03A9"), std::nullopt},
        {"one beyond 16 bits", QString::fromUtf8("TV \U0001F4FA"), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        modIRControl::IRName name;
        modIRControl::TakeNameBytes(name, held);
        ASSERT_EQ(ShownName(name), platform::fromAnsi("\xA0\xA4\xA9 Beamer\t"));
        EXPECT_EQ(modIRControl::TakeShownName(name, c.shown), c.kept.has_value());
        EXPECT_EQ(bytesOf(name), c.kept.value_or(held));
        EXPECT_EQ(platform::toAnsi(modIRControl::NameToWrite(name)), bytesOf(name));
    }

    // A slot is written with both names or refused with both as they were.
    project::IRRec &rec = project::ProjectData.IRCode[3];
    modIRControl::TakeNameBytes(rec.Model, held);
    modIRControl::TakeNameBytes(rec.Function, heldFunction);
    const auto sent = modIRControl::TakeNamesToWrite(3, QStringLiteral("Neu"), QStringLiteral("Vol+"));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->model, QStringLiteral("Neu").leftJustified(16));
    EXPECT_EQ(platform::toAnsi(sent->function), heldFunction);
    EXPECT_EQ(bytesOf(rec.Model), QByteArray("Neu").leftJustified(16));
    for (const auto &[model, function] :
         {std::pair{QString::fromUtf8("\u4E2D\u6587"), QStringLiteral("Play")},
          std::pair{QStringLiteral("TV"), QString::fromUtf8("NO\u03A9")}}) {
        EXPECT_FALSE(modIRControl::TakeNamesToWrite(3, model, function).has_value());
        EXPECT_EQ(bytesOf(rec.Model), QByteArray("Neu").leftJustified(16));
        EXPECT_EQ(bytesOf(rec.Function), heldFunction);
    }
    EXPECT_FALSE(
        modIRControl::TakeNamesToWrite(96, QStringLiteral("TV"), QStringLiteral("Play")).has_value());

    // The padding of the writer is blanks, whatever the edited name holds.
    EXPECT_EQ(modIRControl::ModelNameRequest(7, platform::fromAnsi("\xA0x\t")),
              QStringLiteral("PIPM07A07809") + QStringLiteral("20").repeated(13));
}
