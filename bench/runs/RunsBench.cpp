// Runs the program's four long runs from their buttons, as the user starts them, against the simulated
// controller and LAN module, and prints for each how long it took beside the least the protocol allows for
// the same requests, and how long the window thread went without a turn of its event loop meanwhile
// (median, 99th percentile and longest gap):
//   read-all   "Find the QLV and connect": the search, the read of all settings, the IR version, the refill
//   transfer   "Refresh QLV": the autosave and the whole-record transfer
//   ir-read    the IR window's read of all 96 slots and their model names
//   lan-search the LAN search window's ping search over a loopback range and its login probes
// Arguments name the runs to measure (all four without); read-all always runs first, as the others need
// its connection. The message boxes are answered with their first button (Yes, OK).
#include "FilledIRSlots.h"
#include "FirstStart.h"
#include "RunFigures.h"

#include "commands/frmIRControl.h"
#include "controls/EntryBox.h"
#include "lan/LanModule.h"
#include "lan/clsICMP.h"
#include "lan/frmSearchLAN.h"
#include "link/modRS232.h"
#include "mainwindow/frmWizard.h"
#include "platform/ScriptedBoxes.h"
#include "platform/Settings.h"
#include "qlv/Simulator.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include <cstdio>

namespace {

// The search's probe, the EIB/KNX information's initial wait, the pause after every user-command half read
// and the one after the IR version.
constexpr RequestPause readAllPauses[] = {{"PKI", 2000}, {"PKUG", 100}, {"PIL0", 500}, {"", 0}};

// The pause after each confirmed input gain, between the two bus addresses, after each user-command half
// written, none after the four user-command tables, and 100 ms after every other command of the transfer.
constexpr RequestPause transferPauses[] = {{"PG", 300}, {"PKAG", 200}, {"PKUP", 100}, {"PKFP", 0},
                                           {"PKTP", 0}, {"PKNP", 0},   {"PKDP", 0},   {"", 100}};
// The pause before the transfer's first command and the one that ends every run.
constexpr int transferStartAndEndMs = 100 + 2000;

// A slot's dump and the two model-name dumps are asked for with an initial wait.
constexpr RequestPause irReadPauses[] = {{"PIGD", 250}, {"PXA", 250}, {"", 0}};

// Each host that answers the echo is probed for a login prompt in ten rounds of two 50 ms pauses.
constexpr int loginProbeMs = 10 * 2 * 50;
constexpr int lanSearchHosts = 8;

template <std::size_t N>
RunFigures measureOnController(qlvsim::Simulator &controller, const std::function<void()> &run,
                               const RequestPause (&pauses)[N], qint64 fixedMs) {
    const qsizetype before = controller.requests().size();
    RunFigures figures = measure(run);
    const QByteArrayList requests = controller.requests().mid(before);
    figures.requests = requests.size();
    figures.minimumMs = protocolMinimumMs(requests, pauses, fixedMs);
    return figures;
}

void clickOn(const QObject &window, const char *name) {
    window.findChild<QPushButton *>(QLatin1String(name))->click();
}

RunFigures readAll(qlvsim::Simulator &controller, frmWizard &window) {
    window.cmdNavi_Click(1);
    QApplication::processEvents();
    return measureOnController(
        controller, [&] { clickOn(window, "cmdSearchCom"); }, readAllPauses, 0);
}

RunFigures transfer(qlvsim::Simulator &controller, frmWizard &window) {
    return measureOnController(
        controller, [&] { clickOn(window, "cmdQLVRefreshAll"); }, transferPauses, transferStartAndEndMs);
}

RunFigures irRead(qlvsim::Simulator &controller) {
    frmIRControl irWindow;
    irWindow.show();
    QApplication::processEvents();
    return measureOnController(
        controller, [&] { irWindow.cmdIRCLoadQLV_Click(); }, irReadPauses, 0);
}

// Pings 127.0.0.1 to the last host of the range, all of which answer on loopback; the LAN module listens
// on the second, so one probe finds a login prompt.
std::optional<RunFigures> pingSearch() {
    const QString unavailable = clsICMP::EchoUnavailableReason();
    if (!unavailable.isEmpty()) {
        std::printf("lan-search: skipped, ICMP echo is not allowed here: %s\n", qPrintable(unavailable));
        return std::nullopt;
    }
    lansim::Options options;
    options.address = QStringLiteral("127.0.0.2");
    lansim::LanModule module(options);
    QString error;
    if (!module.start(&error)) {
        std::printf("lan-search: skipped, the simulated LAN module did not start: %s\n", qPrintable(error));
        return std::nullopt;
    }
    frmSearchLAN search;
    search.setProbePort(module.port());
    const char *rangeBoxes[] = {"txtDot01", "txtDot02", "txtDot03", "txtDotStart", "txtDotEnd"};
    const QStringList range{QStringLiteral("127"), QStringLiteral("0"), QStringLiteral("0"),
                            QStringLiteral("1"), QString::number(lanSearchHosts)};
    for (int i = 0; i < 5; ++i)
        search.findChild<EntryBox *>(QLatin1String(rangeBoxes[i]))->setText(range[i]);
    search.show();
    QApplication::processEvents();
    RunFigures figures = measure([&] { clickOn(search, "cmdSearchPing"); });
    figures.requests = search.findChild<QListWidget *>(QStringLiteral("List1"))->count();
    figures.minimumMs = figures.requests * loginProbeMs;
    module.stop();
    return figures;
}

} // namespace

int main(int argc, char **argv) {
    const bench::FirstStart scratch;
    QApplication app(argc, argv);
    QStringList wanted = QApplication::arguments().mid(1);
    if (wanted.isEmpty())
        wanted = {QStringLiteral("read-all"), QStringLiteral("transfer"), QStringLiteral("ir-read"),
                  QStringLiteral("lan-search")};
    platform::ScriptedBoxes boxes;
    bench::setUpApplication(scratch, boxes);

    const QString link = QDir(scratch.path()).filePath(QStringLiteral("qlv-com1"));
    qlvsim::Simulator controller({link, {}, {}, qlvsim::Fault::None, false, {}, {}});
    QString error;
    if (!controller.start(&error)) {
        std::fprintf(stderr, "simulated controller did not start: %s\n", qPrintable(error));
        return 1;
    }
    qlvsim::ControllerState state = controller.state();
    fillIRSlots(state);
    controller.setState(state);
    platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM1"), link);
    for (int port = 2; port <= 8; ++port)
        platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(port),
                              scratch.filePath(QStringLiteral("absent-com%1").arg(port)));

    frmWizard window;
    if (!bench::showMainWindow(window))
        return 1;

    readAll(controller, window).print("read-all");
    if (modRS232::ComHandle == -1) {
        std::fprintf(stderr, "read-all did not connect\n");
        return 1;
    }
    if (wanted.contains(QStringLiteral("transfer")))
        transfer(controller, window).print("transfer");
    if (wanted.contains(QStringLiteral("ir-read")))
        irRead(controller).print("ir-read");
    if (wanted.contains(QStringLiteral("lan-search")))
        if (const auto figures = pingSearch())
            figures->print("lan-search");
    modRS232::ClosePort();
    (void)controller.stop();

    std::printf("message boxes: %lld\n", qint64(boxes.shown().size()));
    for (const platform::ScriptedBoxes::Shown &box : boxes.shown())
        std::printf("  %s\n", qPrintable(box.text.simplified()));
    platform::setBoxHandler(nullptr);
    return 0;
}
