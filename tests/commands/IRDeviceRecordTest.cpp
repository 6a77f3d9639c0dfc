/*
 * Checks BuildIRDeviceRecord, which packs a code, a slot, a function name and four settings into a
 * 256-byte record with a CRC in byte 0. Also checks IRBlockHex, which renders one 16-byte block of
 * that record as hex. Expected records are written out in full, so any moved or changed byte
 * shows.
 */
#include "commands/IRDeviceRecord.h"

#include <QByteArray>

#include <gtest/gtest.h>

using modIRControl::BuildIRDeviceRecord;
using modIRControl::IRDeviceRecord;

namespace {

QByteArray bytesOf(const IRDeviceRecord &record) {
    // Copies the record's bytes so they can be compared as spaced hex.
    return QByteArray(reinterpret_cast<const char *>(record.data()), int(record.size()));
}

// 230 code bytes that are all different from their neighbours.
QByteArray fullCode() {
    QByteArray code;
    // Neighbours differ by 7 modulo 256, so no two adjacent bytes match and a copy shifted by one
    // byte can't pass.
    for (int i = 0; i < 230; ++i)
        code += char((i * 7 + 3) % 256);
    return code;
}

} // namespace

// Every expected record below is written out byte by byte, its CRC worked out apart from the program.
TEST(IRDeviceRecord, recordsMatchHandBuiltBytesIncludingTheirCrc) {
    // The head is ten bytes: CRC, slot, code length, reserved3, learnMode, knxCmd, busCmd and
    // three zeros. Then come 230 code bytes padded with zeros and a 16-byte Latin-1 function name
    // padded with spaces or cut. In the second case 2A is slot 42, 0C the 12-byte code length and
    // 60 the knx value 96.
    const struct {
        const char *what;
        QByteArray code;
        int slot;
        QString function;
        quint8 reserved3, learnMode, knxCmd, busCmd;
        QByteArray expected;
    } cases[] = {
        {"empty code, short name",
         {},
         7,
         QStringLiteral("Power"),
         0,
         1,
         0,
         0,
         QByteArray::fromHex("0D070000010000000000") + QByteArray(230, '\0') + "Power           "},
        {"code with line-end and high bytes, long name in ANSI",
         QByteArray::fromHex("0C1A0600FFFF80818D0D0A00"), 42, QStringLiteral("Lautstärke +/- Wohnzimmer"),
         0x5A, 3, 96, 1,
         QByteArray::fromHex("D22A0C5A036001000000") + QByteArray::fromHex("0C1A0600FFFF80818D0D0A00") +
             QByteArray(218, '\0') + "Lautst\xE4rke +/- W"},
        {"code of exactly 230 bytes, no name", fullCode(), 95, QString(), 0, 4, 0, 0,
         QByteArray::fromHex("6E5FE600040000000000") + fullCode() + QByteArray(16, ' ')},
    };
    for (const auto &c : cases) {
        const IRDeviceRecord record =
            BuildIRDeviceRecord(c.code, c.slot, c.function, c.reserved3, c.learnMode, c.knxCmd, c.busCmd)
                .value();
        // 10 + 230 + 16 = 256 bytes.
        ASSERT_EQ(c.expected.size(), 256) << c.what;
        EXPECT_EQ(bytesOf(record).toHex(' '), c.expected.toHex(' ')) << c.what;
        // IRDeviceRecordCrc must reproduce the byte stored at position 0.
        EXPECT_EQ(modIRControl::IRDeviceRecordCrc(record), quint8(c.expected[0])) << c.what;
    }
}

TEST(IRDeviceRecord, blocksAreSixteenBytesAsUpperCaseHexPairs) {
    const IRDeviceRecord record =
        BuildIRDeviceRecord(QByteArray::fromHex("0C1A0600FFFF80818D0D0A00"), 42,
                            QStringLiteral("Lautstärke +/- Wohnzimmer"), 0x5A, 3, 96, 1)
            .value();
    const struct {
        int block;
        const char *hex;
    } cases[] = {
        {0, "D22A0C5A0360010000000C1A0600FFFF"}, // the head and the first six code bytes
        {1, "80818D0D0A0000000000000000000000"},
        {14, "00000000000000000000000000000000"},
        {15, "4C6175747374E4726B65202B2F2D2057"}, // the function name
    };
    // Block k is bytes 16k to 16k+15, so block 15 is bytes 240 to 255, the function name.
    for (const auto &c : cases)
        EXPECT_EQ(modIRControl::IRBlockHex(record, c.block), QLatin1String(c.hex)) << c.block;
}
