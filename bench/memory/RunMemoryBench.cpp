// Prints what each run from the windows leaves behind in the program: the resident size and the heap in use
// it adds per cycle, once the first cycles have made what the program keeps for good. Each run type is
// repeated in one program, as over a day of work, against qlv-sim on a pseudo-terminal and lan-sim on
// loopback, both as programs of their own so that their logs do not count:
//   read-all   "Find the QLV and connect" with the read of all settings, then the connection closed
//   transfer   "Refresh QLV": the autosave and the whole-record transfer
//   ir-read    the IR window opened, its read of all 96 slots and their model names, the window closed
//   user-cmd   the user-command window opened, its transfer of all 40 commands, the window closed
//   lan        the LAN window opened, its login and its write-back with Save/Reboot, the window closed
//   save-load  the project saved and loaded again through the file buttons
//   cycle      all of them in turn, with an edit on the room page and a language switch
// The boxes and file dialogs are the program's real ones, answered by their buttons as a user answers them
// (UserAtTheBoxes.h). Run it as a user has the program, on an X server with the accessibility bridge on:
//   bench/accessibility/session build/bin/bench_run_memory [CYCLES] [TYPE ...]
// --help says more.
#include "FilledIRSlots.h"
#include "FirstStart.h"
#include "Growth.h"
#include "MemoryInUse.h"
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
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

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

// What the program holds once the deletions the runs asked for have run.
bench::MemoryInUse settledMemory() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return bench::MemoryInUse::now();
}

class Day {
public:
    Day(frmWizard &window, UserAtTheBoxes &user, int lanPort)
        : m_window(window), m_user(user), m_lanPort(lanPort) {}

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

    // Opens a window from its button on the main window, works in it and closes it by `close`.
    void inWindow(const char *opener, const std::function<void(QWidget &)> &work,
                  const windowflows::Visit &close) {
        windowflows::throughModal(
            button(m_window, opener), [](QWidget &) {}, work, close);
    }
    void inIRWindow(const std::function<void(QWidget &)> &work) {
        inWindow("cmdEditExpanded", work, [](QWidget &w) { press(w, "cmdQuit"); });
    }
    void inUserCommandWindow(const std::function<void(QWidget &)> &work) {
        inWindow("cmdUserCmdEdit", work, [](QWidget &w) { press(w, "Command1"); });
    }
    void inLanWindow(const std::function<void(QWidget &)> &work) {
        inWindow("cmdEditLAN", work, windowflows::pressCloseBox);
    }

    void fullCycle(int run) {
        connect();
        editRoomName(run);
        transfer();
        saveAndLoad();
        inIRWindow([this](QWidget &w) { irRead(w); });
        inUserCommandWindow([this](QWidget &w) { userCommandTransfer(w); });
        inLanWindow([this](QWidget &w) { lanLoginAndWriteBack(w); });
        switchLanguage(run);
        disconnect();
    }

private:
    frmWizard &m_window;
    UserAtTheBoxes &m_user;
    int m_lanPort;
};

// Runs `run` settlingCycles + cycles times and prints the growth per cycle over the counted ones.
// Each cycle's figures go to standard error as it ends, so that a long measurement shows how far it is.
void measure(const char *name, int cycles, const std::function<void(int)> &run) {
    QElapsedTimer clock;
    clock.start();
    std::vector<double> resident;
    std::vector<double> heap;
    for (int n = 0; n <= settlingCycles + cycles; ++n) {
        if (n >= settlingCycles) {
            const bench::MemoryInUse now = settledMemory();
            resident.push_back(now.residentKiB);
            heap.push_back(now.heapKiB);
            std::fprintf(stderr, "%s: %d cycles in %.0f s, RSS %.0f kB, heap %.0f kB\n", name, n,
                         double(clock.elapsed()) / 1000, now.residentKiB, now.heapKiB);
        }
        if (n < settlingCycles + cycles)
            run(n);
    }
    const bench::Growth residentGrowth = bench::growthOf(resident);
    const bench::Growth heapGrowth = bench::growthOf(heap);
    std::printf("%-10s %10.0f %10.0f %8.1f ± %-6.1f %8.1f ± %-6.1f %7.1f [%.1f, %.1f]\n", name,
                resident.back(), heap.back(), residentGrowth.slope, residentGrowth.slopeError,
                heapGrowth.slope, heapGrowth.slopeError, heapGrowth.deltaMedian,
                heapGrowth.deltaLowerQuartile, heapGrowth.deltaUpperQuartile);
    std::fflush(stdout);
}

void printUsage() {
    std::printf(
        "Usage: bench_run_memory [CYCLES] [TYPE ...]\n"
        "Repeats each run type CYCLES times (%d) after %d settling cycles, in one program against qlv-sim\n"
        "and lan-sim, and prints the resident size and the heap in use at the end, their growth per cycle\n"
        "(least-squares slope ± its standard error, kB) and the median and quartiles of the heap's growth\n"
        "from one cycle to the next. TYPE is read-all, transfer, ir-read, user-cmd, lan, save-load or\n"
        "cycle (a day's round of all of them); all of them without. The windows are opened and closed in\n"
        "every cycle; the real boxes and file dialogs are answered by their buttons.\n"
        "As a user has the program, with an X server and the accessibility bridge on:\n"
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
                  QStringLiteral("cycle")};
    platform::WidgetBoxes boxes;
    bench::setUpApplication(scratch, boxes);
    UserAtTheBoxes user(scratch.filePath(QStringLiteral("day.qlv")));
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
    Day day(window, user, lanPort);

    const bool usersSession =
        QGuiApplication::platformName() == QLatin1String("xcb") && QAccessible::isActive();
    std::printf("%d cycles of each after %d settling ones, platform %s, accessibility %s%s\n", cycles,
                settlingCycles, qPrintable(QGuiApplication::platformName()),
                QAccessible::isActive() ? "on" : "off",
                usersSession ? "" : " (not a user's session: see --help)");
    std::printf("%-10s %10s %10s %17s %17s %s\n", "run", "RSS kB", "heap kB", "RSS kB/cycle", "heap kB/cycle",
                "heap kB per cycle: median [quartiles]");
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
    day.disconnect();
    if (wanted.contains(QStringLiteral("cycle")))
        measure("cycle", cycles, [&](int run) { day.fullCycle(run); });
    platform::setBoxHandler(nullptr);
    return 0;
}
