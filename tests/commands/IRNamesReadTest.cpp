// What a write sends for a slot's names after a read: a name the slot list shows as it was read goes back
// byte for byte, an edited one without the blanks around it.
#include "GeneratedNames.h"
#include "IRSamples.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRNamesRead.h"
#include "commands/IRSlotCode.h"
#include "commands/IRSlotTransfer.h"
#include "link/ReplyText.h"
#include "platform/Encoding.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

using modIRControl::IRDeviceRecord;
using modIRControl::NameToWrite;
using modIRControl::SlotName;

namespace {

// A sound record of slot with a code and the function name's 16 bytes as given.
IRDeviceRecord recordWithFunction(int slot, const QByteArray &function) {
    IRDeviceRecord record =
        modIRControl::BuildIRDeviceRecord(learnedSample, slot, QString(), quint8(slot % 7),
                                          quint8(1 + slot % 4), quint8(slot % 97), quint8(95 - slot));
    std::copy(function.begin(), function.end(), record.begin() + modIRControl::IRRecordOffset::Function);
    record[modIRControl::IRRecordOffset::Crc] = modIRControl::IRDeviceRecordCrc(record);
    return record;
}

// The record as the controller dumps it: the echo, block by block, "OK".
QString dumpOf(int slot, const IRDeviceRecord &record) {
    QString reply = QStringLiteral("PIGD%1\r\n").arg(slot, 2, 10, QLatin1Char('0'));
    for (int block = 0; block < modIRControl::IRBlockCount; ++block) {
        reply += QStringLiteral("%1 :").arg(block, 2, 16, QLatin1Char('0')).toUpper();
        for (int i = 0; i < modIRControl::IRBlockSize; ++i)
            reply +=
                QStringLiteral(" %1").arg(record[size_t(block * 16 + i)], 2, 16, QLatin1Char('0')).toUpper();
        reply += QStringLiteral("\r\n");
    }
    return reply + QStringLiteral("OK\r\n");
}

class IRNamesRead : public ::testing::Test {
protected:
    void SetUp() override {
        project::SetDefaultData();
        modIRControl::ForgetNamesRead();
    }
    void TearDown() override { modIRControl::ForgetNamesRead(); }
};

} // namespace

// Every slot read from a dump and written back with nothing edited gets exactly the record it held: with
// every function name of every length, with every byte value at its start, middle and end, the record's
// blocks and its CRC come out as they were, so a full write sends the controller what it holds and a fast
// one finds the slot unchanged.
TEST_F(IRNamesRead, slotReadThenWrittenWithNothingEdited_getsTheRecordItHeldByteForByte) {
    const std::vector<QByteArray> names = generatednames::all();
    int failures = 0;
    for (size_t n = 0; n < names.size(); ++n) {
        const int slot = int(n % modIRControl::IRSlotCount);
        const IRDeviceRecord held = recordWithFunction(slot, names[n]);
        QString function = QStringLiteral("shown before");
        ASSERT_EQ(modIRControl::takeIRSlotDumpIntoRecord(slot, dumpOf(slot, held), function),
                  modIRControl::IRSlotRead::Code);
        // The row shows the name as the read gives it; nothing is edited.
        const QString shown = replytext::trimBlanks(function);
        const project::IRRec &rec = project::ProjectData.IRCode[size_t(slot)];
        const IRDeviceRecord written = modIRControl::BuildIRDeviceRecord(
            modIRControl::GetSlotCode(slot), slot, NameToWrite(SlotName::Function, slot, shown),
            rec.Reserved3, rec.LearnMode, rec.KnxCmd, rec.BusCmd);
        EXPECT_EQ(recordBytes(written).toHex(' '), recordBytes(held).toHex(' '))
            << "function " << names[n].toHex(' ').toStdString();
        if (written != held && ++failures == 10)
            return;
    }
}

// A name the slot list shows as it was read goes back as it was read, blanks around the shown name aside;
// an edited one goes out without the blanks around it, and only without those; a name nothing was read of
// goes out as edited.
TEST_F(IRNamesRead, unreadOrEditedNamesGoOutTrimmedOfBlanksOnly_namesShownAsReadAsTheyWereRead) {
    const QByteArray read = QByteArray("\xA0\xA4\xA9 Beamer\t", 11).leftJustified(16, '\0');
    modIRControl::NoteNameRead(SlotName::Model, 3, read);
    const QByteArray functionRead = QByteArray("  Vol+\xFF\xFF").leftJustified(16, ' ');
    modIRControl::NoteNameRead(SlotName::Function, 3, functionRead);
    const QString asRead = platform::fromAnsi(read);
    const struct {
        const char *what;
        SlotName name;
        int slot;
        QString shown;
        QString sent;
    } cases[] = {
        {"shown as read", SlotName::Model, 3, platform::fromAnsi("\xA0\xA4\xA9 Beamer\t"), asRead},
        {"shown as read, blanks around it", SlotName::Model, 3,
         platform::fromAnsi("  \xA0\xA4\xA9 Beamer\t "), asRead},
        {"edited", SlotName::Model, 3, platform::fromAnsi(" \xA0\xA4\xA9 Beamer \t "),
         platform::fromAnsi("\xA0\xA4\xA9 Beamer \t")},
        {"edited to empty", SlotName::Model, 3, QStringLiteral("   "), QString()},
        {"function shown as read", SlotName::Function, 3, QStringLiteral("Vol+"),
         platform::fromAnsi(functionRead)},
        {"function of another slot", SlotName::Function, 4, QStringLiteral(" Vol+ "), QStringLiteral("Vol+")},
        {"no slot", SlotName::Model, 96, platform::fromAnsi(" \xA0x\t "), platform::fromAnsi("\xA0x\t")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NameToWrite(c.name, c.slot, c.shown), c.sent) << c.what;

    // The padding of the writer is blanks, whatever the edited name holds.
    EXPECT_EQ(modIRControl::ModelNameRequest(7, platform::fromAnsi("\xA0x\t")),
              QStringLiteral("PIPM07A07809") + QStringLiteral("20").repeated(13));

    modIRControl::ForgetNameRead(SlotName::Function, 3);
    EXPECT_EQ(NameToWrite(SlotName::Function, 3, QStringLiteral("Vol+")), QStringLiteral("Vol+"));
    modIRControl::ForgetNamesRead();
    EXPECT_EQ(NameToWrite(SlotName::Model, 3, platform::fromAnsi("\xA0\xA4\xA9 Beamer\t")),
              platform::fromAnsi("\xA0\xA4\xA9 Beamer\t"))
        << "a project was loaded";
}
