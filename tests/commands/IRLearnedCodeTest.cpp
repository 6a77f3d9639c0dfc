/*
 * Checks NormalizeLearnedCode, which turns bytes received while learning into a stored code. Also
 * checks GetLearnModeInfo, which returns a learn mode's description from the language text table.
 */
#include "commands/IRLearning.h"
#include "text/LanguageText.h"

#include <gtest/gtest.h>

using modIRControl::NormalizeLearnedCode;

TEST(LearnedCode, receivedBytesGetTheSixByteHeadAndTheirChecksum) {
    // The first byte is the length L, and only the first L bytes are kept. Byte 1 becomes the
    // checksum, and bytes 2 to 5 get the same four bytes in every case. L below 6, byte 2 not
    // zero, or fewer than L bytes gives an empty result. L above 230 is kept whole.
    const struct {
        const char *what;
        QByteArray received;
        QByteArray expected;
    } cases[] = {
        {"six bytes", QByteArray::fromHex("061200345678"), QByteArray::fromHex("06040600FFFF")},
        {"bytes beyond the length are dropped", QByteArray::fromHex("08AA00010203040599FF"),
         QByteArray::fromHex("080D0600FFFF0405")},
        {"controller sample with CR LF and high bytes",
         QByteArray::fromHex("18A7001122330D0A0081FE8D7F80C0FF0102030405060708"),
         QByteArray::fromHex("18090600FFFF0D0A0081FE8D7F80C0FF0102030405060708")},
        {"length above the slot size is kept whole", QByteArray(240, '\0').replace(0, 1, "\xF0"),
         QByteArray(240, '\0').replace(0, 6, QByteArray::fromHex("F0040600FFFF"))},
        {"fewer bytes than the length says", QByteArray::fromHex("08AA0001020304"), {}},
        {"byte 2 not zero", QByteArray::fromHex("0612013456780000"), {}},
        {"length below the head", QByteArray::fromHex("05120034567800"), {}},
        {"length zero", QByteArray::fromHex("001200"), {}},
        {"too short for byte 2", QByteArray::fromHex("0612"), {}},
        {"nothing", {}, {}},
    };
    // The second argument is 1 in every case. Results are compared as spaced hex so a mismatch
    // shows the bytes.
    for (const auto &c : cases)
        EXPECT_EQ(NormalizeLearnedCode(c.received, 1).toHex(' '), c.expected.toHex(' ')) << c.what;
}

TEST(LearnedCode, learnModeDescriptionsComeFromTheTextTable) {
    // Loads the default texts that the descriptions are read from.
    modLanguage::SetDefaultMessages(true);
    const struct {
        int mode;
        QString expected;
    } cases[] = {
        {1,
         QStringLiteral("Dieser Lern-Modus ist grundsätzlich für die meisten IR-Fernbedienungen gedacht.\r\n"
                        "Toggle-Bits im RC5 und RC6 Code werden automatisch berücksichtigt !")},
        {2, QStringLiteral("In seltenen Fällen ist es besser diesen Lern-Modus zu nutzen, um mit schwierigen "
                           "IR-Codes arbeiten zu können.")},
        {3, QStringLiteral("Wiederhol-Codes sind Bedienvorgänge für kontinuierliche Funktionen.\r\n"
                           "Beispiele sind hierfür: Lautstärke +/- , Helligkeit +/- , Kontrast +/- , usw.")},
        {4,
         QStringLiteral("Schwierige Wiederhol-Codes sind Bedienvorgänge für kontinuierliche Funktionen mit "
                        "schwer lernbaren Fernbedienungen.\r\n"
                        "Beispiele sind hierfür: Lautstärke +/- , Helligkeit +/- , Kontrast +/- , usw.")},
        {0, QString()},
        {5, QString()},
    };
    // Modes 1 to 4 have descriptions; 0 and 5 give an empty string.
    for (const auto &c : cases)
        EXPECT_EQ(modIRControl::GetLearnModeInfo(c.mode), c.expected) << c.mode;

    // Changing entry 855 changes mode 2's text, so descriptions are read from the table at each
    // call, not kept.
    modLanguage::LanguageText[855] = QStringLiteral("Mode two in another language");
    EXPECT_EQ(modIRControl::GetLearnModeInfo(2), QStringLiteral("Mode two in another language"));
}
