// Every run of every window, once undisturbed and once while an assistive tool presses, sets and closes
// whatever it reaches, or a user clicks, picks and types everywhere: the controller and the LAN module
// receive the same, the record and the saved project end the same, and the only new boxes are those of what
// stays at hand: the gate's refusal, the question a close asks and the IR window's information.
#include "LanOnLoopback.h"
#include "TransferFixture.h"
#include "WhatWindowsShow.h"

#include "harness/AccessibleUser.h"
#include "harness/GlobalState.h"
#include "harness/Harness.h"
#include "harness/MouseAndKeys.h"
#include "harness/UserActions.h"

#include "commands/IRBusTable.h"
#include "commands/IRDeviceCommands.h"
#include "commands/frmAscCode.h"
#include "commands/frmIRControl.h"
#include "commands/frmIREIB.h"
#include "commands/frmUserCmd.h"
#include "controls/ProgressBar.h"
#include "controls/RegisterTab.h"
#include "controls/RunGate.h"
#include "controls/ScriptedFileDialogs.h"
#include "controls/TextListbox.h"
#include "lan/LanModule.h"
#include "lan/clsICMP.h"
#include "lan/frmLAN.h"
#include "lan/frmSearchLAN.h"
#include "mainwindow/frmFileInfo.h"
#include "mainwindow/frmService.h"
#include "platform/Boxes.h"
#include "platform/ControlLookup.h"
#include "platform/RecordedDesktopOpens.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"
#include "project/ProjectFileLayout.h"
#include "project/ProjectRecord.h"
#include "qlv/ReplyDamage.h"
#include "qlv/RequestLog.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using outcomes::firstDifferences;
using outcomes::shownDifference;
using outcomes::whatItShows;
using outcomes::wireDifference;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

const QString ReallyQuit = QStringLiteral("Wollen Sie wirklich beenden ?");
// The module's pause in the middle of its listing, so that a LAN login goes on long enough.
constexpr int ListingPauseMs = 1500;

QString anotherRunGoing() {
    return modLanguage::LanguageText[msg::AnotherRunGoing];
}

// What the controls left at hand during a run show besides the run's own boxes: the gate's refusal, the
// question a close or Quit asks, and the IR window's information. None of them may hold the run.
bool atHand(const QString &text) {
    return text == anotherRunGoing() || text == ReallyQuit ||
           text.startsWith(modLanguage::LanguageText[msg::IRLearnMode] + QStringLiteral(" 1"));
}

// The boxes of a run as its user answers them: the run's own from the script, the boxes of what is at hand
// with OK and the quit question with No, whenever they come.
class RunBoxes final : public platform::BoxHandler {
public:
    RunBoxes() { platform::setBoxHandler(this); }
    ~RunBoxes() override { platform::setBoxHandler(&harness::boxes()); }
    RunBoxes(const RunBoxes &) = delete;
    RunBoxes &operator=(const RunBoxes &) = delete;

    int msgBox(const QString &text, int style, const QString &title) override {
        texts << text;
        if (atHand(text) && !m_later && runs::going())
            heldTheRun << text;
        if (text == ReallyQuit)
            return vbNo;
        if (atHand(text))
            return vbOK;
        return harness::boxes().msgBox(text, style, title);
    }
    void msgBoxLater(const QString &text, int style, const QString &title,
                     platform::BoxAnswer answered) override {
        m_later = true;
        BoxHandler::msgBoxLater(text, style, title, std::move(answered));
        m_later = false;
    }
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                     platform::InputEcho echo) override {
        texts << prompt;
        return harness::boxes().inputBox(prompt, title, defaultText, echo);
    }

    QStringList texts;
    // Boxes of what is at hand that waited for their answer in the middle of a run: a real one holds the
    // run still until the user answers.
    QStringList heldTheRun;

private:
    bool m_later = false;
};

// What a run leaves behind.
struct Outcome {
    QByteArrayList wire; // the controller's requests, then the LAN module's lines behind "LAN: "
    QByteArray record;   // the project record in the file's layout
    QByteArray saved;    // the project file saved after the run, without its header and its time stamp
    QStringList boxes;   // from the run's start on
    QStringList boxesThatHeldTheRun;
    QStringList fileDialogs;
    QStringList behind; // what the main window shows when a window over it ran
    // What each other window open beside the run shows, by its name, while it is open.
    std::map<QString, QStringList> aside;
    // The control that has the running window's focus when the run has ended, if it can take keys.
    QString focus;
};

enum class Input { Presses, TextsAndValues, MouseAndKeys, Load, Close };

const char *inputName(Input input) {
    switch (input) {
    case Input::Presses:
        return "pressEverything";
    case Input::TextsAndValues:
        return "setEveryTextAndValue";
    case Input::MouseAndKeys:
        return "mouseAndKeys";
    case Input::Load:
        return "load";
    case Input::Close:
        return "closeTheOtherWindows";
    }
    return "";
}

class InputDuringRun;

struct RunCase {
    const char *name;
    // Gets the program to where the run starts: the main window started, a window opened over it.
    void (InputDuringRun::*prepare)();
    // Scripts the run's boxes (and a stop where it would run long) and starts it; returns when it has ended.
    void (InputDuringRun::*start)();
    // What the tool leaves alone.
    QStringList untouched;
    // When the input comes: at the first event point at which this holds (none: as the run begins).
    bool (InputDuringRun::*due)() = nullptr;
};

void PrintTo(const RunCase &c, std::ostream *os) {
    *os << c.name;
}

class InputDuringRun : public TransferFixture,
                       public ::testing::WithParamInterface<std::tuple<RunCase, Input>> {
public:
    // The main window with the controller on COM1, on the connection page; the port closed.
    void mainWindow() { startOnConnectionPage(); }
    void connected() {
        startOnConnectionPage();
        connectWithoutReading();
        untilTheIRVersionIsRead();
    }
    // The connection asks for the IR version with the one try the controller is given for it; on a busy
    // machine the simulated controller's reply can miss that try, and the run would then begin from a
    // record without the version. Both runs begin from the same record: asked again until it is read.
    void untilTheIRVersionIsRead() {
        for (int ask = 0; ask < 20; ++ask)
            if (modIRControl::GetIRVersion())
                return;
        FAIL() << "the IR version was never read";
    }
    void onPage(int page) {
        connected();
        while (window().currentPage() < page)
            window().cmdNavi_Click(1);
    }
    void onPresetTab() {
        onPage(2);
        control<RegisterTab>(QStringLiteral("TabRoomZone"))->setCurrentTabIndex(3);
    }
    void onGroupPage() { onPage(3); }
    void onObjectPage() { onPage(4); }

    void withUserCommands() {
        onPage(3);
        openOverTheMainWindow(std::make_unique<frmUserCmd>(&window()));
    }
    void withIRWindow() {
        connected();
        openOverTheMainWindow(std::make_unique<frmIRControl>(&window()));
    }
    // The IR window opens with the fast transfer on; the full one writes every block of every slot.
    void withIRWindowForAFullWrite() {
        withIRWindow();
        clickIn(*m_dialog, "chkFastTransfer");
    }
    void withIRWindowOnALearnableSlot() {
        connected();
        project::ProjectData.IRCode[12].LearnMode = 2;
        openOverTheMainWindow(std::make_unique<frmIRControl>(&window()));
        auto *slotList = controlIn<TextListbox>(*m_dialog, "tlbQLVIRData");
        slotList->setListIndex(12);
        slotList->setSecondText(12, QStringLiteral("Power"));
    }
    // Learn all goes from the selected slot through every slot with a name: two of them here.
    void withIRWindowOnTwoLearnableSlots() {
        withIRWindowOnALearnableSlot();
        project::ProjectData.IRCode[13].LearnMode = 1;
        controlIn<TextListbox>(*m_dialog, "tlbQLVIRData")->setSecondText(13, QStringLiteral("Mute"));
    }
    // The LAN window, as opened over the connected main window: its factory tab read from the controller.
    void withLanWindow() {
        connected();
        openOverTheMainWindow(std::make_unique<frmLAN>(&window()));
    }
    // The LAN window on its configuration tab, pointed at the simulated module; the listing comes with a
    // pause, so that the login goes on long enough.
    void withLanModule() {
        withLanWindow();
        startModule(QStringLiteral("127.0.0.1"));
        m_module->setReplyDamage("get", {qlvsim::ReplyDamage::splitAt("", 1, ListingPauseMs)});
        lanWindow().pageTabs_TabClick(2);
        lanonloopback::login(*m_dialog, m_module->port());
    }
    void loggedIn() {
        withLanModule();
        clickIn(*m_dialog, "cmdVelk10", 0);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !runs::going(); }, 20000));
        ASSERT_TRUE(controlIn<QWidget>(*m_dialog, "cmdVelk10", 1)->isEnabled()) << "no listing shown";
    }
    // The search over the LAN window over the main window, for the loopback range with the module on
    // 127.0.0.2.
    void withSearchWindow() {
        startOnConnectionPage();
        openOverTheMainWindow(std::make_unique<frmLAN>(&window()));
        startModule(QStringLiteral("127.0.0.2"));
        auto search = std::make_unique<frmSearchLAN>(m_dialog.get());
        search->setProbePort(m_module->port());
        lanonloopback::search(*search, 3);
        m_behind = std::move(m_dialog);
        openOverTheMainWindow(std::move(search));
    }
    void withServiceWindow() {
        connected();
        auto service = std::make_unique<frmService>();
        service->show();
        m_dialog = std::move(service);
    }
    // Every window that can stand open while the main window runs, each opened from where the program opens
    // it: the bus IR command window over the IR window, the code table over the user-command window, the
    // LAN search over the LAN window, the file description and the service window.
    void withEveryWindowOpen() {
        connected();
        const auto over = [this](std::unique_ptr<QWidget> window) {
            QWidget &opened = *window;
            m_aside.push_back(std::move(window));
            showModal(opened);
            return &opened;
        };
        QWidget *ir = over(std::make_unique<frmIRControl>(&window()));
        over(std::make_unique<frmIREIB>(modIRControl::KnxEibBus, ir));
        QWidget *userCommands = over(std::make_unique<frmUserCmd>(&window()));
        over(std::make_unique<frmAscCode>(userCommands));
        QWidget *lan = over(std::make_unique<frmLAN>(&window()));
        over(std::make_unique<frmSearchLAN>(lan));
        window().CmdFileInfo_Click();
        for (QWidget *each : QApplication::topLevelWidgets())
            if (qobject_cast<frmFileInfo *>(each))
                m_selfDeleting << each;
        m_selfDeleting << new frmService;
        m_selfDeleting.last()->show();
        for (const QPointer<QWidget> &each : std::as_const(m_selfDeleting))
            ASSERT_TRUE(each && QTest::qWaitForWindowExposed(each.data()));
    }

    void searchAndRead() {
        harness::boxes().answer(vbYes);
        click("cmdSearchCom");
    }
    void transferAll() {
        harness::boxes().answer(vbYes);
        harness::boxes().answer(vbOK);
        stopWhenStatusShows(QStringLiteral("Transfer...Inputgain 1"));
        click("cmdQLVRefreshAll");
    }
    void zoneReset() {
        for (const int answer : {vbYes, vbNo, vbOK})
            harness::boxes().answer(answer);
        click("cmdReset");
    }
    void factoryReset() {
        for (const int answer : {vbYes, vbOK, vbNo, vbOK})
            harness::boxes().answer(answer);
        click("CmdFactory");
    }
    void presetRecall() {
        harness::boxes().answer(vbYes);
        harness::boxes().answer(vbOK);
        QTest::mouseClick(control<QAbstractButton>(QStringLiteral("cmdPresetSet"), 0), Qt::LeftButton);
    }
    void groupPageTransfer() { click("cmdQLVRefreshFuncGrp"); }
    void objectPageTransfer() { click("cmdRefreshFuncValue"); }
    void userCommandTransfer() { clickIn(*m_dialog, "cmdRefreshQLVUsercmd"); }
    // The IR runs over all 96 slots stop early: their loop looks at STOP between two slots.
    void irReadAll() {
        harness::boxes().answer(vbYes);
        const QString fifth = modLanguage::LanguageText[msg::ReadingIRCommand] + QStringLiteral(" 5");
        stopIRWhen([this, fifth] { return controlIn<QLabel>(*m_dialog, "lblIRStatus")->text() == fifth; });
        clickIn(*m_dialog, "cmdIRCLoadQLV");
    }
    void irWriteAll() {
        harness::boxes().answer(vbYes);
        stopIRWhen([this] { return controlIn<ProgressBar>(*m_dialog, "ProgressBar1")->Position() == 1; });
        clickIn(*m_dialog, "cmdIRCSaveQLV");
    }
    void irLearn() {
        harness::boxes().answer(vbYes);
        clickIn(*m_dialog, "cmdIRCLearn");
    }
    void irLearnAll() {
        harness::boxes().answer(vbYes);
        clickIn(*m_dialog, "cmdIRCLearnAll");
    }
    void irErase() {
        harness::boxes().answer(vbYes);
        harness::boxes().answer(vbYes);
        clickIn(*m_dialog, "cmdIRCRemoveAll");
    }
    // The factory read is the LAN window's first run, as it opens.
    void lanFactoryRead() {
        auto lan = std::make_unique<frmLAN>(&window());
        m_user->expect(*lan);
        openOverTheMainWindow(std::move(lan));
    }
    void lanFactorySet() {
        harness::boxes().answer(vbYes);
        clickIn(*m_dialog, "cmdQLVLANFactory");
    }
    // The login goes on in the socket's events after its click.
    void lanLogin() {
        clickIn(*m_dialog, "cmdVelk10", 0);
        ASSERT_TRUE(QTest::qWaitFor([] { return !runs::going(); }, 20000));
    }
    void lanWriteBack() { clickIn(*m_dialog, "cmdVelk10", 1); }
    void lanSearch() { clickIn(*m_dialog, "cmdSearchPing"); }
    void serviceQuery() { clickIn(*m_dialog, "Command4"); }
    // The main window is behind the modal windows: its button is clicked as code would.
    void transferAllBehindTheOthers() {
        harness::boxes().answer(vbYes);
        harness::boxes().answer(vbOK);
        stopWhenStatusShows(QStringLiteral("Transfer...Inputgain 1"));
        control<QPushButton>(QStringLiteral("cmdQLVRefreshAll"))->click();
    }

    // When the input comes: the login goes, the module has been asked for its listing and has begun it, and
    // the window has not yet taken it. The test holds the window thread until the module has begun it and
    // past the pause before the rest, so that the whole listing waits at the socket: it is taken, and the
    // login ends, at the next turn of events, before a press made then clicks. (A module starved for longer
    // than the margin lets the click come within the login, where it is refused all the same.)
    bool listingOnItsWay() {
        if (!runs::goingIn(*m_dialog) || !m_module->requests().contains("get"))
            return false;
        EXPECT_TRUE(waitUntilTheListingIsBegun()) << "the module never began its listing";
        std::this_thread::sleep_for(std::chrono::milliseconds(ListingPauseMs + 1500));
        return true;
    }

protected:
    void SetUp() override {
        if (std::get<0>(GetParam()).prepare == &InputDuringRun::withSearchWindow &&
            !clsICMP::EchoUnavailableReason().isEmpty())
            GTEST_SKIP() << "ICMP echo is not allowed here: " << qPrintable(clsICMP::EchoUnavailableReason());
        TransferFixture::SetUp();
        // What "Laden" would load if it got through: a project unlike any the runs make.
        project::SetDefaultData();
        project::ProjectData.FileDescription = QStringLiteral("loaded in the middle of a run");
        project::ProjectData.Rooms[0].Name = QStringLiteral("Loaded");
        m_otherProject = harness::scratchPath(QStringLiteral("other.qlv"));
        ASSERT_TRUE(modFile::SaveProject(m_otherProject));
        freshProgram();
    }
    void TearDown() override { endProgram(); }

    // Runs the case with the input (none: undisturbed) and gives what it left.
    Outcome run(std::optional<Input> input);

    QStringList m_done;
    QStringList m_opened;
    bool m_disturbed = false;
    // "Laden" lies beneath the window that runs: a modal window covers it.
    bool m_loadCovered = false;

private:
    void openOverTheMainWindow(std::unique_ptr<QWidget> window) {
        showModal(*window);
        m_dialog = std::move(window);
    }
    // As its exec() would show it, but the test keeps control.
    static void showModal(QWidget &window) {
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void startModule(const QString &address) {
        lansim::Options options;
        options.address = address;
        m_module = std::make_unique<lansim::LanModule>(options);
        QString error;
        ASSERT_TRUE(m_module->start(&error)) << qPrintable(error);
    }
    frmLAN &lanWindow() { return *qobject_cast<frmLAN *>(m_dialog.get()); }
    // Without serving the window's events: the module answers on a thread of its own.
    bool waitUntilTheListingIsBegun() {
        const auto begun = [this] {
            const std::vector<qlvsim::LogEntry> log = m_module->log();
            bool asked = false;
            for (const qlvsim::LogEntry &entry : log) {
                if (entry.kind == qlvsim::LogEntry::Kind::Request)
                    asked = entry.bytes.startsWith("get");
                else if (asked && entry.kind == qlvsim::LogEntry::Kind::Reply)
                    return true;
            }
            return false;
        };
        const QDeadlineTimer limit(
            10000); // far beyond a module that answers at once, however busy the machine
        while (!begun() && !limit.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return begun();
    }

    template <class Control>
    Control *controlIn(QWidget &window, const char *name, int index = platform::NoIndex) {
        auto *found = qobject_cast<Control *>(platform::findControl(window, QLatin1String(name), index));
        EXPECT_NE(found, nullptr) << name << "(" << index << ")";
        return found;
    }
    void clickIn(QWidget &window, const char *name, int index = platform::NoIndex) {
        QTest::mouseClick(controlIn<QAbstractButton>(window, name, index), Qt::LeftButton);
    }
    void stopIRWhen(std::function<bool()> due) {
        whenever([this, due = std::move(due)] {
            if (!due())
                return false;
            clickIn(*m_dialog, "cmdIRCStop");
            return true;
        });
    }

    // The window whose run it is.
    QWidget &runningWindow() { return m_dialog ? *m_dialog : static_cast<QWidget &>(window()); }
    void disturbAtTheFirstEventPointOfTheRun(Input input, harness::AccessibleUser &user);
    void closeTheOtherWindows();

    void endProgram() {
        m_dialog.reset();
        m_behind.reset();
        // The windows a window owns go first.
        while (!m_aside.empty())
            m_aside.pop_back();
        for (const QPointer<QWidget> &each : std::as_const(m_selfDeleting))
            delete each.data();
        m_selfDeleting.clear();
        TransferFixture::TearDown();
        if (m_module)
            m_module->stop();
        m_module.reset();
    }
    // The program as at its first start: no window, no simulator, the settings, data and program folders
    // empty, every global as at start-up.
    void freshProgram() {
        endProgram();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            QDir folder(QString::fromLocal8Bit(qgetenv(variable)));
            ASSERT_TRUE(folder.removeRecursively());
            ASSERT_TRUE(QDir().mkpath(folder.path()));
        }
        QDir program(harness::programFolder());
        ASSERT_TRUE(program.removeRecursively());
        ASSERT_TRUE(QDir().mkpath(program.path()));
        // Help stays at hand during a run; it opens without a box once it is installed.
        QFile help(program.filePath(QStringLiteral("help_de.pdf")));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        harness::resetCoreState();
        harness::resetWindowState();
        harness::boxes().clear();
        TransferFixture::SetUp();
    }

    std::unique_ptr<QWidget> m_dialog;
    std::unique_ptr<QWidget> m_behind;
    // Windows open beside the run, in the order they opened; those that delete themselves when closed.
    std::vector<std::unique_ptr<QWidget>> m_aside;
    QList<QPointer<QWidget>> m_selfDeleting;
    harness::AccessibleUser *m_user = nullptr;
    std::unique_ptr<lansim::LanModule> m_module;
    QString m_otherProject;
};

Outcome InputDuringRun::run(std::optional<Input> input) {
    freshProgram();
    const RunCase &c = std::get<0>(GetParam());
    (this->*c.prepare)();
    if (HasFatalFailure())
        return {};
    harness::boxes().clear();
    // What the preparation sent is not the run's.
    const qsizetype requestsBefore = controller().requests().size();
    const qsizetype moduleLinesBefore = m_module ? m_module->requests().size() : 0;
    ScriptedFileDialogs fileDialogs;
    fileDialogs.answer(m_otherProject);
    const platform::RecordedDesktopOpens desktop;
    RunBoxes boxes;
    harness::AccessibleUser user(c.untouched);
    m_user = &user;
    if (input) {
        // "Laden" pressed as the run starts: its click comes 100 ms later, inside the run.
        if (*input == Input::Load) {
            QWidget &load = *control<QWidget>(QStringLiteral("cmdLoadSave"), 0);
            m_loadCovered = runs::covered(load);
            const bool pressed = harness::AccessibleUser::press(load);
            m_done << QStringLiteral("before the run: frmWizard: cmdLoadSave(0): Press") +
                          (pressed ? QString() : QStringLiteral(" (not offered)"));
        }
        disturbAtTheFirstEventPointOfTheRun(*input, user);
    }
    (this->*c.start)();
    // A click that a press made late, or a box's answer, comes after the run's end as well.
    QTest::qWait(300);

    Outcome outcome;
    outcome.wire = controller().requests().mid(requestsBefore);
    if (m_module) {
        for (const QByteArray &line : m_module->requests().mid(moduleLinesBefore))
            outcome.wire << "LAN: " + line;
    }
    for (QWidget *each : QApplication::topLevelWidgets())
        if (each->isVisible() && each != &window() && each != m_dialog.get())
            outcome.aside[harness::nameOf(*each)] = whatItShows(*each);
    // A key typed now lands in the control that has the running window's focus, unless another window
    // stands over it.
    if (!runningWindow().isActiveWindow())
        outcome.focus = QStringLiteral("(behind another window)");
    else if (QWidget *focus = runningWindow().focusWidget();
             focus && focus->isEnabled() && focus->isVisible() && QApplication::focusWidget() == focus)
        outcome.focus = harness::nameOf(*focus);
    outcome.record = project::dataBytes(project::ProjectData);
    if (m_dialog)
        outcome.behind = whatItShows(window());
    const QString savedPath = harness::scratchPath(QStringLiteral("after-run.qlv"));
    EXPECT_TRUE(modFile::SaveProject(savedPath));
    QFile saved(savedPath);
    EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
    outcome.saved = saved.readAll().mid(project::ProjectHeaderSize);
    outcome.boxes = boxes.texts;
    outcome.boxesThatHeldTheRun = boxes.heldTheRun;
    for (const auto &request : fileDialogs.requests())
        outcome.fileDialogs << request.title;
    m_done << user.done();
    m_opened << user.opened();
    m_user = nullptr;
    return outcome;
}

void InputDuringRun::disturbAtTheFirstEventPointOfTheRun(Input input, harness::AccessibleUser &user) {
    auto *atRun = new QTimer(&window());
    const auto due = std::get<0>(GetParam()).due;
    QObject::connect(atRun, &QTimer::timeout, atRun, [this, atRun, input, &user, due] {
        if (!(due ? (this->*due)() : runs::going()))
            return;
        atRun->stop();
        atRun->deleteLater();
        m_disturbed = true;
        switch (input) {
        case Input::Presses:
            user.pressEverything();
            break;
        case Input::TextsAndValues:
            user.setEveryTextAndValue();
            break;
        case Input::MouseAndKeys: {
            harness::MouseAndKeys hands(user);
            hands.clickEverything();
            hands.pickEveryEntry();
            hands.typeIntoEverything();
            break;
        }
        case Input::Load: {
            const bool pressed =
                harness::AccessibleUser::press(*control<QWidget>(QStringLiteral("cmdLoadSave"), 0));
            m_done << QStringLiteral("during the run: frmWizard: cmdLoadSave(0): Press") +
                          (pressed ? QString() : QStringLiteral(" (not offered)"));
            break;
        }
        case Input::Close:
            closeTheOtherWindows();
            break;
        }
    });
    atRun->start(0);
}

// The close request as the window system sends it, to every window but the one whose run it is; the main
// window's own runs get it themselves.
void InputDuringRun::closeTheOtherWindows() {
    QList<QWidget *> windows = harness::programWindows();
    if (&runningWindow() != &window())
        windows.removeAll(&runningWindow());
    for (QWidget *each : std::as_const(windows)) {
        m_done << QStringLiteral("close request: ") + each->objectName();
        windowSystemClose(*each);
    }
}

// The running window's own Stop and Close, which change the run as they should.
const QStringList mainStops{"cmdSearchStopCOM", "cmdQLVRefreshStop"};
const QStringList irStopAndQuit{"cmdIRCStop", "cmdQuit"};
const QStringList lanClose{"cmdVelk10(4)"};

using T = InputDuringRun;
const RunCase runCases[] = {
    {"searchAndRead", &T::mainWindow, &T::searchAndRead, mainStops},
    {"transferAll", &T::connected, &T::transferAll, mainStops},
    {"zoneReset", &T::connected, &T::zoneReset, mainStops},
    {"factoryReset", &T::connected, &T::factoryReset, mainStops},
    {"presetRecall", &T::onPresetTab, &T::presetRecall, mainStops},
    {"groupPageTransfer", &T::onGroupPage, &T::groupPageTransfer, mainStops},
    {"objectPageTransfer", &T::onObjectPage, &T::objectPageTransfer, mainStops},
    {"userCommandTransfer", &T::withUserCommands, &T::userCommandTransfer, {"Command1"}},
    {"irReadAll", &T::withIRWindow, &T::irReadAll, irStopAndQuit},
    {"irWriteAll", &T::withIRWindow, &T::irWriteAll, irStopAndQuit},
    {"irWriteAllFull", &T::withIRWindowForAFullWrite, &T::irWriteAll, irStopAndQuit},
    {"irLearn", &T::withIRWindowOnALearnableSlot, &T::irLearn, irStopAndQuit},
    {"irErase", &T::withIRWindow, &T::irErase, irStopAndQuit},
    {"lanFactorySet", &T::withLanWindow, &T::lanFactorySet, lanClose},
    {"lanLogin", &T::withLanModule, &T::lanLogin, lanClose},
    {"lanWriteBack", &T::loggedIn, &T::lanWriteBack, lanClose},
    {"lanSearch", &T::withSearchWindow, &T::lanSearch, {"cmdStop"}},
    {"serviceQuery", &T::withServiceWindow, &T::serviceQuery, {}},
    {"irLearnAll", &T::withIRWindowOnTwoLearnableSlots, &T::irLearnAll, irStopAndQuit},
    {"lanFactoryRead", &T::connected, &T::lanFactoryRead, {}},
};

INSTANTIATE_TEST_SUITE_P(Runs, InputDuringRun,
                         ::testing::Combine(::testing::ValuesIn(runCases),
                                            ::testing::Values(Input::Presses, Input::TextsAndValues,
                                                              Input::MouseAndKeys, Input::Load,
                                                              Input::Close)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    inputName(std::get<1>(info.param));
                         });

// A run of the main window while every window that can stand open beside it does: what reaches them is
// refused or put back. "Laden" is the main window's, as in the runs above.
const RunCase besideEveryWindow[] = {
    {"transferAll", &T::withEveryWindowOpen, &T::transferAllBehindTheOthers, mainStops},
};

INSTANTIATE_TEST_SUITE_P(BesideEveryWindow, InputDuringRun,
                         ::testing::Combine(::testing::ValuesIn(besideEveryWindow),
                                            ::testing::Values(Input::Presses, Input::TextsAndValues,
                                                              Input::MouseAndKeys, Input::Close)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    inputName(std::get<1>(info.param));
                         });

// A press made while the LAN module's listing is on its way: its click comes once the listing is taken and
// the login has ended, and must not act then either.
const RunCase lateInTheLogin[] = {
    {"lanLoginAsItsListingComes", &T::withLanModule, &T::lanLogin, lanClose, &T::listingOnItsWay},
};

INSTANTIATE_TEST_SUITE_P(LateInTheRun, InputDuringRun,
                         ::testing::Combine(::testing::ValuesIn(lateInTheLogin),
                                            ::testing::Values(Input::Presses)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    inputName(std::get<1>(info.param));
                         });

} // namespace

// One operation at a time, whichever way the input comes: what an assistive tool does during a run leaves
// the run exactly as it would have gone, and anything it asks for is refused by the gate or, for a close,
// asked about (and answered No).
TEST_P(InputDuringRun, leavesTheWireTheRecordAndTheSavedProjectAsAnUndisturbedRun) {
    const Input input = std::get<1>(GetParam());
    const Outcome undisturbed = run(std::nullopt);
    ASSERT_FALSE(HasFatalFailure());
    const Outcome disturbed = run(input);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(m_disturbed) << "the run never got going";

    const std::string inputs = "\ninputs, in order:\n" + m_done.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(disturbed.wire, undisturbed.wire)
        << wireDifference(undisturbed.wire, disturbed.wire).toStdString() << inputs;
    EXPECT_TRUE(disturbed.record == undisturbed.record)
        << "the record: " << firstDifferences(undisturbed.record, disturbed.record).toStdString() << inputs;
    EXPECT_TRUE(disturbed.saved == undisturbed.saved)
        << "the saved project: " << firstDifferences(undisturbed.saved, disturbed.saved).toStdString()
        << inputs;
    EXPECT_EQ(disturbed.fileDialogs, undisturbed.fileDialogs) << inputs;
    // Nothing of the input stays in the window behind either, for a later handler to take into the record.
    EXPECT_TRUE(disturbed.behind == undisturbed.behind)
        << "the main window behind: " << shownDifference(undisturbed.behind, disturbed.behind).toStdString()
        << inputs;
    // Nor in the windows open beside the run, as long as they are open.
    for (const auto &[name, shown] : undisturbed.aside) {
        const auto other = disturbed.aside.find(name);
        if (other != disturbed.aside.end()) {
            EXPECT_TRUE(other->second == shown)
                << name.toStdString() << ": " << shownDifference(shown, other->second).toStdString()
                << inputs;
        }
    }
    EXPECT_FALSE(undisturbed.focus.isEmpty()) << "no control of the running window takes a key after the run";
    EXPECT_TRUE(m_opened.isEmpty()) << m_opened.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(disturbed.boxesThatHeldTheRun, QStringList()) << inputs;
    QStringList ownBoxes;
    QStringList added;
    for (const QString &text : disturbed.boxes)
        (atHand(text) ? added : ownBoxes) << text;
    EXPECT_EQ(ownBoxes, undisturbed.boxes)
        << "all boxes: " << disturbed.boxes.join(" | ").toStdString() << inputs;
    switch (input) {
    case Input::Presses:
    case Input::MouseAndKeys:
        break;
    case Input::TextsAndValues:
        EXPECT_FALSE(added.contains(ReallyQuit)) << inputs;
        break;
    case Input::Load:
        // Beneath a modal window the click is refused without a word; the modal window comes to the front.
        EXPECT_EQ(added, m_loadCovered ? QStringList() : QStringList{anotherRunGoing()})
            << "the click of the press before the run" << inputs;
        break;
    case Input::Close:
        EXPECT_TRUE(added.contains(ReallyQuit)) << "the close was lost" << inputs;
        EXPECT_FALSE(added.contains(anotherRunGoing())) << inputs;
        break;
    }
}
