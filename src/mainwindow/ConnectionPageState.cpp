/*
 * Changes the connection page's looks by finding controls in the wizard window by object name, so
 * code holding only the window can set the lamp, the transfer-all look and control states.
 */
#include "mainwindow/ConnectionPageState.h"

#include "mainwindow/WizardControls.h"
#include "mainwindow/frmWizard.h"

#include <QLabel>

namespace wizard {

void setConnectionLamp(frmWizard &window, bool connected) {
    auto *lamp = window.controlAs<QLabel>(QStringLiteral("shpRS232ConnectionLED"));
    setPicture(*lamp,
               connected ? QStringLiteral("lamp-connected.svg") : QStringLiteral("lamp-disconnected.svg"));
    // repaint paints at once rather than on a later event-loop pass, so the lamp changes even
    // while the caller keeps running.
    lamp->repaint();
}

void showRefreshAllLook(frmWizard &window, bool available) {
    window.controlAs<QWidget>(QStringLiteral("imgQLVRefreshAll"))->setVisible(available);
    window.controlAs<QWidget>(QStringLiteral("imgQLVRefreshAllDisabled"))->setVisible(!available);
    setTextColour(*window.controlAs<QWidget>(QStringLiteral("lblQLVRefreshAll")),
                  available ? hintRed : greyTextColour());
}

void enableControls(frmWizard &window, std::initializer_list<const char *> names, bool enabled) {
    for (const char *name : names)
        window.controlAs<QWidget>(QLatin1String(name))->setEnabled(enabled);
}

void showControls(frmWizard &window, std::initializer_list<const char *> names, bool shown) {
    for (const char *name : names)
        window.controlAs<QWidget>(QLatin1String(name))->setVisible(shown);
}

} // namespace wizard
