#include "mainwindow/frmWizard.h"

// Entry points whose work belongs to the infrared codes and the LAN window. The window calls them at the
// points its navigation gives; each is filled in where its own behaviour is built.

void frmWizard::openLanWindow() {}
