/*
 * Builds the widgets of the two bus pages, page 3 with the addresses, function groups and up/down
 * values and page 4 with the objects and their own values. Each page builder returns a struct of
 * pointers to the controls the window's code works with. The widgets themselves are parented to
 * the page or its frames. The private builders fill those struct fields through reference
 * out-parameters while they place the widgets in grid layouts. Several controls start hidden or
 * disabled: the physical address frame, the value editor, the red value frames, the
 * unavailable-look pictures and the transfer buttons. Other code must show or enable them.
 */
#include "mainwindow/BusPagesControls.h"
#include "mainwindow/UpwardScrollBar.h"
#include "mainwindow/WizardControls.h"
#include "mainwindow/WizardCustomControls.h"
#include "mainwindow/WizardPages.h"

#include "controls/Fader.h"
#include "controls/ProgressBar.h"
#include "controls/ReadOnlyBox.h"
#include "controls/RegisterTab.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace wizard {

namespace {

using platform::NoIndex;

// Local short names for the shared slot and picture counts, so the arrays here match the struct
// arrays they fill.
constexpr int ValueSlots = BusValueSlots;
constexpr int EditMarks = BusObjectPageControls::EditMarks;
constexpr int SwitchPictures = BusObjectPageControls::SwitchPictures;

QFont boldOf(const QWidget &control) {
    QFont font = control.font();
    font.setBold(true);
    return font;
}

// An address part: a box that shows the value of its scroll bar, which alone changes it.
struct AddressPart {
    // These are a caption label, a text box and a scroll bar, plus the inclusive range of the bar.
    const char *caption, *text, *bar;
    int min, max;
};

// The caption spans both the box column and the bar column. The box is made wide enough for four
// digits plus a margin and is made read-only. The bar takes the box's height so the two line up.
// The new widgets are handed back through text and bar.
void addAddressPart(QGridLayout &grid, QWidget *parent, int column, const AddressPart &part, QLineEdit *&text,
                    QScrollBar *&bar) {
    grid.addWidget(make<QLabel>(parent, QLatin1String(part.caption)), 0, column, 1, 2);
    auto *box = make<QLineEdit>(parent, QLatin1String(part.text));
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    box->setAlignment(Qt::AlignRight);
    readOnlyBox::apply(*box);
    grid.addWidget(box, 1, column);
    auto *scroll = make<UpwardScrollBar>(parent, QLatin1String(part.bar));
    scroll->setRange(part.min, part.max);
    scroll->setFixedHeight(box->sizeHint().height());
    grid.addWidget(scroll, 1, column + 1);
    text = box;
    bar = scroll;
}

// A value combo with the frame that marks it: the frame lies behind the combo, so hiding the frame
// leaves the combo in place.
void framedCombo(QGridLayout &grid, QWidget *parent, const QString &frameName, const QString &comboName,
                 int slot, int row, int column, QFrame *&frameMade, QComboBox *&comboMade) {
    // The frame and the combo's layout take the same grid cell. The 4-pixel margins are wider than
    // the 3-pixel frame line, so the line stays visible around the combo.
    auto *mark = make<QFrame>(parent, frameName, slot);
    mark->setFrameShape(QFrame::Box);
    mark->setLineWidth(3);
    grid.addWidget(mark, row, column);
    auto *inside = new QVBoxLayout;
    inside->setContentsMargins(4, 4, 4, 4);
    auto *combo = make<QComboBox>(parent, comboName, slot);
    inside->addWidget(combo);
    grid.addLayout(inside, row, column);
    frameMade = mark;
    comboMade = combo;
}

// A bold separator label that stands between the address parts; its index tells the four points of
// both address frames apart.
QLabel *point(QWidget *parent, int index) {
    auto *label = make<QLabel>(parent, QStringLiteral("lblPoint"), index);
    label->setFont(boldOf(*label));
    return label;
}

// The group address has an area bar from 1 to 15 and a line bar from 0 to 7. The grey member label
// follows the second point, and the stretch in column 7 keeps the parts at the left.
QGroupBox *buildGroupAddress(QWidget &page, BusGroupPageControls &controls) {
    QGroupBox *box = frame(&page, QStringLiteral("FrameGrpAdr"));
    controls.FrameGrpAdr = box;
    auto *grid = new QGridLayout(box);
    addAddressPart(*grid, box, 0, {"lblAdrArea", "txtAdrArea", "VSAdrArea", 1, 15}, controls.txtAdrArea,
                   controls.VSAdrArea);
    grid->addWidget(point(box, 0), 1, 2);
    addAddressPart(*grid, box, 3, {"lblAdrLine", "txtAdrLine", "VSAdrLine", 0, 7}, controls.txtAdrLine,
                   controls.VSAdrLine);
    grid->addWidget(point(box, 1), 1, 5);
    auto *member = make<QLabel>(box, QStringLiteral("lblAdrmember"));
    setTextColour(*member, greyTextColour());
    grid->addWidget(member, 1, 6);
    grid->setColumnStretch(7, 1);
    return box;
}

// The physical address has area and line bars from 0 to 15 and a member bar from 0 to 255. The
// note spans all eight columns below them. The frame is hidden when built.
QGroupBox *buildPhysicalAddress(QWidget &page, BusGroupPageControls &controls) {
    QGroupBox *box = frame(&page, QStringLiteral("FramePhyAdr"));
    controls.FramePhyAdr = box;
    auto *grid = new QGridLayout(box);
    addAddressPart(*grid, box, 0, {"lblAdrAreaPhy", "txtAdrAreaPhy", "VSAdrAreaPhy", 0, 15},
                   controls.txtAdrAreaPhy, controls.VSAdrAreaPhy);
    grid->addWidget(point(box, 2), 1, 2);
    addAddressPart(*grid, box, 3, {"lblAdrLinePhy", "txtAdrLinePhy", "VSAdrLinePhy", 0, 15},
                   controls.txtAdrLinePhy, controls.VSAdrLinePhy);
    grid->addWidget(point(box, 3), 1, 5);
    addAddressPart(*grid, box, 6, {"lbltxtAdrMemberPhy", "txtAdrMemberPhy", "VSAdrMemberPhy", 0, 255},
                   controls.txtAdrMemberPhy, controls.VSAdrMemberPhy);
    auto *note = make<QLabel>(box, QStringLiteral("Label1"), 0);
    setTextColour(*note, greyTextColour());
    grid->addWidget(note, 2, 0, 1, 8);
    box->hide();
    return box;
}

QGroupBox *buildFunctionGroups(QWidget &page, BusGroupPageControls &controls) {
    QGroupBox *box = frame(&page, QStringLiteral("FrameFuncGrp"));
    controls.FrameFuncGrp = box;
    auto *grid = new QGridLayout(box);
    auto *list = make<QListWidget>(box, QStringLiteral("listQLVFuncGroupActiv"));
    // The list spans the three button columns and keeps at least 220 pixels of height.
    list->setMinimumHeight(220);
    grid->addWidget(list, 0, 0, 1, 3);
    controls.listQLVFuncGroupActiv = list;
    controls.lblAdr1 = make<QLabel>(box, QStringLiteral("lblAdr1"));
    grid->addWidget(controls.lblAdr1, 1, 0, 1, 3);
    for (int button = 0; button < BusGroupPageControls::SelectButtons; ++button) {
        auto *select = make<QPushButton>(box, QStringLiteral("cmdQLVFuncGroupActivSelect"), button);
        // Only the third select button is hidden; each button takes its own column of row 2.
        select->setVisible(button != 2);
        grid->addWidget(select, 2, button);
        controls.cmdQLVFuncGroupActivSelect[button] = select;
    }
    controls.cmdUserCmdEdit = make<QPushButton>(box, QStringLiteral("cmdUserCmdEdit"));
    grid->addWidget(controls.cmdUserCmdEdit, 3, 0, 1, 3);
    return box;
}

QWidget *buildGroupValues(QWidget &page, BusGroupPageControls &controls) {
    // The panel is created with index 0 and stored as the only element of picHoldValue2.
    auto *panel = make<QWidget>(&page, QStringLiteral("picHoldValue2"), 0);
    controls.picHoldValue2[0] = panel;
    auto *grid = new QGridLayout(panel);
    auto *caption = make<QLabel>(panel, QStringLiteral("lblNewValueCaption"));
    caption->setFont(boldOf(*caption));
    grid->addWidget(caption, 0, 0, 1, ValueSlots + 1);
    controls.lblNewValueCaption = caption;
    const QString arrows[] = {QStringLiteral("group-values-arrow.svg"),
                              QStringLiteral("group-values-arrow-disabled.svg")};
    // Both arrow pictures share one cell at the right of the caption row and start hidden, so code
    // can show one of them at a time.
    for (int arrow = 0; arrow < BusGroupPageControls::Arrows; ++arrow) {
        QLabel *shown = picture(panel, QStringLiteral("imgArrow"), arrow, arrows[arrow]);
        shown->hide();
        grid->addWidget(shown, 0, ValueSlots + 1, Qt::AlignRight);
        controls.imgArrow[arrow] = shown;
    }
    // Each slot has its label in row 1 and its framed combo in row 2, in the column of the slot.
    for (int slot = 0; slot < ValueSlots; ++slot) {
        controls.lblNewValue[slot] = make<QLabel>(panel, QStringLiteral("lblNewValue"), slot);
        grid->addWidget(controls.lblNewValue[slot], 1, slot);
        framedCombo(*grid, panel, QStringLiteral("shpNewValue"), QStringLiteral("cmbNewValue"), slot, 2, slot,
                    controls.shpNewValue[slot], controls.cmbNewValue[slot]);
    }
    controls.lblNewValueStd = make<QLabel>(panel, QStringLiteral("lblNewValueStd"));
    grid->addWidget(controls.lblNewValueStd, 3, 0, 1, ValueSlots + 1);
    // The column after the last slot takes the spare width, so the slots stay together at the
    // left.
    grid->setColumnStretch(ValueSlots, 1);
    return panel;
}

// A transfer button with its hint and its two pictures at one place (available and unavailable look).
struct Transfer {
    // The object names of the button, hint, two pictures and progress bar, and the maximum of the
    // progress bar.
    const char *button, *hint, *available, *unavailable, *progress;
    int progressMax;
};
// These are references to the caller's pointer fields, so buildTransfer stores the new widgets
// straight into the page's controls struct.
struct TransferControls {
    QPushButton *&button;
    QLabel *&hint;
    QLabel *&available;
    QLabel *&unavailable;
    ProgressBar *&progress;
};

QWidget *buildTransfer(QWidget &page, const Transfer &transfer, const TransferControls &made) {
    auto *holder = new QWidget(&page);
    auto *grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    // The two pictures share one cell. Only the unavailable one is visible at first, matching the
    // disabled button.
    QLabel *shown =
        picture(holder, QLatin1String(transfer.available), NoIndex, QStringLiteral("transfer.svg"));
    QLabel *greyed = picture(holder, QLatin1String(transfer.unavailable), NoIndex,
                             QStringLiteral("transfer-disabled.svg"));
    shown->hide();
    grid->addWidget(shown, 0, 0);
    grid->addWidget(greyed, 0, 0);
    auto *send = make<QPushButton>(holder, QLatin1String(transfer.button));
    send->setFont(boldOf(*send));
    send->setEnabled(false);
    grid->addWidget(send, 0, 1);
    auto *note = make<QLabel>(holder, QLatin1String(transfer.hint));
    note->setWordWrap(true);
    setTextColour(*note, greyTextColour());
    grid->addWidget(note, 0, 2);
    // The progress bar runs from 0 to the given maximum and spans the three columns under the
    // button row.
    ProgressBar *progress = progressBar(holder, QLatin1String(transfer.progress), 0, transfer.progressMax);
    grid->addWidget(progress, 1, 0, 1, 3);
    made.button = send;
    made.hint = note;
    made.available = shown;
    made.unavailable = greyed;
    made.progress = progress;
    grid->setColumnStretch(2, 1);
    return holder;
}

QWidget *buildObjectList(QGroupBox &box, BusObjectPageControls &controls) {
    auto *holder = make<QWidget>(&box, QStringLiteral("picHoldQLVFuncList"));
    // The holder paints the list's base colour behind the mark column, so marks and list read as
    // one box.
    holder->setAutoFillBackground(true);
    holder->setBackgroundRole(QPalette::Base);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(2, 2, 2, 2);
    auto *marks = new QVBoxLayout;
    marks->setSpacing(0);
    auto *list = make<QListWidget>(holder, QStringLiteral("listQLVFunc"));
    list->setFrameShape(QFrame::NoFrame);
    // Every entry of the list takes this height, so that mark n stands beside row n.
    const int rowHeight = qMax(18, list->fontMetrics().height() + 2);
    list->setProperty("rowHeight", rowHeight);
    controls.listQLVFunc = list;
    // Each mark keeps its size while hidden, so a hidden mark still holds its row's place and the
    // marks below it stay beside their rows.
    for (int mark = 0; mark < EditMarks; ++mark) {
        QLabel *edit =
            picture(holder, QStringLiteral("imgQLVFuncEdit"), mark, QStringLiteral("object-changed.svg"));
        edit->setFixedSize(12, rowHeight);
        edit->setAlignment(Qt::AlignCenter);
        QSizePolicy keepPlace = edit->sizePolicy();
        keepPlace.setRetainSizeWhenHidden(true);
        edit->setSizePolicy(keepPlace);
        edit->setVisible(false);
        marks->addWidget(edit);
        controls.imgQLVFuncEdit[mark] = edit;
    }
    // The stretch below the marks pins them to the top, level with the list's first rows.
    marks->addStretch(1);
    row->addLayout(marks);
    row->addWidget(list, 1);
    return holder;
}

QWidget *buildValueEditor(QGroupBox &box, BusObjectPageControls &controls) {
    auto *panel = make<QWidget>(&box, QStringLiteral("picHoldValue"));
    controls.picHoldValue = panel;
    auto *grid = new QGridLayout(panel);
    auto *caption = make<QLabel>(panel, QStringLiteral("lblFuncCaption"));
    caption->setFont(boldOf(*caption));
    grid->addWidget(caption, 0, 0, 1, ValueSlots + 1);
    controls.lblFuncCaption = caption;
    controls.lblOptionValueStd = make<QLabel>(panel, QStringLiteral("lblOptionValueStd"));
    grid->addWidget(controls.lblOptionValueStd, 1, 0, 1, ValueSlots + 1);
    // Row 2 holds one caption over the example picture, column 0, and another over the four value
    // columns.
    grid->addWidget(make<QLabel>(panel, QStringLiteral("Label8")), 2, 0);
    auto *example = make<QLabel>(panel, QStringLiteral("imSwitchShow"));
    // The example picture is fixed at 64 by 64 pixels and spans rows 3 to 5 of column 0.
    example->setFixedSize(64, 64);
    grid->addWidget(example, 3, 0, 3, 1);
    controls.imSwitchShow = example;
    grid->addWidget(make<QLabel>(panel, QStringLiteral("Label7")), 2, 1, 1, ValueSlots);
    // The value slots start in column 1, beside the example picture. Each slot has its label in
    // row 3 and its combo in row 4.
    for (int slot = 0; slot < ValueSlots; ++slot) {
        controls.lblOptionValue[slot] = make<QLabel>(panel, QStringLiteral("lblOptionValue"), slot);
        grid->addWidget(controls.lblOptionValue[slot], 3, 1 + slot);
        framedCombo(*grid, panel, QStringLiteral("shpNewFuncValue"), QStringLiteral("cmbOptionValue"), slot,
                    4, 1 + slot, controls.shpNewFuncValue[slot], controls.cmbOptionValue[slot]);
        // The slot frames are coloured red and start hidden, so they show only when other code
        // marks a slot.
        setTextColour(*controls.shpNewFuncValue[slot], hintRed);
        controls.shpNewFuncValue[slot]->hide();
    }
    const QString examples[SwitchPictures] = {
        QStringLiteral("switch-unknown.svg"), QStringLiteral("switch-rocker.svg"),
        QStringLiteral("switch-double-rocker.svg"), QStringLiteral("switch-four-keys.svg"),
        QStringLiteral("switch-rotary.svg")};
    // The switch pictures are built hidden in the panel, in the order of the examples array.
    for (int example = 0; example < SwitchPictures; ++example) {
        controls.imgSwitch[example] = picture(panel, QStringLiteral("imgSwitch"), example, examples[example]);
        controls.imgSwitch[example]->hide();
    }
    // The whole value editor starts hidden.
    panel->hide();
    return panel;
}

// A small fixed-size button that shows a standard style icon and takes its text only as a tooltip.
QPushButton *pictureButton(QWidget *parent, const QString &name, QStyle::StandardPixmap icon,
                           const QString &tip) {
    auto *button = make<QPushButton>(parent, name);
    button->setIcon(QApplication::style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setFixedSize(36, 30);
    return button;
}

} // namespace

// The left column stacks the group address, the physical address and the values panel over a
// stretch. The function groups take the right column. The transfer row spans both columns below
// them. Both columns share the width equally, and only row 0 grows.
BusGroupPageControls buildBusGroupPage(QWidget &page) {
    BusGroupPageControls controls;
    auto *grid = new QGridLayout(&page);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(16);
    auto *left = new QVBoxLayout;
    left->addWidget(buildGroupAddress(page, controls));
    left->addWidget(buildPhysicalAddress(page, controls));
    left->addWidget(buildGroupValues(page, controls));
    left->addStretch(1);
    grid->addLayout(left, 0, 0);
    grid->addWidget(buildFunctionGroups(page, controls), 0, 1);
    grid->addWidget(
        buildTransfer(page,
                      {"cmdQLVRefreshFuncGrp", "lblQLVRefreshFuncGrp", "imgQLVRefreshFuncGrp",
                       "imgQLVRefreshFuncGrp2", "PBDUS", 38},
                      {controls.cmdQLVRefreshFuncGrp, controls.lblQLVRefreshFuncGrp,
                       controls.imgQLVRefreshFuncGrp, controls.imgQLVRefreshFuncGrp2, controls.PBDUS}),
        1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    return controls;
}

// The object page puts one frame into the page. Inside it, column 0 holds the group combo, the
// object list and the captions, column 1 holds the move buttons, and column 2 holds the modified
// list and the value editor. The transfer row spans all three columns.
BusObjectPageControls buildBusObjectPage(QWidget &page) {
    BusObjectPageControls controls;
    auto *outer = new QVBoxLayout(&page);
    outer->setContentsMargins(16, 12, 16, 12);
    QGroupBox *box = frame(&page, QStringLiteral("FrameFuncValue"));
    outer->addWidget(box, 1);
    controls.FrameFuncValue = box;
    auto *grid = new QGridLayout(box);
    grid->addWidget(make<QLabel>(box, QStringLiteral("lblQLVFuncgroup")), 0, 0);
    controls.cmbQLVFunc = make<QComboBox>(box, QStringLiteral("cmbQLVFunc"));
    grid->addWidget(controls.cmbQLVFunc, 1, 0);
    grid->addWidget(make<QLabel>(box, QStringLiteral("Label10")), 2, 0);
    grid->addWidget(buildObjectList(*box, controls), 3, 0);
    auto *caption2 = make<QLabel>(box, QStringLiteral("lblFuncCaption2"));
    caption2->setFont(boldOf(*caption2));
    caption2->setWordWrap(true);
    grid->addWidget(caption2, 4, 0);
    controls.lblFuncCaption2 = caption2;
    auto *standard2 = make<QLabel>(box, QStringLiteral("lblOptionValueStd2"));
    standard2->setFont(boldOf(*standard2));
    grid->addWidget(standard2, 5, 0);
    controls.lblOptionValueStd2 = standard2;

    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    controls.cmdAddList =
        pictureButton(box, QStringLiteral("cmdAddList"), QStyle::SP_ArrowRight, QStringLiteral("+"));
    moves->addWidget(controls.cmdAddList);
    controls.cmdRemoveList =
        pictureButton(box, QStringLiteral("cmdRemoveList"), QStyle::SP_ArrowLeft, QStringLiteral("-"));
    // The remove button starts disabled; the add button starts enabled.
    controls.cmdRemoveList->setEnabled(false);
    moves->addWidget(controls.cmdRemoveList);
    moves->addStretch(1);
    grid->addLayout(moves, 3, 1);

    grid->addWidget(make<QLabel>(box, QStringLiteral("Label9")), 2, 2);
    auto *changed = make<QListWidget>(box, QStringLiteral("listQLVModified"));
    // The modified list sorts its entries by their text.
    changed->setSortingEnabled(true);
    grid->addWidget(changed, 3, 2);
    controls.listQLVModified = changed;
    // The value editor spans rows 4 and 5 of column 2, beside the two caption rows of column 0.
    grid->addWidget(buildValueEditor(*box, controls), 4, 2, 2, 1);
    grid->addWidget(
        buildTransfer(page,
                      {"cmdRefreshFuncValue", "lblQLVRefreshMod", "imgRefreshFuncValue",
                       "imgRefreshFuncValue2", "PBarFuv", 39},
                      {controls.cmdRefreshFuncValue, controls.lblQLVRefreshMod, controls.imgRefreshFuncValue,
                       controls.imgRefreshFuncValue2, controls.PBarFuv}),
        6, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    // Only the list row grows, so the object list and the modified list take the spare height.
    grid->setRowStretch(3, 1);
    return controls;
}

} // namespace wizard
