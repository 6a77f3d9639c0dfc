/*
 * Tests oleColorToQColor, which turns a 32-bit colour value into a QColor. A plain value holds red
 * in its low byte, then green, then blue; the values listed in the system-colour table are looked
 * up in the palette passed in; any other value gives an invalid colour.
 */
#include "controls/OleColor.h"

#include <gtest/gtest.h>

namespace {

// One row of the system-colour table: its value, and the palette group and role whose colour it
// must give.
struct ColourCase {
    const char *name;
    quint32 value;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Every group and role gets its own colour, shade rising by 3 per entry and blue holding the role
// number, so a lookup of the wrong group or role always fails.
QPalette namedPalette() {
    QPalette palette;
    int shade = 10;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::ColorRole(role), QColor(shade % 256, (shade * 7) % 256, role));
            shade += 3;
        }
    }
    return palette;
}

TEST(OleColor, rgbValue_hasRedInTheLowByte) {
    // 0x00336699 has 0x99 in its low byte, which becomes red, while 0x33 in the third byte becomes
    // blue.
    const QColor colour = oleColorToQColor(0x00336699, QPalette());
    EXPECT_EQ(colour, QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(oleColorToQColor(255, QPalette()), QColor(Qt::red));
    EXPECT_EQ(oleColorToQColor(0xC0C0C0, QPalette()), QColor(0xC0, 0xC0, 0xC0));
}

TEST(OleColor, systemColourReferences_followThePalette) {
    const ColourCase cases[] = {
        {"window background", 0x80000005, QPalette::Active, QPalette::Base},
        {"window text", 0x80000008, QPalette::Active, QPalette::Text},
        {"highlight", 0x8000000D, QPalette::Active, QPalette::Highlight},
        {"highlight text", 0x8000000E, QPalette::Active, QPalette::HighlightedText},
        {"button face", 0x8000000F, QPalette::Active, QPalette::Button},
        {"button shadow", 0x80000010, QPalette::Active, QPalette::Dark},
        {"grey text", 0x80000011, QPalette::Disabled, QPalette::Text},
        {"button text", 0x80000012, QPalette::Active, QPalette::ButtonText},
        {"button highlight", 0x80000014, QPalette::Active, QPalette::Light},
        {"3-D dark shadow", 0x80000015, QPalette::Active, QPalette::Shadow},
        {"3-D light", 0x80000016, QPalette::Active, QPalette::Midlight},
        {"tooltip text", 0x80000017, QPalette::Active, QPalette::ToolTipText},
        {"tooltip background", 0x80000018, QPalette::Active, QPalette::ToolTipBase},
    };
    const QPalette palette = namedPalette();
    for (const ColourCase &c : cases)
        EXPECT_EQ(oleColorToQColor(c.value, palette), palette.color(c.group, c.role)) << c.name;
}

TEST(OleColor, valuesThatNameNoColour_giveAnInvalidColour) {
    // None of these values is a plain colour or a row of the table, whether or not its top bit is
    // set.
    for (quint32 value : {0x80000019u, 0x800000FFu, 0x80001005u, 0x01000005u, 0x02FF0000u, 0xFFFFFFFFu})
        EXPECT_FALSE(oleColorToQColor(value, QPalette()).isValid()) << std::hex << value;
}

} // namespace
