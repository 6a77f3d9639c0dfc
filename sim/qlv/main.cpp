/*
 * Runs the simulator from the command line. Bad options print the error and usage and exit with 2.
 * A failed run prints its error and exits with 1. A finished run exits with 0.
 */
#include "Simulator.h"
#include "StopSignals.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Gives the signal handler the simulator; set before the handlers are installed and cleared once
// run returns.
qlvsim::Simulator *running = nullptr;

void stopOnSignal(int) {
    if (running)
        running->requestStop();
}

void printLine(std::FILE *stream, const QString &text) {
    std::fprintf(stream, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QString error;
    const auto options = qlvsim::parseOptions(app.arguments().mid(1), &error);
    if (!options) {
        printLine(stderr, QStringLiteral("qlv-sim: ") + error);
        std::fputs(qPrintable(qlvsim::usageText()), stderr);
        return 2;
    }
    qlvsim::Simulator simulator(*options);
    running = &simulator;
    qlvsim::onStopSignals(stopOnSignal);

    const bool ok = simulator.run(&error);
    running = nullptr;
    if (!ok) {
        printLine(stderr, QStringLiteral("qlv-sim: ") + error);
        return 1;
    }
    return 0;
}
