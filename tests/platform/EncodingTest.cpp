#include "platform/Encoding.h"

#include <gtest/gtest.h>

using platform::fromAnsi;
using platform::toAnsi;

TEST(Encoding, everyByteSurvivesARoundTrip) {
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    const QString text = fromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toAnsi(text), all);
}

TEST(Encoding, windows1252CharactersMapToTheirBytes) {
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("Kanal"), "Kanal"},
        {QString::fromUtf8("Lautstärke"), "Lautst\xe4rke"},
        {QString::fromUtf8("€"), "\x80"},
        {QString::fromUtf8("Grüße ß"), "Gr\xfc\xdf"
                                       "e \xdf"},
        {QString(QChar(0)), QByteArray(1, '\0')},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(toAnsi(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(fromAnsi(c.bytes), c.text) << c.text.toStdString();
    }
}

// A text the code page cannot hold whole has no bytes: no stand-in such as "?" takes a character's place.
TEST(Encoding, aTextWithACharacterOutsideTheCodePageHasNoBytes) {
    const QString outside[] = {
        QString::fromUtf8("a\u4e2db"),      QString::fromUtf8("A\u03A9B"), QString::fromUtf8("\U0001F600"),
        QString::fromUtf8("e\u0301"),       QString(QChar(0x85)),          QString(QChar(0xD83D)),
        QString::fromUtf8("?\u2026\u2028"),
    };
    for (const QString &text : outside) {
        EXPECT_EQ(toAnsi(text), std::nullopt) << text.toStdString();
        EXPECT_FALSE(platform::isAnsi(text)) << text.toStdString();
    }
    EXPECT_EQ(toAnsi(QString::fromUtf8("\u20AC\u00E4") + QChar(0x81) + QChar(0x9D) + QStringLiteral("?")),
              QByteArray("\x80\xE4\x81\x9D?"));
    EXPECT_TRUE(platform::isAnsi(QString::fromUtf8("Übersicht €")));
}

// The characters a text cannot take into the code page, each once in the order they first come, one
// beyond 16 bits as one; the five bytes the code page leaves unassigned come back as what they read as.
TEST(Encoding, notAnsi_namesEachCharacterWithoutAByteOnce) {
    EXPECT_EQ(platform::notAnsi(QString::fromUtf8("Übersicht € \u00A0\t")), QStringList());
    EXPECT_EQ(platform::notAnsi(fromAnsi("\x81\x8D\x8F\x90\x9D")), QStringList());
    EXPECT_EQ(platform::notAnsi(QString::fromUtf8("\u03A9a\u4E2D\U0001F4FA\u03A9\u4E2D")),
              QStringList({QString::fromUtf8("\u03A9"), QString::fromUtf8("\u4E2D"),
                           QString::fromUtf8("\U0001F4FA")}));
    EXPECT_EQ(platform::notAnsi(QString(QChar(0xD83D)) + QStringLiteral("x")),
              QStringList{QString(QChar(0xD83D))})
        << "a surrogate without its pair";
}

// Every byte but the blank survives at either end: the padding goes, the text's own characters stay.
TEST(Encoding, trimBlanks_takesBlanksAndNothingElseFromTheEnds) {
    for (int byte = 0; byte < 256; ++byte) {
        const QString ch = fromAnsi(QByteArray(1, char(byte)));
        const QString padded = QStringLiteral("  ") + ch + QStringLiteral("a") + ch + QStringLiteral("   ");
        const QString expected = byte == ' ' ? QStringLiteral("a") : ch + QStringLiteral("a") + ch;
        EXPECT_EQ(platform::trimBlanks(padded), expected) << "byte " << byte;
    }
    EXPECT_EQ(platform::trimBlanks(QStringLiteral("   ")), QString());
    EXPECT_EQ(platform::trimBlanks(QStringLiteral(" a b ")), QStringLiteral("a b"));
}
