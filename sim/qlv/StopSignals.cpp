/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP, with no extra signals blocked and no flags
 * set.
 */
#include "StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace qlvsim {

void onStopSignals(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace qlvsim
