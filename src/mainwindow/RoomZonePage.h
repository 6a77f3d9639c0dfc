#pragma once

#include "mainwindow/ChangeOutcome.h"
#include "mainwindow/RoomZonePageControls.h"
#include "mainwindow/WizardPage.h"

#include <QList>
#include <QPointer>

class QCheckBox;

namespace wizard {

// Page 2, rooms and zones: the zone tabs; on the input tab the input gains, the monitor input and the
// controller's options (volume scale, echo flags, front light); on a room tab the room's name, input,
// mutes, video priority, audio levels and presets. Each change goes to the controller at once.
class RoomZonePage : public WizardPage {
    Q_OBJECT

public:
    RoomZonePage(PageHost &host, QWidget *parent);

    [[nodiscard]] const RoomZonePageControls &controls() const { return m_controls; }
    [[nodiscard]] QList<QWidget *> tabOrder() const override { return wizard::tabOrder(m_controls); }
    // The whole page: it edits the record that a run reads and writes.

    void setupZoneTabs();
    // Shows the record on the zone tab in view.
    void FillTabCtrl();
    // The poll of the video channel of a zone with video priority.
    void setVideoPriorityPoll(bool running);
    // The volume scale option and the echo boxes show the flags the record holds.
    void showControllerOptions();

    void TabRoomZone_TabClick(int CurrentTabIndex);
    void ShowInputSelect(int Input);
    void EnableInputSelect();
    void cmdInputSelect_Click(int Index);
    void chkMuteVideo_Click();
    void chkMuteAudio_Click();
    void chkPriVideo_Click();
    void tmrPriVideo_Timer();
    void txtRoomName_KeyUp(int KeyCode, int Shift);
    void FaderPlus(int FaderID);
    void FaderMinus(int FaderID);
    void FaderText(int FaderID);
    void FaderSave(int FaderID);
    [[nodiscard]] QString VolumeText(int iValue) const;
    void cmdSetZerodB_Click();
    void cmdInputZerodB_Click();
    void optVolCntl_Click(int Index);
    void cmdMonitorInput_Click(int Index);
    void ShowMonitorInput(int Channel);
    void chkEcho_Click(int Index);
    void chkFrontlight_Click();
    void cmdPresetSave_Click(int Index);
    void cmdPresetSet_Click(int Index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A level as its fader showed it when it changed, for the zone (0 for an input's gain) then in view.
    struct LevelChange {
        int faderId;
        int zone;
        quint8 value;
    };
    void connectLevelControls();
    // Names the faders and their buttons for screen readers after the zone tab in view.
    void nameLevelControls();
    // Names the input buttons by the input and the zone tab in view.
    void nameInputChoices();
    // Names the monitor buttons by the monitor and the source each chooses.
    void nameMonitorChoices();
    // The status line says what the controller did not take of a change of the named control, or that
    // what it took is not known (refusal given), until a later change of that control is taken (refusal
    // empty).
    void reportChange(const QString &control, const QString &refusal);
    // The same for a switch (or a button that chooses), by how its change ended and what the record kept.
    void reportSwitch(const QString &control, ChangeEnd end, Keeping keeping);
    // The name of a switch or button of the zone tab in view ("Output 3 Video mute").
    [[nodiscard]] QString zoneControlName(const QWidget &control) const;
    void connectControllerOptions();
    [[nodiscard]] int currentZoneTab() const;
    void showZonePanel(bool roomPanel);
    void showZoneTabControls(int tab);
    void restoreZoneTabAfterLayout();
    enum class MutedSignal { Video, Audio };
    void switchMute(QCheckBox &box, MutedSignal signal);
    void showRoomSwitch(QCheckBox &box, qint16 recorded);
    void fillRoomLevels(int room);
    void storeRoomName();
    void sendLevel(const LevelChange &level);
    void switchMonitor(int source);
    void switchFrontLight();
    // The fader and label of an input's gain (0 to 3) from the record.
    void showInputGain(int input);
    void recallPreset(int room, int Index);

    RoomZonePageControls m_controls;
    // The tab the page showed last, selected again when the strip's own layout falls back to tab 1.
    int m_zoneTab = 0;
    // The control the status line speaks of, while it says what the controller did not take.
    QString m_statusAbout;
};

} // namespace wizard
