/*
 * Checks the settings store. It covers its file under XDG_CONFIG_HOME, values saved and read back
 * by section and key, defaults for missing keys, and deletion. It also checks that slashes and
 * backslashes stay part of section and key names.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace platform;

TEST(Settings, storeLivesUnderXdgConfigHome) {
    const QString expected = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Tolvex/Tolvex.conf");
    EXPECT_EQ(settingsFilePath(), expected);
    SaveSetting(QStringLiteral("Language"), QStringLiteral("ID"), QStringLiteral("1"));
    // The file exists once a value has been saved.
    EXPECT_TRUE(QFile::exists(expected));
}

TEST(Settings, valuesRoundTripAndMissingKeysGiveTheDefault) {
    EXPECT_EQ(GetSetting("Language", "ID", "2"), QStringLiteral("2"));
    SaveSetting("Current Programm Exit", "Value", "TRUE");
    SaveSetting("RecentFileList", "0", "/home/x/Haus.qlv");
    EXPECT_EQ(GetSetting("Current Programm Exit", "Value"), QStringLiteral("TRUE"));
    EXPECT_EQ(GetSetting("RecentFileList", "0"), QStringLiteral("/home/x/Haus.qlv"));
    DeleteSetting("RecentFileList", "0");
    EXPECT_EQ(GetSetting("RecentFileList", "0", "none"), QStringLiteral("none"));
}

TEST(Settings, slashesInNamesDoNotCreateGroups) {
    SaveSetting("A/B", "C\\D", "x");
    EXPECT_EQ(GetSetting("A/B", "C\\D"), QStringLiteral("x"));
    // Were the slash taken as a group separator, section A with key B/C\D would reach the value
    // saved under A/B; the default shows the two stay apart.
    EXPECT_EQ(GetSetting("A", "B/C\\D", "unset"), QStringLiteral("unset"));
}
