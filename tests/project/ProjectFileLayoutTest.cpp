/*
 * Pins the byte layout of a project file. readHeader and readData must take each member from a
 * fixed little-endian offset, and headerBytes plus dataBytes must reproduce the image exactly.
 * sampleImage writes recognisable values at offsets worked out by hand throughout the file and
 * leaves all other bytes 0. The tests then read the values back, write the image back and compare
 * all 50732 bytes, refuse input that is too short, and inspect the bytes a new project writes.
 */
#include "project/ProjectFileLayout.h"
#include "project/ProjectDefaults.h"

#include <gtest/gtest.h>

#include <QtEndian>

using namespace project;

namespace {

// A whole project file image written by hand at the documented offsets, independent of our writer.
class FileImage {
public:
    // Starts as ProjectFileSize NUL bytes, so anything not written reads back as 0, and a round
    // trip must keep those zeros too.
    FileImage() : m_bytes(ProjectFileSize, '\0') {}

    void byte(int offset, quint8 value) { m_bytes[offset] = char(value); }
    void int16(int offset, qint16 value) { qToLittleEndian(value, m_bytes.data() + offset); }
    void int32(int offset, qint32 value) { qToLittleEndian(value, m_bytes.data() + offset); }
    // Replaces exactly value.size() bytes in place, so the image keeps its length, and fixed-width
    // texts that are not fully written keep trailing NULs.
    void text(int offset, QByteArray value) { m_bytes.replace(offset, value.size(), value); }

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

FileImage sampleImage() {
    FileImage f;
    // The header is 48 bytes: magic at 0, int32 version at 4, int16 header length at 8, int32 file
    // length at 10, a 14-character time stamp at 14, int32 body CRC at 28 and 16 reserved
    // characters at 32. The body starts at 48 with three HwConfig bytes.
    f.text(0, "ZQLV");
    f.int32(4, 3);
    f.int16(8, 48);
    f.int32(10, 50732);
    f.text(14, "20240229235958");
    f.int32(28, -123456789);
    f.text(32, "0123456789abcdef");
    f.text(48, "\x0A\x04\x02");
    // Zone 1 and zone 10.
    f.text(51, "Kino" + QByteArray(60, ' '));
    // Each room record is 101 bytes: a 64-character name, then Spare as int16 at 64, channel bytes
    // at 66 and 67, int16 flags at 68, 70 and 72, audio bytes from Volume at 74 to Treble at 79,
    // SpareBytes at 80 and a 16-character SpareText at 85.
    f.int16(51 + 64, -2);
    f.byte(51 + 66, 3);
    f.byte(51 + 67, 4);
    f.int16(51 + 68, -1);
    f.int16(51 + 72, -1);
    f.byte(51 + 74, 95);
    f.byte(51 + 75, 80);
    f.byte(51 + 79, 30);
    f.byte(51 + 80 + 4, 0xEE);
    f.text(51 + 85 + 15, "Z");
    // The literal is split so the \xFC escape ends before 'c', which would otherwise be read as
    // another hex digit. The single byte 0xFC must read back as ü, one byte per character.
    f.text(51 + 101 * 9, "K\xFC"
                         "che");
    f.byte(51 + 101 * 9 + 77, 7);
    // Preset (p = 2, z = 7) is record 2 + 4 * 7.
    f.byte(1061 + 101 * (2 + 4 * 7) + 74, 61);
    // InputGain's four bytes sit at 5101. The KNX block follows at 5105 with three address bytes,
    // then 32 int16 FuncGroupActive flags from 5108.
    f.byte(5101 + 3, 15);
    f.byte(5105, 0x11);
    f.byte(5106, 0x22);
    f.byte(5107, 0x33);
    f.int16(5108 + 2 * 31, -1);
    // DUSValue(k, v) at 5172 + k + 5 * v; ModifiedObject(slot, col) at 5192 + slot + 40 * col.
    f.byte(5172 + 4 + 5 * 3, 0x48);
    f.byte(5172 + 1 + 5 * 0, 0x10);
    f.byte(5192 + 0, 67);
    f.byte(5192 + 0 + 40 * 1, 1);
    // ModifiedObject[39][4] is 5192 + 39 + 160 = 5391, the byte just before UserCmdInfo at 5392.
    f.byte(5192 + 39 + 40 * 4, 0x99);
    // 40 command texts of 64 characters come first, then 40 hex texts of 84 characters from 7952.
    // After them come three int16 output-flag arrays at 80-byte steps and three byte arrays at
    // 40-byte steps.
    f.text(5392 + 64 * 39, "Licht aus");
    f.text(7952 + 84 * 2, "4142430D");
    f.int16(11312 + 2 * 5, -1);
    f.int16(11392 + 2 * 6, -1);
    f.int16(11472 + 2 * 39, -1);
    f.byte(11552 + 1, 9);
    f.byte(11592 + 2, 40);
    f.byte(11632 + 3, 8);
    f.text(11672, "knx-spare");
    // The LAN block begins at 11704 with the int16 factory IP mode, followed by fixed-width texts.
    // The 4-character port is at 11771 and four SpareBytes follow it.
    f.int16(11704, 1);
    f.text(11706, "qorvu     ");
    f.text(11726, "192.168.112.185");
    f.text(11771, "6001");
    f.byte(11775 + 3, 0xAA);
    f.int16(11779, 1);
    f.text(11781, "admin");
    f.text(11801, "010.000.000.009");
    f.text(11850, "300");
    f.text(11858, "SN-42");
    f.text(11878, "00-20-4A-01-02-03");
    f.text(11896, "6.1.0.2");
    f.text(11916, "010.000.000.009");
    f.text(11931, "lan-spare");
    // Infrared slot 95.
    const int slot = 11947 + 272 * 95;
    // Slots are 272 bytes from 11947. Index is at 1, CodeLen at 2, Reserved3 at 3, LearnMode at 4,
    // KnxCmd at 5, BusCmd at 6, Spare from 7 and 230 code bytes from 10. A 16-character Model sits
    // at 240 and Function at 256. The 96 slots end at 38059.
    f.byte(slot + 0, 0);
    f.byte(slot + 1, 95);
    f.byte(slot + 2, 230);
    f.byte(slot + 3, 0x5C);
    f.byte(slot + 4, 4);
    f.byte(slot + 5, 12);
    f.byte(slot + 6, 13);
    f.byte(slot + 9, 0x77);
    f.byte(slot + 10, 0x01);
    f.byte(slot + 10 + 229, 0xFE);
    f.text(slot + 240, "Beamer");
    f.text(slot + 256, "Power");
    // Each IRAuxTable record is 384 bytes: 96 ByteValues, then 96 int16 WordValues from 96, then
    // 96 SpareBytes from 288. Eight records end at 41131, where ReservedBlockA's 5120 bytes begin,
    // followed by ReservedBlockB's 256 bytes at 46251.
    const int aux = 38059 + 384 * 7;
    f.byte(aux + 95, 5);
    f.int16(aux + 96 + 2 * 95, -300);
    f.byte(aux + 288 + 95, 6);
    f.byte(41131, 0xA1);
    f.byte(41131 + 5119, 0xA2);
    f.byte(46251 + 255, 0xB2);
    // ControllerState starts at 46507 with the 8-character InfoFD. Its int16 flags are written as
    // -1 so they stand out from the zero fill.
    f.text(46507, "FD123456");
    f.int16(46515, -1);
    f.int16(46523, -1);
    f.byte(46525 + 15, 0xC1);
    f.byte(46541, 14);
    f.int16(46542, -1);
    f.int16(46544 + 2 * 9, -1);
    f.int16(46564 + 2 * 16, -1);
    f.byte(46598 + 13, 0xC2);
    // ReservedTable10x256(i, j) at 46612 + i + 256 * j.
    f.byte(46612 + 255 + 256 * 9, 0xD1);
    f.byte(46612 + 1 + 256 * 0, 0xD2);
    // The two 256-byte tables follow ReservedTable10x256's 2560 bytes, at 49172 and 49428.
    // IRVersion, ReservedText15 and the 1024-character FileDescription come after them, and the
    // '!' at 50731 is the last byte of both the description and the file.
    f.byte(49172 + 255, 0xD3);
    f.byte(49428 + 255, 0xD4);
    f.text(49684, "V1.23");
    f.text(49693, "reserved-text-1");
    f.text(49708, "Beschreibung");
    f.text(50731, "!");
    return f;
}

} // namespace

TEST(ProjectFileLayout, handBuiltImage_everyMemberReadsFromItsOffset) {
    const QByteArray image = sampleImage().bytes();
    ProjectHeaderRecord h;
    ProjectDataRecord d;
    ASSERT_TRUE(readHeader(image, h));
    // readData gets the image without its header bytes, because it reads the body from offset 0.
    ASSERT_TRUE(readData(image.mid(ProjectHeaderSize), d));

    EXPECT_EQ(h.Magic.value(), "ZQLV");
    EXPECT_EQ(h.Version, 3);
    EXPECT_EQ(h.HeaderLength, 48);
    EXPECT_EQ(h.FileLength, 50732);
    EXPECT_EQ(h.TimeStamp.value(), "20240229235958");
    EXPECT_EQ(h.BodyCrc, -123456789);
    EXPECT_EQ(h.Reserved.value(), "0123456789abcdef");

    EXPECT_EQ(d.HwConfig, (std::array<quint8, 3>{10, 4, 2}));
    const RoomRecord &zone1 = d.Rooms[0];
    EXPECT_EQ(zone1.Name.withoutPadding(), "Kino");
    EXPECT_EQ(zone1.Spare, -2);
    EXPECT_EQ(zone1.VideoChannel, 3);
    EXPECT_EQ(zone1.AudioChannel, 4);
    EXPECT_EQ(zone1.VideoMute, -1);
    // AudioMute lies between two flags written as -1 and still reads 0, which shows that each flag
    // takes exactly two bytes.
    EXPECT_EQ(zone1.AudioMute, 0);
    EXPECT_EQ(zone1.VideoPriority, -1);
    EXPECT_EQ(zone1.Volume, 95);
    EXPECT_EQ(zone1.Balance, 80);
    EXPECT_EQ(zone1.Treble, 30);
    EXPECT_EQ(zone1.SpareBytes[4], 0xEE);
    EXPECT_EQ(zone1.SpareText.value().at(15), 'Z');
    EXPECT_EQ(d.Rooms[9].Name.withoutPadding(), QStringLiteral("Küche"));
    EXPECT_EQ(d.Rooms[9].Bass, 7);
    EXPECT_EQ(d.RoomPresets[2][7].Volume, 61);
    EXPECT_EQ(d.InputGain[3], 15);

    const KnxSettingsRecord &k = d.KnxSettings;
    EXPECT_EQ(k.PhysAddrAreaLine, 0x11);
    EXPECT_EQ(k.PhysAddrMember, 0x22);
    EXPECT_EQ(k.GroupAddrMainMiddle, 0x33);
    EXPECT_EQ(k.FuncGroupActive[31], -1);
    // Flag 30 stays 0, so the -1 for flag 31 went into its own two bytes.
    EXPECT_EQ(k.FuncGroupActive[30], 0);
    EXPECT_EQ(k.DUSValue[4][3], 0x48);
    EXPECT_EQ(k.DUSValue[1][0], 0x10);
    EXPECT_EQ(k.ModifiedObject[0][0], 67);
    EXPECT_EQ(k.ModifiedObject[0][1], 1);
    EXPECT_EQ(k.ModifiedObject[39][4], 0x99);
    EXPECT_EQ(k.UserCmdInfo[39].withoutPadding(), "Licht aus");
    EXPECT_EQ(k.UserCmdHex[2].withoutPadding(), "4142430D");
    EXPECT_EQ(k.UserCmdOutRS232[5], -1);
    EXPECT_EQ(k.UserCmdOutLAN[6], -1);
    EXPECT_EQ(k.UserCmdOutExt[39], -1);
    EXPECT_EQ(k.UserCmdTimer[1], 9);
    EXPECT_EQ(k.UserCmdNext[2], 40);
    EXPECT_EQ(k.UserCmdNextDelay[3], 8);
    EXPECT_EQ(k.SpareText.withoutPadding(), "knx-spare");

    const LanProjectSettingsRecord &l = d.LanProjectSettings;
    EXPECT_EQ(l.FactoryIPMode, 1);
    EXPECT_EQ(l.FactoryUser.value(), "qorvu     ");
    EXPECT_EQ(l.FactoryIP.value(), "192.168.112.185");
    EXPECT_EQ(l.FactoryPort.value(), "6001");
    EXPECT_EQ(l.SpareBytes[3], 0xAA);
    EXPECT_EQ(l.LanIPMode, 1);
    EXPECT_EQ(l.LanUser.withoutPadding(), "admin");
    EXPECT_EQ(l.LanIP.value(), "010.000.000.009");
    EXPECT_EQ(l.LanInactivity.withoutPadding(), "300");
    EXPECT_EQ(l.ModuleSerialNo.withoutPadding(), "SN-42");
    EXPECT_EQ(l.ModuleMAC.withoutPadding(), "00-20-4A-01-02-03");
    EXPECT_EQ(l.ModuleFirmware.withoutPadding(), "6.1.0.2");
    EXPECT_EQ(l.ModuleCurrentIP.value(), "010.000.000.009");
    EXPECT_EQ(l.SpareText.withoutPadding(), "lan-spare");

    const IRRec &s = d.IRCode[95];
    EXPECT_EQ(s.Index, 95);
    EXPECT_EQ(s.CodeLen, 230);
    EXPECT_EQ(s.Reserved3, 0x5C);
    EXPECT_EQ(s.LearnMode, 4);
    EXPECT_EQ(s.KnxCmd, 12);
    EXPECT_EQ(s.BusCmd, 13);
    EXPECT_EQ(s.Spare[2], 0x77);
    EXPECT_EQ(s.Code[0], 0x01);
    EXPECT_EQ(s.Code[229], 0xFE);
    EXPECT_EQ(s.Model.withoutPadding(), "Beamer");
    EXPECT_EQ(s.Function.withoutPadding(), "Power");
    EXPECT_EQ(d.IRAuxTable[7].ByteValues[95], 5);
    EXPECT_EQ(d.IRAuxTable[7].WordValues[95], -300);
    EXPECT_EQ(d.IRAuxTable[7].SpareBytes[95], 6);
    EXPECT_EQ(d.ReservedBlockA[0], 0xA1);
    EXPECT_EQ(d.ReservedBlockA[5119], 0xA2);
    EXPECT_EQ(d.ReservedBlockB[255], 0xB2);

    const ControllerStateRecord &c = d.ControllerState;
    EXPECT_EQ(c.InfoFD.value(), "FD123456");
    EXPECT_EQ(c.VolumeScale, -1);
    EXPECT_EQ(c.EchoFlag1, 0);
    EXPECT_EQ(c.ModeFlag5, -1);
    EXPECT_EQ(c.SpareBytesA[15], 0xC1);
    EXPECT_EQ(c.MonitorChannel, 14);
    EXPECT_EQ(c.FrontLight, -1);
    EXPECT_EQ(c.OutputCardFound[9], -1);
    EXPECT_EQ(c.BoardFound[16], -1);
    EXPECT_EQ(c.SpareBytesB[13], 0xC2);
    EXPECT_EQ(c.ReservedTable10x256[255][9], 0xD1);
    EXPECT_EQ(c.ReservedTable10x256[1][0], 0xD2);
    EXPECT_EQ(c.ReservedTable256A[255], 0xD3);
    EXPECT_EQ(c.ReservedTable256B[255], 0xD4);
    EXPECT_EQ(c.IRVersion.withoutPadding(), "V1.23");
    EXPECT_EQ(c.ReservedText15.value(), "reserved-text-1");
    EXPECT_EQ(d.FileDescription.withoutPadding().left(12), "Beschreibung");
    EXPECT_EQ(d.FileDescription.value().at(1023), '!');
}

TEST(ProjectFileLayout, handBuiltImage_writesBackByteForByte) {
    const QByteArray image = sampleImage().bytes();
    ProjectHeaderRecord h;
    ProjectDataRecord d;
    ASSERT_TRUE(readHeader(image, h));
    ASSERT_TRUE(readData(image.mid(ProjectHeaderSize), d));
    // The header and body bytes are joined in file order. ASSERT in the loop stops at the first
    // differing offset instead of reporting every later byte.
    const QByteArray written = headerBytes(h) + dataBytes(d);
    ASSERT_EQ(written.size(), ProjectFileSize);
    for (int offset = 0; offset < ProjectFileSize; ++offset)
        ASSERT_EQ(written[offset], image[offset]) << "offset " << offset;
}

TEST(ProjectFileLayout, shortImage_isRefusedAndLeavesTheRecordAlone) {
    ProjectDataRecord d;
    d.InputGain[0] = 9;
    // One byte short of ProjectDataSize is refused, and the record keeps its earlier value.
    // readHeader likewise refuses 47 bytes, and a default-constructed header's Magic stays four
    // NUL characters.
    EXPECT_FALSE(readData(QByteArray(ProjectDataSize - 1, '\x01'), d));
    EXPECT_EQ(d.InputGain[0], 9);
    ProjectHeaderRecord h;
    EXPECT_FALSE(readHeader(QByteArray(47, 'Z'), h));
    EXPECT_EQ(h.Magic.value(), QString(4, QChar(0)));
}

TEST(ProjectFileLayout, newProject_textsAreBlankAndNeverAssignedOnesNul) {
    SetDefaultData();
    const QByteArray body = dataBytes(ProjectData);
    const QByteArray header = headerBytes(ProjectHeader);
    // Takes file offsets and subtracts ProjectHeaderSize, so the offsets used in sampleImage also
    // work on the body alone.
    const auto at = [&](int offset, int length) { return body.mid(offset - ProjectHeaderSize, length); };
    // A new project blank-fills its texts to full width: the description, the zone names and the
    // padded factory login. The reserved header text is never assigned and stays NUL.
    EXPECT_EQ(at(49708, 1024), QByteArray(1024, ' '));
    EXPECT_EQ(at(51, 64), QByteArray(64, ' '));
    EXPECT_EQ(at(51 + 101 * 9, 64), QByteArray(64, ' '));
    EXPECT_EQ(at(11706, 10), "qorvu     ");
    EXPECT_EQ(at(11716, 10), "qorvu     ");
    EXPECT_EQ(header.mid(32, 16), QByteArray(16, '\0'));
    // With the first index fastest, the 20 DUSValue bytes group by value: five 1s, five 0s, five
    // 9s and five 8s, which is every group's 1, 0, 9, 8.
    EXPECT_EQ(
        at(5172, 20),
        QByteArray("\x01\x01\x01\x01\x01\x00\x00\x00\x00\x00\x09\x09\x09\x09\x09\x08\x08\x08\x08\x08", 20));
    EXPECT_EQ(at(5192, 200), QByteArray(200, '\xFF'));
    // FrontLight at 46542 is true in a new project and is stored as the int16 -1.
    EXPECT_EQ(at(46542, 2), QByteArray("\xFF\xFF", 2));
}
