// Prints what each run from the windows leaves behind in the program: the resident size, its anonymous part
// and the heap in use it adds per cycle, once the first cycles have made what the program keeps for good.
// Each run type is repeated in one program, as over a day of work, against qlv-sim on a pseudo-terminal and
// lan-sim on loopback, both as programs of their own so that their logs do not count:
//   read-all   "Find the QLV and connect" with the read of all settings, then the connection closed
//   transfer   "Refresh QLV": the autosave and the whole-record transfer
//   ir-read    the IR window opened, its read of all 96 slots and their model names, its two bus IR command
//              tables opened and closed, the window closed
//   user-cmd   the user-command window opened, its transfer of all 40 commands, its code table opened and
//              closed, the window closed
//   lan        the LAN window opened, its login and its write-back with Save/Reboot, its search window
//              opened and closed, the window closed
//   save-load  the project saved and loaded again through the file buttons
//   windows    the file description opened and closed, the help asked for (its box answered)
//   edits      a new room name typed on the room page, and the other language chosen
//   cycle      all of them in turn
// The boxes and file dialogs are the program's real ones, answered by their buttons as a user answers them
// (UserAtTheBoxes.h). Run it as a user with a screen reader has the program, on an X server with the
// accessibility bridge on, where a screen reader walks every window as it opens (ScreenReader.h):
//   bench/accessibility/session build/bin/bench_run_memory [CYCLES] [TYPE ...]
// --help says more.
#include "AccessibleHandles.h"
#include "FilledIRSlots.h"
#include "FirstStart.h"
#include "Growth.h"
#include "MemoryInUse.h"
#include "ScreenReader.h"
#include "Usage.h"
#include "UserAtTheBoxes.h"
#include "WindowFlows.h"

#include "link/modRS232.h"
#include "mainwindow/frmWizard.h"
#include "platform/Boxes.h"
#include "platform/ControlLookup.h"
#include "platform/Settings.h"
#include "platform/WidgetBoxes.h"
#include "qlv/StateFile.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The cycles after which the allocator's pools and Qt's caches have settled; they are not counted.
constexpr int settlingCycles = 5;
constexpr int defaultCycles = 20;
// A simulator has this long to come up, a run this long to end.
constexpr int startMs = 30000;
constexpr int runMs = 120000;

QString binaryFolder() {
    return QCoreApplication::applicationDirPath();
}

// A simulator run as a program of its own, ended with the benchmark.
class SimulatorProcess {
public:
    SimulatorProcess(const char *program, const QStringList &arguments) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QDir(binaryFolder()).filePath(QLatin1String(program)), arguments);
        (void)m_process.waitForStarted(startMs);
    }
    ~SimulatorProcess() {
        m_process.terminate();
        if (!m_process.waitForFinished(startMs))
            m_process.kill();
    }
    SimulatorProcess(const SimulatorProcess &) = delete;
    SimulatorProcess &operator=(const SimulatorProcess &) = delete;

    [[nodiscard]] bool running() const { return m_process.state() == QProcess::Running; }
    // The first line it prints, when it prints one in time.
    [[nodiscard]] QString firstLine() {
        if (!m_process.canReadLine())
            (void)m_process.waitForReadyRead(startMs);
        return QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }

private:
    QProcess m_process;
};

// The controller with every IR slot filled, on a pseudo-terminal linked at linkPath.
bool startController(std::unique_ptr<SimulatorProcess> &controller, const bench::FirstStart &scratch,
                     const QString &linkPath) {
    qlvsim::ControllerState state;
    fillIRSlots(state);
    const QString statePath = scratch.filePath(QStringLiteral("controller.json"));
    if (!qlvsim::saveState(statePath, state))
        return false;
    controller = std::make_unique<SimulatorProcess>(
        "qlv-sim", QStringList{QStringLiteral("--link"), linkPath, QStringLiteral("--state"), statePath});
    const QDeadlineTimer deadline(startMs);
    while (!QFileInfo(linkPath).isSymLink() && controller->running() && !deadline.hasExpired())
        QThread::msleep(10);
    return QFileInfo(linkPath).isSymLink();
}

// The LAN module on a free loopback port; the port, or 0 when it did not start.
int startLanModule(std::unique_ptr<SimulatorProcess> &module) {
    module = std::make_unique<SimulatorProcess>(
        "lan-sim", QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
    const QRegularExpressionMatch listening =
        QRegularExpression(QStringLiteral(":(\\d+)$")).match(module->firstLine());
    return listening.hasMatch() ? listening.captured(1).toInt() : 0;
}

QAbstractButton *button(const QObject &window, const char *name, int index = platform::NoIndex) {
    return qobject_cast<QAbstractButton *>(platform::findControl(window, QLatin1String(name), index));
}

void press(const QObject &window, const char *name, int index = platform::NoIndex) {
    if (QAbstractButton *pressed = button(window, name, index))
        pressed->click();
}

bool waitFor(const std::function<bool()> &condition) {
    return QTest::qWaitFor(condition, runMs);
}

bool boxShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
        return window->isVisible() && qobject_cast<const QMessageBox *>(window);
    });
}

// What the program holds once the deletions the runs asked for have run.
bench::MemoryInUse settledMemory() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return bench::MemoryInUse::now();
}

class Day {
public:
    Day(frmWizard &window, UserAtTheBoxes &user, ScreenReader &reader, int lanPort)
        : m_window(window), m_user(user), m_reader(reader), m_lanPort(lanPort) {}

    void connect() {
        m_window.cmdNavi_Click(1);
        QApplication::processEvents();
        press(m_window, "cmdSearchCom");
    }
    void disconnect() { press(m_window, "cmdPortClose"); }
    void readAll() {
        connect();
        disconnect();
    }
    void transfer() { press(m_window, "cmdQLVRefreshAll"); }
    void irRead(QWidget &irWindow) { press(irWindow, "cmdIRCLoadQLV"); }
    void userCommandTransfer(QWidget &editor) { press(editor, "cmdRefreshQLVUsercmd"); }

    // Logs in, waits for the listing, writes the settings back with Save/Reboot and waits for the logout.
    void lanLoginAndWriteBack(QWidget &lanWindow) {
        auto *address =
            qobject_cast<QLineEdit *>(platform::findControl(lanWindow, QStringLiteral("txtVELK10IPAddress")));
        auto *port =
            qobject_cast<QLineEdit *>(platform::findControl(lanWindow, QStringLiteral("txtVELK10Port")));
        if (!address || !port)
            return;
        // Save/Reboot points the next login at the address the module now holds.
        address->setText(QStringLiteral("127.0.0.1"));
        port->setText(QString::number(m_lanPort));
        QAbstractButton *login = button(lanWindow, "cmdVelk10", 0);
        QAbstractButton *saveReboot = button(lanWindow, "cmdVelk10", 1);
        login->click();
        if (!waitFor([&] { return saveReboot->isEnabled(); })) {
            std::fprintf(stderr, "lan: no listing\n");
            return;
        }
        saveReboot->click();
        if (!waitFor([&] { return login->isEnabled(); }))
            std::fprintf(stderr, "lan: no logout after Save/Reboot\n");
    }

    void saveAndLoad() {
        press(m_window, "cmdLoadSave", 1);
        press(m_window, "cmdLoadSave", 0);
    }

    // Types a new name for the room on the room page.
    void editRoomName(int run) {
        m_window.cmdNavi_Click(1);
        auto *name = m_window.controlAs<QLineEdit>(QStringLiteral("txtRoomName"));
        if (!name)
            return;
        name->setFocus();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, QStringLiteral("Room %1").arg(run % 10));
        QTest::keyClick(name, Qt::Key_Tab);
    }

    // Chooses the other language and stays: the program asks whether to quit, and the answer is No.
    void switchLanguage(int run) {
        m_user.answerNext(QMessageBox::Ok);
        m_user.answerNext(QMessageBox::No);
        m_window.controlAs<QAction>(QStringLiteral("mnuLanguageList"), run % 2)->trigger();
        (void)waitFor([&] { return !m_user.pendingAnswers(); });
    }

    // Opens a window from its button in `from`, lets the screen reader walk it, works in it and closes it
    // by `close`.
    void inWindow(const QWidget &from, const char *opener, const std::function<void(QWidget &)> &work,
                  const windowflows::Visit &close, int index = platform::NoIndex) {
        windowflows::throughModal(
            button(from, opener, index), [this](QWidget &) { m_reader.walkNewWindows(); }, work, close);
    }
    // The IR window, and in it the two bus IR command tables after the work.
    void inIRWindow(const std::function<void(QWidget &)> &work) {
        const auto quit = [](QWidget &w) { press(w, "cmdQuit"); };
        inWindow(
            m_window, "cmdEditExpanded",
            [&](QWidget &irWindow) {
                work(irWindow);
                for (const char *table : {"cmdEIBIRCmd", "cmdZEBBusIRCmd"})
                    inWindow(irWindow, table, {}, quit);
            },
            quit);
    }
    // The user-command window, and in it the code table after the work.
    void inUserCommandWindow(const std::function<void(QWidget &)> &work) {
        inWindow(
            m_window, "cmdUserCmdEdit",
            [&](QWidget &editor) {
                work(editor);
                inWindow(
                    editor, "cmdAscHex", {}, [](QWidget &w) { press(w, "CmdHex", 0); }, 0);
            },
            [](QWidget &w) { press(w, "Command1"); });
    }
    // The LAN window, and in it the search window after the work.
    void inLanWindow(const std::function<void(QWidget &)> &work) {
        inWindow(
            m_window, "cmdEditLAN",
            [&](QWidget &lanWindow) {
                work(lanWindow);
                inWindow(lanWindow, "Command1", {}, windowflows::pressCloseBox);
            },
            windowflows::pressCloseBox);
    }

    // The file description, a window beside the main window, and the help, which in this scratch folder
    // without help files tells in a box where they belong; the box waits beside the window for its OK.
    void fileDescriptionAndHelp() {
        press(m_window, "CmdFileInfo");
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->objectName() == QLatin1String("frmFileInfo")) {
                (void)QTest::qWaitForWindowExposed(window);
                m_reader.walkNewWindows();
                press(*window, "cmdCancel");
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        press(m_window, "CmdHelp");
        if (!waitFor([] { return !boxShown(); }))
            std::fprintf(stderr, "help: the box was not answered\n");
    }

    void fullCycle(int run) {
        connect();
        editRoomName(run);
        transfer();
        saveAndLoad();
        inIRWindow([this](QWidget &w) { irRead(w); });
        inUserCommandWindow([this](QWidget &w) { userCommandTransfer(w); });
        inLanWindow([this](QWidget &w) { lanLoginAndWriteBack(w); });
        fileDescriptionAndHelp();
        switchLanguage(run);
        disconnect();
    }

private:
    frmWizard &m_window;
    UserAtTheBoxes &m_user;
    ScreenReader &m_reader;
    int m_lanPort;
};

// The figures taken after each cycle.
struct Sample {
    bench::MemoryInUse memory;
    int accessibleObjects;
};

Sample settledSample() {
    const bench::MemoryInUse memory = settledMemory();
    return {memory, accessibleObjectsAlive()};
}

void printGrowth(const char *figure, const std::vector<double> &samples) {
    const bench::Growth growth = bench::growthOf(samples);
    std::printf("  %-20s %10.0f %9.1f ± %-7.1f %8.1f [%.1f, %.1f]\n", figure, samples.back(), growth.slope,
                growth.slopeError, growth.deltaMedian, growth.deltaLowerQuartile, growth.deltaUpperQuartile);
}

// Runs `run` settlingCycles + cycles times and prints the growth per cycle over the counted ones. Each
// cycle's figures go to standard error as it ends, so that a long measurement shows how far it is; so do the
// widgets whose accessible handle the cycle made anew.
void measure(const char *name, int cycles, const std::function<void(int)> &run) {
    QElapsedTimer clock;
    clock.start();
    std::vector<double> resident;
    std::vector<double> anonymous;
    std::vector<double> heap;
    std::vector<double> accessible;
    int renewed = 0;
    AccessibleHandles handles = AccessibleHandles::ofVisibleWindows();
    for (int n = 0; n <= settlingCycles + cycles; ++n) {
        if (n >= settlingCycles) {
            const Sample now = settledSample();
            resident.push_back(now.memory.residentKiB);
            anonymous.push_back(now.memory.anonymousKiB);
            heap.push_back(now.memory.heapKiB);
            accessible.push_back(now.accessibleObjects);
            std::fprintf(stderr,
                         "%s: %d cycles in %.0f s, RSS %.0f kB, anonymous %.0f kB, heap %.0f kB, %d "
                         "accessible objects\n",
                         name, n, double(clock.elapsed()) / 1000, now.memory.residentKiB,
                         now.memory.anonymousKiB, now.memory.heapKiB, now.accessibleObjects);
        }
        if (n == settlingCycles + cycles)
            break;
        run(n);
        AccessibleHandles after = AccessibleHandles::ofVisibleWindows();
        for (const QString &widget : handles.renewedIn(after)) {
            std::fprintf(stderr, "%s: cycle %d made a new accessible handle for %s\n", name, n + 1,
                         qPrintable(widget));
            ++renewed;
        }
        handles = std::move(after);
    }
    std::printf("%s: %d cycles counted, %d accessible handles of living widgets made anew\n", name, cycles,
                renewed);
    printGrowth("RSS kB", resident);
    printGrowth("anonymous kB", anonymous);
    printGrowth("heap kB", heap);
    printGrowth("accessible objects", accessible);
    std::fflush(stdout);
}

void printUsage() {
    std::printf(
        "Usage: bench_run_memory [CYCLES] [TYPE ...]\n"
        "Repeats each run type CYCLES times (%d) after %d settling cycles, in one program against qlv-sim\n"
        "and lan-sim, and prints for the resident size, its anonymous part, the heap in use and the\n"
        "accessible objects alive: the figure at the end, its growth per cycle (least-squares slope ± its\n"
        "standard error) and the median and quartiles of its growth from one cycle to the next. TYPE is\n"
        "read-all, transfer, ir-read, user-cmd, lan, save-load, windows, edits or cycle (a day's round of\n"
        "all of them); all of them without. The windows are opened and closed in every cycle; the real\n"
        "boxes and file dialogs are answered by their buttons.\n"
        "As a user with a screen reader has the program, with an X server and the accessibility bridge on,\n"
        "a screen reader walking every window as it opens:\n"
        "  bench/accessibility/session build/bin/bench_run_memory 20 cycle\n"
        "A cycle of the slow types (read-all, transfer, ir-read, cycle) takes minutes: 25 of them take one\n"
        "to two hours each.\n",
        defaultCycles, settlingCycles);
}

} // namespace

int main(int argc, char **argv) {
    if (bench::asksForHelp(argc, argv)) {
        printUsage();
        return 0;
    }
    const int cycles = argc > 1 ? std::max(2, std::atoi(argv[1])) : defaultCycles;
    const bench::FirstStart scratch;
    QApplication app(argc, argv);
    QStringList wanted = QApplication::arguments().mid(2);
    if (wanted.isEmpty())
        wanted = {QStringLiteral("read-all"), QStringLiteral("transfer"), QStringLiteral("ir-read"),
                  QStringLiteral("user-cmd"), QStringLiteral("lan"),      QStringLiteral("save-load"),
                  QStringLiteral("windows"),  QStringLiteral("edits"),    QStringLiteral("cycle")};
    platform::WidgetBoxes boxes;
    bench::setUpApplication(scratch, boxes);
    ScreenReader reader;
    UserAtTheBoxes user(scratch.filePath(QStringLiteral("day.qlv")), [&reader] { reader.walkNewWindows(); });
    for (const char *name : {"Language.dat", "EIBFunc01.qld", "EIBFunc02.qld"})
        QFile::copy(QDir(binaryFolder()).filePath(QLatin1String(name)),
                    scratch.filePath(QLatin1String(name)));

    const QString link = scratch.filePath(QStringLiteral("qlv-com1"));
    std::unique_ptr<SimulatorProcess> controller;
    if (!startController(controller, scratch, link)) {
        std::fprintf(stderr, "qlv-sim did not start\n");
        return 1;
    }
    std::unique_ptr<SimulatorProcess> lanModule;
    const int lanPort = startLanModule(lanModule);
    if (lanPort == 0) {
        std::fprintf(stderr, "lan-sim did not start\n");
        return 1;
    }
    platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM1"), link);
    for (int port = 2; port <= 8; ++port)
        platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(port),
                              scratch.filePath(QStringLiteral("absent-com%1").arg(port)));

    frmWizard window;
    if (!bench::showMainWindow(window))
        return 1;
    Day day(window, user, reader, lanPort);
    reader.start();
    reader.walkNewWindows();

    std::printf("%d cycles of each after %d settling ones, platform %s, accessibility %s, screen reader %s\n",
                cycles, settlingCycles, qPrintable(QGuiApplication::platformName()),
                QAccessible::isActive() ? "on" : "off",
                reader.listening() ? "walking every window"
                                   : qPrintable(reader.absence() + QStringLiteral(": see --help")));
    std::printf("  %-20s %10s %19s %s\n", "", "at the end", "per cycle ± error",
                "from one cycle to the next: median [quartiles]");
    if (wanted.contains(QStringLiteral("read-all")))
        measure("read-all", cycles, [&](int) { day.readAll(); });
    day.connect();
    if (modRS232::ComHandle == -1) {
        std::fprintf(stderr, "the search did not connect\n");
        return 1;
    }
    if (wanted.contains(QStringLiteral("transfer")))
        measure("transfer", cycles, [&](int) { day.transfer(); });
    if (wanted.contains(QStringLiteral("ir-read")))
        measure("ir-read", cycles, [&](int) { day.inIRWindow([&](QWidget &w) { day.irRead(w); }); });
    if (wanted.contains(QStringLiteral("user-cmd")))
        measure("user-cmd", cycles,
                [&](int) { day.inUserCommandWindow([&](QWidget &w) { day.userCommandTransfer(w); }); });
    if (wanted.contains(QStringLiteral("lan")))
        measure("lan", cycles,
                [&](int) { day.inLanWindow([&](QWidget &w) { day.lanLoginAndWriteBack(w); }); });
    if (wanted.contains(QStringLiteral("save-load")))
        measure("save-load", cycles, [&](int) { day.saveAndLoad(); });
    if (wanted.contains(QStringLiteral("windows")))
        measure("windows", cycles, [&](int) { day.fileDescriptionAndHelp(); });
    if (wanted.contains(QStringLiteral("edits")))
        measure("edits", cycles, [&](int run) {
            day.editRoomName(run);
            day.switchLanguage(run);
        });
    day.disconnect();
    if (wanted.contains(QStringLiteral("cycle")))
        measure("cycle", cycles, [&](int run) { day.fullCycle(run); });
    std::printf("the screen reader walked %ld windows, %ld elements\n", reader.windowsWalked(),
                reader.elementsWalked());
    platform::setBoxHandler(nullptr);
    return 0;
}
