/*
 * Times the serial link against a simulator running in this process. The configuration folder is
 * moved into a scratch folder before any setting is saved. The setting that maps COM1 to the
 * simulator's link is saved before the port opens. Then the timed exchanges run, followed by one
 * silent exchange, and the port and simulator are closed.
 */
#include "link/modRS232.h"
#include "platform/Settings.h"
#include "qlv/Simulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

// Runs 100 exchanges with the simulated controller and prints the median time of one beside the
// protocol's own minimum (one 50 ms poll plus the 50 ms quiet gap), then waits through one silent
// time-out and prints the CPU it used. Prints figures only; never fails on them.
namespace {

constexpr int exchanges = 100;
constexpr double protocolMinimumMs = 100.0;

// The thread clock counts only the calling thread, while the process clock also counts the
// simulator's threads.
double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    const QString link = QDir(folder.path()).filePath(QStringLiteral("qlv-com1"));
    qlvsim::Simulator simulator({link, {}, {}, qlvsim::Fault::None, false, {}});
    QString error;
    if (!simulator.start(&error)) {
        std::fprintf(stderr, "simulated controller did not start: %s\n", qPrintable(error));
        return 1;
    }
    platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM1"), link);
    QString parity = QStringLiteral("None");
    if (!modRS232::OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity)) {
        std::fprintf(stderr, "COM1 did not open\n");
        return 1;
    }

    std::vector<double> times;
    int answered = 0;
    for (int i = 0; i < exchanges; ++i) {
        QElapsedTimer clock;
        clock.start();
        // An exchange counts as answered when its reply is non-empty; the bool adds 1 or 0.
        answered += !modRS232::SendReceive(QStringLiteral("PXM??\r"), 100, 0).isEmpty();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With 100 sorted times, the median is the mean of the two middle ones, times[49] and
    // times[50].
    const double median = (times[exchanges / 2 - 1] + times[exchanges / 2]) / 2;
    std::printf("exchanges:            %d (%d answered)\n", exchanges, answered);
    std::printf("median per exchange:  %.2f ms (min %.2f, max %.2f)\n", median, times.front(), times.back());
    std::printf("protocol minimum:     %.2f ms (one 50 ms poll + 50 ms quiet gap)\n", protocolMinimumMs);
    std::printf("above the minimum:    %.2f ms\n", median - protocolMinimumMs);

    // Once the controller is silent, the next SendReceive waits out its whole time-out.
    simulator.setFault(qlvsim::Fault::Silent);
    QElapsedTimer wall;
    wall.start();
    const double threadStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const bool silent = modRS232::SendReceive(QStringLiteral("PXM??\r"), 100, 0).isEmpty();
    const double threadCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
    const double processCpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    const double waited = double(wall.nsecsElapsed()) / 1e9;
    std::printf("silent time-out:      %.3f s waited (%s)\n", waited, silent ? "no reply" : "a reply came");
    // Each share is CPU time over wall time. For example, 2 ms of CPU over a 0.5 s wait is 0.4 %
    // of one core.
    std::printf("CPU while waiting:    %.1f ms on the link's thread (%.3f%% of one core), "
                "%.1f ms in the whole process with the simulator (%.3f%%)\n",
                threadCpu * 1e3, 100.0 * threadCpu / waited, processCpu * 1e3, 100.0 * processCpu / waited);

    modRS232::ClosePort();
    (void)simulator.stop();
    return 0;
}
