#include "mainwindow/frmWizard.h"

// Entry points whose work belongs to the infrared codes and the LAN window.
// The window calls them at the points its start-up, connection and navigation give; each is filled in
// where its own behaviour is built.

void frmWizard::openIRControlWindow() {}

void frmWizard::TransferAllData() {}
