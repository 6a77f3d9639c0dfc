#include "mainwindow/ConnectionPage.h"

#include "mainwindow/WindowLifetime.h"
#include "mainwindow/frmService.h"
#include "mainwindow/frmZEBBus.h"

#include "commands/frmIRControl.h"
#include "lan/frmLAN.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QPushButton>

namespace wizard {

namespace {

// The code is a setting so that service staff can change it without a new build; the default is the
// code the controller's service documents give.
QString serviceAccessCode() {
    return platform::GetSetting(QStringLiteral("Service"), QStringLiteral("AccessCode"),
                                QStringLiteral("vintrub"));
}

} // namespace

// The windows the page opens are owned by the main window.
void ConnectionPage::cmdEditExpanded_Click() {
    frmIRControl::showModal(window());
}

void ConnectionPage::cmdEditZEBBus_Click() {
    frmZEBBus dialog(window());
    dialog.exec();
}

// The LAN window makes the autosave before it opens itself, whoever opens it.
void ConnectionPage::cmdEditLAN_Click() {
    (void)frmLAN::showModal(window());
}

// Not while a run holds the (hidden) service button, as the code's input box would hold the run still.
bool ConnectionPage::serviceOffered() const {
    return m_controls.cmdService->isEnabled();
}

// A wrong or cancelled code gets no reaction at all; the prompt can be repeated.
void ConnectionPage::cmdService_Click() {
    const QString typed = platform::InputBox(modLanguage::LanguageText[msg::ServicePasswordPrompt],
                                             modLanguage::LanguageText[msg::ServicePasswordTitle], QString(),
                                             platform::InputEcho::Masked);
    if (typed != serviceAccessCode())
        return;
    if (!m_service) {
        m_service = new frmService;
        closeWith(*window(), m_service);
    }
    m_service->show();
    m_service->raise();
    m_service->activateWindow();
}

} // namespace wizard
