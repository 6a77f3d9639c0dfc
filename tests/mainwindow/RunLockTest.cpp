#include "TransferFixture.h"

#include "harness/Harness.h"

#include "controls/RegisterTab.h"
#include "link/modRS232.h"
#include "mainwindow/ConnectionPage.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"
#include "project/ProjectRecord.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <map>
#include <span>
#include <string>

namespace {

const QString ReallyQuit = QStringLiteral("Wollen Sie wirklich beenden ?");

struct ControlName {
    const char *name;
    int index = platform::NoIndex;
};

// What would change the link under a run.
const ControlName linkControls[] = {{"cmdPortClose"}, {"cmdSearchCom"}, {"cmdQLVRefreshAll"}, {"CmdFactory"},
                                    {"cmdReset"},     {"cmdEditLAN"},   {"cmdEditExpanded"}};
// What would change the record under a run: the file controls and the pages that edit it.
const ControlName recordControls[] = {
    {"cmdNew"},        {"cmdLoadSave", 0},     {"cmdRecentFileList"},    {"cmdInputSelect", 0},
    {"chkFrontlight"}, {"cmdMonitorInput", 0}, {"cmdPresetSet", 0},      {"listQLVFuncGroupActiv"},
    {"VSAdrArea"},     {"cmdAddList"},         {"cmdQLVRefreshFuncGrp"}, {"cmdRefreshFuncValue"},
};

using States = std::map<std::string, bool>;

std::string nameOf(const ControlName &c) {
    return c.index == platform::NoIndex ? std::string(c.name)
                                        : std::string(c.name) + "(" + std::to_string(c.index) + ")";
}

void answer(std::initializer_list<int> answers) {
    for (const int a : answers)
        harness::boxes().answer(a);
}

} // namespace

class RunLockTest : public TransferFixture {
protected:
    States enabledStates(std::span<const ControlName> controls) {
        States states;
        for (const ControlName &c : controls)
            states[nameOf(c)] = control<QWidget>(QLatin1String(c.name), c.index)->isEnabled();
        return states;
    }

    // Takes the controls' states the first time the window processes events while the link is held.
    void sampleWhileTheLinkIsHeld(States &during) {
        whenever([this, &during] {
            if (!modRS232::LinkBusy())
                return false;
            during = enabledStates(linkControls);
            during.merge(enabledStates(recordControls));
            return true;
        });
    }

    void showPage(int page) {
        while (window().currentPage() < page)
            window().cmdNavi_Click(1);
    }

    void clickControl(const char *name, int index = platform::NoIndex) {
        QTest::mouseClick(control<QAbstractButton>(QLatin1String(name), index), Qt::LeftButton);
    }

    void expectConnectedState() {
        for (const char *name : {"cmdPortClose", "CmdFactory", "cmdReset"})
            EXPECT_TRUE(control<QWidget>(QLatin1String(name))->isEnabled()) << name;
        EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdSearchCom"))->isEnabled());
        EXPECT_NE(modRS232::ComHandle, -1);
    }
};

enum class Run {
    TransferAll,
    SearchThenTransfer,
    SearchAndRead,
    ZoneReset,
    PresetRecall,
    PresetStore,
    GroupPage,
    ObjectPage
};

struct RunCase {
    const char *name;
    Run run;
    // The transfer's button is offered after the run: it is left alone by all but connecting and closing.
    bool transferOffered;
    // A run holds the controls; a single exchange (a preset stored) holds the link alone, and what the user
    // does meanwhile waits for its end.
    bool holdsControls = true;
};

void PrintTo(const RunCase &c, std::ostream *os) {
    *os << c.name;
}

class EveryRunTest : public RunLockTest, public ::testing::WithParamInterface<RunCase> {
protected:
    // Gets the window to where the run starts.
    void prepareRun() {
        startOnConnectionPage();
        switch (GetParam().run) {
        case Run::SearchThenTransfer:
        case Run::SearchAndRead:
            break;
        case Run::TransferAll:
        case Run::ZoneReset:
            connectWithoutReading();
            break;
        case Run::PresetRecall:
        case Run::PresetStore:
            connectWithoutReading();
            showPage(2);
            control<RegisterTab>(QStringLiteral("TabRoomZone"))->setCurrentTabIndex(3);
            break;
        case Run::GroupPage:
            connectWithoutReading();
            showPage(3);
            break;
        case Run::ObjectPage:
            connectWithoutReading();
            showPage(4);
            break;
        }
    }

    // Scripts the run's boxes (and a stop where it would run long) and starts it.
    void startRun() {
        switch (GetParam().run) {
        case Run::TransferAll:
            answer({platform::vbYes, platform::vbOK});
            stopWhenStatusShows(QStringLiteral("Transfer...Inputgain 1"));
            clickControl("cmdQLVRefreshAll");
            break;
        case Run::SearchThenTransfer:
            // The search path of the transfer: the button is offered only with a port, so the handler is
            // called as the program calls it.
            answer({platform::vbYes, platform::vbYes, platform::vbOK});
            stopWhenStatusShows(QStringLiteral("Transfer...Inputgain 1"));
            window().connectionPage().cmdQLVRefreshAll_Click();
            break;
        case Run::SearchAndRead:
            answer({platform::vbYes});
            clickControl("cmdSearchCom");
            break;
        case Run::ZoneReset:
            answer({platform::vbYes, platform::vbNo, platform::vbOK});
            clickControl("cmdReset");
            break;
        case Run::PresetRecall:
            answer({platform::vbYes, platform::vbOK});
            clickControl("cmdPresetSet", 0);
            break;
        case Run::PresetStore:
            answer({platform::vbYes, platform::vbOK});
            clickControl("cmdPresetSave", 0);
            break;
        case Run::GroupPage:
            clickControl("cmdQLVRefreshFuncGrp");
            break;
        case Run::ObjectPage:
            clickControl("cmdRefreshFuncValue");
            break;
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Runs, EveryRunTest,
                         ::testing::Values(RunCase{"transferAll", Run::TransferAll, true},
                                           RunCase{"searchThenTransfer", Run::SearchThenTransfer, false},
                                           RunCase{"searchAndRead", Run::SearchAndRead, true},
                                           RunCase{"zoneReset", Run::ZoneReset, true},
                                           RunCase{"presetRecall", Run::PresetRecall, true},
                                           RunCase{"presetStore", Run::PresetStore, true, false},
                                           RunCase{"groupPage", Run::GroupPage, true},
                                           RunCase{"objectPage", Run::ObjectPage, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// While a run goes, nothing the user can reach changes the link or the record under it, and no exchange
// that something else starts at the run's event points reaches the controller; at its end the controls
// are as the run leaves the connection and as they were for the record.
TEST_P(EveryRunTest, keepsTheLinkAndTheRecordToItselfAndGivesTheControlsBackAtItsEnd) {
    prepareRun();
    const States recordBefore = enabledStates(recordControls);
    States during;
    sampleWhileTheLinkIsHeld(during);
    bool running = false;
    int foreignAttempts = 0;
    QTimer foreignExchange;
    QObject::connect(&foreignExchange, &QTimer::timeout, [&] {
        if (!running || modRS232::ComHandle == -1)
            return;
        ++foreignAttempts;
        (void)modRS232::SendReceive(QStringLiteral("PU9\r"), 0, 0);
    });
    foreignExchange.start(10);

    running = true;
    startRun();
    running = false;

    ASSERT_FALSE(during.empty()) << "the run never held the link";
    if (GetParam().holdsControls) {
        for (const auto &[name, enabled] : during)
            EXPECT_FALSE(enabled) << name << " was usable during the run";
    } else {
        States before = recordBefore;
        before.merge(States(during));
        EXPECT_EQ(during, before) << "a single exchange holds no control";
    }
    EXPECT_GT(foreignAttempts, 0);
    EXPECT_FALSE(controller().requests().contains("PU9")) << "another exchange slipped into the run";
    expectConnectedState();
    EXPECT_EQ(control<QWidget>(QStringLiteral("cmdQLVRefreshAll"))->isEnabled(), GetParam().transferOffered);
    EXPECT_EQ(enabledStates(recordControls), recordBefore);
}

// The two that did the most harm: closing the connection lost the mode flags' way back, and a new
// project made the rest of the transfer send another record.
TEST_F(RunLockTest, closeAndNewDuringATransfer_doNothingAndTheTransferSendsItsOwnRecord) {
    startOnConnectionPage();
    connectWithoutReading();
    project::ProjectData.Rooms[0].Volume = 33;
    whenever([this] {
        if (!control<QLabel>(QStringLiteral("lblTransferStatus"))
                 ->text()
                 .startsWith(QStringLiteral("Transfer...Set Volume minimal 1")))
            return false;
        clickControl("cmdNew");
        clickControl("cmdPortClose");
        return true;
    });
    stopWhenStatusShows(QStringLiteral("Transfer...Set VideoChannel 2"));
    harness::boxes().answer(platform::vbYes);

    clickControl("cmdQLVRefreshAll");

    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{QStringLiteral("QLV Refresh ?"),
                           QStringLiteral("Datentransfer vom Benutzer abgebrochen !")}));
    EXPECT_TRUE(newRequests().contains("PV0133")) << "zone 1's volume of the record the transfer began with";
    ASSERT_NE(modRS232::ComHandle, -1);
    auto &flags = project::ProjectData.ControllerState;
    flags.VolumeScale = flags.EchoFlag2 = flags.ModeFlag5 = project::FlagFalse;
    flags.EchoFlag1 = flags.EchoFlag3 = project::FlagTrue;
    clickControl("cmdPortClose");
    EXPECT_EQ(newRequests(), QByteArrayList{"PXM01010"}) << "the flags go back when the user closes";
}

// A value that an assistive tool sets on a held control during a run is refused, and the page shows the
// record again when the run has ended: a later step of the bar beside it stores nothing of the tool's value.
TEST_F(RunLockTest, valueSetOnAHeldBarDuringARun_isShownAsTheRecordHoldsOnceItHasEnded) {
    startOnConnectionPage();
    connectWithoutReading();
    auto *area = control<QScrollBar>(QStringLiteral("VSAdrArea"));
    const int shown = area->value();
    const int other = shown == area->minimum() ? area->maximum() : area->minimum();
    const quint8 address = project::ProjectData.KnxSettings.GroupAddrMainMiddle;
    whenever([&] {
        if (!control<QLabel>(QStringLiteral("lblTransferStatus"))
                 ->text()
                 .startsWith(QStringLiteral("Transfer...")))
            return false;
        QAccessible::queryAccessibleInterface(area)->valueInterface()->setCurrentValue(other);
        return true;
    });
    stopWhenStatusShows(QStringLiteral("Transfer...Inputgain 1"));
    harness::boxes().answer(platform::vbYes);

    clickControl("cmdQLVRefreshAll");

    EXPECT_EQ(project::ProjectData.KnxSettings.GroupAddrMainMiddle, address);
    EXPECT_EQ(area->value(), shown);
    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{QStringLiteral("QLV Refresh ?"),
                           QStringLiteral("Datentransfer vom Benutzer abgebrochen !")}))
        << "the tool's value is refused without a word";
}

// The controller restarts during the 30 s; a quit asked for meanwhile ends the program right after that
// wait, before a search could find the controller and ask to read it.
TEST_F(RunLockTest, quitDuringTheFactoryResetWait_endsTheProgramWhenTheWaitIsOverWithoutSearching) {
    startOnConnectionPage();
    connectWithoutReading();
    States duringWait;
    whenever([&] {
        if (modRS232::ComHandle != -1 || !control<QWidget>(QStringLiteral("lblWait"))->isVisible())
            return false;
        duringWait = enabledStates(linkControls);
        duringWait.merge(enabledStates(recordControls));
        window().close();
        return true;
    });
    answer({platform::vbYes, platform::vbOK, platform::vbYes});

    clickControl("CmdFactory");

    const QStringList texts = harness::boxes().texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.last(), ReallyQuit);
    const QByteArrayList sent = newRequests();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.first(), "PXF");
    EXPECT_FALSE(sent.contains("V")) << "searched after the quit";
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(platform::GetSetting(QStringLiteral("Current Programm Exit"), QStringLiteral("Value")),
              QStringLiteral("TRUE"));
    ASSERT_FALSE(duringWait.empty());
    for (const auto &[name, enabled] : duringWait)
        EXPECT_FALSE(enabled) << name << " was usable during the wait";
}
