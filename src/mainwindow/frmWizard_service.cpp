#include "mainwindow/WindowLifetime.h"
#include "mainwindow/frmService.h"
#include "mainwindow/frmWizard.h"

#include "platform/Boxes.h"
#include "platform/Settings.h"

#include <QPushButton>

namespace {

// The code is a setting so that service staff can change it without a new build; the default is the
// code the controller's service documents give.
QString serviceAccessCode() {
    return platform::GetSetting(QStringLiteral("Service"), QStringLiteral("AccessCode"),
                                QStringLiteral("vintrub"));
}

} // namespace

// The way to the service dialog, whatever the connection state; not while a run holds the (hidden) service
// button, as the code's input box would hold the run still.
void frmWizard::lblRS232Connection_DblClick() {
    if (m_connection.cmdService->isEnabled())
        cmdService_Click();
}

// A wrong or cancelled code gets no reaction at all; the prompt can be repeated.
void frmWizard::cmdService_Click() {
    const QString typed =
        platform::InputBox(QStringLiteral("Hardware Service Password ?"), QStringLiteral("Service Password"),
                           QString(), platform::InputEcho::Masked);
    if (typed != serviceAccessCode())
        return;
    if (!m_service) {
        m_service = new frmService;
        wizard::closeWith(*this, m_service);
    }
    m_service->show();
    m_service->raise();
    m_service->activateWindow();
}
