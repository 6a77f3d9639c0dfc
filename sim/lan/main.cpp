#include "LanModule.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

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
        return 2;
    }
    lansim::LanModule module(*options);
    running = &module;
    struct sigaction action {};
    action.sa_handler = stopOnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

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
