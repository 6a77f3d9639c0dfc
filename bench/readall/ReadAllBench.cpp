// Runs a read-all and a whole-record transfer from the main window against the simulated controller and
// prints, for each, how long it took beside the least the protocol allows for the same requests, and how
// long the window thread went without a turn of its event loop meanwhile (99th percentile and longest gap).
// The protocol's least is, per request, one poll and the quiet gap that ends its reply, plus the fixed
// waits and pauses that follow the request.
#include "EventLoopGaps.h"

#include "controls/ProgressBar.h"
#include "controls/ProgressBarSink.h"
#include "link/ReadAll.h"
#include "link/modRS232.h"
#include "mainwindow/ConnectionPage.h"
#include "mainwindow/frmWizard.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedBoxes.h"
#include "platform/Settings.h"
#include "qlv/Simulator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int pollMs = 50;
constexpr int quietGapMs = 50;
constexpr double gapShare = 0.99;
constexpr double gapTargetMs = 25;
constexpr double longestGapTargetMs = 40;
constexpr double durationTargetPercent = 1;

// The fixed wait or pause that follows a request, by the request's first letters; the first match counts.
struct RequestPause {
    const char *prefix;
    int ms;
};

// The EIB/KNX information's initial wait and the pause after every user-command half read.
constexpr RequestPause readAllPauses[] = {{"PKI", 2000}, {"PKUG", 100}, {"", 0}};

// The pause after each confirmed input gain, between the two bus addresses, after each user-command half
// written, none after the four user-command tables, and 100 ms after every other command of the transfer.
constexpr RequestPause transferPauses[] = {{"PG", 300}, {"PKAG", 200}, {"PKUP", 100}, {"PKFP", 0},
                                           {"PKTP", 0}, {"PKNP", 0},   {"PKDP", 0},   {"", 100}};
// The pause before the transfer's first command and the one that ends every run.
constexpr int transferStartAndEndMs = 100 + 2000;

template <std::size_t N>
qint64 minimumMs(const QByteArrayList &requests, const RequestPause (&pauses)[N], qint64 fixedMs) {
    qint64 total = fixedMs;
    for (const QByteArray &request : requests) {
        total += pollMs + quietGapMs;
        for (const RequestPause &pause : pauses) {
            if (request.startsWith(pause.prefix)) {
                total += pause.ms;
                break;
            }
        }
    }
    return total;
}

const char *verdict(bool met) {
    return met ? "ok" : "MISSED";
}

struct RunFigures {
    qsizetype requests = 0;
    qint64 elapsedMs = 0;
    qint64 minimumMs = 0;
    double medianGapMs = 0;
    double gapMs = 0;
    double longestGapMs = 0;
    qsizetype turns = 0;

    void print(const char *name) const {
        const double overPercent = 100.0 * double(elapsedMs - minimumMs) / double(minimumMs);
        std::printf(
            "%s: %lld requests, %lld ms measured, %lld ms protocol minimum, %+.2f %% (target %.0f %%: "
            "%s)\n",
            name, qint64(requests), elapsedMs, minimumMs, overPercent, durationTargetPercent,
            verdict(overPercent <= durationTargetPercent));
        std::printf(
            "%s: event-loop gap median %.1f ms, p99 %.1f ms (target %.0f: %s), longest %.1f ms (target "
            "%.0f: %s), %lld turns\n",
            name, medianGapMs, gapMs, gapTargetMs, verdict(gapMs <= gapTargetMs), longestGapMs,
            longestGapTargetMs, verdict(longestGapMs <= longestGapTargetMs), qint64(turns));
    }
};

template <std::size_t N>
RunFigures measure(qlvsim::Simulator &controller, const std::function<void()> &run,
                   const RequestPause (&pauses)[N], qint64 fixedMs) {
    const qsizetype before = controller.requests().size();
    EventLoopGaps gaps;
    QElapsedTimer clock;
    gaps.start();
    clock.start();
    run();
    const qint64 elapsedMs = clock.elapsed();
    gaps.stop();
    const QByteArrayList requests = controller.requests().mid(before);
    RunFigures figures;
    figures.requests = requests.size();
    figures.elapsedMs = elapsedMs;
    figures.minimumMs = minimumMs(requests, pauses, fixedMs);
    figures.medianGapMs = gaps.percentileMs(0.5);
    figures.gapMs = gaps.percentileMs(gapShare);
    figures.longestGapMs = gaps.longestMs();
    figures.turns = gaps.turns();
    return figures;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir scratch;
    qputenv("XDG_CONFIG_HOME", scratch.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvex"));
    platform::ScriptedBoxes boxes;
    platform::setBoxHandler(&boxes);
    platform::setProgramFolder(scratch.path());

    const QString link = QDir(scratch.path()).filePath(QStringLiteral("qlv-com1"));
    qlvsim::Simulator controller({link, {}, {}, qlvsim::Fault::None, false, {}});
    QString error;
    if (!controller.start(&error)) {
        std::fprintf(stderr, "simulated controller did not start: %s\n", qPrintable(error));
        return 1;
    }
    platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM1"), link);
    for (int port = 2; port <= 8; ++port)
        platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(port),
                              scratch.filePath(QStringLiteral("absent-com%1").arg(port)));

    frmWizard window;
    window.setScreenSizeSource([] { return QSize(1280, 1024); });
    if (!window.Form_Load())
        return 1;
    window.show();
    window.cmdNavi_Click(1);
    QApplication::processEvents();
    QString parity = QStringLiteral("None");
    if (!modRS232::OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity)) {
        std::fprintf(stderr, "COM1: could not be opened\n");
        return 1;
    }

    const qsizetype startUpBoxes = boxes.shown().size();
    ProgressBarSink readingBar(*window.controlAs<ProgressBar>(QStringLiteral("PBReadQLV")));
    const RunFigures readAll = measure(
        controller, [&] { (void)modSendcode::ReadAllSettings(readingBar, &window.connectionPage()); },
        readAllPauses, 0);
    const qsizetype readAllBoxes = boxes.shown().size() - startUpBoxes;
    const RunFigures transfer = measure(
        controller, [&] { window.connectionPage().TransferAllData(); }, transferPauses,
        transferStartAndEndMs);
    modRS232::ClosePort();
    (void)controller.stop();

    readAll.print("read-all");
    transfer.print("transfer");
    std::printf("message boxes: %lld during read-all, %lld during the transfer\n", qint64(readAllBoxes),
                qint64(boxes.shown().size() - startUpBoxes - readAllBoxes));
    platform::setBoxHandler(nullptr);
    return 0;
}
