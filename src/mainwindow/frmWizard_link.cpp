#include "mainwindow/ConnectionPage.h"
#include "mainwindow/WizardControls.h"
#include "mainwindow/frmWizard.h"

#include "controls/RunGate.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "project/ProjectFile.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QLabel>
#include <QTimer>

#include <utility>

namespace {

// A pulled adapter is noticed within this time when nothing is sent.
constexpr int PortWatchMs = 1000;

} // namespace

void frmWizard::showLamp(bool connected) {
    QLabel *lamp = m_frame.shpRS232ConnectionLED;
    wizard::setPicture(*lamp, connected ? QStringLiteral("lamp-connected.svg")
                                        : QStringLiteral("lamp-disconnected.svg"));
    lamp->repaint();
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
    if (!std::exchange(m_portLostPending, true))
        runs::whenFree(*this, [this] { showPortLost(); });
}

// A lost port ends the run: the run ends at its next step without a box of its own, and the one message comes
// once no run goes and no question waits; after a Yes to quitting, the program ends without it. The
// connection page shows what closing the connection leaves, with nothing sent: the port is gone.
void frmWizard::showPortLost() {
    m_portLostPending = false;
    if (m_ended || runs::quitRequested())
        return;
    m_connection->showDisconnected();
    platform::MsgBox(modLanguage::LanguageText[msg::PortLost].arg(m_connection->portName(), m_portLostReason),
                     platform::vbCritical | platform::vbMsgBoxSetForeground);
}
