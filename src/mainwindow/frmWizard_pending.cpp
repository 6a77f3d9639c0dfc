#include "mainwindow/frmWizard.h"

// Entry points whose work belongs to the welcome page, the recent files, the room/zone page, the bus
// pages, the overview, the infrared codes and the secondary windows. The window calls them at the points its
// start-up, shutdown and navigation give; each is filled in where its own behaviour is built.

void frmWizard::openIRControlWindow() {}

void frmWizard::openLanWindow() {}

void frmWizard::PaintWelcomePage() {}

void frmWizard::RefreshRecentFileMenu() {}

void frmWizard::InitFuncTable() {}

// The group list shows the record's flags; it never writes them back while the pages are set up.
void frmWizard::listQLVFuncGroupActiv_Click() {}

void frmWizard::cmbQLVFunc_Click() {}

void frmWizard::FillEIBKNXList() {}

void frmWizard::FillTabCtrl() {}

void frmWizard::FillCtrl() {}

// After connecting, the controller's infrared version goes into the record (modIRControl::GetIRVersion).
void frmWizard::readIRVersion() {}
