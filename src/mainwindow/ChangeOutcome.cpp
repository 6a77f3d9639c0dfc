#include "mainwindow/ChangeOutcome.h"

#include "link/modRS232.h"

namespace wizard {

// A port that vanished during the exchange may have carried the change before it went: that end is
// unknown, not unsent.
bool nothingWentOut() {
    return !modRS232::PortIsOpen() && !modRS232::PortGone;
}

} // namespace wizard
