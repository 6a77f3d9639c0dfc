/*
 * Starts the simulated LAN module from the command-line options and serves until a stop signal
 * ends it.
 */
#include "LanModule.h"
#include "qlv/StopSignals.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Set only while the module lives, so the signal handler never reaches a destroyed module.
lansim::LanModule *running = nullptr;

void stopOnSignal(int) {
    if (running)
        running->requestStop();
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QString error;
    const auto options = lansim::parseOptions(app.arguments().mid(1), &error);
    if (!options) {
        std::fprintf(stderr, "lan-sim: %s\n%s", qPrintable(error), qPrintable(lansim::usageText()));
        // Exit code 2 for bad options, 1 when listening fails.
        return 2;
    }
    lansim::LanModule module(*options);
    running = &module;
    qlvsim::onStopSignals(stopOnSignal);

    if (!module.listen(&error)) {
        std::fprintf(stderr, "lan-sim: %s\n", qPrintable(error));
        return 1;
    }
    // Scripts that asked for port 0 read the port from this line.
    std::printf("lan-sim listening on %s:%d\n", qPrintable(module.address()), module.port());
    std::fflush(stdout);
    module.serve();
    running = nullptr;
    return 0;
}
