#include "lan/frmLAN.h"
#include "mainwindow/frmWizard.h"

// The LAN button's handler has already made the autosave; the window makes its own as well, since it
// can be opened from elsewhere.
void frmWizard::openLanWindow() {
    (void)frmLAN::showModal(this);
}
