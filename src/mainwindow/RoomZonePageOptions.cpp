#include "mainwindow/ChangeOutcome.h"
#include "mainwindow/MouseEvents.h"
#include "mainwindow/PageHost.h"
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

#include <optional>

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
    const auto source = static_cast<quint8>(Index);
    ShowMonitorInput(Index);
    stored = source;
    // The page shows what the controller holds: the choice is the record's whether or not the controller
    // confirms it now (the transfer sends it again), unless it refused or reports another source when asked
    // after an unclear answer.
    const ChangeOutcome<quint8> outcome =
        outcomeOf<quint8>([source] { return modChannel::SetMonitorChannel(source); }, source,
                          []() -> std::optional<quint8> {
                              if (!modChannel::GetMonitorChannel())
                                  return std::nullopt;
                              return ProjectData.ControllerState.MonitorChannel;
                          });
    stored = recordedValue(outcome, source, Keeping::SentUnlessRefused).value_or(before);
    ShowMonitorInput(stored);
    // Out of range shows as none: a source the program does not know is named by its number.
    const auto sourceName = [this](int shown) {
        return shown < MonitorButtons ? controls::whatItIs(*m_controls.cmdMonitorInput[shown])
                                      : QString::number(shown);
    };
    const QString monitor = m_controls.lblMonitor->text().trimmed();
    QString notice;
    if (outcome.end == ChangeEnd::Refused)
        notice = LanguageText[msg::ChangeRefused].arg(monitor, sourceName(Index), sourceName(before));
    else if (outcome.end == ChangeEnd::HeldOther)
        notice = LanguageText[msg::ChangeUnclearReadBack].arg(monitor, sourceName(Index), sourceName(stored));
    else if (outcome.end == ChangeEnd::Unknown)
        notice = LanguageText[msg::ChangeUnknown].arg(monitor);
    reportChange(monitor, notice);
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
    const project::Flag on = box->isChecked() ? project::FlagTrue : project::FlagFalse;
    project::Flag &stored = ProjectData.ControllerState.FrontLight;
    // The page shows what the controller holds: the light is the record's whatever the controller answers,
    // unless it refused or reports the other state when asked after an unclear answer; then the box shows
    // again what the controller has.
    const ChangeOutcome<project::Flag> outcome =
        outcomeOf<project::Flag>([on] { return modProg::SetFrontLight(on != 0); }, on,
                                 []() -> std::optional<project::Flag> {
                                     project::Flag held = 0;
                                     if (!modProg::GetFrontLight(held))
                                         return std::nullopt;
                                     return held;
                                 });
    stored = recordedValue(outcome, on, Keeping::SentUnlessRefused).value_or(stored);
    reportSwitch(controls::whatItIs(*box), outcome.end, Keeping::SentUnlessRefused);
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
