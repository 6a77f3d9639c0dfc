#include "mainwindow/PageHost.h"
#include "mainwindow/MouseEvents.h"
#include "mainwindow/RoomPageMarks.h"
#include "mainwindow/RoomZonePage.h"

#include "controls/AccessibleNames.h"
#include "controls/RunGate.h"
#include "link/SystemCommands.h"
#include "link/ZoneCommands.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace wizard {

namespace {

using modLanguage::LanguageText;
using project::ProjectData;

constexpr int MonitorButtons = RoomZonePageControls::MonitorButtons;
constexpr int EchoBoxes = RoomZonePageControls::EchoBoxes;

project::Flag &echoFlag(int box) {
    project::ControllerStateRecord &state = ProjectData.ControllerState;
    project::Flag *flags[EchoBoxes] = {&state.EchoFlag1, &state.EchoFlag2, &state.EchoFlag3};
    return *flags[box];
}

} // namespace

void RoomZonePage::connectControllerOptions() {
    for (int index = 0; index < MonitorButtons; ++index) {
        runs::connect(m_controls.cmdMonitorInput[index], &QPushButton::clicked, this,
                      [this, index] { cmdMonitorInput_Click(index); });
        // The names follow the language, which gives the buttons their tips.
        onEvent(*m_controls.cmdMonitorInput[index], QEvent::ToolTipChange,
                [this](QEvent *) { nameMonitorChoices(); });
    }
    // Whichever way a box is toggled (a click, a key, an accessibility tool's toggle), the record takes it;
    // showing the record does not write it back box by box.
    for (int index = 0; index < EchoBoxes; ++index) {
        runs::connect(m_controls.chkEcho[index], &QCheckBox::toggled, this, [this, index] {
            if (!SuppressEvents)
                chkEcho_Click(index);
        });
    }
    runs::connect(m_controls.chkFrontlight, &QCheckBox::toggled, this, &RoomZonePage::chkFrontlight_Click);
    ShowMonitorInput(ProjectData.ControllerState.MonitorChannel);
    showControllerOptions();
}

// A screen reader names a monitor button by the source it chooses for the monitor ("Monitor Ausgang 1"), in
// the words the page shows: the monitor's caption and the button's tip or caption.
void RoomZonePage::nameMonitorChoices() {
    const QString monitor = m_controls.lblMonitor->text().trimmed();
    for (QPushButton *button : m_controls.cmdMonitorInput)
        button->setAccessibleName(
            QStringLiteral("%1 %2").arg(monitor, controls::whatItIs(*button)).trimmed());
}

void RoomZonePage::cmdMonitorInput_Click(int Index) {
    (void)host().exchangeOnLink([this, Index] { switchMonitor(Index); });
}

void RoomZonePage::switchMonitor(int Index) {
    quint8 &stored = ProjectData.ControllerState.MonitorChannel;
    const quint8 before = stored;
    ShowMonitorInput(Index);
    stored = static_cast<quint8>(Index);
    // The page shows what the controller holds: the choice is the record's whether or not the controller
    // confirms it now (the transfer sends it again); only a refusal keeps what the controller still has.
    const bool refused = modChannel::SetMonitorChannel(stored) == modDatatable::Answer::Refused;
    if (refused) {
        stored = before;
        ShowMonitorInput(before);
    }
    const auto sourceName = [this](int source) {
        return controls::whatItIs(*m_controls.cmdMonitorInput[source]);
    };
    const QString monitor = m_controls.lblMonitor->text().trimmed();
    reportChange(monitor, refused ? LanguageText[msg::ChangeRefused].arg(monitor, sourceName(Index),
                                                                         sourceName(before))
                                  : QString());
}

void RoomZonePage::ShowMonitorInput(int Channel) {
    for (int index = 0; index < MonitorButtons; ++index) {
        setSelectionMark(*m_controls.shpMonitorInput[index], index == Channel,
                         index == 0 ? selectionRed : selectionGreen);
    }
}

void RoomZonePage::chkEcho_Click(int Index) {
    Q_UNUSED(Index);
    for (int box = 0; box < EchoBoxes; ++box) {
        const bool set = m_controls.chkEcho[box]->isChecked();
        echoFlag(box) = set ? project::FlagTrue : project::FlagFalse;
    }
}

void RoomZonePage::chkFrontlight_Click() {
    if (!SuppressEvents)
        (void)host().exchangeOnLink([this] { switchFrontLight(); });
}

void RoomZonePage::switchFrontLight() {
    QCheckBox *box = m_controls.chkFrontlight;
    const bool on = box->isChecked();
    project::Flag &stored = ProjectData.ControllerState.FrontLight;
    // The page shows what the controller holds: the light is the record's whatever the controller answers,
    // unless it refused; then the box shows again what the controller still has.
    const bool taken = modProg::SetFrontLight(on) != modDatatable::Answer::Refused;
    reportSwitch(controls::whatItIs(*box), taken);
    if (taken) {
        stored = on ? project::FlagTrue : project::FlagFalse;
        return;
    }
    const controls::ScopedFlag showing(SuppressEvents);
    box->setChecked(stored != 0);
}

// The flags the record holds are the ones the controller gets back when the connection ends.
void RoomZonePage::showControllerOptions() {
    const controls::ScopedFlag showing(SuppressEvents);
    const bool logarithmic = ProjectData.ControllerState.VolumeScale != 0;
    m_controls.optVolCntl[logarithmic ? 0 : 1]->setChecked(true);
    for (int box = 0; box < EchoBoxes; ++box)
        m_controls.chkEcho[box]->setChecked(echoFlag(box) != 0);
}

} // namespace wizard
