#include "mainwindow/RoomZonePage.h"

#include "mainwindow/MouseEvents.h"
#include "mainwindow/PageHost.h"
#include "mainwindow/RoomPageMarks.h"

#include "controls/AccessibleNames.h"
#include "controls/Fader.h"
#include "controls/Notice.h"
#include "controls/RegisterTab.h"
#include "controls/RunGate.h"
#include "link/ReadAll.h"
#include "link/ZoneCommands.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <algorithm>

namespace wizard {

namespace {

using modLanguage::LanguageText;
using project::ProjectData;

constexpr int InputTab = 1;
constexpr int FirstRoomTab = 2;
constexpr int LastRoomTab = 11;
constexpr int ZoneTabs = LastRoomTab;

bool isRoomTab(int tab) {
    return tab >= FirstRoomTab && tab <= LastRoomTab;
}

project::RoomRecord &roomOfTab(int tab) {
    return ProjectData.Rooms[tab - FirstRoomTab];
}

project::Flag flagOf(bool on) {
    return on ? project::FlagTrue : project::FlagFalse;
}

} // namespace

RoomZonePage::RoomZonePage(PageHost &host, QWidget *parent)
    : WizardPage(host, 2, parent), m_controls(buildRoomZonePage(*this)) {
    RegisterTab *tabs = m_controls.TabRoomZone;
    // A tab shown refills the page from the record, and that clamps the input gains into their range.
    runs::connect(tabs, &RegisterTab::TabClick, this, &RoomZonePage::TabRoomZone_TabClick);
    // Each time the page comes into view the strip lays itself out again and falls back to tab 1.
    onEvent(*tabs, QEvent::Show,
            [this](QEvent *) { QTimer::singleShot(0, this, &RoomZonePage::restoreZoneTabAfterLayout); });
    for (int index = 0; index < RoomZonePageControls::InputSelectButtons; ++index) {
        runs::connect(m_controls.cmdInputSelect[index], &QPushButton::clicked, this,
                      [this, index] { cmdInputSelect_Click(index); });
        // The names follow the language, which gives the buttons their tips.
        onEvent(*m_controls.cmdInputSelect[index], QEvent::ToolTipChange,
                [this](QEvent *) { nameInputChoices(); });
    }
    runs::connect(m_controls.chkMuteVideo, &QCheckBox::toggled, this, &RoomZonePage::chkMuteVideo_Click);
    runs::connect(m_controls.chkMuteAudio, &QCheckBox::toggled, this, &RoomZonePage::chkMuteAudio_Click);
    runs::connect(m_controls.chkPriVideo, &QCheckBox::toggled, this, &RoomZonePage::chkPriVideo_Click);
    connect(m_controls.tmrPriVideo, &QTimer::timeout, this, &RoomZonePage::tmrPriVideo_Timer);
    QLineEdit *name = m_controls.txtRoomName;
    runs::onInput(*name, QEvent::KeyRelease, [this](QEvent *event) {
        const auto *key = static_cast<QKeyEvent *>(event);
        txtRoomName_KeyUp(key->key(), static_cast<int>(key->modifiers()));
    });
    // A name pasted or dropped with the mouse releases no key, but must not be lost either.
    runs::connect(name, &QLineEdit::textEdited, this, &RoomZonePage::storeRoomName);
    connectLevelControls();
    connectControllerOptions();
    for (int index = 0; index < RoomZonePageControls::Presets; ++index) {
        runs::connect(m_controls.cmdPresetSave[index], &QPushButton::clicked, this,
                      [this, index] { cmdPresetSave_Click(index); });
        runs::connect(m_controls.cmdPresetSet[index], &QPushButton::clicked, this,
                      [this, index] { cmdPresetSet_Click(index); });
    }
    // Until a tab is picked the page shows the input panel, as the strip's first tab.
    showZoneTabControls(0);
}

void RoomZonePage::setupZoneTabs() {
    RegisterTab *tabs = m_controls.TabRoomZone;
    tabs->setTabCount(ZoneTabs);
    tabs->SetTabCaption(1, QStringLiteral("Input"));
    for (int tab = 2; tab <= ZoneTabs; ++tab)
        tabs->SetTabCaption(tab, QStringLiteral("Output %1").arg(tab - 1));
    nameLevelControls();
    nameInputChoices();
    nameMonitorChoices();
}

void RoomZonePage::reportChange(const QString &control, const QString &refusal) {
    if (refusal.isEmpty() && control != m_statusAbout)
        return;
    m_statusAbout = refusal.isEmpty() ? QString() : control;
    controls::showNotice(*m_controls.lblChangeStatus, refusal);
}

void RoomZonePage::reportSwitch(const QString &control, bool taken) {
    reportChange(control, taken ? QString() : LanguageText[msg::SwitchNotTaken].arg(control));
}

QString RoomZonePage::zoneControlName(const QWidget &control) const {
    const QString zone = m_controls.TabRoomZone->GetTabCaption(currentZoneTab()).trimmed();
    return QStringLiteral("%1 %2").arg(zone, controls::whatItIs(control)).trimmed();
}

// A screen reader names an input button by the input it chooses and the zone it chooses it for ("Output 3
// Input 2"), in the words the page shows: the zone tab's caption and the button's tip.
void RoomZonePage::nameInputChoices() {
    for (QPushButton *button : m_controls.cmdInputSelect)
        button->setAccessibleName(zoneControlName(*button));
}

int RoomZonePage::currentZoneTab() const {
    return m_controls.TabRoomZone->CurrentTabIndex();
}

void RoomZonePage::setVideoPriorityPoll(bool running) {
    if (running)
        m_controls.tmrPriVideo->start();
    else
        m_controls.tmrPriVideo->stop();
}

void RoomZonePage::restoreZoneTabAfterLayout() {
    RegisterTab *tabs = m_controls.TabRoomZone;
    if (m_zoneTab >= 1 && tabs->CurrentTabIndex() != m_zoneTab)
        tabs->setCurrentTabIndex(m_zoneTab);
}

void RoomZonePage::TabRoomZone_TabClick(int CurrentTabIndex) {
    FillTabCtrl();
    m_zoneTab = CurrentTabIndex;
    showZoneTabControls(CurrentTabIndex);
    nameLevelControls();
    nameInputChoices();
}

// The room panel, the name box and the output-card warning for a room tab; the input panel alone for the
// input tab or no tab.
void RoomZonePage::showZoneTabControls(int tab) {
    QLineEdit *name = m_controls.txtRoomName;
    QFrame *nameFrame = m_controls.shpRoomName;
    QLabel *warning = m_controls.lblWarnNoOutputCard;
    QLabel *cardPresent = m_controls.imgWarnNoOutputCard[0];
    QLabel *cardMissing = m_controls.imgWarnNoOutputCard[1];
    if (isRoomTab(tab)) {
        const int room = tab - 1;
        showZonePanel(true);
        nameFrame->show();
        name->show();
        QString shown = roomOfTab(tab).Name.withoutPadding();
        if (shown.isEmpty())
            shown = QStringLiteral("Room/Zone %1").arg(room);
        name->setText(shown);
        const bool missing = ProjectData.ControllerState.OutputCardFound[room - 1] == 0;
        warning->setVisible(missing);
        cardPresent->setVisible(!missing);
        cardMissing->setVisible(missing);
    } else {
        warning->hide();
        cardPresent->hide();
        cardMissing->hide();
        showZonePanel(false);
        name->hide();
        nameFrame->hide();
    }
    warning->update();
    name->update();
    nameFrame->update();
}

void RoomZonePage::showZonePanel(bool roomPanel) {
    // Both panels share one place on the page; the stack keeps exactly one of them in view.
    auto *stack = m_controls.TabRoomZone->findChild<QStackedLayout *>();
    stack->setCurrentWidget(roomPanel ? m_controls.picRoomZone : m_controls.picInput);
}

void RoomZonePage::FillTabCtrl() {
    const controls::ScopedFlag filling(SuppressEvents);
    const int tab = currentZoneTab();
    const int room = tab < 1 ? 0 : tab - 1;
    if (room == 0) {
        for (int input = 0; input < project::InputCount; ++input) {
            quint8 &gain = ProjectData.InputGain[input];
            gain = std::min<quint8>(gain, 15);
            m_controls.faderInputGain[input]->setValue(gain);
            m_controls.lblInputGain[input]->setText(QStringLiteral("%1 dB").arg(gain));
        }
        ShowMonitorInput(ProjectData.ControllerState.MonitorChannel);
    } else if (room <= project::ZoneCount) {
        project::RoomRecord &record = ProjectData.Rooms[room - 1];
        m_controls.lblRoomNumber->setText(QStringLiteral("%1.").arg(room));
        const struct {
            QCheckBox *box;
            project::Flag value;
        } switches[] = {{m_controls.chkMuteAudio, record.AudioMute},
                        {m_controls.chkMuteVideo, record.VideoMute},
                        {m_controls.chkPriVideo, record.VideoPriority}};
        for (const auto &entry : switches) {
            entry.box->setChecked(entry.value != 0);
            entry.box->update();
        }
        fillRoomLevels(room);
        ShowInputSelect(record.VideoChannel);
        EnableInputSelect();
    }
    m_controls.chkFrontlight->setChecked(ProjectData.ControllerState.FrontLight != 0);
    showControllerOptions();
    m_controls.picRoomZone->update();
    m_controls.picInput->update();
}

void RoomZonePage::ShowInputSelect(int Input) {
    for (int index = 0; index < RoomZonePageControls::InputSelectButtons; ++index)
        setSelectionMark(*m_controls.shpInputSelect[index], index == Input, selectionGreen);
}

void RoomZonePage::EnableInputSelect() {
    const int tab = currentZoneTab();
    bool enabled = false;
    if (isRoomTab(tab)) {
        const project::RoomRecord &record = roomOfTab(tab);
        enabled = !((record.VideoMute != 0 && record.AudioMute != 0) || record.VideoPriority != 0);
    }
    for (QPushButton *button : m_controls.cmdInputSelect)
        button->setEnabled(enabled);
}

// Each switch of the page is a single exchange: one operation at a time, at one gate, and the focus stays on
// the control that made it.
void RoomZonePage::cmdInputSelect_Click(int Index) {
    const int tab = currentZoneTab();
    if (!isRoomTab(tab))
        return;
    (void)host().exchangeOnLink([this, tab, Index] {
        const auto input = static_cast<quint8>(Index);
        if (modChannel::SetChannel(static_cast<quint8>(tab - 1), input, true, true)) {
            ShowInputSelect(Index);
            roomOfTab(tab).VideoChannel = input;
            roomOfTab(tab).AudioChannel = input;
        } else {
            // A lost port ends the run: the main window reports it once.
            modSendcode::RunMsgBox(LanguageText[msg::ChannelNotSet],
                                   platform::vbCritical | platform::vbMsgBoxSetForeground);
        }
    });
}

void RoomZonePage::chkMuteVideo_Click() {
    switchMute(*m_controls.chkMuteVideo, MutedSignal::Video);
}

void RoomZonePage::chkMuteAudio_Click() {
    switchMute(*m_controls.chkMuteAudio, MutedSignal::Audio);
}

// The record takes the box's state only when the controller accepted it; otherwise the box shows the
// record again.
void RoomZonePage::switchMute(QCheckBox &box, MutedSignal signal) {
    if (SuppressEvents)
        return;
    (void)host().exchangeOnLink([this, &box, signal] {
        const int tab = currentZoneTab();
        if (isRoomTab(tab)) {
            const bool video = signal == MutedSignal::Video;
            project::Flag &recorded = video ? roomOfTab(tab).VideoMute : roomOfTab(tab).AudioMute;
            const bool on = box.isChecked();
            const bool taken = modChannel::SetMute(static_cast<quint8>(tab - 1), on, video, !video);
            if (taken)
                recorded = flagOf(on);
            else
                showRoomSwitch(box, recorded);
            reportSwitch(zoneControlName(box), taken);
        }
        EnableInputSelect();
    });
}

void RoomZonePage::chkPriVideo_Click() {
    if (SuppressEvents)
        return;
    (void)host().exchangeOnLink([this] {
        const int tab = currentZoneTab();
        const bool on = m_controls.chkPriVideo->isChecked();
        // Zone 0 (no tab, or the input tab where the box is not shown) is refused without sending.
        const int room = std::max(tab - 1, 0);
        const bool confirmed = modChannel::SetVideoPriority(static_cast<quint8>(room), on);
        if (isRoomTab(tab)) {
            if (confirmed)
                roomOfTab(tab).VideoPriority = flagOf(on);
            else
                showRoomSwitch(*m_controls.chkPriVideo, roomOfTab(tab).VideoPriority);
            reportSwitch(zoneControlName(*m_controls.chkPriVideo), confirmed);
        }
        EnableInputSelect();
    });
}

// The page shows what the controller holds: after a change the controller did not take, the box shows
// again what it still has.
void RoomZonePage::showRoomSwitch(QCheckBox &box, project::Flag recorded) {
    const controls::ScopedFlag showing(SuppressEvents);
    box.setChecked(recorded != 0);
}

void RoomZonePage::tmrPriVideo_Timer() {
    // One operation at a time, at one gate: the poll is a single exchange. A run holds the link: a tick that
    // comes while any run goes, on the link or not, is skipped (it would take another exchange's reply), and
    // so is one while a box or another window covers the page: nothing beneath them starts an exchange.
    if (runs::going() || runs::covered(*this))
        return;
    const int tab = currentZoneTab();
    if (!isRoomTab(tab) || roomOfTab(tab).VideoPriority != project::FlagTrue)
        return;
    if (!modRS232::PortIsOpen()) {
        m_controls.tmrPriVideo->stop();
        return;
    }
    (void)host().exchangeOnLink([this, tab] {
        (void)modHelp2::GetAllChannel();
        ShowInputSelect(modHelp2::GetVideoChannel(static_cast<quint8>(tab - 1)));
    });
}

void RoomZonePage::txtRoomName_KeyUp(int KeyCode, int Shift) {
    Q_UNUSED(KeyCode);
    Q_UNUSED(Shift);
    storeRoomName();
}

void RoomZonePage::storeRoomName() {
    const int tab = currentZoneTab();
    if (isRoomTab(tab))
        roomOfTab(tab).Name = m_controls.txtRoomName->text();
}

} // namespace wizard
