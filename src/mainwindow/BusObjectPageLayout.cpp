/*
 * Builds the bus object page's widgets, lays them out and returns the pointers the page code works
 * with. The left column holds the group choice, the object list with its column of change marks,
 * and two captions; the middle column holds the add and remove arrow buttons; the right column
 * holds the sorted changed-object list above the value editor; a transfer strip spans the bottom.
 * The value editor and its switch picture holders start hidden and are shown by the page code.
 * tabOrder lists the controls the Tab key reaches in sequence.
 */
#include "mainwindow/BusObjectPageControls.h"
#include "mainwindow/BusTransfer.h"
#include "mainwindow/WizardControls.h"

#include "controls/PageListBox.h"
#include "controls/ProgressBar.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace wizard {

namespace {

using platform::NoIndex;

constexpr int ValueSlots = BusValueSlots;
constexpr int EditMarks = BusObjectPageControls::EditMarks;
constexpr int SwitchPictures = BusObjectPageControls::SwitchPictures;

QWidget *buildObjectList(QGroupBox &box, BusObjectPageControls &controls) {
    auto *holder = make<QWidget>(&box, QStringLiteral("picHoldQLVFuncList"));
    // The holder takes the list's base colour, so the marks column and the frameless list read as
    // one box.
    holder->setAutoFillBackground(true);
    holder->setBackgroundRole(QPalette::Base);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(2, 2, 2, 2);
    auto *marks = new QVBoxLayout;
    // No spacing, so mark n sits n row heights below the first: with a row height of 18, mark 3
    // starts 54 pixels below mark 0.
    marks->setSpacing(0);
    auto *list = make<PageListBox>(holder, QStringLiteral("listQLVFunc"));
    // Without a frame the list's first row starts level with the first mark.
    list->setFrameShape(QFrame::NoFrame);
    // Every entry of the list takes this height, so that mark n stands beside row n.
    const int rowHeight = qMax(18, list->fontMetrics().height() + 2);
    // cmbQLVFunc_Click reads this property to size each entry it adds.
    list->setProperty("rowHeight", rowHeight);
    controls.listQLVFunc = list;
    for (int mark = 0; mark < EditMarks; ++mark) {
        QLabel *edit =
            picture(holder, QStringLiteral("imgQLVFuncEdit"), mark, QStringLiteral("object-changed.svg"));
        edit->setFixedSize(12, rowHeight);
        edit->setAlignment(Qt::AlignCenter);
        QSizePolicy keepPlace = edit->sizePolicy();
        // Hidden marks keep their space, so a visible mark stays beside its row instead of moving
        // up into the gap.
        keepPlace.setRetainSizeWhenHidden(true);
        edit->setSizePolicy(keepPlace);
        edit->setVisible(false);
        marks->addWidget(edit);
        controls.imgQLVFuncEdit[mark] = edit;
    }
    // The stretch holds the marks at the top of the column.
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
    caption->setFont(boldFont(*caption));
    // The caption and the standard text span the switch column and all value columns.
    grid->addWidget(caption, 0, 0, 1, ValueSlots + 1);
    controls.lblFuncCaption = caption;
    controls.lblOptionValueStd = make<QLabel>(panel, QStringLiteral("lblOptionValueStd"));
    grid->addWidget(controls.lblOptionValueStd, 1, 0, 1, ValueSlots + 1);
    grid->addWidget(make<QLabel>(panel, QStringLiteral("Label8")), 2, 0);
    auto *example = make<QLabel>(panel, QStringLiteral("imSwitchShow"));
    example->setFixedSize(64, 64);
    // The switch picture spans the value caption row, the value row and the row below them.
    grid->addWidget(example, 3, 0, 3, 1);
    controls.imSwitchShow = example;
    grid->addWidget(make<QLabel>(panel, QStringLiteral("Label7")), 2, 1, 1, ValueSlots);
    for (int slot = 0; slot < ValueSlots; ++slot) {
        controls.lblOptionValue[slot] = make<QLabel>(panel, QStringLiteral("lblOptionValue"), slot);
        grid->addWidget(controls.lblOptionValue[slot], 3, 1 + slot);
        // Each value choice sits in row 4 inside its frame, which MarkEqualOptionValues shows, in
        // hint red, when the value repeats in another slot.
        framedValueCombo(*grid, panel, QStringLiteral("shpNewFuncValue"), QStringLiteral("cmbOptionValue"),
                         slot, 4, 1 + slot, controls.shpNewFuncValue[slot], controls.cmbOptionValue[slot]);
        controls.lblOptionValue[slot]->setBuddy(controls.cmbOptionValue[slot]);
        setTextColour(*controls.shpNewFuncValue[slot], hintRed);
        controls.shpNewFuncValue[slot]->hide();
    }
    // The holders are made in the order switchPictureOf counts them, from the unknown panel at 0
    // to the rotary knob at 4.
    const QString examples[SwitchPictures] = {
        QStringLiteral("switch-unknown.svg"), QStringLiteral("switch-rocker.svg"),
        QStringLiteral("switch-double-rocker.svg"), QStringLiteral("switch-four-keys.svg"),
        QStringLiteral("switch-rotary.svg")};
    for (int example = 0; example < SwitchPictures; ++example) {
        controls.imgSwitch[example] = picture(panel, QStringLiteral("imgSwitch"), example, examples[example]);
        controls.imgSwitch[example]->hide();
    }
    // The editor stays hidden until the page shows an entry of the changed list.
    panel->hide();
    return panel;
}

// Its tooltip, which also names it, comes with the language.
QPushButton *pictureButton(QWidget *parent, const QString &name, QStyle::StandardPixmap icon) {
    auto *button = make<QPushButton>(parent, name);
    button->setIcon(QApplication::style()->standardIcon(icon));
    button->setFixedSize(36, 30);
    return button;
}

} // namespace

BusObjectPageControls buildBusObjectPage(QWidget &page) {
    BusObjectPageControls controls;
    auto *outer = new QVBoxLayout(&page);
    outer->setContentsMargins(16, 12, 16, 12);
    QGroupBox *box = frame(&page, QStringLiteral("FrameFuncValue"));
    outer->addWidget(box, 1);
    controls.FrameFuncValue = box;
    auto *grid = new QGridLayout(box);
    auto *groupCaption = make<QLabel>(box, QStringLiteral("lblQLVFuncgroup"));
    grid->addWidget(groupCaption, 0, 0);
    controls.cmbQLVFunc = make<QComboBox>(box, QStringLiteral("cmbQLVFunc"));
    groupCaption->setBuddy(controls.cmbQLVFunc);
    grid->addWidget(controls.cmbQLVFunc, 1, 0);
    auto *objectCaption = make<QLabel>(box, QStringLiteral("Label10"));
    grid->addWidget(objectCaption, 2, 0);
    grid->addWidget(buildObjectList(*box, controls), 3, 0);
    objectCaption->setBuddy(controls.listQLVFunc);
    auto *caption2 = make<QLabel>(box, QStringLiteral("lblFuncCaption2"));
    caption2->setFont(boldFont(*caption2));
    caption2->setWordWrap(true);
    grid->addWidget(caption2, 4, 0);
    controls.lblFuncCaption2 = caption2;
    auto *standard2 = make<QLabel>(box, QStringLiteral("lblOptionValueStd2"));
    standard2->setFont(boldFont(*standard2));
    grid->addWidget(standard2, 5, 0);
    controls.lblOptionValueStd2 = standard2;

    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    controls.cmdAddList = pictureButton(box, QStringLiteral("cmdAddList"), QStyle::SP_ArrowRight);
    moves->addWidget(controls.cmdAddList);
    controls.cmdRemoveList = pictureButton(box, QStringLiteral("cmdRemoveList"), QStyle::SP_ArrowLeft);
    // Remove starts disabled; the page enables it once a changed entry exists or is selected.
    controls.cmdRemoveList->setEnabled(false);
    moves->addWidget(controls.cmdRemoveList);
    // Stretches above and below centre the two arrows between the lists.
    moves->addStretch(1);
    grid->addLayout(moves, 3, 1);

    auto *changedCaption = make<QLabel>(box, QStringLiteral("Label9"));
    grid->addWidget(changedCaption, 2, 2);
    auto *changed = make<PageListBox>(box, QStringLiteral("listQLVModified"));
    changedCaption->setBuddy(changed);
    // Sorting by text orders entries by their leading three-digit object number, and
    // RebuildModifiedTable writes table rows in this order.
    changed->setSortingEnabled(true);
    grid->addWidget(changed, 3, 2);
    controls.listQLVModified = changed;
    // The editor spans rows 4 and 5 under the changed list, beside the two captions in the left
    // column.
    grid->addWidget(buildValueEditor(*box, controls), 4, 2, 2, 1);
    grid->addWidget(
        buildBusTransfer(page,
                         {"cmdRefreshFuncValue", "lblQLVRefreshMod", "imgRefreshFuncValue",
                          "imgRefreshFuncValue2", "PBarFuv", 39},
                         {controls.cmdRefreshFuncValue, controls.lblQLVRefreshMod,
                          controls.imgRefreshFuncValue, controls.imgRefreshFuncValue2, controls.PBarFuv}),
        6, 0, 1, 3);
    // The two list columns share the spare width, and row 3, the lists, takes the spare height.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    return controls;
}

QList<QWidget *> tabOrder(const BusObjectPageControls &page) {
    // The arrows come between the two lists, as on screen; the value choices follow in slot order,
    // then the transfer button.
    QList<QWidget *> list{page.cmbQLVFunc, page.listQLVFunc, page.cmdAddList, page.cmdRemoveList,
                          page.listQLVModified};
    appendAll(list, page.cmbOptionValue);
    list << page.cmdRefreshFuncValue;
    return list;
}

} // namespace wizard
