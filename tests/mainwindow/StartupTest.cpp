/*
 * Checks what the wizard window does when it starts: which warnings and questions it shows, and
 * the state of its pages and controls. It also checks which texts, logo and menu entries come from
 * the Language/ID setting and the language file, and what start-up reads from and writes to the
 * settings. Each test prepares settings, a language file or a SimulatedController before start(),
 * because start-up reads them then. start() returns false when the program ends during start-up.
 * Parameterised suites trace the exit marker, the language ID and the screen size case by case.
 */
#include "WizardFixture.h"
#include "harness/ComboEntries.h"

#include "harness/Harness.h"
#include "harness/SimulatedController.h"

#include "controls/RegisterTab.h"
#include "link/SystemCommands.h"
#include "link/modRS232.h"
#include "mainwindow/ConnectionPage.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using platform::vbNo;
using platform::vbYes;

// Section and key of the exit marker that start-up reads and rewrites.
const QString ExitSection = QStringLiteral("Current Programm Exit");
const QString ExitKey = QStringLiteral("Value");

// Reads the marker with <missing> as default, so a test can tell an absent entry from any stored
// value.
QString exitMarker() {
    return platform::GetSetting(ExitSection, ExitKey, QStringLiteral("<missing>"));
}

// A language file whose five columns name themselves in the header and translate the quit button
// (text 246) and the page word (text 642).
const QStringList languageFile = {
    QStringLiteral("Nr\tInfo\t\"Deutsch\"\tEnglish\tFrancais\tItaliano\tEspanol"),
    QStringLiteral("246\tquit\tEnde\tQuit\tQuitter\tEsci\tSalir"),
    QStringLiteral("642\tpage\tSeite\tPage\tPage\tPagina\tPagina"),
};

// Gives the logo label's pictureFile property, or an empty string when the label has no pixmap, so
// a test compares which logo is shown.
QString logoShown(frmWizard &window) {
    return window.controlAs<QLabel>(QStringLiteral("ImgLogo"))->pixmap().isNull()
               ? QString()
               : window.controlAs<QLabel>(QStringLiteral("ImgLogo"))->property("pictureFile").toString();
}

} // namespace

class StartupTest : public WizardFixture {};

TEST_F(StartupTest, firstStartWithoutSettings_marksTheRunAndWarnsOfNothing) {
    // Set to 0 first so that -1 afterwards shows start-up itself set the handle.
    modRS232::ComHandle = 0;

    ASSERT_TRUE(start());

    EXPECT_TRUE(harness::boxes().shown().isEmpty()) << harness::boxes().texts().join(" | ").toStdString();
    // With no marker stored, nothing is warned and start-up writes FALSE for the run in progress.
    EXPECT_EQ(exitMarker(), QStringLiteral("FALSE"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Tolvex"));
    EXPECT_EQ(modRS232::ComHandle, -1);
}

TEST_F(StartupTest, windowOpensOnTheWelcomePageInItsDesignState) {
    ASSERT_TRUE(start());

    EXPECT_EQ(window().currentPage(), 0);
    for (int page = 0; page < frmWizard::PageCount; ++page)
        EXPECT_EQ(control<QWidget>(QStringLiteral("MainPic"), page)->isVisible(), page == 0) << page;
    EXPECT_TRUE(control<QWidget>(QStringLiteral("ImgLogo"))->isVisible());
    EXPECT_FALSE(control<QWidget>(QStringLiteral("imgBanner"))->isVisible());
    EXPECT_FALSE(control<QWidget>(QStringLiteral("lblCaption1"))->isVisible());
    EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdNavi"), 0)->isEnabled());
    EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdLoadSave"), 1)->isVisible());
    EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdPortClose"))->isEnabled());
    EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdQLVLAN"))->isEnabled())
        << "connecting over LAN is not built";
    // isVisibleTo checks whether the widget is hidden relative to the window, whatever page is
    // showing.
    EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdSearchStopCOM"))->isVisibleTo(&window()));
    EXPECT_FALSE(control<QWidget>(QStringLiteral("PBReadQLV"))->isVisibleTo(&window()));
    EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdEditZEBBus"))->isVisibleTo(&window()));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblModulVersionView"))->text(), QStringLiteral("Version: ???"));
}

// One marker case: the value stored before start, whether a warning box is expected, and the
// marker expected afterwards.
struct ExitMarkerCase {
    const char *stored; // nullptr: no entry
    bool warns;
    const char *afterwards;
};

class UncleanExitTest : public WizardFixture, public ::testing::WithParamInterface<ExitMarkerCase> {};

TEST_P(UncleanExitTest, markerDecidesWarningAndWhatIsWritten) {
    const ExitMarkerCase &c = GetParam();
    if (c.stored)
        platform::SaveSetting(ExitSection, ExitKey, QString::fromLatin1(c.stored));

    ASSERT_TRUE(start());

    if (c.warns) {
        ASSERT_EQ(harness::boxes().shown().size(), 1);
        const auto &box = harness::boxes().shown().first();
        // The warning names the autosave path where the last settings are found.
        EXPECT_EQ(box.text, QStringLiteral("Programm wurde nicht richig beendet !\r\n"
                                           "Letzte Einstellungen sind zufinden unter:\r\n") +
                                modFile::AutoSavePath());
        EXPECT_EQ(platform::iconOf(box.style), platform::vbExclamation);
        EXPECT_EQ(box.title, QStringLiteral("Tolvex"));
    } else {
        EXPECT_TRUE(harness::boxes().shown().isEmpty());
    }
    EXPECT_EQ(exitMarker(), QString::fromLatin1(c.afterwards));
}

// Only an exact TRUE counts as a clean exit: missing and TRUE pass silently, while FALSE and
// lowercase true warn. The lowercase true is left as it was; every other case ends with FALSE.
INSTANTIATE_TEST_SUITE_P(Markers, UncleanExitTest,
                         ::testing::Values(ExitMarkerCase{nullptr, false, "FALSE"},
                                           ExitMarkerCase{"TRUE", false, "FALSE"},
                                           ExitMarkerCase{"FALSE", true, "FALSE"},
                                           ExitMarkerCase{"true", true, "true"}),
                         [](const auto &info) {
                             // Names each case by its stored value, with Lower appended for the
                             // value starting with lowercase t.
                             return std::string(info.param.stored ? info.param.stored : "missing") +
                                    (info.param.stored && info.param.stored[0] == 't' ? "Lower" : "");
                         });

// setting is the Language/ID value stored before start; the other fields are the ID, quit caption,
// logo file and first menu entry expected.
struct LanguageCase {
    const char *setting; // nullptr: no entry (the default 2)
    bool fileThere;
    qint16 language;
    const char *quitCaption;
    const char *logo;
    const char *firstMenuEntry;
};

class LanguageStartTest : public WizardFixture, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageStartTest, settingAndFileChooseTextsLogoAndMenu) {
    const LanguageCase &c = GetParam();
    if (c.setting)
        platform::SaveSetting(QStringLiteral("Language"), QStringLiteral("ID"),
                              QString::fromLatin1(c.setting));
    if (c.fileThere)
        writeLanguageFile(languageFile);

    ASSERT_TRUE(start());

    EXPECT_EQ(modLanguage::LanguageID, c.language);
    EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdNavi"), 2)->text(), QString::fromUtf8(c.quitCaption));
    EXPECT_EQ(logoShown(window()), QString::fromLatin1(c.logo));
    EXPECT_EQ(control<QAction>(QStringLiteral("mnuLanguageList"), 0)->text(),
              QString::fromLatin1(c.firstMenuEntry));
}

// ID 2 reads the column holding Quit and ID 3 the column holding Quitter. 0, an out-of-range 9 and
// the non-number two all end at 0, which shows Beenden rather than the file's Ende. Without the
// file even the default ends at 0, with Default as first menu entry. Only ID 2 shows the English
// logo. With a file, the first entry is header field 2 without its quotes.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageStartTest,
                         ::testing::Values(LanguageCase{nullptr, true, 2, "Quit", "logo-en.svg", "Deutsch"},
                                           LanguageCase{"3", true, 3, "Quitter", "logo-de.svg", "Deutsch"},
                                           LanguageCase{"0", true, 0, "Beenden", "logo-de.svg", "Deutsch"},
                                           LanguageCase{"9", true, 0, "Beenden", "logo-de.svg", "Deutsch"},
                                           LanguageCase{"two", true, 0, "Beenden", "logo-de.svg", "Deutsch"},
                                           LanguageCase{nullptr, false, 0, "Beenden", "logo-de.svg",
                                                        "Default"}),
                         [](const auto &info) {
                             return std::string("id_") +
                                    (info.param.setting ? info.param.setting : "missing") +
                                    (info.param.fileThere ? "_withFile" : "_noFile");
                         });

// A header with four fields fills menu entries 0 and 1 from fields 2 and 3; entries 2 to 4 stay
// empty.
TEST_F(StartupTest, languageMenuTakesHeaderFieldsTwoToSixAndLeavesMissingOnesEmpty) {
    writeLanguageFile({QStringLiteral("Nr\tInfo\tDeutsch\tEnglish")});

    ASSERT_TRUE(start());

    const QStringList expected = {QStringLiteral("Deutsch"), QStringLiteral("English"), {}, {}, {}};
    for (int entry = 0; entry < 5; ++entry)
        EXPECT_EQ(control<QAction>(QStringLiteral("mnuLanguageList"), entry)->text(), expected[entry])
            << entry;
}

struct ScreenCase {
    QSize screen;
    bool asks;
};

class ScreenSizeTest : public WizardFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenSizeTest, onlyAScreenSmallerInBothDirectionsAsks) {
    // No keeps the program running whenever the question appears, so every case goes on and writes
    // the marker.
    harness::boxes().answer(vbNo);

    ASSERT_TRUE(start(GetParam().screen));

    const bool asked =
        harness::boxes().texts().contains(QStringLiteral("Die Bildschirmauflösung ist zu klein !\r\n"
                                                         "Min. 1024 x 768\r\n"
                                                         "Anwendung beenden ?"));
    EXPECT_EQ(asked, GetParam().asks);
    EXPECT_EQ(exitMarker(), QStringLiteral("FALSE"));
}

// The question appears only below 1024 in width and below 768 in height: 800x600 and 1023x767 ask.
// 1024x600 and 800x768 are large enough in one direction, and 1024x768 meets both.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenSizeTest,
    ::testing::Values(ScreenCase{QSize(800, 600), true}, ScreenCase{QSize(1023, 767), true},
                      ScreenCase{QSize(1024, 600), false}, ScreenCase{QSize(800, 768), false},
                      ScreenCase{QSize(1024, 768), false}),
    [](const auto &info) {
        return std::to_string(info.param.screen.width()) + "x" + std::to_string(info.param.screen.height());
    });

TEST_F(StartupTest, smallScreenAnsweredYes_endsWithoutWritingAnySetting) {
    harness::boxes().answer(vbYes);

    // Yes ends start-up before the marker is written and before any settings file exists.
    EXPECT_FALSE(start(QSize(800, 600)));

    ASSERT_EQ(harness::boxes().shown().size(), 1);
    EXPECT_EQ(platform::iconOf(harness::boxes().shown().first().style), platform::vbQuestion);
    EXPECT_EQ(exitMarker(), QStringLiteral("<missing>"));
    EXPECT_FALSE(QFile::exists(platform::settingsFilePath()));
}

TEST_F(StartupTest, serialListsHoldTheirItemsWithTheFirstSelected) {
    ASSERT_TRUE(start());

    const struct {
        const char *list;
        QStringList items;
    } lists[] = {
        {"Combo2", {"9600", "19200", "38400", "57600", "4800"}},
        {"Combo3", {"None", "Odd", "Even", "Mark", "Space"}},
        {"Combo5", {"9600", "19200", "38400"}},
    };
    // Each list holds exactly its items in order, with index 0 selected.
    for (const auto &expected : lists) {
        auto *list = control<QComboBox>(QLatin1String(expected.list));
        EXPECT_EQ(harness::comboEntries(*list), expected.items) << expected.list;
        EXPECT_EQ(list->currentIndex(), 0) << expected.list;
    }
    // Combo5 holds its items but starts disabled.
    EXPECT_FALSE(control<QWidget>(QStringLiteral("Combo5"))->isEnabled());
}

TEST_F(StartupTest, portListShowsPresentPortsByNameAndAbsentOnesAsDashes) {
    // COM1 to COM8 point at paths that do not exist, then the simulated controller takes COM3, so
    // only that port is present.
    for (int port = 1; port <= 8; ++port)
        platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(port),
                              harness::scratchPath(QStringLiteral("no-such-device-%1").arg(port)));
    harness::SimulatedController controller({.comPort = 3});
    ASSERT_TRUE(controller.isRunning());

    ASSERT_TRUE(start());

    auto *ports = control<QComboBox>(QStringLiteral("Combo1"));
    // Absent ports show as dashes, a present one as its name with a colon.
    const QStringList expected = {"----", "----", "COM3:", "----", "----", "----", "----", "----"};
    EXPECT_EQ(harness::comboEntries(*ports), expected);
    // Item data is above 0 for a present port and 0 for an absent one, yet the selection stays on
    // the first entry.
    EXPECT_GT(ports->itemData(2).toInt(), 0);
    EXPECT_EQ(ports->itemData(0).toInt(), 0);
    EXPECT_EQ(ports->currentIndex(), 0);
    EXPECT_TRUE(controller.requests().isEmpty()) << "start-up sends nothing to the controller";
}

TEST_F(StartupTest, componentListNamesThirteenComponentsAllMarkedAbsent) {
    ASSERT_TRUE(start());

    auto *list = control<QListWidget>(QStringLiteral("listQLVComponents"));
    QStringList expected;
    // Ten output cards, then three further boards: 13 rows, matching image elements 0 to 12.
    for (int card = 1; card <= 10; ++card)
        expected << QStringLiteral("Ausgangskarte %1").arg(card);
    expected << QStringLiteral("QLV-LAN Karte") << QStringLiteral("QLV-EIB/KNX Modul Online")
             << QStringLiteral("QLV-Erweiterungskarte");
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    EXPECT_EQ(rows, expected);
    for (int element = 0; element <= 12; ++element) {
        EXPECT_EQ(
            control<QLabel>(QStringLiteral("imgQLVComponents"), element)->property("pictureFile").toString(),
            QStringLiteral("component-absent.svg"))
            << element;
    }
}

TEST_F(StartupTest, zoneTabStripGetsElevenFixedCaptions) {
    writeLanguageFile(languageFile); // the captions do not come from the text table

    ASSERT_TRUE(start());

    auto *tabs = control<RegisterTab>(QStringLiteral("TabRoomZone"));
    // Tab indexes start at 1: tab 1 is Input, tabs 2 to 11 are Output 1 to Output 10.
    ASSERT_EQ(tabs->TabCount(), 11);
    EXPECT_EQ(tabs->GetTabCaption(1).trimmed(), QStringLiteral("Input"));
    for (int tab = 2; tab <= 11; ++tab)
        EXPECT_EQ(tabs->GetTabCaption(tab).trimmed(), QStringLiteral("Output %1").arg(tab - 1));
}

TEST_F(StartupTest, recentFilesComeFromTheSettingsWithEmptyEntriesForMissingKeys) {
    // Keys 0 and 9 are the two ends of the ten entries; keys 1 to 8 have no entry and load as
    // empty strings.
    platform::SaveSetting(QStringLiteral("RecentFileList"), QStringLiteral("0"), QStringLiteral("/p/a.qlv"));
    platform::SaveSetting(QStringLiteral("RecentFileList"), QStringLiteral("9"), QStringLiteral("/p/j.qlv"));

    ASSERT_TRUE(start());

    EXPECT_EQ(window().RecentFiles[0], QStringLiteral("/p/a.qlv"));
    EXPECT_EQ(window().RecentFiles[9], QStringLiteral("/p/j.qlv"));
    for (int entry = 1; entry < 9; ++entry)
        EXPECT_TRUE(window().RecentFiles[entry].isEmpty()) << entry;
}

TEST_F(StartupTest, versionLabelShowsTheProgramsOwnVersion) {
    ASSERT_TRUE(start());

    const QString shown = control<QLabel>(QStringLiteral("lblVersionInfo"))->text();
    // Three dot-separated numbers without leading zeros, such as Version 2.0.14.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version (0|[1-9]\\d*)\\.(0|[1-9]\\d*)\\.(0|[1-9]\\d*)$"))
                    .match(shown)
                    .hasMatch())
        << shown.toStdString();
    // The fixed form text may not survive start-up; the label must show the program's own version.
    EXPECT_NE(shown, QStringLiteral("Version 1.2.87")) << "the form text must be replaced";
}

TEST_F(StartupTest, startUpLeavesEveryFunctionGroupActiveInTheRecord) {
    ASSERT_TRUE(start());

    for (int flag = 0; flag < project::FuncGroupCount; ++flag)
        EXPECT_EQ(project::ProjectData.KnxSettings.FuncGroupActive[flag], project::FlagTrue) << flag;
    // Start-up also leaves SuppressEvents off, so control events are handled afterwards.
    EXPECT_FALSE(window().SuppressEvents);
}

TEST_F(StartupTest, systemQueryMarksTheComponentsTheControllerReports) {
    harness::SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    qlvsim::ControllerState state = controller.simulator()->state();
    // Cards 1, 3, 5, 7 and 9 are fitted; boards[12] is the only board set.
    state.system.outputCards = {true, false, true, false, true, false, true, false, true, false};
    state.system.boards.fill(false);
    state.system.boards[12] = true; // LAN card only
    controller.simulator()->setState(state);
    ASSERT_TRUE(start());
    QString parity = QStringLiteral("N");
    ASSERT_TRUE(modRS232::OpenPort(controller.portName(), QStringLiteral("9600"), parity));

    // Queries the controller over the open port and updates the component images from its reply.
    ASSERT_TRUE(modChannel::GetExpertInfo(&window().connectionPage()));

    for (int element = 0; element <= 12; ++element) {
        // Elements 0 to 9 follow outputCards, so even elements show present. Of 10 to 12 only
        // element 10 shows present, the one matching boards[12].
        const bool present = element < 10 ? element % 2 == 0 : element == 10;
        EXPECT_EQ(
            control<QLabel>(QStringLiteral("imgQLVComponents"), element)->property("pictureFile").toString(),
            present ? QStringLiteral("component-present.svg") : QStringLiteral("component-absent.svg"))
            << element;
    }
    // Closes the port so the open handle does not carry into the next test.
    modRS232::ClosePort();
}
