#pragma once

#include <initializer_list>

class frmWizard;

// The looks of the connection page that the search, the close, the transfer-all command and the resets
// share.
namespace wizard {

// The lamp on the bottom bar: green while a port is open for the controller, red otherwise.
void setConnectionLamp(frmWizard &window, bool connected);

// The transfer-all icon and hint: the icon and a red hint when a transfer can start, the grey icon and a
// grey hint otherwise. The button itself is not touched.
void showRefreshAllLook(frmWizard &window, bool available);

void enableControls(frmWizard &window, std::initializer_list<const char *> names, bool enabled);
void showControls(frmWizard &window, std::initializer_list<const char *> names, bool shown);

} // namespace wizard
