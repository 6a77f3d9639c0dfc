/*
 * Builds the room/zone page's widgets and records each in a RoomZonePageControls, then gives the
 * Tab key's order over them. buildRoomZonePage puts a RegisterTab strip on the page and lays out a
 * header row, a stacked layout and a status label inside the strip's frame. The stacked layout
 * holds the input panel and the room panel. Each build helper creates its widgets through make and
 * the other factories with an object name and, for rows of controls, an index. It stores the
 * pointers in the struct passed by reference and returns a holder that its caller places in a
 * grid. tabOrder only reads those pointers, so it needs a struct that buildRoomZonePage has
 * filled.
 */
#include "mainwindow/CompactButton.h"
#include "mainwindow/RoomZonePageControls.h"
#include "mainwindow/WizardControls.h"
#include "mainwindow/WizardCustomControls.h"

#include "controls/ChoiceButtons.h"
#include "controls/Fader.h"
#include "controls/GraphicalCheckBox.h"
#include "controls/Notice.h"
#include "controls/ProgressBar.h"
#include "controls/RegisterTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace wizard {

namespace {

using platform::NoIndex;

// The local counts are the struct's own, so every loop here covers exactly the slots of the array
// it fills.
constexpr int InputCount = RoomZonePageControls::Inputs;
constexpr int MonitorButtons = RoomZonePageControls::MonitorButtons;
constexpr int PlayerButtons = RoomZonePageControls::PlayerButtons;
constexpr int InputSelectButtons = RoomZonePageControls::InputSelectButtons;
// Side in pixels of the square compact buttons; the monitor buttons are 8 pixels wider than this.
constexpr int SmallButton = 28;

// A square CompactButton of SmallButton pixels; index stays NoIndex for a control that is not one
// of a row.
QPushButton *smallButton(QWidget *parent, const QString &name, int index = NoIndex) {
    return make<CompactButton>(parent, name, index, QSize(SmallButton, SmallButton));
}

// A check box drawn as a picture button with the pictures "<picture>-off.svg" and "<picture>-on.svg".
// The name is for those of them whose caption is empty and is told by the picture alone.
GraphicalCheckBox *pictureBox(QWidget *parent, const QString &name, int index, const QString &picture,
                              const QString &accessibleName = {}) {
    auto *box = make<GraphicalCheckBox>(parent, name, index);
    // For example, picture "echo-2" gives ":/pictures/echo-2-off.svg" for the unchecked state and
    // ":/pictures/echo-2-on.svg" for the checked state.
    const QString path = QStringLiteral(":/pictures/") + picture;
    box->setPictures(path + QStringLiteral("-off.svg"), path + QStringLiteral("-on.svg"));
    // With an empty name the box gets neither an accessible name nor a tooltip here.
    if (!accessibleName.isEmpty()) {
        box->setAccessibleName(accessibleName);
        box->setToolTip(accessibleName);
    }
    return box;
}

// A selection frame drawn around a button; the page's code colours it to mark the choice.
QFrame *selectionFrame(QWidget *parent, const QString &name, int index) {
    auto *frameLine = make<QFrame>(parent, name, index);
    // The frame starts with no line drawn; the 2-pixel width applies once the frame is given a
    // shape or colour.
    frameLine->setFrameShape(QFrame::NoFrame);
    frameLine->setLineWidth(2);
    // Fixed size keeps the frame tight around its button instead of growing with the grid cell.
    frameLine->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(frameLine);
    // The 3-pixel margins leave room for the 2-pixel line around the button placed in this layout.
    layout->setContentsMargins(3, 3, 3, 3);
    return frameLine;
}

// The four controls of a level: their names, and where the page's struct takes them.
struct LevelNames {
    const char *fader, *label, *plus, *minus;
};
// References to the pointer fields of RoomZonePageControls, so levelColumn writes the widgets it
// creates straight into the caller's struct; the referenced struct must outlive the call.
struct LevelControls {
    Fader *&fader;
    QLabel *&label;
    QPushButton *&plus;
    QPushButton *&minus;
};

// A vertical level: fader, label under it, "+" above "-" under the label.
QVBoxLayout *levelColumn(QWidget *parent, const LevelNames &names, int index, const FaderDesign &design,
                         const LevelControls &made) {
    // Top to bottom the column holds fader, label, "+" and "-"; buildAudio later inserts a picture
    // at position 0, above the fader.
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    made.fader = fader(parent, QLatin1String(names.fader), index, design);
    column->addWidget(made.fader, 0, Qt::AlignHCenter);
    made.label = make<QLabel>(parent, QLatin1String(names.label), index);
    made.label->setAlignment(Qt::AlignCenter);
    // At least 52 pixels, so a short text in the label does not make the column narrower.
    made.label->setMinimumWidth(52);
    column->addWidget(made.label, 0, Qt::AlignHCenter);
    made.plus = smallButton(parent, QLatin1String(names.plus), index);
    column->addWidget(made.plus, 0, Qt::AlignHCenter);
    made.minus = smallButton(parent, QLatin1String(names.minus), index);
    column->addWidget(made.minus, 0, Qt::AlignHCenter);
    return column;
}

// Grid of the gains: row 0 holds the caption, row 1 the input numbers, and row 2 one level column
// per input with the 0 dB button in the extra last column.
QWidget *buildInputGains(QWidget *parent, RoomZonePageControls &controls) {
    QGroupBox *box = frame(parent, QStringLiteral("Frame2"));
    auto *panel = make<QWidget>(box, QStringLiteral("picInputGain"));
    controls.picInputGain = panel;
    auto *outer = new QVBoxLayout(box);
    outer->addWidget(panel);
    auto *grid = new QGridLayout(panel);
    // The caption spans InputCount + 1 columns, so it also covers the column of the 0 dB button.
    grid->addWidget(make<QLabel>(panel, QStringLiteral("Label3")), 0, 0, 1, InputCount + 1);
    for (int input = 0; input < InputCount; ++input) {
        auto *number = make<QLabel>(panel, QStringLiteral("lblInputGainNumber"), input);
        number->setAlignment(Qt::AlignCenter);
        grid->addWidget(number, 1, input);
        // The same design serves all four gain faders, with a range from 0 to 15 and a start at 0.
        const FaderDesign gain{.max = 15, .value = 0, .tickSpacing = 25};
        grid->addLayout(
            levelColumn(panel, {"faderInputGain", "lblInputGain", "cmdInputGainPlus", "cmdInputGainMinus"},
                        input, gain,
                        {controls.faderInputGain[input], controls.lblInputGain[input],
                         controls.cmdInputGainPlus[input], controls.cmdInputGainMinus[input]}),
            2, input);
    }
    auto *zero = make<QPushButton>(panel, QStringLiteral("cmdInputZerodB"));
    controls.cmdInputZerodB = zero;
    zero->setIcon(QIcon(QStringLiteral(":/pictures/input-zero-db.svg")));
    zero->setIconSize(naturalSize(QStringLiteral("input-zero-db.svg")));
    zero->setToolTip(QStringLiteral("0 dB"));
    // AlignBottom lines the button up with the bottom of the level columns beside it.
    grid->addWidget(zero, 2, InputCount, Qt::AlignBottom);
    // Stretching the empty row 3 takes the spare height, so the rows above stay at the top of the
    // group.
    grid->setRowStretch(3, 1);
    return box;
}

// Monitor grid: Label6, Label5 and Label4 caption rows 0, 1 and 2 in column 0. Button 0 stands
// alone in row 0, buttons 1 to 10 fill row 1 and buttons 11 to 14 fill row 2. For example, button
// 12 goes to row 2, column 12 - 10 = 2.
QWidget *buildMonitor(QWidget *parent, RoomZonePageControls &controls) {
    QGroupBox *box = frame(parent, QStringLiteral("FrameMonitor"));
    controls.FrameMonitor = box;
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(2);
    controls.lblMonitor = make<QLabel>(box, QStringLiteral("Label6"));
    grid->addWidget(controls.lblMonitor, 0, 0);
    grid->addWidget(make<QLabel>(box, QStringLiteral("Label5")), 1, 0);
    grid->addWidget(make<QLabel>(box, QStringLiteral("Label4")), 2, 0);
    for (int button = 0; button < MonitorButtons; ++button) {
        QFrame *mark = selectionFrame(box, QStringLiteral("shpMonitorInput"), button);
        // The button is a child of its selection frame and sits in the frame's layout; the frame,
        // not the button, goes into the grid.
        auto *choice = make<CompactButton>(mark, QStringLiteral("cmdMonitorInput"), button,
                                           QSize(SmallButton + 8, SmallButton));
        ::controls::makeChoiceButton(*choice);
        mark->layout()->addWidget(choice);
        controls.shpMonitorInput[button] = mark;
        controls.cmdMonitorInput[button] = choice;
        if (button == 0)
            grid->addWidget(mark, 0, 1);
        else if (button <= 10)
            grid->addWidget(mark, 1, button);
        else
            grid->addWidget(mark, 2, button - 10);
    }
    // Column 11, one past the widest row, takes the spare width so the buttons stay packed to the
    // left.
    grid->setColumnStretch(11, 1);
    grid->setRowStretch(3, 1);
    return box;
}

// Three group boxes side by side (volume scale, echo flags, front light), with a stretch at the
// end that keeps them to the left.
QWidget *buildControllerOptions(QWidget *parent, RoomZonePageControls &controls) {
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);

    QGroupBox *scale = frame(holder, QStringLiteral("Frame4"));
    auto *scaleColumn = new QVBoxLayout(scale);
    // Indexed by option and needs one entry per radio button: option 0 takes the first file,
    // option 1 the second.
    const QString scalePictures[] = {QStringLiteral("volume-scale-log.svg"),
                                     QStringLiteral("volume-scale-linear.svg")};
    for (int option = 0; option < RoomZonePageControls::VolumeScales; ++option) {
        auto *choice = make<QRadioButton>(scale, QStringLiteral("optVolCntl"), option);
        choice->setIcon(QIcon(QStringLiteral(":/pictures/") + scalePictures[option]));
        choice->setIconSize(naturalSize(scalePictures[option]));
        scaleColumn->addWidget(choice);
        controls.optVolCntl[option] = choice;
    }
    row->addWidget(scale);

    QGroupBox *echo = frame(holder, QStringLiteral("FrameEcho"));
    auto *echoColumn = new QVBoxLayout(echo);
    for (int flag = 0; flag < RoomZonePageControls::EchoBoxes; ++flag) {
        // The flags are counted from 1 in pictures and names: flag 0 gets pictures
        // "echo-1-off.svg" and "echo-1-on.svg" and the name "Echo 1".
        controls.chkEcho[flag] =
            pictureBox(echo, QStringLiteral("chkEcho"), flag, QStringLiteral("echo-%1").arg(flag + 1),
                       QStringLiteral("Echo %1").arg(flag + 1));
        echoColumn->addWidget(controls.chkEcho[flag]);
    }
    row->addWidget(echo);

    QGroupBox *light = frame(holder, QStringLiteral("Frame1"));
    auto *lightColumn = new QVBoxLayout(light);
    controls.chkFrontlight =
        pictureBox(light, QStringLiteral("chkFrontlight"), NoIndex, QStringLiteral("front-light"));
    lightColumn->addWidget(controls.chkFrontlight);
    row->addWidget(light);
    row->addStretch(1);
    return holder;
}

QWidget *buildInputPanel(QWidget *parent, RoomZonePageControls &controls) {
    auto *panel = make<QWidget>(parent, QStringLiteral("picInput"));
    controls.picInput = panel;
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // The gains span rows 0 and 1 of column 0; the monitor and the controller options stack in
    // column 1, which takes all spare width.
    grid->addWidget(buildInputGains(panel, controls), 0, 0, 2, 1);
    grid->addWidget(buildMonitor(panel, controls), 0, 1);
    grid->addWidget(buildControllerOptions(panel, controls), 1, 1);
    grid->setColumnStretch(1, 1);
    return panel;
}

QWidget *buildInputSelect(QWidget *parent, RoomZonePageControls &controls) {
    auto *panel = make<QWidget>(parent, QStringLiteral("picInputSelect"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(make<QLabel>(panel, QStringLiteral("lblInputSelect")), 0, 0, 1, InputSelectButtons);
    for (int input = 0; input < InputSelectButtons; ++input) {
        QFrame *mark = selectionFrame(panel, QStringLiteral("shpInputSelect"), input);
        // At 44 by 36 pixels and in bold, these buttons are larger than the monitor's choices.
        auto *choice = make<CompactButton>(mark, QStringLiteral("cmdInputSelect"), input, QSize(44, 36));
        QFont font = choice->font();
        font.setBold(true);
        choice->setFont(font);
        ::controls::makeChoiceButton(*choice);
        mark->layout()->addWidget(choice);
        controls.shpInputSelect[input] = mark;
        controls.cmdInputSelect[input] = choice;
        // The "off" choice exists for the page's code but is not offered.
        mark->setVisible(input != 0);
        // Button n goes to column n; the hidden button 0 still holds column 0 of the row.
        grid->addWidget(mark, 1, input);
    }
    return panel;
}

// The three switches stand one above the other in the order that tabOrder follows: video mute,
// audio mute, video priority.
QWidget *buildSwitches(QWidget *parent, RoomZonePageControls &controls) {
    auto *holder = new QWidget(parent);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    controls.chkMuteVideo =
        pictureBox(holder, QStringLiteral("chkMuteVideo"), NoIndex, QStringLiteral("video-mute"));
    column->addWidget(controls.chkMuteVideo);
    controls.chkMuteAudio =
        pictureBox(holder, QStringLiteral("chkMuteAudio"), NoIndex, QStringLiteral("audio-mute"));
    column->addWidget(controls.chkMuteAudio);
    controls.chkPriVideo =
        pictureBox(holder, QStringLiteral("chkPriVideo"), NoIndex, QStringLiteral("video-priority"));
    column->addWidget(controls.chkPriVideo);
    column->addStretch(1);
    return holder;
}

QWidget *buildBalance(QWidget *parent, RoomZonePageControls &controls) {
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        picture(holder, QStringLiteral("imgBalanceLeft"), NoIndex, QStringLiteral("balance-left.svg")));
    controls.cmdBalanceLeft = smallButton(holder, QStringLiteral("cmdBalanceLeft"));
    row->addWidget(controls.cmdBalanceLeft);
    // The fader runs from 0 to 80 and starts at 40, half its maximum.
    const FaderDesign balance{.max = 80,
                              .value = 40,
                              .horizontal = true,
                              .tickSpacing = 10,
                              .halfMark = true,
                              .halfMarkColour = 0x404040};
    controls.faderBalance = fader(holder, QStringLiteral("faderBalance"), NoIndex, balance);
    // The word is the same in both languages; the other faders' tips come with the language.
    controls.faderBalance->setToolTip(QStringLiteral("Balance"));
    row->addWidget(controls.faderBalance);
    controls.cmdBalanceRight = smallButton(holder, QStringLiteral("cmdBalanceRight"));
    row->addWidget(controls.cmdBalanceRight);
    row->addWidget(
        picture(holder, QStringLiteral("imgBalanceRight"), NoIndex, QStringLiteral("balance-right.svg")));
    row->addStretch(1);
    return holder;
}

QWidget *buildPresets(QWidget *parent, RoomZonePageControls &controls) {
    auto *holder = new QWidget(parent);
    auto *grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each preset gets a row, with its "set" button in column 0 and its "save" button in column 1.
    for (int preset = 0; preset < RoomZonePageControls::Presets; ++preset) {
        controls.cmdPresetSet[preset] = make<QPushButton>(holder, QStringLiteral("cmdPresetSet"), preset);
        grid->addWidget(controls.cmdPresetSet[preset], preset, 0);
        controls.cmdPresetSave[preset] = make<QPushButton>(holder, QStringLiteral("cmdPresetSave"), preset);
        grid->addWidget(controls.cmdPresetSave[preset], preset, 1);
    }
    // This runs before cmdSetZerodB and cmdExFilter are made, so the 90-pixel minimum width
    // reaches only the preset buttons.
    for (QPushButton *button : holder->findChildren<QPushButton *>())
        button->setMinimumWidth(90);
    controls.cmdSetZerodB = make<QPushButton>(holder, QStringLiteral("cmdSetZerodB"));
    grid->addWidget(controls.cmdSetZerodB, 2, 0, 1, 2);
    controls.cmdExFilter = make<QPushButton>(holder, QStringLiteral("cmdExFilter"));
    // The button is hidden but still placed in the grid and listed in the tab order.
    controls.cmdExFilter->hide();
    grid->addWidget(controls.cmdExFilter, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    return holder;
}

// Row 0 holds the balance across five columns. Row 1 holds volume in column 0, bass, middle and
// treble in columns 1 to 3, loudness in 4, a spacer in 5, presets in 6 and a stretch in column 7.
QWidget *buildAudio(QWidget *parent, RoomZonePageControls &controls) {
    auto *panel = make<QWidget>(parent, QStringLiteral("picAudio"));
    controls.picAudio = panel;
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(buildBalance(panel, controls), 0, 0, 1, 5);
    const FaderDesign volume{.max = 95, .value = 0, .tickSpacing = 30};
    grid->addLayout(levelColumn(panel, {"faderVolume", "lblVolume", "cmdVolumePlus", "cmdVolumeMinus"},
                                NoIndex, volume,
                                {controls.faderVolume, controls.lblVolume, controls.cmdVolumePlus,
                                 controls.cmdVolumeMinus}),
                    1, 0, Qt::AlignBottom);
    // One tone level: the object names of its controls, the struct fields that receive them, the
    // object name and file of its picture, the knob picture passed to the fader, and the colour of
    // its half mark.
    struct Tone {
        LevelNames names;
        LevelControls made;
        const char *picture, *pictureFile;
        int knob;
        unsigned mark;
    };
    const Tone tones[] = {
        {{"faderBass", "lblBass", "cmdBassPlus", "cmdBassMinus"},
         {controls.faderBass, controls.lblBass, controls.cmdBassPlus, controls.cmdBassMinus},
         "imgBass",
         "tone-bass.svg",
         3,
         0xFF0000},
        {{"faderMiddle", "lblMiddle", "cmdMiddlePlus", "cmdMiddleMinus"},
         {controls.faderMiddle, controls.lblMiddle, controls.cmdMiddlePlus, controls.cmdMiddleMinus},
         "imgMiddle",
         "tone-middle.svg",
         2,
         0x00C000},
        {{"faderTreble", "lblTreble", "cmdTreblePlus", "cmdTrebleMinus"},
         {controls.faderTreble, controls.lblTreble, controls.cmdTreblePlus, controls.cmdTrebleMinus},
         "imgTreble",
         "tone-treble.svg",
         1,
         0x0000FF},
    };
    int column = 1;
    for (const Tone &tone : tones) {
        // Every tone fader runs from 0 to 30 and starts at 15, half its maximum.
        const FaderDesign design{.max = 30,
                                 .value = 15,
                                 .tickSpacing = 21,
                                 .knobPicture = tone.knob,
                                 .halfMark = true,
                                 .halfMarkColour = tone.mark};
        QVBoxLayout *toneColumn = levelColumn(panel, tone.names, NoIndex, design, tone.made);
        // levelColumn has already written the fader into the struct, so this comparison picks out
        // the bass row.
        if (tone.made.fader == controls.faderBass)
            tone.made.fader->setToolTip(QStringLiteral("Bass")); // the same word in both languages
        // Inserted at position 0, the picture stands above the fader that levelColumn put first.
        toneColumn->insertWidget(
            0, picture(panel, QLatin1String(tone.picture), NoIndex, QLatin1String(tone.pictureFile)), 0,
            Qt::AlignHCenter);
        grid->addLayout(toneColumn, 1, column++, Qt::AlignBottom);
    }
    // Loudness is kept in the record and sent with "Audio 0 dB", but not offered on the page.
    const FaderDesign loudness{.max = 15, .value = 0, .tickSpacing = 21, .knobPicture = 4};
    auto *loudnessColumn = levelColumn(
        panel, {"faderLoudness", "lblLoudness", "cmdLoudnessPlus", "cmdLoudnessMinus"}, NoIndex, loudness,
        {controls.faderLoudness, controls.lblLoudness, controls.cmdLoudnessPlus, controls.cmdLoudnessMinus});
    controls.faderLoudness->setToolTip(QStringLiteral("Loudness")); // the same word in both languages
    // A plain label with no picture set; it is hidden with the rest of the column.
    auto *loudnessPicture = make<QLabel>(panel, QStringLiteral("imgLoudness"));
    loudnessColumn->insertWidget(0, loudnessPicture);
    // The loop hides every widget of the column, including the picture just inserted; layout items
    // that are not widgets are skipped.
    for (int item = 0; item < loudnessColumn->count(); ++item) {
        if (QWidget *widget = loudnessColumn->itemAt(item)->widget())
            widget->hide();
    }
    grid->addLayout(loudnessColumn, 1, column++);
    // A 24-pixel gap between the last level column and the presets; column is 6 after this line.
    grid->addItem(new QSpacerItem(24, 0), 1, column++);
    grid->addWidget(buildPresets(panel, controls), 1, column);
    // With column at 6 here, the stretch falls on column 7, to the right of the presets.
    grid->setColumnStretch(column + 1, 1);
    return panel;
}

QWidget *buildPlayer(QWidget *parent, RoomZonePageControls &controls) {
    auto *panel = make<QWidget>(parent, QStringLiteral("picPlayer"));
    auto *grid = new QGridLayout(panel);
    // The caption spans all four key columns.
    grid->addWidget(make<QLabel>(panel, QStringLiteral("Label2"), 0), 0, 0, 1, 4);
    for (int key = 0; key < PlayerButtons; ++key) {
        controls.cmdPlayer[key] = smallButton(panel, QStringLiteral("cmdPlayer"), key);
        // Four keys per row from row 1: key 5 goes to row 1 + 5 / 4 = 2, column 5 % 4 = 1.
        grid->addWidget(controls.cmdPlayer[key], 1 + key / 4, key % 4);
    }
    panel->hide();
    return panel;
}

// Grid: the title spans row 0. Row 1 holds the input choice, the switches and the hidden player
// panel in columns 0 to 2, and row 2 holds the audio panel across all three columns.
QWidget *buildRoomPanel(QWidget *parent, RoomZonePageControls &controls) {
    auto *panel = make<QWidget>(parent, QStringLiteral("picRoomZone"));
    controls.picRoomZone = panel;
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *title = new QHBoxLayout;
    auto *room = make<QLabel>(panel, QStringLiteral("lblRoom"));
    QFont titleFont = room->font();
    titleFont.setBold(true);
    // The title is bold and 1.3 times the label's normal point size; lblRoomOutput and
    // lblRoomNumber take the same font.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    room->setFont(titleFont);
    title->addWidget(room);
    title->addSpacing(24);
    auto *output = make<QLabel>(panel, QStringLiteral("lblRoomOutput"));
    output->setFont(titleFont);
    title->addWidget(output);
    controls.lblRoomNumber = make<QLabel>(panel, QStringLiteral("lblRoomNumber"));
    controls.lblRoomNumber->setFont(titleFont);
    title->addWidget(controls.lblRoomNumber);
    title->addStretch(1);
    grid->addLayout(title, 0, 0, 1, 3);
    grid->addWidget(buildInputSelect(panel, controls), 1, 0);
    grid->addWidget(buildSwitches(panel, controls), 1, 1);
    grid->addWidget(buildPlayer(panel, controls), 1, 2);
    grid->addWidget(buildAudio(panel, controls), 2, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    // The timer belongs to the room panel and is freed with it; it is given a 2-second interval
    // but is not started here.
    controls.tmrPriVideo = new QTimer(panel);
    controls.tmrPriVideo->setObjectName(QStringLiteral("tmrPriVideo"));
    controls.tmrPriVideo->setInterval(2000);
    return panel;
}

// Header row: the room name in its frame on the left, a stretch, then the two output-card pictures
// and the warning text.
QWidget *buildRoomHeader(QWidget *parent, RoomZonePageControls &controls) {
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    QFrame *nameFrame = selectionFrame(holder, QStringLiteral("shpRoomName"), NoIndex);
    // Unlike the selection frames around buttons, this frame has a visible panel shape from the
    // start.
    nameFrame->setFrameShape(QFrame::StyledPanel);
    controls.shpRoomName = nameFrame;
    auto *name = make<QLineEdit>(nameFrame, QStringLiteral("txtRoomName"));
    controls.txtRoomName = name;
    name->setAccessibleName(QStringLiteral("Name")); // the same word in both languages
    // A typed or pasted name is cut at 64 characters.
    name->setMaxLength(64);
    name->setMinimumWidth(260);
    nameFrame->layout()->addWidget(name);
    row->addWidget(nameFrame);
    row->addStretch(1);
    auto *present = make<QLabel>(holder, QStringLiteral("imgWarnNoOutputCard"), 0);
    setPicture(*present, QStringLiteral("component-present.svg"));
    // Until a zone tab is shown the page warns, as it does for every zone before the controller is read.
    present->hide();
    row->addWidget(present);
    auto *missing = make<QLabel>(holder, QStringLiteral("imgWarnNoOutputCard"), 1);
    setPicture(*missing, QStringLiteral("output-card-missing.svg"));
    row->addWidget(missing);
    // Index 0 is the "present" picture and index 1 the "missing" one, matching the field's comment
    // in RoomZonePageControls.
    controls.imgWarnNoOutputCard = {present, missing};
    auto *warning = make<QLabel>(holder, QStringLiteral("lblWarnNoOutputCard"));
    setTextColour(*warning, hintRed);
    row->addWidget(warning);
    controls.lblWarnNoOutputCard = warning;
    return holder;
}

} // namespace

RoomZonePageControls buildRoomZonePage(QWidget &page) {
    RoomZonePageControls controls;
    auto *column = new QVBoxLayout(&page);
    // The page's column holds only the strip, which takes all spare height through its stretch of
    // 1.
    column->setContentsMargins(16, 8, 16, 8);
    // The strip draws the tab heads and the page frame; the panels lie inside that frame.
    RegisterTab *tabs = registerTab(&page, QStringLiteral("TabRoomZone"));
    controls.TabRoomZone = tabs;
    column->addWidget(tabs, 1);
    QFont headFont = tabs->font();
    headFont.setBold(true);
    // Height of the tab heads: the bold head font's height plus 9 pixels; for a font 16 pixels
    // high the heads take 25 pixels.
    const int headHeight = QFontMetrics(headFont).height() + 9;
    auto *inside = new QVBoxLayout(tabs);
    // The top margin puts the panels 10 pixels below the tab heads: 35 pixels for heads of 25.
    inside->setContentsMargins(12, headHeight + 10, 12, 10);
    inside->addWidget(buildRoomHeader(tabs, controls));
    // The input panel goes in at index 0 and the room panel at index 1; a stacked layout shows one
    // at a time, at first the one at index 0.
    auto *panels = new QStackedLayout;
    panels->addWidget(buildInputPanel(tabs, controls));
    panels->addWidget(buildRoomPanel(tabs, controls));
    inside->addLayout(panels, 1);
    // The status label lies under the stack inside the strip, so the same label serves every tab.
    auto *status = make<QLabel>(tabs, QStringLiteral("lblChangeStatus"));
    ::controls::makeNotice(*status);
    setTextColour(*status, hintRed);
    status->setWordWrap(true);
    // Two lines' room, kept while nothing is said, so that a message moves nothing on the page.
    status->setMinimumHeight(2 * status->fontMetrics().lineSpacing());
    status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    controls.lblChangeStatus = status;
    inside->addWidget(status);
    return controls;
}

QList<QWidget *> tabOrder(const RoomZonePageControls &page) {
    // The tab heads stand above the room name inside the strip's frame.
    QList<QWidget *> list{page.TabRoomZone, page.txtRoomName};
    // For each input the fader comes before its "+" and "-" buttons; the gain labels are left out.
    for (int input = 0; input < RoomZonePageControls::Inputs; ++input)
        list << page.faderInputGain[input] << page.cmdInputGainPlus[input] << page.cmdInputGainMinus[input];
    list << page.cmdInputZerodB;
    appendAll(list, page.cmdMonitorInput);
    appendAll(list, page.optVolCntl);
    appendAll(list, page.chkEcho);
    list << page.chkFrontlight;
    // The "off" choice is not offered.
    appendAll(list, page.cmdInputSelect, 1);
    // The three switches stand in a column beside the inputs, the mutes at its top.
    list << page.chkMuteVideo << page.chkMuteAudio << page.chkPriVideo;
    appendAll(list, page.cmdPlayer);
    // The audio controls follow the layout from left to right: balance, then volume and each tone,
    // each with its fader before its "+" and "-" buttons. The hidden loudness controls are listed
    // too.
    list << page.cmdBalanceLeft << page.faderBalance << page.cmdBalanceRight << page.faderVolume
         << page.cmdVolumePlus << page.cmdVolumeMinus << page.faderBass << page.cmdBassPlus
         << page.cmdBassMinus << page.faderMiddle << page.cmdMiddlePlus << page.cmdMiddleMinus
         << page.faderTreble << page.cmdTreblePlus << page.cmdTrebleMinus << page.faderLoudness
         << page.cmdLoudnessPlus << page.cmdLoudnessMinus;
    // Presets go row by row, each "set" button before its "save" button.
    for (int preset = 0; preset < RoomZonePageControls::Presets; ++preset)
        list << page.cmdPresetSet[preset] << page.cmdPresetSave[preset];
    list << page.cmdSetZerodB << page.cmdExFilter;
    return list;
}

} // namespace wizard
