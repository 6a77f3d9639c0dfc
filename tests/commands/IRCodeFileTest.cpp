/*
 * Checks the IRC code file both ways. ExportIRCFile writes a 273-byte header and then one 273-byte
 * entry for each slot that has a non-blank function. ImportIRCFile reads such a file into
 * IrcHeader, IrcRecords and IrcCount, and IrcText, IrcEntryCode and IrcStatedCount read single
 * fields back from those records. The fixture resets ProjectData and the message texts before each
 * test, so slots are filled through name and SetSlotCode before any export. foreignHeader and
 * foreignEntry build files by hand, so import is also checked on layouts the export did not write.
 * Message boxes are captured by the harness, and tests check how many appeared and what they said.
 */
#include "commands/IRCodeFile.h"
#include "commands/IRSlotCode.h"
#include "harness/Harness.h"
#include "platform/Boxes.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using modIRControl::ExportIRCFile;
using modIRControl::ImportIRCFile;
using modIRControl::IrcCount;
using modIRControl::IrcHeader;
using modIRControl::IrcRecords;
using project::ProjectData;

namespace {

// Header and entry share this size. The header is 30+3+30+30+80+20+2+4+12+20+42 bytes. An entry is
// a 30-byte name, 2 zero bytes, 1 length byte, a 230-byte code field and 10 zero bytes.
constexpr int recordSize = 273;

// The first byte of each code equals its byte count (6 and 10), so the export keeps both. The
// second code also holds 0D 0A, so a line end inside a code has to survive the file.
const QByteArray slot3Code = QByteArray::fromHex("06040600FFFF");
const QByteArray slot17Code = QByteArray::fromHex("0A2B0600FFFF200D0A81");

// Returns an empty array when the file can't be opened, so a missing file and an empty file
// compare the same.
QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // An ASSERT in a void helper ends only this helper, not the calling test, but the failure is
    // still recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray padded(const QByteArray &text, int width) {
    // The true argument cuts longer text, so the result is always exactly width bytes:
    // padded("abc", 5) gives "abc  " and padded("abcdef", 5) gives "abcde".
    return text.leftJustified(width, ' ', true);
}

// A header as another tool might write it: only the tag is what a reader relies on.
QByteArray foreignHeader(const QByteArray &tag, qint16 count) {
    // Maker, family and model start at offsets 0, 33 and 63, where the export puts them, but hold
    // text of another tool's choosing.
    QByteArray header = padded("Other maker", 33) + padded("Family", 30) + padded("Remote 5", 30);
    // Everything up to offset 193 is padded with spaces, and the count follows there.
    header = padded(header, 193);
    // The count goes low byte first. For 300 (0x012C) that is 0x2C then 0x01; for -1 both bytes
    // come out 0xFF.
    header += char(count & 0xFF);
    header += char(count >> 8);
    // The four-byte tag sits at offset 195, and spaces fill the rest up to 273.
    header += tag;
    return padded(header, recordSize);
}

QByteArray foreignEntry(const QByteArray &name, const QByteArray &code) {
    // Same field order as the exported entries, so IrcText and IrcEntryCode can read these entries
    // too.
    QByteArray entry = padded(name, 30) + QByteArray(2, '\0') + char(code.size()) + padded(code, 230);
    return entry + QByteArray(10, '\0');
}

// Each test starts from default project data and default texts, so slot names and codes set in one
// test never reach the next.
class IrcFile : public ::testing::Test {
protected:
    void SetUp() override {
        project::SetDefaultData();
        modLanguage::SetDefaultMessages(true);
    }

    // Sets the model and function of one slot in the shared ProjectData; codes are set separately
    // through SetSlotCode.
    static void name(int slot, const QString &model, const QString &function) {
        ProjectData.IRCode[size_t(slot)].Model = model;
        ProjectData.IRCode[size_t(slot)].Function = function;
    }

    // Slot 3 and 17 named with codes, slot 60 named without code; slot 40 has a code and only a model.
    static void nameThreeSlots() {
        name(3, QStringLiteral("Sony TV"), QStringLiteral("Power"));
        ASSERT_TRUE(modIRControl::SetSlotCode(3, slot3Code));
        name(17, QStringLiteral("Grundig Receiver"), QStringLiteral("Lautstärke +/- !"));
        ASSERT_TRUE(modIRControl::SetSlotCode(17, slot17Code));
        name(60, QString(), QStringLiteral("  Mute  "));
        // Slot 40's function is only blanks, so the export treats the slot as unnamed despite its
        // model and code. This is why three entries are expected, not four.
        name(40, QStringLiteral("Beamer"), QStringLiteral("   "));
        ASSERT_TRUE(modIRControl::SetSlotCode(40, slot3Code));
    }

    // Every file goes in the harness scratch folder. The default name is shared by tests that
    // write a file and then read it.
    static QString path(const QString &fileName = QStringLiteral("codes.irc")) {
        return harness::scratchPath(fileName);
    }

    static QByteArray headerOf(const QByteArray &file) { return file.left(recordSize); }
    // The header is record 0, so entry k starts at k*273: entry 1 at 273, entry 3 at 819.
    static QByteArray entryOf(const QByteArray &file, int k) { return file.mid(k * recordSize, recordSize); }
};

} // namespace

TEST_F(IrcFile, exportWritesTheHeaderAndOneEntryPerNamedSlotAtTheirOffsets) {
    nameThreeSlots();
    ASSERT_TRUE(ExportIRCFile(path()));
    // A successful export shows no message box.
    EXPECT_TRUE(harness::boxes().shown().isEmpty());

    const QByteArray file = readFile(path());
    // The header plus one entry each for slots 3, 17 and 60, written in slot order.
    ASSERT_EQ(file.size(), 4 * recordSize);

    const QByteArray header = headerOf(file);
    EXPECT_EQ(header.mid(0, 30), padded("ZEBRINT GmbH Germany", 30));
    EXPECT_EQ(header.mid(30, 3), "   ");
    EXPECT_EQ(header.mid(33, 30), padded("Quelvax", 30));
    EXPECT_EQ(header.mid(63, 30), padded("QLV 730 with IRControl", 30));
    const QByteArray info = header.mid(93, 80);
    EXPECT_TRUE(info.startsWith("Data is from QLV Export ")) << info.constData();
    // trimmed() drops the padding of the 80-byte field, so only the end of the text itself is
    // compared.
    EXPECT_TRUE(info.trimmed().endsWith("\r\nDo not remove this line QLV EXPORT")) << info.constData();
    // The field holds today's date, so the expected value is rebuilt at run time instead of fixed.
    EXPECT_EQ(header.mid(173, 20),
              padded(QDate::currentDate().toString("dd.MM.yyyy").toLatin1() + " IRC", 20));
    EXPECT_EQ(header.mid(193, 2), QByteArray("\x03\x00", 2)) << "entry count, 16-bit little-endian";
    EXPECT_EQ(header.mid(195, 4), "IRC_");
    EXPECT_EQ(header.mid(199, 12), padded("QLV.irc", 12));
    EXPECT_EQ(header.mid(211, 20), padded("Quelvax", 20));
    EXPECT_EQ(header.mid(231, 42), QByteArray(42, ' '));

    // Each name is the model cut or padded to 13 characters, a space, and the trimmed function.
    // The code field follows a length byte equal to the code's size and is padded with spaces.
    const struct {
        int record;
        QByteArray name;
        quint8 lengthByte;
        QByteArray code;
    } entries[] = {
        {1, padded("Sony TV       Power", 30), 0x06, slot3Code},
        // A 16-character model stands with its first 13; a 16-character function whole, in ANSI.
        {2, "Grundig Recei Lautst\xE4rke +/- !", 0x0A, slot17Code},
        {3, padded("              Mute", 30), 0x00, {}},
    };
    for (const auto &e : entries) {
        const QByteArray entry = entryOf(file, e.record);
        EXPECT_EQ(entry.mid(0, 30), e.name) << e.record;
        EXPECT_EQ(entry.mid(30, 2), QByteArray(2, '\0')) << e.record;
        // A length byte of 0x00 for slot 60 means no code, and its 230-byte field is then all
        // spaces.
        EXPECT_EQ(quint8(entry[32]), e.lengthByte) << e.record;
        EXPECT_EQ(entry.mid(33, 230), padded(e.code, 230)) << e.record;
        EXPECT_EQ(entry.mid(263, 10), QByteArray(10, '\0')) << e.record;
    }
}

TEST_F(IrcFile, exportedFileImportsWithItsEntriesAndCodes) {
    nameThreeSlots();
    ASSERT_TRUE(ExportIRCFile(path()));
    ASSERT_TRUE(ImportIRCFile(path()));
    // IrcRecords is indexed from 1, so the three entries are IrcRecords[1] to [3], and [1] holds
    // slot 3.
    EXPECT_EQ(IrcCount, 3);
    EXPECT_EQ(modIRControl::IrcText(IrcHeader, modIRControl::IrcHeaderField::Model).trimmed(),
              QStringLiteral("QLV 730 with IRControl"));
    // The byte 0xE4 written for the function reads back as ä.
    EXPECT_EQ(modIRControl::IrcText(IrcRecords[2], modIRControl::IrcEntryField::Name),
              QStringLiteral("Grundig Recei Lautstärke +/- !"));
    EXPECT_EQ(modIRControl::IrcEntryCode(IrcRecords[1]), slot3Code);
    EXPECT_EQ(modIRControl::IrcEntryCode(IrcRecords[2]), slot17Code);
    // An entry with length byte 0 yields an empty code, not an absent one.
    EXPECT_EQ(modIRControl::IrcEntryCode(IrcRecords[3]), QByteArray());
}

TEST_F(IrcFile, exportReplacesALongerFileWithExactlyItsOwnRecords) {
    // An old file of ten records plus five stray bytes must leave no tail behind.
    writeFile(path(), QByteArray(10 * recordSize + 5, 'x'));
    name(9, QStringLiteral("Radio"), QStringLiteral("On"));
    ASSERT_TRUE(ExportIRCFile(path()));
    // The header plus slot 9's entry.
    EXPECT_EQ(readFile(path()).size(), 2 * recordSize);
}

TEST_F(IrcFile, exportWithoutNamedSlotsWritesNothingAndSaysNothing) {
    // The only named slot has a blank function, so no slot qualifies.
    name(40, QStringLiteral("Beamer"), QStringLiteral("  "));
    writeFile(path(), "old content");
    // Export fails without touching the existing file or creating a new one, and shows no box.
    EXPECT_FALSE(ExportIRCFile(path()));
    EXPECT_FALSE(ExportIRCFile(path(QStringLiteral("new.irc"))));
    EXPECT_EQ(readFile(path()), "old content");
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("new.irc"))));
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

TEST_F(IrcFile, exportThatCannotWriteSaysWhyAndLeavesNoFile) {
    name(9, QStringLiteral("Radio"), QStringLiteral("On"));
    // The folder doesn't exist, so opening the file for writing fails.
    const QString target = path(QStringLiteral("missing-folder/codes.irc"));
    EXPECT_FALSE(ExportIRCFile(target));
    ASSERT_EQ(harness::boxes().shown().size(), 1);
    const auto &box = harness::boxes().shown().first();
    // Title and icon come from the default texts; the message text only has to be non-empty.
    EXPECT_EQ(box.title, QStringLiteral("Fehler"));
    EXPECT_EQ(platform::iconOf(box.style), platform::vbCritical);
    EXPECT_FALSE(box.text.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(IrcFile, importCountsWholeRecordsAndReadsOnlyTheTag) {
    // The header claims 5 entries in every case. Import ignores that and counts the whole records
    // actually present.
    const QByteArray header = foreignHeader("IRC_", 5);
    const QByteArray entry1 = foreignEntry("Volume up", QByteArray::fromHex("06040600FFFF"));
    const QByteArray entry2 = foreignEntry("Volume down", QByteArray::fromHex("07050600FFFF01"));
    const QByteArray entry3 = foreignEntry("Mute", {});
    const struct {
        const char *what;
        QByteArray file;
        int count;
        const char *lastName;
    } cases[] = {
        {"header only", header, 0, nullptr},
        {"count in the header says 5, two entries follow", header + entry1 + entry2, 2, "Volume down"},
        {"a last incomplete record is ignored", header + entry1 + entry2 + entry3 + QByteArray(100, 'z'), 3,
         "Mute"},
        {"255 entries fill the table", header + entry1.repeated(254) + entry2, 255, "Volume down"},
    };
    // The same path is rewritten for each case, so each import replaces the one before.
    for (const auto &c : cases) {
        writeFile(path(), c.file);
        ASSERT_TRUE(ImportIRCFile(path())) << c.what;
        EXPECT_EQ(IrcCount, c.count) << c.what;
        // The header is kept byte for byte, padding included.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(IrcHeader.data()), recordSize), header) << c.what;
        // With no entries there is no record to check.
        if (c.lastName) {
            EXPECT_EQ(modIRControl::IrcText(IrcRecords[1], modIRControl::IrcEntryField::Name).trimmed(),
                      QStringLiteral("Volume up"));
            EXPECT_EQ(modIRControl::IrcEntryCode(IrcRecords[1]), QByteArray::fromHex("06040600FFFF"));
            // The last entry sits at the index equal to the count, e.g. IrcRecords[255] for the
            // full table. A trailing 100 bytes forms no record.
            EXPECT_EQ(modIRControl::IrcText(IrcRecords[size_t(c.count)], modIRControl::IrcEntryField::Name)
                          .trimmed(),
                      QLatin1String(c.lastName))
                << c.what;
        }
    }
    // Accepted files show no message, including one whose stated count is wrong.
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

TEST_F(IrcFile, rejectedFileSaysWhyAndTheLastImportStays) {
    // A good import whose state every failing case below has to leave unchanged.
    const QByteArray good =
        foreignHeader("IRC_", 1) + foreignEntry("Keep me", QByteArray::fromHex("06040600FFFF"));
    writeFile(path(QStringLiteral("good.irc")), good);
    ASSERT_TRUE(ImportIRCFile(path(QStringLiteral("good.irc"))));
    const auto headerBefore = IrcHeader;
    const auto recordsBefore = IrcRecords;

    // (i*131+17)%256 gives the same bytes on every run. 5000 bytes make 18 whole records plus 86
    // left over.
    QByteArray garbage(5000, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 131 + 17) % 256);
    const struct {
        const char *what;
        std::function<void(const QString &)> make;
        int textId; // 0: the description, titled "Error" in the current language
        QString description = {};
    } cases[] = {
        {"missing file", [](const QString &) {}, 850},
        {"one byte short of a record",
         [](const QString &p) { writeFile(p, foreignHeader("IRC_", 0).left(recordSize - 1)); }, 851},
        {"empty file", [](const QString &p) { writeFile(p, {}); }, 851},
        {"tag in lower case", [](const QString &p) { writeFile(p, foreignHeader("irc_", 0)); }, 852},
        {"garbage", [&](const QString &p) { writeFile(p, garbage); }, 852},
        {"more entries than the table holds",
         [](const QString &p) {
             // Both the header's count and the real record count are 256, one more than the 255
             // the table holds.
             writeFile(p, foreignHeader("IRC_", 256) + foreignEntry("x", {}).repeated(256));
         },
         0, "Die Datei enthält 256 IR-Befehle; höchstens 255 können geladen werden.\r\n%1"},
        {"a folder", [](const QString &p) { ASSERT_TRUE(QDir().mkpath(p)); }, 0,
         "Die Datei kann nicht gelesen werden:\r\n%1\r\nDas ist keine gewöhnliche Datei (sondern ein Ordner, "
         "eine Pipe oder ein Gerät)."},
    };
    // Each case writes a file of its own name, so a folder made for one case doesn't block the
    // next.
    int n = 0;
    for (const auto &c : cases) {
        const QString file = path(QStringLiteral("bad%1.irc").arg(n++));
        c.make(file);
        // Cleared before each import, so the check for a single box counts only this case's
        // message.
        harness::boxes().clear();
        EXPECT_FALSE(ImportIRCFile(file)) << c.what;
        ASSERT_EQ(harness::boxes().shown().size(), 1) << c.what;
        const auto &box = harness::boxes().shown().first();
        EXPECT_EQ(platform::iconOf(box.style), platform::vbCritical) << c.what;
        EXPECT_TRUE(box.style & platform::vbMsgBoxSetForeground) << c.what;
        if (c.textId) {
            EXPECT_EQ(box.title, QStringLiteral("Laden")) << c.what;
            // The text is entry 850, 851 or 852, then a CR LF and the path. 850 is for a missing
            // file, 851 for a short or empty file, 852 for a wrong tag or garbage.
            EXPECT_EQ(box.text, modLanguage::LanguageText[size_t(c.textId)] + QStringLiteral("\r\n") + file)
                << c.what;
        } else {
            EXPECT_EQ(box.title, QStringLiteral("Fehler")) << c.what;
            EXPECT_EQ(box.text, c.description.arg(file)) << c.what;
        }
        // Count, header and records from good.irc survive every failed import.
        EXPECT_EQ(IrcCount, 1) << c.what;
        EXPECT_EQ(IrcHeader, headerBefore) << c.what;
        EXPECT_EQ(IrcRecords, recordsBefore) << c.what;
    }
}

// The format keeps a code's length twice: in the code-length byte and as the code's own first byte. An
// entry where the two disagree, or that claims more than its field holds, has no code one could trust.
TEST_F(IrcFile, damagedEntryGivesNoCode) {
    // Length 0 gives an empty code whatever the first byte. Lengths 1 and 230 (the whole field)
    // give that many bytes when the first byte agrees. A mismatch, or a length over 230, gives no
    // code at all.
    const struct {
        int lengthByte;
        int firstCodeByte;
        std::optional<QByteArray> code;
    } cases[] = {{0, 0x41, QByteArray()},
                 {1, 1, QByteArray(1, '\x01')},
                 {230, 230, QByteArray(1, '\xE6') + QByteArray(229, 'A')},
                 {6, 7, std::nullopt},
                 {7, 6, std::nullopt},
                 {231, 231, std::nullopt},
                 {255, 255, std::nullopt}};
    for (const auto &c : cases) {
        // Every byte starts as 'A' (0x41), so code bytes after the first read as 'A'.
        modIRControl::IrcRecord entry{};
        entry.fill(0x41);
        // Offset 32 is the length byte and offset 33 the first code byte, as in foreignEntry.
        entry[32] = quint8(c.lengthByte);
        entry[33] = quint8(c.firstCodeByte);
        EXPECT_EQ(modIRControl::IrcEntryCode(entry), c.code) << c.lengthByte << " " << c.firstCodeByte;
    }
}

// A file would read such a code back as its first byte says: 05AABBCCDDEEFF1122 as 05AABBCCDD.
TEST_F(IrcFile, exportLeavesOutCodesWhoseFirstByteIsNotTheirLength) {
    nameThreeSlots();
    name(50, QStringLiteral("Odd"), QStringLiteral("Code"));
    // Nine bytes whose first byte says five.
    ASSERT_TRUE(modIRControl::SetSlotCode(50, QByteArray::fromHex("05AABBCCDDEEFF1122")));
    // Only slot 50 is reported; slots 3, 17 and 40 hold consistent codes.
    EXPECT_EQ(modIRControl::SlotsNotExportable(), std::vector<int>{50});
    ASSERT_TRUE(ExportIRCFile(path()));
    const QByteArray file = readFile(path());
    ASSERT_EQ(file.size(), 4 * recordSize) << "slots 3, 17 and 60; not 50";
    // The count field at offset 193 counts only the entries actually written.
    EXPECT_EQ(file.mid(193, 2), QByteArray("\x03\x00", 2));
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(entryOf(file, k).startsWith("Odd")) << k;

    // Resetting clears the three slots, which leaves slot 50 as the only named one.
    project::SetDefaultData();
    name(50, QStringLiteral("Odd"), QStringLiteral("Code"));
    ASSERT_TRUE(modIRControl::SetSlotCode(50, QByteArray::fromHex("05AABBCCDDEEFF1122")));
    // With its only named slot left out, this export behaves like one with no named slots: no
    // file, no box.
    EXPECT_FALSE(ExportIRCFile(path(QStringLiteral("odd.irc")))) << "nothing left to write";
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("odd.irc"))));
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

TEST_F(IrcFile, statedCountIsTheHeadersSixteenBitNumber) {
    // Each count must read back as the same signed 16-bit number, including -1 stored as two 0xFF
    // bytes.
    for (const qint16 count : {qint16(0), qint16(3), qint16(300), qint16(-1)}) {
        const QByteArray header = foreignHeader("IRC_", count);
        modIRControl::IrcRecord record{};
        // The 273-byte header is copied into a zeroed record, the form an import holds it in.
        std::copy(header.begin(), header.end(), record.begin());
        EXPECT_EQ(modIRControl::IrcStatedCount(record), count);
    }
}
