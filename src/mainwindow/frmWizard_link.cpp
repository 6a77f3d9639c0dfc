#include "mainwindow/frmWizard.h"

#include "link/SystemCommands.h"
#include "link/modRS232.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"

#include <QComboBox>

namespace {

constexpr int PortCount = 8;

} // namespace

bool frmWizard::portIsOpen() const {
    return modRS232::ComHandle != -1;
}

void frmWizard::markNoPortOpen() {
    modRS232::ComHandle = -1;
}

// The connection switched the echo flags on; the controller gets back the flags the record holds now. Nothing
// unread is written back: flags that were not read in this connection stay as the controller has them.
bool frmWizard::sendModeFlagsBack() {
    if (m_modeFlagsUnread || !portIsOpen())
        return true;
    const project::ControllerStateRecord &state = project::ProjectData.ControllerState;
    return modProg::SetModeFlags(state.VolumeScale != 0, state.EchoFlag1 != 0, state.EchoFlag2 != 0,
                                 state.EchoFlag3 != 0, state.ModeFlag5 != 0);
}

void frmWizard::SetComponentMark(int element, bool present) {
    setComponentPicture(element, present);
}

void frmWizard::closePort() {
    modRS232::ClosePort();
}

int frmWizard::portMaxBaud(const QString &port) const {
    return modRS232::GetPortMaxBaud(port);
}

void frmWizard::autoSave() {
    modFile::AutoSave();
}

void frmWizard::FillComPortList(QComboBox &list) {
    setCursor(Qt::WaitCursor);
    const int selected = list.currentIndex();
    list.clear();
    for (int port = 1; port <= PortCount; ++port) {
        const QString name = QStringLiteral("COM%1:").arg(port);
        const int maxBaud = portMaxBaud(name);
        list.addItem(maxBaud > 0 ? name : QStringLiteral("----"), maxBaud);
    }
    list.setCurrentIndex(selected < 0 ? 0 : selected);
    unsetCursor();
}
