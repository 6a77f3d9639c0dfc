// Prints what each run from the windows leaves behind in the program: the resident size and the heap in use
// it adds per run, once the first runs have made what the program keeps for good. Each run type is repeated
// in one program, as over a day of work, against qlv-sim on a pseudo-terminal and lan-sim on loopback, both
// as programs of their own so that their logs do not count:
//   read-all   "Find the QLV and connect" with the read of all settings, then the connection closed
//   transfer   "Refresh QLV": the autosave and the whole-record transfer
//   ir-read    the IR window's read of all 96 slots and their model names
//   user-cmd   the user-command window's transfer of all 40 commands
//   lan        the LAN window's login and its write-back with Save/Reboot
//   save-load  the project saved and loaded again through the file buttons
//   cycle      all of them in turn, with an edit on the room page and a language switch
// The first argument sets the runs measured per type (20); further ones name the types (all without).
// The message boxes are answered with their first button (Yes, OK), the quit after a language switch
// with No.
#include "FilledIRSlots.h"
#include "FirstStart.h"
#include "MemoryInUse.h"
#include "WindowFlows.h"

#include "controls/CtlDlgSndModul.h"
#include "link/modRS232.h"
#include "mainwindow/frmWizard.h"
#include "platform/Boxes.h"
#include "platform/ControlLookup.h"
#include "platform/ScriptedBoxes.h"
#include "platform/Settings.h"
#include "qlv/StateFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {

// The runs after which the allocator's pools and Qt's caches have settled; they are not counted.
constexpr int settlingRuns = 5;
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

// Every file dialog chooses the same project file.
class SameProjectFile final : public CtlDlgSndModul::FileDialogHandler {
public:
    explicit SameProjectFile(QString path) : m_path(std::move(path)) {
        CtlDlgSndModul::setFileDialogHandler(this);
    }
    ~SameProjectFile() override { CtlDlgSndModul::setFileDialogHandler(nullptr); }
    SameProjectFile(const SameProjectFile &) = delete;
    SameProjectFile &operator=(const SameProjectFile &) = delete;

    QString choose(const CtlDlgSndModul::FileDialogRequest &) override { return m_path; }

private:
    QString m_path;
};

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

// What the program holds once the deletions the runs asked for have run and the boxes' record is cleared.
bench::MemoryInUse settledMemory(platform::ScriptedBoxes &boxes) {
    boxes.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return bench::MemoryInUse::now();
}

class Day {
public:
    Day(frmWizard &window, platform::ScriptedBoxes &boxes, int lanPort)
        : m_window(window), m_boxes(boxes), m_lanPort(lanPort) {}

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
        m_boxes.answer(platform::vbOK);
        m_boxes.answer(platform::vbNo);
        m_window.controlAs<QAction>(QStringLiteral("mnuLanguageList"), run % 2)->trigger();
        (void)waitFor([&] { return !m_boxes.pendingAnswers(); });
    }

    // Opens a window from its button on the main window, runs `runs` times in it and closes it by `close`.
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

    platform::ScriptedBoxes &boxes() { return m_boxes; }

private:
    frmWizard &m_window;
    platform::ScriptedBoxes &m_boxes;
    int m_lanPort;
};

// Runs `run` settlingRuns + runs times and prints what each of the counted ones left behind.
void measure(const char *name, int runs, platform::ScriptedBoxes &boxes,
             const std::function<void(int)> &run) {
    for (int n = 0; n < settlingRuns; ++n)
        run(n);
    const bench::MemoryInUse before = settledMemory(boxes);
    for (int n = settlingRuns; n < settlingRuns + runs; ++n)
        run(n);
    const bench::MemoryInUse after = settledMemory(boxes);
    std::printf("%-10s %12.0f %12.0f %12.1f %12.1f\n", name, after.residentKiB, after.heapKiB,
                (after.residentKiB - before.residentKiB) / runs, (after.heapKiB - before.heapKiB) / runs);
    std::fflush(stdout);
}

// The same, with the runs made in one opening of a window: what a window kept open over the day collects.
void measureIn(const char *name, int runs, Day &day,
               void (Day::*inWindow)(const std::function<void(QWidget &)> &), void (Day::*run)(QWidget &)) {
    (day.*
     inWindow)([&](QWidget &window) { measure(name, runs, day.boxes(), [&](int) { (day.*run)(window); }); });
}

} // namespace

int main(int argc, char **argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const bench::FirstStart scratch;
    QApplication app(argc, argv);
    QStringList wanted = QApplication::arguments().mid(2);
    if (wanted.isEmpty())
        wanted = {QStringLiteral("read-all"), QStringLiteral("transfer"), QStringLiteral("ir-read"),
                  QStringLiteral("user-cmd"), QStringLiteral("lan"),      QStringLiteral("save-load"),
                  QStringLiteral("cycle")};
    platform::ScriptedBoxes boxes;
    bench::setUpApplication(scratch, boxes);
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
    const SameProjectFile projectFile(scratch.filePath(QStringLiteral("day.qlv")));

    frmWizard window;
    if (!bench::showMainWindow(window))
        return 1;
    Day day(window, boxes, lanPort);

    std::printf("%d runs of each after %d settling ones, platform %s\n", runs, settlingRuns,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-10s %12s %12s %12s %12s\n", "run", "RSS kB", "heap kB", "RSS kB/run", "heap kB/run");
    if (wanted.contains(QStringLiteral("read-all")))
        measure("read-all", runs, boxes, [&](int) { day.readAll(); });
    day.connect();
    if (modRS232::ComHandle == -1) {
        std::fprintf(stderr, "the search did not connect\n");
        return 1;
    }
    if (wanted.contains(QStringLiteral("transfer")))
        measure("transfer", runs, boxes, [&](int) { day.transfer(); });
    if (wanted.contains(QStringLiteral("ir-read")))
        measureIn("ir-read", runs, day, &Day::inIRWindow, &Day::irRead);
    if (wanted.contains(QStringLiteral("user-cmd")))
        measureIn("user-cmd", runs, day, &Day::inUserCommandWindow, &Day::userCommandTransfer);
    if (wanted.contains(QStringLiteral("lan")))
        measureIn("lan", runs, day, &Day::inLanWindow, &Day::lanLoginAndWriteBack);
    if (wanted.contains(QStringLiteral("save-load")))
        measure("save-load", runs, boxes, [&](int) { day.saveAndLoad(); });
    day.disconnect();
    if (wanted.contains(QStringLiteral("cycle")))
        measure("cycle", runs, boxes, [&](int run) { day.fullCycle(run); });
    platform::setBoxHandler(nullptr);
    return 0;
}
