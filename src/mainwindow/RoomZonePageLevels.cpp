#include "mainwindow/ChangeOutcome.h"
#include "mainwindow/PageHost.h"
#include "mainwindow/RoomZonePage.h"

#include "controls/Fader.h"
#include "controls/RegisterTab.h"
#include "controls/RunGate.h"
#include "link/AudioCommands.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <optional>

namespace wizard {

namespace {

using modLanguage::LanguageText;
using project::ProjectData;

constexpr int FirstGainId = 7;
constexpr int LastGainId = 10;
static_assert(project::InputCount == RoomZonePageControls::Inputs, "one gain control per input");
constexpr int GainPauseMs = 300;

enum class LabelForm { Volume, None, Tone, Loudness, Gain };

// One level control, addressed by its FaderID (1 to 10). An input gain's fader and label are the elements of
// the page's control arrays for its input.
struct Level {
    int id;
    Fader *RoomZonePageControls::*fader;  // nullptr for an input gain
    QLabel *RoomZonePageControls::*label; // nullptr for an input gain, or a level without a label
    LabelForm form;
    modDatatable::Answer (*send)(quint8 zoneOrInput, quint8 value);
    // What the controller holds, asked after an unclear answer.
    std::optional<quint8> (*ask)(quint8 zoneOrInput);
    quint8 project::RoomRecord::*field; // nullptr for an input gain
    int limit;
    // Volume and balance follow the fader without the controller's confirmation, but never against its
    // refusal.
    Keeping keeping;
};

using project::RoomRecord;
constexpr Keeping confirmedOnly = Keeping::OnlyWhatIsConfirmed;
const Level levels[] = {
    {1, &RoomZonePageControls::faderVolume, &RoomZonePageControls::lblVolume, LabelForm::Volume,
     modProg::SetVolume, modProg::GetVolume, &RoomRecord::Volume, 95, Keeping::SentUnlessRefused},
    {2, &RoomZonePageControls::faderBalance, nullptr, LabelForm::None, modProg::SetBalance,
     modProg::GetBalance, &RoomRecord::Balance, 80, Keeping::SentUnlessRefused},
    {3, &RoomZonePageControls::faderBass, &RoomZonePageControls::lblBass, LabelForm::Tone, modProg::SetBass,
     modProg::GetBass, &RoomRecord::Bass, 30, confirmedOnly},
    {4, &RoomZonePageControls::faderMiddle, &RoomZonePageControls::lblMiddle, LabelForm::Tone,
     modProg::SetMiddle, modProg::GetMiddle, &RoomRecord::Middle, 30, confirmedOnly},
    {5, &RoomZonePageControls::faderTreble, &RoomZonePageControls::lblTreble, LabelForm::Tone,
     modProg::SetTreble, modProg::GetTreble, &RoomRecord::Treble, 30, confirmedOnly},
    {6, &RoomZonePageControls::faderLoudness, &RoomZonePageControls::lblLoudness, LabelForm::Loudness,
     modProg::SetLoudness, modProg::GetLoudness, &RoomRecord::Loudness, 15, confirmedOnly},
    {7, nullptr, nullptr, LabelForm::Gain, modProg::SetInputGain, modProg::GetInputGain, nullptr, 15,
     confirmedOnly},
    {8, nullptr, nullptr, LabelForm::Gain, modProg::SetInputGain, modProg::GetInputGain, nullptr, 15,
     confirmedOnly},
    {9, nullptr, nullptr, LabelForm::Gain, modProg::SetInputGain, modProg::GetInputGain, nullptr, 15,
     confirmedOnly},
    {10, nullptr, nullptr, LabelForm::Gain, modProg::SetInputGain, modProg::GetInputGain, nullptr, 15,
     confirmedOnly},
};

// The order in which a zone tab fills its levels.
constexpr int roomFillOrder[] = {2, 1, 3, 4, 5, 6};

const Level *levelOf(int faderId) {
    for (const Level &level : levels) {
        if (level.id == faderId)
            return &level;
    }
    return nullptr;
}

bool isGain(const Level &level) {
    return level.id >= FirstGainId;
}

// The fader and label of a level on the page; the label is nullptr for a level without one.
struct LevelControls {
    Fader *fader;
    QLabel *label;
};

LevelControls controlsOf(const RoomZonePageControls &page, const Level &level) {
    if (isGain(level)) {
        const int input = level.id - FirstGainId;
        return {page.faderInputGain[input], page.lblInputGain[input]};
    }
    return {page.*level.fader, level.label ? page.*level.label : nullptr};
}

// The buttons that step a level one up and one down; for balance, to the right and to the left.
struct StepButtons {
    QPushButton *plus, *minus;
};

StepButtons stepButtonsOf(const RoomZonePageControls &page, const Level &level) {
    switch (level.id) {
    case 1:
        return {page.cmdVolumePlus, page.cmdVolumeMinus};
    case 2:
        return {page.cmdBalanceRight, page.cmdBalanceLeft};
    case 3:
        return {page.cmdBassPlus, page.cmdBassMinus};
    case 4:
        return {page.cmdMiddlePlus, page.cmdMiddleMinus};
    case 5:
        return {page.cmdTreblePlus, page.cmdTrebleMinus};
    case 6:
        return {page.cmdLoudnessPlus, page.cmdLoudnessMinus};
    default:
        return {page.cmdInputGainPlus[level.id - FirstGainId],
                page.cmdInputGainMinus[level.id - FirstGainId]};
    }
}

QString volumeLabel(int step) {
    const qint16 shown = ProjectData.ControllerState.VolumeScale != 0
                             ? modHelp2::VolumeLogScale(static_cast<qint16>(step))
                             : static_cast<qint16>(step);
    return QStringLiteral("%1 dB [%2]").arg(modHelp2::VolumeToDb(shown)).arg(step);
}

QString labelText(const Level &level, int value) {
    switch (level.form) {
    case LabelForm::Volume:
        return volumeLabel(value);
    case LabelForm::Tone:
        return QStringLiteral("%1 dB").arg(value - 15);
    case LabelForm::Loudness:
        return QStringLiteral("-%1 dB").arg(value);
    case LabelForm::Gain:
        return QStringLiteral("%1 dB").arg(value);
    case LabelForm::None:
        break;
    }
    return {};
}

// A value as the page shows it beside its fader, or its number where it shows none (the balance).
QString valueText(const Level &level, int value) {
    const QString shown = labelText(level, value);
    return shown.isEmpty() ? QString::number(value) : shown;
}

// What a screen reader and the status line call a level: what it is and where it acts ("Output 3
// Volume", "Input 1 gain"), in the words the page shows: the zone tab's caption and the fader's tip.
QString levelName(const Level &level, const Fader &fader, const QString &zone) {
    return isGain(level) ? LanguageText[msg::InputGainName].arg(level.id - FirstGainId + 1)
                         : QStringLiteral("%1 %2").arg(zone, fader.toolTip()).trimmed();
}

// Where a level change leaves the record, by the controller's answer and the level's rule: the value the
// record holds after it (what was there before when neither gives one).
struct SettledLevel {
    ChangeOutcome<quint8> outcome;
    bool recorded;
    quint8 value;
};

SettledLevel settle(const Level &level, quint8 zoneOrInput, quint8 sent, quint8 before) {
    const ChangeOutcome<quint8> outcome = outcomeOf<quint8>([&] { return level.send(zoneOrInput, sent); },
                                                            sent, [&] { return level.ask(zoneOrInput); });
    const std::optional<quint8> recorded = recordedValue(outcome, sent, level.keeping);
    return {outcome, recorded.has_value(), recorded.value_or(before)};
}

// What the status line says of a change of a level in a zone (0 for an input's gain): nothing when it was
// taken, else which value the controller refused and which it keeps, which it reports after an unclear
// answer, or that this is not known.
struct LevelReport {
    QString level;
    QString notice;
};

LevelReport reportOf(const RoomZonePageControls &page, const Level &level, int zone, quint8 sent,
                     const SettledLevel &settled) {
    const QString zoneName = page.TabRoomZone->GetTabCaption(zone + 1).trimmed();
    const QString name = levelName(level, *controlsOf(page, level).fader, zoneName);
    const QString sentText = valueText(level, sent);
    switch (settled.outcome.end) {
    case ChangeEnd::Taken:
        break;
    case ChangeEnd::Refused:
        return {name, LanguageText[msg::ChangeRefused].arg(name, sentText, valueText(level, settled.value))};
    case ChangeEnd::HeldOther:
        return {name, LanguageText[msg::ChangeUnclearReadBack].arg(name, sentText,
                                                                   valueText(level, settled.value))};
    case ChangeEnd::Unknown:
        return {name, LanguageText[msg::ChangeUnknown].arg(name)};
    case ChangeEnd::NotSent:
        if (!settled.recorded)
            return {name, LanguageText[msg::ChangeNotSent].arg(name)};
        break;
    }
    return {name, {}};
}

// The "Audio 0 dB" values, set in this order, and the order in which they are then sent.
constexpr struct {
    int id;
    int value;
} zeroDbValues[] = {{6, 0}, {5, 15}, {4, 15}, {3, 15}, {1, 80}, {2, 40}};
constexpr int zeroDbSendOrder[] = {6, 5, 4, 3, 1, 2};

} // namespace

QString RoomZonePage::VolumeText(int iValue) const {
    return volumeLabel(iValue);
}

void RoomZonePage::connectLevelControls() {
    for (const Level &level : levels) {
        Fader *fader = controlsOf(m_controls, level).fader;
        const int id = level.id;
        runs::connect(fader, &Fader::ScrollingSlowEvent, this, [this, id] {
            if (!SuppressEvents)
                FaderText(id);
        });
    }
    for (const Level &level : levels) {
        const StepButtons buttons = stepButtonsOf(m_controls, level);
        const int id = level.id;
        runs::connect(buttons.plus, &QPushButton::clicked, this, [this, id] { FaderPlus(id); });
        runs::connect(buttons.minus, &QPushButton::clicked, this, [this, id] { FaderMinus(id); });
        // The names follow the language, which gives the faders their tips.
        controlsOf(m_controls, level).fader->installEventFilter(this);
    }
    runs::connect(m_controls.cmdSetZerodB, &QPushButton::clicked, this, &RoomZonePage::cmdSetZerodB_Click);
    runs::connect(m_controls.cmdInputZerodB, &QPushButton::clicked, this,
                  &RoomZonePage::cmdInputZerodB_Click);
    for (int index = 0; index < RoomZonePageControls::VolumeScales; ++index) {
        runs::connect(m_controls.optVolCntl[index], &QRadioButton::toggled, this,
                      [this, index](bool selected) {
                          if (selected)
                              optVolCntl_Click(index);
                      });
    }
}

// A screen reader names a level by what it is and where it acts, and its buttons by the way they move it.
void RoomZonePage::nameLevelControls() {
    const QString zone = m_controls.TabRoomZone->GetTabCaption(currentZoneTab()).trimmed();
    for (const Level &level : levels) {
        Fader *fader = controlsOf(m_controls, level).fader;
        const QString name = levelName(level, *fader, zone);
        fader->setAccessibleName(name);
        const StepButtons buttons = stepButtonsOf(m_controls, level);
        const bool sideways = fader->Style() != 0;
        buttons.plus->setAccessibleName(LanguageText[sideways ? msg::LevelRight : msg::LevelUp].arg(name));
        buttons.minus->setAccessibleName(LanguageText[sideways ? msg::LevelLeft : msg::LevelDown].arg(name));
    }
}

bool RoomZonePage::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ToolTipChange && qobject_cast<Fader *>(watched))
        nameLevelControls();
    return WizardPage::eventFilter(watched, event);
}

void RoomZonePage::fillRoomLevels(int room) {
    RoomRecord &record = ProjectData.Rooms[room - 1];
    for (const int id : roomFillOrder) {
        const Level &level = *levelOf(id);
        quint8 &value = record.*level.field;
        value = static_cast<quint8>(std::min<int>(value, level.limit));
        const LevelControls controls = controlsOf(m_controls, level);
        controls.fader->setValue(value);
        if (controls.label)
            controls.label->setText(labelText(level, value));
    }
}

void RoomZonePage::FaderPlus(int FaderID) {
    const Level *level = levelOf(FaderID);
    if (!level)
        return;
    Fader *fader = controlsOf(m_controls, *level).fader;
    if (fader->Value() < fader->Max())
        fader->setValue(fader->Value() + 1);
    FaderText(FaderID);
}

void RoomZonePage::FaderMinus(int FaderID) {
    const Level *level = levelOf(FaderID);
    if (!level)
        return;
    Fader *fader = controlsOf(m_controls, *level).fader;
    if (fader->Value() > 0)
        fader->setValue(fader->Value() - 1);
    FaderText(FaderID);
}

void RoomZonePage::FaderText(int FaderID) {
    const Level *level = levelOf(FaderID);
    if (!level)
        return;
    const LevelControls controls = controlsOf(m_controls, *level);
    const int value = controls.fader->Value();
    if (controls.label)
        controls.label->setText(labelText(*level, value));
    FaderSave(FaderID);
}

void RoomZonePage::FaderSave(int FaderID) {
    const Level *level = levelOf(FaderID);
    if (!level)
        return;
    const int value = controlsOf(m_controls, *level).fader->Value();
    const LevelChange change{FaderID, currentZoneTab() - 1, static_cast<quint8>(value)};
    // A single exchange. A level moved while another exchange goes waits at the gate for its end and goes
    // out then, so the controller ends with what the fader shows.
    (void)host().exchangeOnLink([this, change] { sendLevel(change); });
}

void RoomZonePage::sendLevel(const LevelChange &change) {
    const Level &level = *levelOf(change.faderId);
    quint8 *stored = nullptr;
    quint8 target = 0;
    if (!isGain(level)) {
        if (change.zone < 1 || change.zone > project::ZoneCount)
            return;
        stored = &(ProjectData.Rooms[change.zone - 1].*level.field);
        target = static_cast<quint8>(change.zone);
    } else {
        if (change.zone != 0)
            return;
        const int input = change.faderId - FirstGainId;
        stored = &ProjectData.InputGain[input];
        target = static_cast<quint8>(input + 1);
    }
    const SettledLevel settled = settle(level, target, change.value, *stored);
    *stored = settled.value;
    // The page shows what the controller holds, and says which value it did not take.
    const LevelReport report = reportOf(m_controls, level, change.zone, change.value, settled);
    reportChange(report.level, report.notice);
    // A change sent late must not write over the levels of another tab.
    if (change.zone != currentZoneTab() - 1)
        return;
    const LevelControls controls = controlsOf(m_controls, level);
    // The page shows what the controller holds: a change not taken shows again what it still has, one
    // answered unclearly what it reports.
    if (*stored != change.value)
        controls.fader->setValue(*stored);
    if (controls.label)
        controls.label->setText(labelText(level, *stored));
}

void RoomZonePage::cmdSetZerodB_Click() {
    for (const auto &entry : zeroDbValues) {
        controlsOf(m_controls, *levelOf(entry.id)).fader->setValue(entry.value);
    }
    const controls::ScopedFlag quietFaders(SuppressEvents);
    (void)host().exchangeOnLink([this] {
        for (const int id : zeroDbSendOrder)
            FaderText(id);
    });
}

void RoomZonePage::showInputGain(int input) {
    const quint8 gain = ProjectData.InputGain[input];
    m_controls.faderInputGain[input]->setValue(gain);
    m_controls.lblInputGain[input]->setText(labelText(*levelOf(FirstGainId + input), gain));
}

void RoomZonePage::cmdInputZerodB_Click() {
    (void)host().exchangeOnLink([this] {
        for (int input = 0; input < project::InputCount; ++input) {
            quint8 &stored = ProjectData.InputGain[input];
            const quint8 before = stored;
            stored = 0;
            showInputGain(input);
            // The gain is the record's without the controller's confirmation. The page shows what the
            // controller holds: a refused gain stays, and shows again, as the controller still has it.
            Level zeroed = *levelOf(FirstGainId + input);
            zeroed.keeping = Keeping::SentUnlessRefused;
            const SettledLevel settled = settle(zeroed, static_cast<quint8>(input + 1), 0, before);
            stored = settled.value;
            showInputGain(input);
            const LevelReport report = reportOf(m_controls, zeroed, 0, 0, settled);
            reportChange(report.level, report.notice);
            modRS232::LinkPause(GainPauseMs);
        }
    });
}

void RoomZonePage::optVolCntl_Click(int Index) {
    Q_UNUSED(Index);
    if (SuppressEvents)
        return;
    const int answer = platform::MsgBox(
        LanguageText[msg::AskChangeVolumeScale] + platform::vbCrLf + LanguageText[msg::VolumeScaleWarning],
        platform::vbYesNo | platform::vbQuestion | platform::vbMsgBoxSetForeground,
        LanguageText[msg::FactorySettings]);
    if (answer == platform::vbYes) {
        const bool logarithmic = m_controls.optVolCntl[0]->isChecked();
        ProjectData.ControllerState.VolumeScale = logarithmic ? project::FlagTrue : project::FlagFalse;
        return;
    }
    // The options show the scale the labels use; a declined change puts them back.
    showControllerOptions();
}

} // namespace wizard
