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

// A wrong code says so; a cancelled prompt (or one left empty) is the user's own choice and gets no word.
// The prompt can be repeated.
void ConnectionPage::cmdService_Click() {
    const auto &text = modLanguage::LanguageText;
    const QString typed =
        platform::InputBox(text[msg::ServicePasswordPrompt], text[msg::ServicePasswordTitle], QString(),
                           platform::InputEcho::Masked);
    if (typed.isEmpty())
        return;
    if (typed != serviceAccessCode()) {
        platform::MsgBox(text[msg::WrongServiceCode],
                         platform::vbExclamation | platform::vbMsgBoxSetForeground,
                         text[msg::ServicePasswordTitle]);
        return;
    }
    if (!m_service) {
        m_service = new frmService;
        closeWith(*window(), m_service);
    }
    m_service->show();
    m_service->raise();
    m_service->activateWindow();
}

} // namespace wizard
