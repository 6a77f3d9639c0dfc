/*
 * Checks the built-in table of form texts: its ids run from 1 to 482 in order, each window covers
 * its own id range with a given count of Text rows and empty German texts, and no window lists a
 * control property twice. It also checks that chosen German texts match to the blank. Maker texts,
 * LAN passwords and the address block come from the settings, so those tests write settings with
 * platform::SaveSetting and expect builtInGermanText to return the saved values. The helpers turn
 * a one-based id into a zero-based table index, so they rely on the order the first test proves.
 */
#include "harness/PrintQt.h"
#include "platform/Settings.h"
#include "text/BuiltInSecrets.h"
#include "text/FormTexts.h"
#include "text/MakerData.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

using modLanguage::builtInGermanText;
using modLanguage::FormTextEntry;
using modLanguage::FormTextTable;
using platform::ControlProperty;

namespace {

// Id 1 is element 0, so callers pass only ids from 1 to 482.
const FormTextEntry &entry(int id) {
    return FormTextTable()[static_cast<std::size_t>(id - 1)];
}

QString germanText(int id) {
    return builtInGermanText(entry(id));
}

} // namespace

TEST(FormTextTable, idsRunFromOneTo482EachOnceInAscendingOrder) {
    const auto table = FormTextTable();
    // The size check is an ASSERT so that the loop does not run on a table of the wrong size; with
    // it, each id from 1 to 482 equal to its position plus one shows each id occurs once.
    ASSERT_EQ(table.size(), 482u);
    for (std::size_t i = 0; i < table.size(); ++i)
        ASSERT_EQ(table[i].id, static_cast<int>(i) + 1);
}

// The windows are listed in id order and each range starts right after the one before (frmAscCode
// ends at 5, frmFileInfo starts at 6). Together with the total of 482 this shows the ranges leave
// no gap.
TEST(FormTextTable, eachWindowHoldsItsIdRangeWithItsTextRowsAndEmptyTexts) {
    const struct {
        const char *window;
        int first;
        int last;
        int textRows;
        int emptyTexts;
    } windows[] = {
        {"frmAscCode", 1, 5, 0, 0},       {"frmFileInfo", 6, 8, 0, 0},      {"frmZEBBus", 9, 9, 0, 0},
        {"frmLAN", 10, 103, 27, 11},      {"frmSearchLAN", 104, 115, 3, 1}, {"frmService", 116, 127, 0, 0},
        {"frmUserCmd", 128, 180, 12, 17}, {"frmWizard", 181, 407, 18, 35},  {"frmIREIB", 408, 459, 17, 16},
        {"frmIRControl", 460, 482, 0, 3},
    };
    int covered = 0;
    for (const auto &w : windows) {
        int textRows = 0;
        int emptyTexts = 0;
        for (int id = w.first; id <= w.last; ++id) {
            EXPECT_STREQ(entry(id).window, w.window) << "id " << id;
            // The comparison adds 1 for a Text row and 0 for any other row; frmLAN, ids 10 to 103,
            // must add up to 27.
            textRows += entry(id).property == ControlProperty::Text;
            emptyTexts += germanText(id).isEmpty();
        }
        EXPECT_EQ(textRows, w.textRows) << w.window;
        EXPECT_EQ(emptyTexts, w.emptyTexts) << w.window;
        // For frmLAN this adds 103 - 10 + 1 = 94.
        covered += w.last - w.first + 1;
    }
    EXPECT_EQ(covered, 482);
}

// The 482 - 405 = 77 rows that are not Caption match the Text rows counted per window in the test
// above: 27 + 3 + 12 + 18 + 17 = 77.
TEST(FormTextTable, captionAndTextRowsAddUpToTheKindsOfControls) {
    int captions = 0;
    for (const FormTextEntry &e : FormTextTable())
        captions += e.property == ControlProperty::Caption;
    // labels 183, buttons 148, frames 31, check boxes 25, option buttons 2, menu items 16
    EXPECT_EQ(captions, 405);
}

TEST(FormTextTable, noWindowNamesTheSameControlPropertyTwice) {
    QSet<QString> seen;
    for (const FormTextEntry &e : FormTextTable()) {
        // The key has the form window.control(index).property, and any property that is not
        // Caption is keyed as Text. A repeated key is reported with the id of its second row.
        const QString key = QStringLiteral("%1.%2(%3).%4")
                                .arg(e.window, e.control)
                                .arg(e.index)
                                .arg(e.property == ControlProperty::Caption ? "Caption" : "Text");
        EXPECT_FALSE(seen.contains(key)) << key.toStdString() << " id " << e.id;
        seen.insert(key);
    }
}

// EXPECT_EQ compares the QStrings as they are, with no trimming, so leading, trailing and doubled
// blanks (as in ids 178, 401 and 458) and the & access-key markers must all match exactly.
TEST(FormTextTable, builtInTextsKeepEveryBlankAndLetter) {
    const std::map<int, QString> texts = {
        {9, "Noch nicht verfügbar !"},
        {62, "QLV_LAN"},
        {95, "Ethernet add. [MAC]: "},
        {98, "Firmware rev: "},
        {114, "1- 254"},
        {178, "         Output         "},
        {232, "EIB/KNX-Logische Adresse (Gruppenadr.) "},
        {247, "&Weiter >"},
        {248, "< &Zurück"},
        {350, "Hardware Service "},
        {394, "-"},
        {401, "Setzte alle Com1-Ausgaben auf  Keine"},
        {426, "Kein IR-Command "},
        {449, " 9. IR Befehl"},
        {458, " KNX/EIB  IR-Steuerungsbefehl"},
        {471, "IR-Befehl löschen"},
        {481, " QLV IR-Data"},
    };
    for (const auto &[id, text] : texts)
        EXPECT_EQ(germanText(id), text) << "id " << id;
}

TEST(FormTextTable, fourPresetButtonsEachNameTheirOwnPresetAndAction) {
    const QStringList captions = {germanText(317), germanText(318), germanText(319), germanText(320)};
    EXPECT_EQ(QSet<QString>(captions.begin(), captions.end()).size(), 4);
    // Caption 317 must equal caption 319 with each '1' turned into '2'. The set-size check before
    // it makes sure the four captions are not all the same text.
    EXPECT_EQ(germanText(317), QString(germanText(319)).replace('1', '2'));
}

TEST(FormTextTable, makerTextsComeFromTheSettingsWithNeutralDefaults) {
    const struct {
        int id;
        const char *key;
        const char *value;
    } cases[] = {
        {385, "Mail", "service@tolvex.test"},
        {386, "Web", "www.tolvex.test"},
        {389, "Company", "Tolvex Test AG"},
    };
    for (const auto &c : cases) {
        // A default must exist before anything is saved. Then the saved value must be returned, so
        // the text is read from the settings when it is asked for, not fixed in the table.
        EXPECT_FALSE(germanText(c.id).isEmpty()) << "id " << c.id;
        platform::SaveSetting(maker::SettingsSection, c.key, c.value);
        EXPECT_EQ(germanText(c.id), QString(c.value)) << "id " << c.id;
    }
    // The Web text is a bare host name with no scheme.
    EXPECT_FALSE(germanText(386).contains("://"));
}

TEST(FormTextTable, defaultPasswordsOfTheLanFieldsComeFromTheSecretSettings) {
    // Ids 13, 14, 15, 70, 71 and 72 show the LAN login word, and ids 36 and 38 show the PPPoE
    // password. All eight must first equal the current secret settings, then follow both settings
    // once they are overwritten.
    const int loginWordIds[] = {13, 14, 15, 70, 71, 72};
    const int pppoeIds[] = {36, 38};
    for (int id : loginWordIds)
        EXPECT_EQ(germanText(id), secrets::lanLoginWord()) << "id " << id;
    for (int id : pppoeIds)
        EXPECT_EQ(germanText(id), secrets::pppoePassword()) << "id " << id;
    platform::SaveSetting(secrets::SettingsSection, "LanLoginWord", "anders");
    platform::SaveSetting(secrets::SettingsSection, "PPPoEPassword", "auchanders");
    for (int id : loginWordIds)
        EXPECT_EQ(germanText(id), QStringLiteral("anders")) << "id " << id;
    for (int id : pppoeIds)
        EXPECT_EQ(germanText(id), QStringLiteral("auchanders")) << "id " << id;
}

TEST(FormTextTable, addressBlockHasNineMarkedLinesWithTheThirdAndSeventhEmpty) {
    // The street is saved first so that the fourth line has a known value.
    platform::SaveSetting(maker::SettingsSection, "Street", "Prüfweg 7");
    const QString block = germanText(383);
    ASSERT_TRUE(block.endsWith("[CRLF]"));
    // The block ends in a [CRLF] marker. chopped(6) removes those six characters so that split
    // gives nine lines instead of ten with an empty last one.
    const QStringList lines = block.chopped(6).split("[CRLF]");
    ASSERT_EQ(lines.size(), 9) << block.toStdString();
    EXPECT_EQ(lines[0], maker::shortName());
    EXPECT_EQ(lines[1], maker::companyName());
    EXPECT_TRUE(lines[2].isEmpty());
    EXPECT_EQ(lines[3], QString("Prüfweg 7"));
    EXPECT_TRUE(lines[6].isEmpty());
    for (int filled : {0, 1, 3, 4, 5, 7, 8})
        EXPECT_FALSE(lines[filled].isEmpty()) << "line " << filled + 1;
}
