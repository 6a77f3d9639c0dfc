// Prints how much the program grows while each secondary window is opened and closed again and again: the
// resident size and the heap in use once the first openings have made what the program keeps for good,
// and their growth over the cycles that follow.
// Offscreen unless QT_QPA_PLATFORM says otherwise (QT_QPA_PLATFORM=xcb under Xvfb shows what a desktop
// session costs). The first argument sets the number of cycles (50); further ones name the flows to run
// (all of them without).
#include "WindowFlows.h"

#include "FirstStart.h"
#include "MemoryInUse.h"
#include "mainwindow/frmWizard.h"
#include "platform/ScriptedBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

// The openings after which the allocator's pools and Qt's caches have settled.
constexpr int settlingCycles = 10;

// The data files the program finds beside itself, in a program folder of its own, so that what the
// windows save lands there.
void copyDataFiles(const QString &folder) {
    for (const char *name : {"Language.dat", "EIBFunc01.qld", "EIBFunc02.qld"})
        QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name)),
                    QDir(folder).filePath(QLatin1String(name)));
}

} // namespace

int main(int argc, char **argv) {
    const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const bench::FirstStart firstStart;
    QApplication app(argc, argv);
    platform::ScriptedBoxes boxes;
    bench::setUpApplication(firstStart, boxes);
    copyDataFiles(firstStart.path());

    frmWizard window;
    if (!bench::showMainWindow(window))
        return 1;

    const bench::MemoryInUse start = bench::MemoryInUse::now();
    std::printf("%d cycles each after %d settling ones, platform %s\n", cycles, settlingCycles,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-22s %12s %12s %14s %14s\n", "window", "RSS kB", "heap kB", "RSS kB/cycle",
                "heap kB/cycle");
    QStringList chosen;
    for (int arg = 2; arg < argc; ++arg)
        chosen << QString::fromLocal8Bit(argv[arg]);
    for (const windowflows::Flow &flow : windowflows::everySecondaryWindow()) {
        if (!chosen.isEmpty() && !chosen.contains(QLatin1String(flow.name)))
            continue;
        if (windowflows::openAndClose(flow, window, boxes) != flow.windows) {
            std::printf("%-22s did not open\n", flow.name);
            continue;
        }
        for (int cycle = 1; cycle < settlingCycles; ++cycle)
            (void)windowflows::openAndClose(flow, window, boxes);
        const bench::MemoryInUse before = bench::MemoryInUse::now();
        for (int cycle = 0; cycle < cycles; ++cycle)
            (void)windowflows::openAndClose(flow, window, boxes);
        boxes.clear();
        QApplication::processEvents();
        const bench::MemoryInUse after = bench::MemoryInUse::now();
        std::printf("%-22s %12.0f %12.0f %14.1f %14.1f\n", flow.name, after.residentKiB, after.heapKiB,
                    (after.residentKiB - before.residentKiB) / cycles,
                    (after.heapKiB - before.heapKiB) / cycles);
    }
    const bench::MemoryInUse end = bench::MemoryInUse::now();
    std::printf("whole run: RSS %.0f -> %.0f kB, heap %.0f -> %.0f kB\n", start.residentKiB, end.residentKiB,
                start.heapKiB, end.heapKiB);
    platform::setBoxHandler(nullptr);
    return 0;
}
