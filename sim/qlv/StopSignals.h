#pragma once

// Lets a simulator program end cleanly (its state saved, its link removed) when it is interrupted,
// terminated or loses its terminal: handler runs on SIGINT, SIGTERM and SIGHUP.
namespace qlvsim {

void onStopSignals(void (*handler)(int));

} // namespace qlvsim
