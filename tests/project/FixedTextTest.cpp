#include "project/FixedText.h"

#include <gtest/gtest.h>

#include <algorithm>

using project::FixedText;

TEST(FixedText, assignment_padsCutsAndEncodesToExactlyTheWidth) {
    struct Case {
        QString assigned;
        QByteArray stored;
    };
    const Case cases[] = {
        {"", "      "},
        {"ab", "ab    "},
        {"abcdef", "abcdef"},
        {"abcdefgh", "abcdef"},
        {"Grösse", "Gr\xF6sse"},
        {"\u20AC1", "\x80\x31    "}, // the euro sign is one Windows-1252 byte
        {"abcdef\u4E2D", "abcdef"},  // cut before what the code page cannot hold
    };
    for (const Case &c : cases) {
        FixedText<6> field;
        field = c.assigned;
        const auto bytes = field.bytes();
        EXPECT_EQ(QByteArray(bytes.data(), int(bytes.size())), c.stored) << c.assigned.toStdString();
    }
}

// A character without a byte in the code page is never stored as a stand-in: the field keeps what it held.
TEST(FixedText, assignmentWithACharacterTheCodePageCannotHold_keepsTheField) {
    for (const QString &refused : {QStringLiteral("A\u03A9B"), QStringLiteral("\U0001F600"),
                                   QStringLiteral("e\u0301"), QStringLiteral("\u0085")}) {
        FixedText<6> field;
        field = QStringLiteral("Name");
        field = refused;
        const auto bytes = field.bytes();
        EXPECT_EQ(QByteArray(bytes.data(), int(bytes.size())), QByteArray("Name  ")) << refused.toStdString();
    }
}

TEST(FixedText, neverAssigned_holdsNulsAndReadsWithoutPaddingAsEmpty) {
    const FixedText<5> field;
    EXPECT_EQ(field.value(), QString(5, QChar(0)));
    EXPECT_EQ(field.withoutPadding(), "");
}

TEST(FixedText, withoutPadding_removesOnlyOuterBlanks) {
    FixedText<12> field;
    field = QStringLiteral("  a b  ");
    EXPECT_EQ(field.value(), "  a b       ");
    EXPECT_EQ(field.withoutPadding(), "a b");
}

// A field read from a file or the controller may be padded with blanks, NULs or both; everything else at an
// end, and any NUL between the text's characters, is the text's own.
TEST(FixedText, withoutPadding_dropsBlanksAndNulsAtTheEndsOfStoredBytes) {
    struct Case {
        QByteArray stored;
        QString read;
    };
    const Case cases[] = {
        {QByteArray("ab\0\0\0\0", 6), "ab"},
        {QByteArray(" \0ab\0 ", 6), "ab"},
        {QByteArray("\tab\xA0\0\0", 6), QString::fromUtf8("\tab\u00A0")},
        {QByteArray("a\0b   ", 6), QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
    };
    for (const Case &c : cases) {
        FixedText<6> field;
        ASSERT_EQ(c.stored.size(), 6);
        std::copy(c.stored.begin(), c.stored.end(), field.bytes().begin());
        EXPECT_EQ(field.withoutPadding(), c.read) << c.stored.toHex().toStdString();
    }
}

// A text shown without its padding and taken back as the user left it: unedited, the field keeps every byte
// it held around and in it; edited, it holds the new text, padded with blanks.
TEST(FixedText, takenBackAsShown_keepsItsBytesUnlessEdited) {
    struct Case {
        QByteArray stored;
        QString takenBack;
        QByteArray after;
    };
    const Case cases[] = {
        {QByteArray(" ab\0\0\0", 6), "ab", QByteArray(" ab\0\0\0", 6)},
        {QByteArray("\0\0\0\0\0\0", 6), "", QByteArray("\0\0\0\0\0\0", 6)},
        {QByteArray("a\xA0"
                    "b   ",
                    6),
         QString::fromUtf8("a\u00A0b"),
         QByteArray("a\xA0"
                    "b   ",
                    6)},
        {QByteArray(" ab\0\0\0", 6), "ab ", "ab    "},
        {QByteArray(" ab\0\0\0", 6), "abc", "abc   "},
        {QByteArray("\0\0\0\0\0\0", 6), "Zone 4", "Zone 4"},
    };
    for (const Case &c : cases) {
        FixedText<6> field;
        std::copy(c.stored.begin(), c.stored.end(), field.bytes().begin());
        field.assignIfEdited(c.takenBack);
        const auto bytes = field.bytes();
        EXPECT_EQ(QByteArray(bytes.data(), int(bytes.size())), c.after) << c.takenBack.toStdString();
    }
}
