/*
 * Checks CRC1632's three checksums over text and over files against fixed expected values. Text is
 * hashed as one byte per character of a single-byte code page, and any character outside that page
 * makes every checksum zero. The file forms read from a 1-based position to the end and must agree
 * with crc32Bytes and crc16Bytes over the same bytes.
 */
#include "project/CRC1632.h"

#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// A failed ASSERT here returns only from this helper; the calling test goes on and fails at its
// own checks.
void writeFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
}

} // namespace

TEST(CRC1632, texts_giveThePublishedCheckValues) {
    struct Case {
        QString text;
        quint8 crc8;
        quint16 crc16;
        quint32 crc32;
    };
    const Case cases[] = {
        {"123456789", 0xFB, 0xBB3D, 0xCBF43926},
        {"", 0xFF, 0x0000, 0x00000000},
        {"a", 0xD3, 0xE8C1, 0xE8B7BE43},
        {"The quick brown fox jumps over the lazy dog", 0xC4, 0xFCDF, 0x414FA339},
    };
    for (const Case &c : cases) {
        CRC1632 crc;
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(crc.Crc8(c.text), c.crc8);
        // CRC16 returns a signed value, so both sides are compared as quint16.
        EXPECT_EQ(quint16(crc.CRC16(c.text)), c.crc16);
        EXPECT_EQ(quint32(crc.Crc32(c.text)), c.crc32);
    }
}

TEST(CRC1632, crc16_isReturnedAsASigned16BitValue) {
    // 0xBB3D is 47933; read as a signed 16-bit value it is 47933 - 65536 = -17603.
    EXPECT_EQ(CRC1632().CRC16("123456789"), -17603);
}

TEST(CRC1632, textOutsideTheCodePage_givesZero) {
    CRC1632 crc;
    const QString text = QStringLiteral("ab\u4E2D");
    EXPECT_EQ(crc.Crc8(text), 0);
    EXPECT_EQ(crc.CRC16(text), 0);
    EXPECT_EQ(crc.Crc32(text), 0);
}

TEST(CRC1632, highCodePageCharacters_countAsTheirSingleByte) {
    CRC1632 crc;
    EXPECT_EQ(crc.Crc32(QStringLiteral("Grösse")), crc.crc32Bytes("Gr\xF6sse"));
    // The euro sign is the single byte 0x80 in this code page, just as ö is 0xF6.
    EXPECT_EQ(crc.Crc32(QStringLiteral("\u20AC")), crc.crc32Bytes("\x80"));
}

TEST(CRC1632, crc8Step_isTheTableOfPolynomial07) {
    CRC1632 crc;
    EXPECT_EQ(crc.crc8_update(0, 0), 0x00);
    EXPECT_EQ(crc.crc8_update(1, 0), 0x07);
    EXPECT_EQ(crc.crc8_update(0x80, 0), 0x89);
    EXPECT_EQ(crc.crc8_update(0xFF, 0), 0xF3);
    // Each pair is compared with the step taken on the XOR of both arguments and zero, so the step
    // depends on that XOR alone, as a table lookup does.
    for (int x : {0x00, 0x35, 0xA7, 0xFF})
        for (int r : {0x00, 0x5A, 0xFF})
            EXPECT_EQ(crc.crc8_update(quint8(x), quint8(r)), crc.crc8_update(quint8(x ^ r), 0));
}

TEST(CRC1632, files_matchTheTextComputationFromTheGivenPosition) {
    QByteArray content;
    for (int i = 0; i < 25000; ++i)
        content.append(char(i * 7 + i / 256));
    const QString path = harness::scratchPath("body.bin");
    writeFile(path, content);
    CRC1632 crc;
    EXPECT_EQ(crc.Crc32File(path, 1), crc.crc32Bytes(content));
    // Position 49 starts at the 49th byte, so the first 48 bytes are skipped.
    EXPECT_EQ(crc.Crc32File(path, 49), crc.crc32Bytes(content.mid(48)));
    EXPECT_EQ(crc.CRC16File(path), crc.crc16Bytes(content));
}

TEST(CRC1632, filesThatGiveNothing_resultInZero) {
    const QString empty = harness::scratchPath("empty.bin");
    writeFile(empty, {});
    const QString small = harness::scratchPath("small.bin");
    writeFile(small, "123456789");
    const QString missing = harness::scratchPath("missing.bin");
    CRC1632 crc;
    EXPECT_EQ(crc.Crc32File(missing, 1), 0);
    EXPECT_EQ(crc.Crc32File(empty, 1), 0);
    // Starting past the last of nine bytes leaves nothing to hash, and position 0 is refused as
    // well.
    EXPECT_EQ(crc.Crc32File(small, 10), 0);
    EXPECT_EQ(crc.Crc32File(small, 100), 0);
    EXPECT_EQ(crc.Crc32File(small, 0), 0);
    EXPECT_EQ(quint32(crc.Crc32File(small, 1)), 0xCBF43926u);
    EXPECT_EQ(crc.CRC16File(missing), 0);
    EXPECT_EQ(crc.CRC16File(empty), 0);
    EXPECT_TRUE(crc.IsFileExist(small));
    EXPECT_FALSE(crc.IsFileExist(missing));
}
