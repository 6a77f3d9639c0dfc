#pragma once

#include <QList>

#include <array>

class Fader;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;
class RegisterTab;

namespace wizard {

// The controls of the room/zone page (page 2) that the page's code works with, as the page's layout
// made them: the zone tabs, the input panel (gains, monitor, controller options) and the room panel
// (input choice, switches, levels, presets).
struct RoomZonePageControls {
    static constexpr int InputSelectButtons = 5;
    static constexpr int Inputs = 4;
    static constexpr int MonitorButtons = 15;
    static constexpr int EchoBoxes = 3;
    static constexpr int Presets = 2;
    static constexpr int VolumeScales = 2;
    static constexpr int CardMarks = 2;
    static constexpr int PlayerButtons = 12;

    RegisterTab *TabRoomZone = nullptr;
    QFrame *shpRoomName = nullptr;
    QLineEdit *txtRoomName = nullptr;
    // 0: the output card is there, 1: it is missing.
    std::array<QLabel *, CardMarks> imgWarnNoOutputCard{};
    QLabel *lblWarnNoOutputCard = nullptr;
    // Under the panels, on every tab: what the controller did not take of the last change.
    QLabel *lblChangeStatus = nullptr;

    // The input panel.
    QWidget *picInput = nullptr;
    QWidget *picInputGain = nullptr;
    std::array<Fader *, Inputs> faderInputGain{};
    std::array<QLabel *, Inputs> lblInputGain{};
    std::array<QPushButton *, Inputs> cmdInputGainPlus{};
    std::array<QPushButton *, Inputs> cmdInputGainMinus{};
    QPushButton *cmdInputZerodB = nullptr;
    QGroupBox *FrameMonitor = nullptr;
    // The monitor's caption.
    QLabel *lblMonitor = nullptr;
    std::array<QFrame *, MonitorButtons> shpMonitorInput{};
    std::array<QPushButton *, MonitorButtons> cmdMonitorInput{};
    std::array<QRadioButton *, VolumeScales> optVolCntl{};
    std::array<QCheckBox *, EchoBoxes> chkEcho{};
    QCheckBox *chkFrontlight = nullptr;

    // The room panel.
    QWidget *picRoomZone = nullptr;
    QLabel *lblRoomNumber = nullptr;
    std::array<QFrame *, InputSelectButtons> shpInputSelect{};
    std::array<QPushButton *, InputSelectButtons> cmdInputSelect{};
    QCheckBox *chkMuteVideo = nullptr;
    QCheckBox *chkMuteAudio = nullptr;
    QCheckBox *chkPriVideo = nullptr;
    // The player keys, on a panel that is not shown.
    std::array<QPushButton *, PlayerButtons> cmdPlayer{};
    // Polls the video channel of a zone with video priority.
    QTimer *tmrPriVideo = nullptr;
    QWidget *picAudio = nullptr;
    QPushButton *cmdBalanceLeft = nullptr;
    QPushButton *cmdBalanceRight = nullptr;
    Fader *faderBalance = nullptr;
    Fader *faderVolume = nullptr;
    QLabel *lblVolume = nullptr;
    QPushButton *cmdVolumePlus = nullptr;
    QPushButton *cmdVolumeMinus = nullptr;
    Fader *faderBass = nullptr;
    QLabel *lblBass = nullptr;
    QPushButton *cmdBassPlus = nullptr;
    QPushButton *cmdBassMinus = nullptr;
    Fader *faderMiddle = nullptr;
    QLabel *lblMiddle = nullptr;
    QPushButton *cmdMiddlePlus = nullptr;
    QPushButton *cmdMiddleMinus = nullptr;
    Fader *faderTreble = nullptr;
    QLabel *lblTreble = nullptr;
    QPushButton *cmdTreblePlus = nullptr;
    QPushButton *cmdTrebleMinus = nullptr;
    Fader *faderLoudness = nullptr;
    QLabel *lblLoudness = nullptr;
    QPushButton *cmdLoudnessPlus = nullptr;
    QPushButton *cmdLoudnessMinus = nullptr;
    std::array<QPushButton *, Presets> cmdPresetSet{};
    std::array<QPushButton *, Presets> cmdPresetSave{};
    QPushButton *cmdSetZerodB = nullptr;
    QPushButton *cmdExFilter = nullptr;
};

// Places the page's controls on its panel in the state the window opens in.
RoomZonePageControls buildRoomZonePage(QWidget &page);

// The page's controls in the order the Tab key reaches them, after the window's file buttons. A control
// left out is reached last, after the controls of the other pages.
[[nodiscard]] QList<QWidget *> tabOrder(const RoomZonePageControls &page);

} // namespace wizard
