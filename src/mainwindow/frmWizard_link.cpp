#include "mainwindow/ConnectionPage.h"
#include "mainwindow/WizardControls.h"
#include "mainwindow/frmWizard.h"

#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "project/ProjectFile.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QLabel>
#include <QTimer>

namespace {

// A pulled adapter is noticed within this time when nothing is sent.
constexpr int PortWatchMs = 1000;
// How often the report of a lost port looks whether the run that noticed it has ended.
constexpr int PortLostRetryMs = 50;

} // namespace

void frmWizard::showLamp(bool connected) {
    QLabel *lamp = m_frame.shpRS232ConnectionLED;
    wizard::setPicture(*lamp, connected ? QStringLiteral("lamp-connected.svg")
                                        : QStringLiteral("lamp-disconnected.svg"));
    lamp->repaint();
}

void frmWizard::markNoPortOpen() {
    modRS232::ComHandle = -1;
}

void frmWizard::closePort() {
    modRS232::ClosePort();
}

void frmWizard::autoSave() {
    modFile::AutoSave();
}

void frmWizard::watchForLostPort() {
    modRS232::setPortLostHandler([this](const QString &reason) { portLost(reason); });
    m_portWatch = new QTimer(this);
    m_portWatch->setInterval(PortWatchMs);
    connect(m_portWatch, &QTimer::timeout, this, [] { modRS232::CheckPort(); });
    m_portWatch->start();
}

void frmWizard::portLost(const QString &reason) {
    showLamp(false);
    m_portLostReason = reason;
    if (!m_portLostPending) {
        m_portLostPending = true;
        QTimer::singleShot(0, this, &frmWizard::showPortLost);
    }
}

// A lost port ends the run: the run ends at its next step without a box of its own, and only once the link
// is free does the one message come. The connection page shows what closing the connection leaves, with
// nothing sent: the port is gone.
void frmWizard::showPortLost() {
    if (m_runDepth > 0 || modRS232::LinkBusy()) {
        QTimer::singleShot(PortLostRetryMs, this, &frmWizard::showPortLost);
        return;
    }
    m_portLostPending = false;
    m_connection->showDisconnected();
    platform::MsgBox(modLanguage::LanguageText[msg::PortLost].arg(m_connection->portName(), m_portLostReason),
                     platform::vbCritical | platform::vbMsgBoxSetForeground);
}
