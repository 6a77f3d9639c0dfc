#include "mainwindow/RoomPageMarks.h"
#include "mainwindow/frmWizard.h"

#include "link/SystemCommands.h"
#include "link/ZoneCommands.h"
#include "project/ProjectRecord.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using project::ProjectData;

constexpr int MonitorButtons = wizard::RoomZonePageControls::MonitorButtons;
constexpr int EchoBoxes = wizard::RoomZonePageControls::EchoBoxes;

project::Flag &echoFlag(int box) {
    project::ControllerStateRecord &state = ProjectData.ControllerState;
    project::Flag *flags[EchoBoxes] = {&state.EchoFlag1, &state.EchoFlag2, &state.EchoFlag3};
    return *flags[box];
}

} // namespace

void frmWizard::connectControllerOptions() {
    for (int index = 0; index < MonitorButtons; ++index) {
        connect(m_roomZone.cmdMonitorInput[index], &QPushButton::clicked, this,
                [this, index] { cmdMonitorInput_Click(index); });
    }
    // Only the user changes the echo boxes; showing the record must not write it back box by box.
    for (int index = 0; index < EchoBoxes; ++index) {
        connect(m_roomZone.chkEcho[index], &QCheckBox::clicked, this,
                [this, index] { chkEcho_Click(index); });
    }
    connect(m_roomZone.chkFrontlight, &QCheckBox::toggled, this, &frmWizard::chkFrontlight_Click);
    ShowMonitorInput(ProjectData.ControllerState.MonitorChannel);
    showControllerOptions();
}

void frmWizard::lockMonitorButtons(bool locked) {
    QGroupBox *frame = m_roomZone.FrameMonitor;
    auto buttons = [this, locked] {
        for (QPushButton *button : m_roomZone.cmdMonitorInput)
            button->setEnabled(!locked);
    };
    if (locked) {
        buttons();
        frame->setEnabled(false);
    } else {
        frame->setEnabled(true);
        buttons();
    }
}

void frmWizard::cmdMonitorInput_Click(int Index) {
    lockMonitorButtons(true);
    quint8 &stored = ProjectData.ControllerState.MonitorChannel;
    const quint8 before = stored;
    ShowMonitorInput(Index);
    stored = static_cast<quint8>(Index);
    // The choice is the record's whether or not the controller confirms it now; the transfer sends it
    // again. Only a refusal keeps what the controller still has, and the page shows that.
    if (modChannel::SetMonitorChannel(stored) == modDatatable::Answer::Refused) {
        stored = before;
        ShowMonitorInput(before);
    }
    lockMonitorButtons(false);
}

void frmWizard::ShowMonitorInput(int Channel) {
    for (int index = 0; index < MonitorButtons; ++index) {
        wizard::setSelectionMark(*m_roomZone.shpMonitorInput[index], index == Channel,
                                 index == 0 ? wizard::selectionRed : wizard::selectionGreen);
    }
}

void frmWizard::chkEcho_Click(int Index) {
    Q_UNUSED(Index);
    for (int box = 0; box < EchoBoxes; ++box) {
        const bool set = m_roomZone.chkEcho[box]->isChecked();
        echoFlag(box) = set ? project::FlagTrue : project::FlagFalse;
    }
}

void frmWizard::chkFrontlight_Click() {
    if (SuppressEvents != 0)
        return;
    QCheckBox *box = m_roomZone.chkFrontlight;
    const bool on = box->isChecked();
    project::Flag &stored = ProjectData.ControllerState.FrontLight;
    // The light is the record's whatever the controller answers, unless it refused: then the box shows
    // again what the controller still has.
    if (modProg::SetFrontLight(on) != modDatatable::Answer::Refused) {
        stored = on ? project::FlagTrue : project::FlagFalse;
        return;
    }
    SuppressEvents = -1;
    box->setChecked(stored != 0);
    SuppressEvents = 0;
}

// The volume scale option and the echo boxes show the flags the record holds, which are the ones the
// controller gets back when the connection ends.
void frmWizard::showControllerOptions() {
    const qint16 suppressed = SuppressEvents;
    SuppressEvents = -1;
    const bool logarithmic = ProjectData.ControllerState.VolumeScale != 0;
    m_roomZone.optVolCntl[logarithmic ? 0 : 1]->setChecked(true);
    for (int box = 0; box < EchoBoxes; ++box)
        m_roomZone.chkEcho[box]->setChecked(echoFlag(box) != 0);
    SuppressEvents = suppressed;
}
