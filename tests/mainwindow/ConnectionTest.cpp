/*
 * Tests the connection page against simulated controllers: the port search, the question shown
 * when a controller is found and the read that follows, how the mode flags are handled at connect,
 * close and quit, devices that vanish, and changing the controller's baud rate. SetUp points every
 * COM port at an absent scratch path, so only ports given a controller through onPort can answer.
 * Each test starts the program, moves to page 1 and queues message-box answers with
 * harness::boxes(). It then acts, and checks the boxes shown, the requests the controller
 * received, ProjectData and the widgets. TearDown closes the port, so no connection carries over
 * into the next test.
 */
#include "WizardFixture.h"

#include "harness/Harness.h"
#include "harness/ReadOnlyLook.h"
#include "harness/SimulatedController.h"

#include "controls/ProgressBar.h"
#include "controls/RegisterTab.h"
#include "link/modRS232.h"
#include "mainwindow/ConnectionPage.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"
#include "platform/SystemError.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"
#include "qlv/ReplyDamage.h"
#include "text/LanguageText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <functional>

using harness::SimulatedController;
using project::FlagFalse;
using project::FlagTrue;
using project::ProjectData;
using qlvsim::ReplyDamage;

namespace {

// This is the number of COM ports SetUp redirects, COM1 to COM8. A search that finds nothing
// leaves Combo1 on index PortCount - 1.
constexpr int PortCount = 8;
// This is the exact style every error box must have: an OK button, a critical icon and the box
// brought to the foreground.
constexpr int ErrorBox = platform::vbOKOnly | platform::vbCritical | platform::vbMsgBoxSetForeground;

// The expected box texts are compared verbatim, including the \r\n line breaks.
const QString FoundQuestion = QStringLiteral(
    "QLV gefunden !\r\nSollen Daten vom QLV gelesen und\r\naktuelle Anwendungsdaten überschrieben werden ?");
const QString NotRead = QStringLiteral("Datentransfer vom Benutzer abgebrochen !");
const QString ReallyQuit = QStringLiteral("Wollen Sie wirklich beenden ?");

// The cause part comes from systemErrorText(EIO), so the expected text follows the platform's
// wording for that error number and needs no hard-coded message.
QString portLostMessage() {
    return QStringLiteral("Die Verbindung zum QLV ist abgebrochen: Die Schnittstelle COM1: ist nicht mehr "
                          "vorhanden (%1).\r\nDie Verbindung wurde geschlossen.")
        .arg(platform::systemErrorText(EIO));
}

QString notFoundMessage() {
    // The not-found box is this heading followed by the shared list of causes in ErrorCauseText.
    return QStringLiteral("QLV nicht gefunden !\r\n") + modLanguage::ErrorCauseText;
}

// This counts only exact matches. The tests use it to count the "V" probes a search sends.
qsizetype countOf(const QByteArrayList &requests, const QByteArray &request) {
    return std::count(requests.cbegin(), requests.cend(), request);
}

// The fault defaults to None, which gives a controller that answers normally.
SimulatedController::Setup onPort(int comPort, qlvsim::Fault fault = qlvsim::Fault::None) {
    SimulatedController::Setup setup;
    setup.comPort = comPort;
    setup.fault = fault;
    return setup;
}

} // namespace

// The connection page against simulated controllers. Every COM port points at nothing unless a test puts
// a controller on it, so a search walks only the ports the test means.
class ConnectionTest : public WizardFixture {
protected:
    // Every port from COM1 to COM8 is stored under the "Ports" setting as a scratch path that does
    // not exist. A SimulatedController created later on a port makes that one port answer.
    void SetUp() override {
        for (int port = 1; port <= PortCount; ++port)
            platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(port),
                                  harness::scratchPath(QStringLiteral("absent-com%1").arg(port)));
    }

    void TearDown() override {
        // The port is closed first, so the base teardown never finds it still open.
        modRS232::ClosePort();
        WizardFixture::TearDown();
    }

    void search() { QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdSearchCom")), Qt::LeftButton); }
    void closeConnection() {
        QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdPortClose")), Qt::LeftButton);
    }
    // cmdNavi index 2 is the button the tests use to end the program. Its question is ReallyQuit.
    void quit() { QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdNavi"), 2), Qt::LeftButton); }

    // Finds the controller and connects without reading the project from it.
    void connectWithoutReading() {
        // This No is queued before the search, so it answers the found question. The record is
        // then not overwritten, and the search still ends connected.
        harness::boxes().answer(platform::vbNo);
        search();
        // A ComHandle of -1 means no open port, as expectNotConnected checks.
        ASSERT_TRUE(modRS232::ComHandle != -1) << "not connected";
        // Clearing the boxes leaves the connection's own boxes out of the later checks.
        harness::boxes().clear();
    }

    QString shown(const char *list) { return control<QComboBox>(QLatin1String(list))->currentText(); }
    QString lamp() {
        // The lamp is checked through its "pictureFile" property, not through pixels.
        return control<QLabel>(QStringLiteral("shpRS232ConnectionLED"))->property("pictureFile").toString();
    }
    bool enabled(const char *name) { return control<QWidget>(QLatin1String(name))->isEnabled(); }
    bool visible(const char *name) { return control<QWidget>(QLatin1String(name))->isVisible(); }
    // An active tmrPriVideo timer is what these tests take as the connection's polling.
    bool pollRunning() { return control<QTimer>(QStringLiteral("tmrPriVideo"))->isActive(); }

    // What the page shows when the search found nothing, or the connection was closed: no controller
    // work offered, the lamp red, a new search possible.
    void expectNotConnected() {
        EXPECT_EQ(modRS232::ComHandle, -1);
        EXPECT_EQ(lamp(), QStringLiteral("lamp-disconnected.svg"));
        EXPECT_TRUE(enabled("cmdSearchCom"));
        for (const char *name : {"cmdPortClose", "CmdFactory", "cmdReset", "cmdQLVRefreshAll"})
            EXPECT_FALSE(enabled(name)) << name;
        EXPECT_TRUE(visible("imgQLVRefreshAllDisabled"));
        EXPECT_FALSE(visible("imgQLVRefreshAll"));
        EXPECT_FALSE(visible("cmdSearchStopCOM"));
        EXPECT_FALSE(pollRunning());
    }

    // This checks the opposite of expectNotConnected and more: the editing buttons are enabled,
    // the transfer warning is shown and polling runs. The version label must show the version the
    // simulated controller reports unless a test changes it.
    void expectConnected() {
        EXPECT_NE(modRS232::ComHandle, -1);
        EXPECT_EQ(lamp(), QStringLiteral("lamp-connected.svg"));
        EXPECT_FALSE(enabled("cmdSearchCom"));
        for (const char *name : {"cmdPortClose", "CmdFactory", "cmdReset", "cmdQLVRefreshAll", "cmdEditLAN",
                                 "cmdEditExpanded", "cmdService", "picOptions"})
            EXPECT_TRUE(enabled(name)) << name;
        EXPECT_TRUE(visible("imgQLVRefreshAll"));
        EXPECT_FALSE(visible("imgQLVRefreshAllDisabled"));
        EXPECT_TRUE(visible("lblTransferWarn"));
        EXPECT_FALSE(visible("lblRunFind"));
        EXPECT_FALSE(visible("cmdSearchStopCOM"));
        EXPECT_TRUE(pollRunning());
        EXPECT_EQ(control<QLabel>(QStringLiteral("lblModulVersionView"))->text(),
                  QStringLiteral("Version: QLV A/V 730"));
    }

    // Starts the program and goes to the page where the user searches and connects.
    bool startOnConnectionPage() {
        // If the program fails to start, this returns false so the caller's ASSERT stops the test
        // before any control is looked up.
        if (!start())
            return false;
        // One forward click should reach page 1. The page is compared so a failed move shows up in
        // the caller's assertion.
        QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdNavi"), 1), Qt::LeftButton);
        return window().currentPage() == 1;
    }
};

// The read is cut short at the first user command, which the controller refuses and the user then stops:
// everything before it is read, and the user commands are the read's own concern.
TEST_F(ConnectionTest, foundAnsweredYes_readsTheControllerIntoTheRecordAndConnects) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    qlvsim::ControllerState state = controller.simulator()->state();
    // These values differ from the record's defaults, so the checks further down prove they came
    // from the controller.
    state.zones[2].videoInput = 2;
    state.zones[2].volume = 55;
    state.inputGain[1] = 9;
    state.knx.physMember = 42;
    state.modeFlags = {true, false, false, false, true};
    state.system.boards[12] = false; // no LAN card
    controller.simulator()->setState(state);
    // Scripted so that the first user command is refused. That error box lets the user stop the
    // read, which keeps the test short.
    controller.simulator()->setScriptedReply("PKUG00", {{0, "ER\r\n"}});
    ASSERT_TRUE(startOnConnectionPage());
    // The answers are used in order. This Yes goes to the found question, and the callback below
    // answers the next box, the transfer error.
    harness::boxes().answer(platform::vbYes);
    // The callback runs while the read is still in progress. It checks the state during the read:
    // progress bar shown, "Daten lesen..." label, lamp already green and the editing buttons
    // disabled. It then answers Yes to stop the read.
    harness::boxes().answerWith([this](const platform::ScriptedBoxes::Shown &) {
        EXPECT_TRUE(control<ProgressBar>(QStringLiteral("PBReadQLV"))->isVisible());
        EXPECT_EQ(control<QLabel>(QStringLiteral("lblRunFind"))->text(), QStringLiteral("Daten lesen..."));
        EXPECT_EQ(lamp(), QStringLiteral("lamp-connected.svg"));
        for (const char *name : {"cmdEditLAN", "cmdEditExpanded", "cmdService"})
            EXPECT_FALSE(enabled(name)) << name << " while the controller is read";
        return int(platform::vbYes);
    });

    search();

    // Exactly two boxes appear: the question and the error from the refused user command. Any
    // other box would break the expected sequence.
    ASSERT_EQ(harness::boxes().texts(),
              (QStringList{FoundQuestion,
                           QStringLiteral("Fehler beim Datentransfer GetKNXUsercommand 0\r\nAbbrechen ?")}));
    const auto &question = harness::boxes().shown().first();
    EXPECT_EQ(platform::iconOf(question.style), platform::vbQuestion);
    EXPECT_EQ(platform::buttonsOf(question.style), platform::vbYesNo);
    EXPECT_EQ(question.title, QStringLiteral("Tolvex"));

    // The list is copied once, so every check below works on the same sequence of requests.
    const QByteArrayList requests = controller.requests();
    ASSERT_GE(requests.size(), 5);
    EXPECT_EQ(requests.mid(0, 5), (QByteArrayList{"V", "PXI", "PXM??", "PXM11110", "CB11??"}));
    // A single "V" shows that the controller answered the very first probe.
    EXPECT_EQ(countOf(requests, "V"), 1) << "found by the first probe";
    EXPECT_TRUE(requests.contains("PXL??"));
    // The read ends at the refused first user-command half; the IR version is asked last.
    ASSERT_GE(requests.size(), 2);
    EXPECT_EQ(requests.at(requests.size() - 2), QByteArray("PKUG00"));
    EXPECT_EQ(requests.constLast(), QByteArray("PIL0"));
    // The record pads the version, so withoutPadding is compared with the controller's plain
    // string.
    EXPECT_EQ(ProjectData.ControllerState.IRVersion.withoutPadding(),
              controller.simulator()->state().ir.version);

    // Each value set on the simulator at the start is now in ProjectData, which shows that the Yes
    // answer copied the controller into the record.
    EXPECT_EQ(ProjectData.Rooms[2].VideoChannel, 2);
    EXPECT_EQ(ProjectData.Rooms[2].Volume, 55);
    EXPECT_EQ(ProjectData.InputGain[1], 9);
    EXPECT_EQ(ProjectData.KnxSettings.PhysAddrMember, 42);
    // The record keeps the flags as read; the echo flags are on only for the connection.
    EXPECT_EQ(ProjectData.ControllerState.VolumeScale, FlagTrue);
    EXPECT_EQ(ProjectData.ControllerState.EchoFlag1, FlagFalse);
    EXPECT_EQ(ProjectData.ControllerState.ModeFlag5, FlagTrue);
    EXPECT_EQ(controller.simulator()->state().modeFlags, (qlvsim::ModeFlags{true, true, true, true, false}));

    expectConnected();
    // Once the read is over the progress bar is hidden again. During the read it was visible, as
    // the callback checked.
    EXPECT_FALSE(control<ProgressBar>(QStringLiteral("PBReadQLV"))->isVisible());
    // Components are shown by picture file. Entries 10 and 11 tell an absent part from a present
    // one after the read.
    EXPECT_EQ(control<QLabel>(QStringLiteral("imgQLVComponents"), 10)->property("pictureFile"),
              QStringLiteral("component-absent.svg"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("imgQLVComponents"), 11)->property("pictureFile"),
              QStringLiteral("component-present.svg"));
}

TEST_F(ConnectionTest, foundAnsweredNo_readsOnlyTheControllersOwnStateAndKeepsTheProject) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    qlvsim::ControllerState state = controller.simulator()->state();
    state.zones[0].volume = 77;
    state.modeFlags = {false, true, false, false, true};
    state.system.outputCards[4] = false;
    controller.simulator()->setState(state);
    ASSERT_TRUE(startOnConnectionPage());
    harness::boxes().answer(platform::vbNo);

    search();

    EXPECT_EQ(harness::boxes().texts(), (QStringList{FoundQuestion, NotRead}));
    EXPECT_EQ(platform::iconOf(harness::boxes().shown().last().style), platform::vbExclamation);
    // With No, the whole exchange is these five requests: probe, system queries, one flag write
    // and the IR version, and no data read.
    EXPECT_EQ(controller.requests(), (QByteArrayList{"V", "PXI", "PXM??", "PXM01110", "PIL0"}));
    // 77 was set on the controller, yet the room keeps 40, its value before the search, so the
    // project was left alone.
    EXPECT_EQ(ProjectData.Rooms[0].Volume, 40);
    // The controller's own state is still read on No: the echo and mode flags and the output card
    // that is absent, which is also shown as an absent component.
    EXPECT_EQ(ProjectData.ControllerState.EchoFlag1, FlagTrue);
    EXPECT_EQ(ProjectData.ControllerState.EchoFlag2, FlagFalse);
    EXPECT_EQ(ProjectData.ControllerState.ModeFlag5, FlagTrue);
    EXPECT_EQ(ProjectData.ControllerState.OutputCardFound[4], FlagFalse);
    EXPECT_EQ(control<QLabel>(QStringLiteral("imgQLVComponents"), 4)->property("pictureFile"),
              QStringLiteral("component-absent.svg"));
    expectConnected();
}

// The controller's IR version line comes twice: which one it holds is unknown, so the record keeps the
// version it held and the step is named.
TEST_F(ConnectionTest, doubledVersionReply_keepsTheVersionHeldAndNamesTheStep) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    // One reply carries two version lines, so the page cannot tell which version the controller
    // holds.
    controller.simulator()->setScriptedReply("PIL0", {{0, "PIL0IR V2.01 \r\nOK\r\nPIL0IR V2.02 \r\nOK\r\n"}});
    // This version is preset in the record so the test can see that the record keeps it.
    ProjectData.ControllerState.IRVersion = QStringLiteral("IR V1.00");
    ASSERT_TRUE(startOnConnectionPage());
    harness::boxes().answer(platform::vbNo);

    search();

    EXPECT_EQ(
        harness::boxes().texts(),
        (QStringList{FoundQuestion, QStringLiteral("Fehler beim Datentransfer GetIRVersion"), NotRead}));
    // The second box, the GetIRVersion error, must be a critical box, while the found question
    // before it is not.
    EXPECT_EQ(platform::iconOf(harness::boxes().shown().at(1).style), platform::vbCritical);
    EXPECT_EQ(controller.requests().constLast(), QByteArray("PIL0"));
    // The record was given "IR V1.00" and value() reports "IR V1.00 ", with the padding the record
    // adds. The doubled reply replaced nothing.
    EXPECT_EQ(ProjectData.ControllerState.IRVersion.value(), QStringLiteral("IR V1.00 "));
    expectConnected();
}

// This is the box shown once when the mode flags could not be read. The parameterized tests expect
// it as the second box.
const QString ModeFlagsUnreadMessage = QStringLiteral(
    "Fehler beim Datentransfer GetModeFlags\r\nDie Modus-Flags des QLV bleiben, wie der QLV sie hat; in "
    "dieser Verbindung werden keine geschrieben.");

bool isModeFlagsWrite(const QByteArray &request) {
    return request.startsWith("PXM") && request != "PXM??";
}

// Each case names a way to spoil the flag query. Its damage is applied to the simulator before the
// search.
struct UnreadModeFlags {
    const char *name;
    std::function<void(qlvsim::Simulator &)> damage;
    // The controller, still sending the rest of the damaged reply, gives the IR version no answer either.
    bool versionUnanswered = false;
};

// gtest calls this to print a parameter, so failures name the case instead of dumping bytes.
void PrintTo(const UnreadModeFlags &c, std::ostream *out) {
    *out << c.name;
}

// Inherits ConnectionTest's SetUp and TearDown, so each damage case starts from the same port
// setup.
class ModeFlagsUnreadTest : public ConnectionTest, public ::testing::WithParamInterface<UnreadModeFlags> {};

// Flags that were never read are never written: neither the echo switch at connect nor the record's flags
// at disconnect may overwrite what the controller has. The user hears of it once, and the rest of the
// connection works as usual.
TEST_P(ModeFlagsUnreadTest, foundAnsweredNo_noModeFlagsGoOutInThatConnectionAndTheUserIsToldOnce) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    GetParam().damage(*controller.simulator());
    // A snapshot taken after the damage is applied. At the end the controller's flags must still
    // equal it.
    const qlvsim::ModeFlags controllersOwn = controller.simulator()->state().modeFlags;
    project::ControllerStateRecord &record = ProjectData.ControllerState;
    // The record gets flag values of its own, so a write from the record at close would show in
    // the controller's state.
    record.VolumeScale = FlagTrue;
    record.EchoFlag1 = FlagFalse;
    record.ModeFlag5 = FlagTrue;
    ASSERT_TRUE(startOnConnectionPage());
    harness::boxes().answer(platform::vbNo);

    search();

    QStringList told{FoundQuestion, ModeFlagsUnreadMessage};
    // Only the case whose damage also loses the IR version reply expects the extra GetIRVersion
    // box, and it comes before NotRead.
    if (GetParam().versionUnanswered)
        told << QStringLiteral("Fehler beim Datentransfer GetIRVersion");
    told << NotRead;
    EXPECT_EQ(harness::boxes().texts(), told);
    // The flags box, index 1, must use the error style.
    EXPECT_EQ(harness::boxes().shown()[1].style, ErrorBox);
    EXPECT_EQ(record.VolumeScale, FlagTrue);
    EXPECT_EQ(record.EchoFlag1, FlagFalse);
    EXPECT_EQ(record.ModeFlag5, FlagTrue);
    expectConnected();
    // This leaves the connection page to switch an input on another page. The switch shows the
    // connection still works although the echo flags were never sent.
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdNavi"), 1), Qt::LeftButton);
    control<RegisterTab>(QStringLiteral("TabRoomZone"))->setCurrentTabIndex(3);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdInputSelect"), 4), Qt::LeftButton);
    EXPECT_EQ(ProjectData.Rooms[1].VideoChannel, 4) << "the connection works without the echo switch";
    // Back on the connection page, so the close button below can be reached.
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdNavi"), 0), Qt::LeftButton);

    closeConnection();

    const QByteArrayList sent = controller.requests();
    // This request shows that exchanges still went out during this connection.
    EXPECT_TRUE(sent.contains("CB0204"));
    // The full request list is printed on failure, so a stray flag write can be seen in context.
    EXPECT_FALSE(std::any_of(sent.cbegin(), sent.cend(), isModeFlagsWrite)) << sent.join(' ').toStdString();
    EXPECT_TRUE(controller.simulator()->state().modeFlags == controllersOwn);
    // Closing added no box, so the user heard about the unread flags exactly once.
    EXPECT_EQ(harness::boxes().shown().size(), told.size()) << "told once";
    expectNotConnected();
}

// Each damage case has to end in unread flags. The names given here become the test names through
// the generator at the end.
INSTANTIATE_TEST_SUITE_P(
    Damages, ModeFlagsUnreadTest,
    ::testing::Values(UnreadModeFlags{"refused",
                                      [](qlvsim::Simulator &s) {
                                          s.setReplyDamage("PXM??", {ReplyDamage::refuse()});
                                      }},
                      UnreadModeFlags{"blankLine",
                                      [](qlvsim::Simulator &s) {
                                          s.setScriptedReply("PXM??", {{0, "\r\n"}});
                                      }},
                      UnreadModeFlags{"digitChanged",
                                      [](qlvsim::Simulator &s) {
                                          s.setReplyDamage("PXM??", {ReplyDamage::changeByte("PXM", 5, '2')});
                                      }},
                      UnreadModeFlags{"splitWithAPause",
                                      [](qlvsim::Simulator &s) {
                                          // The third field is true for this case alone: its IR
                                          // version reply is lost as well, which adds the
                                          // GetIRVersion box.
                                          s.setReplyDamage("PXM??", {ReplyDamage::splitAt("PXM", 4, 1000)});
                                          s.setReplyDamage("PIL0", {ReplyDamage::lose()});
                                      },
                                      true},
                      UnreadModeFlags{"lineMissing",
                                      [](qlvsim::Simulator &s) {
                                          s.setReplyDamage("PXM??", {ReplyDamage::dropLine("PXM")});
                                      }}),
    [](const auto &info) { return std::string(info.param.name); });

// The same after a read of all data, and at the end of the program: the shutdown sends no flags either.
TEST_F(ConnectionTest, foundAnsweredYes_unreadModeFlagsAreNotWrittenAtConnectNorAtTheEnd) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    // The flag reply is spoiled here, and this time the user answers Yes, so the data read runs
    // too.
    controller.simulator()->setReplyDamage("PXM??", {ReplyDamage::changeByte("PXM", 4, 'x')});
    // The read stops at its first user command, which the controller refuses and the user then stops.
    controller.simulator()->setReplyDamage("PKUG00", {ReplyDamage::refuse()});
    ASSERT_TRUE(startOnConnectionPage());
    // Answers in order: Yes to the found question, OK to the flags box, Yes to stop at the refused
    // user command, and Yes to ReallyQuit.
    for (int answer : {platform::vbYes, platform::vbOK, platform::vbYes, platform::vbYes})
        harness::boxes().answer(answer);

    search();
    // Quitting while still connected tests the shutdown path, which must send no flag write
    // either.
    quit();

    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{FoundQuestion, ModeFlagsUnreadMessage,
                           QStringLiteral("Fehler beim Datentransfer GetKNXUsercommand 0\r\nAbbrechen ?"),
                           ReallyQuit}));
    const QByteArrayList sent = controller.requests();
    EXPECT_TRUE(sent.contains("PKUG00"));
    EXPECT_FALSE(std::any_of(sent.cbegin(), sent.cend(), isModeFlagsWrite)) << sent.join(' ').toStdString();
    // The port is closed at the end of the program even though no flags were sent.
    EXPECT_EQ(modRS232::ComHandle, -1);
}

TEST_F(ConnectionTest, foundAnsweredNo_scaleOptionAndEchoBoxesShowTheFlagsReadFromTheController) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    qlvsim::ControllerState state = controller.simulator()->state();
    state.modeFlags = {true, false, true, false, false};
    controller.simulator()->setState(state);
    project::ControllerStateRecord &record = ProjectData.ControllerState;
    // The record's flags are set against what the controller holds, so the boxes must come from
    // the controller and not from the record.
    record.VolumeScale = FlagFalse;
    record.EchoFlag1 = FlagTrue;
    record.EchoFlag2 = FlagFalse;
    record.EchoFlag3 = FlagTrue;
    ASSERT_TRUE(startOnConnectionPage());

    connectWithoutReading();

    // Radio button 0 is checked, and the message calls it the logarithmic scale.
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optVolCntl"), 0)->isChecked()) << "logarithmic";
    const bool echoes[] = {false, true, false};
    for (int box = 0; box < 3; ++box)
        EXPECT_EQ(control<QCheckBox>(QStringLiteral("chkEcho"), box)->isChecked(), echoes[box]) << box;
}

// The search alone sets the port, baud rate and parity it found the controller on; the user reads them
// there, in boxes that offer no list to choose from.
TEST_F(ConnectionTest, foundPortBaudRateAndParity_showInReadOnlyBoxesWithoutAList) {
    ASSERT_TRUE(startOnConnectionPage());
    // Waits until the window is active before the combo boxes' look is examined.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    for (const char *name : {"Combo1", "Combo2", "Combo3"})
        EXPECT_TRUE(harness::looksReadOnly(*control<QComboBox>(QLatin1String(name)))) << name;
}

TEST_F(ConnectionTest, controllerOnCOM3At19200_listsShowWhereItAnsweredAndThePortOpensThere) {
    SimulatedController controller(onPort(3));
    ASSERT_TRUE(controller.isRunning());
    qlvsim::ControllerState state = controller.simulator()->state();
    // The controller listens only at 19200 baud with no parity, so the search has to try other
    // rates before it answers.
    state.line = {19200, 'N'};
    controller.simulator()->setState(state);
    ASSERT_TRUE(startOnConnectionPage());
    // A parity other than the controller's is preset, so the search has to reach the controller's
    // line on its own.
    control<QComboBox>(QStringLiteral("Combo3"))->setCurrentIndex(2); // shown parity "Even"
    harness::boxes().answer(platform::vbNo);

    search();

    EXPECT_EQ(shown("Combo1"), QStringLiteral("COM3:"));
    EXPECT_EQ(shown("Combo2"), QStringLiteral("19200"));
    // The first port entry is the "----" placeholder.
    EXPECT_EQ(control<QComboBox>(QStringLiteral("Combo1"))->itemText(0), QStringLiteral("----"));
    // The system query succeeds only on the controller's own line: 19200 baud, no parity.
    EXPECT_EQ(harness::boxes().texts(), (QStringList{FoundQuestion, NotRead}));
    expectConnected();
}

TEST_F(ConnectionTest, secondSearch_firstProbesWhereTheControllerWasFound) {
    SimulatedController controller(onPort(3));
    ASSERT_TRUE(controller.isRunning());
    qlvsim::ControllerState state = controller.simulator()->state();
    state.line = {19200, 'N'};
    controller.simulator()->setState(state);
    ASSERT_TRUE(startOnConnectionPage());
    connectWithoutReading();
    closeConnection();
    // Counts the probes of the first search, so only those of the second search are compared.
    const qsizetype probesBefore = countOf(controller.requests(), "V");

    connectWithoutReading();

    // Exactly one more probe: the second search starts on the port and rate where the first one
    // found the controller.
    EXPECT_EQ(countOf(controller.requests(), "V"), probesBefore + 1);
}

TEST_F(ConnectionTest, nothingAnswers_notFoundWithTheCausesAndTheSearchCanStartAgain) {
    // One case has a port that is present but silent, and one has no port at all. They differ in
    // the last baud rate tried.
    const struct {
        const char *situation;
        bool silentControllerOnCOM1;
        const char *lastBaudTried;
    } cases[] = {
        {"silent controller on COM1", true, "4800"},
        {"no port present", false, "9600"},
    };
    ASSERT_TRUE(startOnConnectionPage());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        harness::boxes().clear();
        // Both lists go back to their first entries before each case, so one case's search does
        // not change where the next one starts.
        control<QComboBox>(QStringLiteral("Combo1"))->setCurrentIndex(0);
        control<QComboBox>(QStringLiteral("Combo2"))->setCurrentIndex(0);
        // Only the first case creates a controller, and it is destroyed at the end of its pass.
        std::unique_ptr<SimulatedController> controller;
        if (c.silentControllerOnCOM1)
            controller = std::make_unique<SimulatedController>(onPort(1, qlvsim::Fault::Silent));

        search();

        // Only one box, the not-found error, may appear.
        ASSERT_EQ(harness::boxes().shown().size(), 1);
        EXPECT_EQ(harness::boxes().shown().first().text, notFoundMessage());
        EXPECT_EQ(harness::boxes().shown().first().style, ErrorBox);
        EXPECT_TRUE(notFoundMessage().contains(QStringLiteral("- QLV ohne Stromversorgung.")));
        EXPECT_EQ(control<QLabel>(QStringLiteral("lblModulVersionView"))->text(),
                  QStringLiteral("Version: ???"));
        // Without a hit the lists stay on the last port and the last baud rate tried.
        EXPECT_EQ(control<QComboBox>(QStringLiteral("Combo1"))->currentIndex(), PortCount - 1);
        EXPECT_EQ(shown("Combo2"), QLatin1String(c.lastBaudTried));
        EXPECT_FALSE(visible("lblTransferWarn"));
        EXPECT_FALSE(visible("lblRunFind"));
        expectNotConnected();
        if (controller) {
            // For the silent controller the count must be 6: one probe for the pair the lists
            // showed, then five baud rates.
            EXPECT_EQ(countOf(controller->requests(), "V"), 6) << "shown pair, then five baud rates";
        }
    }
}

TEST_F(ConnectionTest, stopDuringTheSearch_endsAfterTheRunningProbeWithListsOnTheirFirstEntries) {
    SimulatedController controller(onPort(1, qlvsim::Fault::Silent));
    ASSERT_TRUE(controller.isRunning());
    ASSERT_TRUE(startOnConnectionPage());
    // Nonzero entries are set first, so the reset to entry 0 after the stop can be seen.
    control<QComboBox>(QStringLiteral("Combo2"))->setCurrentIndex(2);
    control<QComboBox>(QStringLiteral("Combo3"))->setCurrentIndex(3);
    // The timer fires 150 ms into the search, while the first probe is still waiting. At that
    // point the stop button must be visible and the search button disabled.
    QTimer::singleShot(150, &window(), [this] {
        auto *stop = control<QPushButton>(QStringLiteral("cmdSearchStopCOM"));
        EXPECT_TRUE(stop->isVisible());
        EXPECT_FALSE(enabled("cmdSearchCom"));
        QTest::mouseClick(stop, Qt::LeftButton);
    });

    search();

    EXPECT_EQ(harness::boxes().texts(), QStringList{notFoundMessage()});
    // Only one probe went out, so the stop took effect once the running probe was over.
    EXPECT_EQ(controller.requests(), QByteArrayList{"V"});
    for (const char *list : {"Combo1", "Combo2", "Combo3"})
        EXPECT_EQ(control<QComboBox>(QLatin1String(list))->currentIndex(), 0) << list;
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblModulVersionView"))->text(), QStringLiteral("Version: ???"));
    expectNotConnected();
}

// The question comes while the search still waits for its first answer; Yes stops it at its next probe,
// as its Stop button would, and the program ends. It does not report the controller as not found: the
// search found nothing because it was stopped.
TEST_F(ConnectionTest, quitDuringTheSearch_asksAtOnceThenStopsItAndEndsWithoutNotFound) {
    SimulatedController controller(onPort(1, qlvsim::Fault::Silent));
    ASSERT_TRUE(controller.isRunning());
    ASSERT_TRUE(startOnConnectionPage());
    // The quit click is timed to come while the first probe still waits for an answer.
    QTimer::singleShot(150, &window(), [this] { quit(); });
    // Yes confirms ReallyQuit, which is the only box the test expects.
    harness::boxes().answer(platform::vbYes);

    search();

    EXPECT_EQ(harness::boxes().texts(), QStringList{ReallyQuit});
    EXPECT_EQ(controller.requests(), QByteArrayList{"V"});
    // The window is hidden and the exit setting reads TRUE, so the program went through its normal
    // end.
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(platform::GetSetting(QStringLiteral("Current Programm Exit"), QStringLiteral("Value")),
              QStringLiteral("TRUE"));
}

TEST_F(ConnectionTest, closeConnection_sendsTheRecordsModeFlagsBackAndTurnsTheLampRed) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    ASSERT_TRUE(startOnConnectionPage());
    connectWithoutReading();
    // The record's flags are changed after connecting, so the close must send these values and not
    // the ones read at connect.
    auto &flags = ProjectData.ControllerState;
    flags.VolumeScale = FlagTrue;
    flags.EchoFlag1 = FlagFalse;
    flags.EchoFlag2 = FlagTrue;
    flags.EchoFlag3 = FlagFalse;
    flags.ModeFlag5 = FlagTrue;
    // Only requests sent after this point are compared, so the close's own traffic is isolated.
    const qsizetype requestsBefore = controller.requests().size();

    closeConnection();

    // Closing sends exactly one request, the flag write built from the record.
    EXPECT_EQ(controller.requests().mid(requestsBefore), QByteArrayList{"PXM10101"});
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    expectNotConnected();
    EXPECT_TRUE(visible("lblTransferWarn")) << "the warning stays until a search fails";
}

// The flags need no "OK" of the controller, but a refusal is reported: it keeps its echo flags on.
TEST_F(ConnectionTest, closeConnection_refusedModeFlagsAreNamedAndThePortClosesAllTheSame) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    ASSERT_TRUE(startOnConnectionPage());
    connectWithoutReading();
    // The refusal is keyed "PXM*", and the close sends a flag write, so the close's flag write
    // gets refused.
    controller.simulator()->setReplyDamage("PXM*", {ReplyDamage::refuse()});

    closeConnection();

    // The refusal gives one box naming SetModeFlags, and the port closes anyway.
    EXPECT_EQ(harness::boxes().texts(),
              QStringList{QStringLiteral("Fehler beim Datentransfer SetModeFlags")});
    EXPECT_EQ(harness::boxes().shown().first().style, ErrorBox);
    expectNotConnected();
}

// A USB adapter pulled while nothing is sent: the program notices on its own, closes the port, shows the
// lamp red and says so once.
TEST_F(ConnectionTest, deviceVanishesWhileIdle_portClosedLampRedAndToldOnce) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    ASSERT_TRUE(startOnConnectionPage());
    connectWithoutReading();

    // Stopping the controller takes the port away while nothing is being sent.
    controller.stop();

    // Waits up to 10 seconds for the program to notice the loss on its own.
    ASSERT_TRUE(QTest::qWaitFor([] { return !harness::boxes().shown().isEmpty(); }, 10000));
    EXPECT_EQ(harness::boxes().texts(), QStringList{portLostMessage()});
    EXPECT_EQ(harness::boxes().shown().first().style, ErrorBox);
    expectNotConnected();
    // After another 2.5 seconds there is still only one box, so the loss is not reported again.
    QTest::qWait(2500);
    EXPECT_EQ(harness::boxes().shown().size(), 1) << "told once";
}

// The device is gone when the user switches an input: the switch fails at once instead of waiting for a
// reply, and the lost connection is the one thing said: the switch's own failure would say it again.
TEST_F(ConnectionTest, deviceVanishesBeforeAnExchange_theExchangeFailsAndTheLossIsToldOnce) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    ASSERT_TRUE(startOnConnectionPage());
    connectWithoutReading();
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdNavi"), 1), Qt::LeftButton);
    control<RegisterTab>(QStringLiteral("TabRoomZone"))->setCurrentTabIndex(2);

    // The controller is stopped before the click, so the input switch meets a port that is already
    // gone.
    controller.stop();
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdInputSelect"), 3), Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([] { return !harness::boxes().shown().isEmpty(); }, 10000));
    EXPECT_EQ(harness::boxes().texts(), QStringList{portLostMessage()});
    // Back on the connection page, so the checks in expectNotConnected see its widgets.
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdNavi"), 0), Qt::LeftButton);
    expectNotConnected();
    QTest::qWait(2500);
    EXPECT_EQ(harness::boxes().shown().size(), 1) << "told once";
}

// The list is disabled for good (the baud rate changes through the search): its handler is reached only as
// code calls it, never through the list.
TEST_F(ConnectionTest, newBaudRate_sentOnlyOnAnOpenPortAndShownInTheBaudListOnceAnswered) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    ASSERT_TRUE(startOnConnectionPage());
    auto *newBaud = control<QComboBox>(QStringLiteral("Combo5"));
    EXPECT_FALSE(newBaud->isEnabled());
    EXPECT_TRUE(controller.requests().isEmpty()) << "start-up selects 9600 without sending";
    // The list is disabled, so the handler is called directly after the entry is set, as the
    // program's own code would call it.
    const auto pickNewBaud = [&](int index) {
        newBaud->setCurrentIndex(index);
        window().connectionPage().changeControllerBaud();
    };

    // An entry selected in the disabled list all the same (an accessibility tool can) sends nothing and
    // says nothing.
    newBaud->setCurrentIndex(1);
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    EXPECT_TRUE(controller.requests().isEmpty());

    // No port is open yet. The change fails with an error box, nothing is sent and Combo2 stays at
    // 9600.
    pickNewBaud(1);

    EXPECT_EQ(harness::boxes().texts(),
              QStringList{QStringLiteral(
                  "Baudrate konnte nicht umgestellt werden !\r\nSchnittstelle geschlossen .")});
    EXPECT_EQ(harness::boxes().shown().first().style, ErrorBox);
    EXPECT_EQ(shown("Combo2"), QStringLiteral("9600"));
    EXPECT_TRUE(controller.requests().isEmpty());

    connectWithoutReading();
    harness::boxes().clear();
    // The controller is scripted to accept PU3, so entry 2 succeeds and Combo2 follows to 38400.
    controller.simulator()->setScriptedReply("PU3", {{0, "PU3\r\nOK\r\n"}});
    const qsizetype requestsBefore = controller.requests().size();
    pickNewBaud(2);

    EXPECT_EQ(controller.requests().mid(requestsBefore), QByteArrayList{"PU3"});
    EXPECT_EQ(shown("Combo2"), QStringLiteral("38400"));
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    EXPECT_NE(modRS232::ComHandle, -1) << "the port stays open at its old rate";

    // A refusal, and no reply at all, leave the rate as it was and say so.
    controller.simulator()->setScriptedReply("PU1", {{0, "PU1\r\nER\r\n"}});
    pickNewBaud(1);
    controller.simulator()->setScriptedReply("PU9", {});
    pickNewBaud(0);

    EXPECT_EQ(shown("Combo2"), QStringLiteral("38400"));
    EXPECT_EQ(harness::boxes().texts(),
              QStringList(2, QStringLiteral("Baudrate konnte nicht umgestellt werden !")));

    // The port list follows by the rate, wherever it holds it: sorted by text in descending order it holds
    // 19200 and 38400 fifth and fourth, where the controller's list holds them second and third.
    auto *portRates = control<QComboBox>(QStringLiteral("Combo2"));
    // Sorting Combo2 in descending text order moves its entries. The checks below show that the
    // port list is matched by rate text and not by index.
    portRates->model()->sort(0, Qt::DescendingOrder);
    ASSERT_EQ(portRates->findText(QStringLiteral("19200")), 4);
    ASSERT_EQ(portRates->findText(QStringLiteral("38400")), 3);
    const struct {
        int newBaudIndex;
        const char *request;
        const char *rate;
    } cases[] = {{1, "PU1", "19200"}, {2, "PU3", "38400"}};
    for (const auto &c : cases) {
        // Each rate is scripted to be accepted just before it is picked, so every pick succeeds
        // and Combo2 must move to that rate.
        controller.simulator()->setScriptedReply(c.request, {{0, QByteArray(c.request) + "\r\nOK\r\n"}});
        pickNewBaud(c.newBaudIndex);
        EXPECT_EQ(shown("Combo2"), QLatin1String(c.rate));
    }
}

TEST_F(ConnectionTest, quitWhileConnected_autosavesSendsTheModeFlagsBackAndMarksACleanExit) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    ASSERT_TRUE(startOnConnectionPage());
    connectWithoutReading();
    // A flag is changed after connecting, so the quit must send the record's current values.
    ProjectData.ControllerState.EchoFlag3 = FlagTrue;
    const qsizetype requestsBefore = controller.requests().size();
    harness::boxes().answer(platform::vbYes);

    quit();

    EXPECT_EQ(harness::boxes().texts(), QStringList{ReallyQuit});
    // Quitting sends exactly one flag write and then closes the port.
    EXPECT_EQ(controller.requests().mid(requestsBefore), QByteArrayList{"PXM00010"});
    EXPECT_EQ(modRS232::ComHandle, -1);
    // The autosave file has to exist after quitting while connected.
    EXPECT_TRUE(QFileInfo(modFile::AutoSavePath()).isFile());
    EXPECT_EQ(platform::GetSetting(QStringLiteral("Current Programm Exit"), QStringLiteral("Value")),
              QStringLiteral("TRUE"));
}
