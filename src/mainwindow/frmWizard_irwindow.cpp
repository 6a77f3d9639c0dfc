/*
 * Hands this window to frmIRControl::showModal as the infrared window's owner.
 */
#include "mainwindow/frmWizard.h"

#include "commands/frmIRControl.h"

void frmWizard::openIRControlWindow() {
    frmIRControl::showModal(this);
}
