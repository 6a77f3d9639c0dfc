#include "project/FixedText.h"

#include <gtest/gtest.h>

using project::FixedText;

TEST(FixedText, assignment_padsCutsAndEncodesToExactlyTheWidth) {
    struct Case {
        QString assigned;
        QByteArray stored;
    };
    const Case cases[] = {
        {"", "      "},          {"ab", "ab    "},
        {"abcdef", "abcdef"},    {"abcdefgh", "abcdef"},
        {"Grösse", "Gr\xF6sse"}, {"\u20AC1", "\x80\x31    "}, // the euro sign is one Windows-1252 byte
        {"\u4E2D", "?     "},                                 // no byte in the code page
    };
    for (const Case &c : cases) {
        FixedText<6> field;
        field = c.assigned;
        const auto bytes = field.bytes();
        EXPECT_EQ(QByteArray(bytes.data(), int(bytes.size())), c.stored) << c.assigned.toStdString();
    }
}

TEST(FixedText, neverAssigned_holdsNulsAndReadsTrimmedAsEmpty) {
    const FixedText<5> field;
    EXPECT_EQ(field.value(), QString(5, QChar(0)));
    EXPECT_EQ(field.trimmed(), "");
}

TEST(FixedText, trimmed_removesOnlyOuterBlanks) {
    FixedText<12> field;
    field = QStringLiteral("  a b  ");
    EXPECT_EQ(field.value(), "  a b       ");
    EXPECT_EQ(field.trimmed(), "a b");
}
