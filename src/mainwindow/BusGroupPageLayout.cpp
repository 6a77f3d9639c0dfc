/*
 * Builds the widgets of the bus group page and returns pointers to them in BusGroupPageControls,
 * which BusGroupPage keeps and wires. The left column stacks the group address, the physical
 * address (built hidden) and the values panel; the right column holds the function group list; the
 * transfer strip spans both columns below. The scroll bar ranges set here are the ranges that
 * BusGroupPage's byte packing relies on, and tabOrder gives the order in which Tab reaches the
 * controls.
 */
#include "mainwindow/BusGroupPageControls.h"
#include "mainwindow/BusTransfer.h"
#include "mainwindow/BusValueSlots.h"
#include "mainwindow/UpwardScrollBar.h"
#include "mainwindow/WizardControls.h"

#include "controls/BarValueBox.h"
#include "controls/PageListBox.h"
#include "controls/ProgressBar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace wizard {

namespace {

using platform::NoIndex;

constexpr int ValueSlots = BusValueSlots;

// An address part: a box that shows the value of its scroll bar, which alone changes it; the box is the
// part's place for the keyboard, named by the caption above it.
struct AddressPart {
    // The object names of the caption, box and bar; min and max become the bar's range.
    const char *caption, *text, *bar;
    int min, max;
};

// The caption spans both columns of row 0, and the box and bar share row 1 at column and column +
// 1, so each part takes two grid columns. The new box and bar are handed back through text and
// bar.
void addAddressPart(QGridLayout &grid, QWidget *parent, int column, const AddressPart &part, QLineEdit *&text,
                    QScrollBar *&bar) {
    auto *scroll = make<UpwardScrollBar>(parent, QLatin1String(part.bar));
    scroll->setRange(part.min, part.max);
    auto *box = make<QLineEdit>(parent, QLatin1String(part.text));
    controls::makeBarValueBox(*box, *scroll);
    // The box is four digits wide plus 12 pixels, which leaves room for the largest value, 255.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    box->setAlignment(Qt::AlignRight);
    // The bar takes the box's height so the two line up.
    scroll->setFixedHeight(box->sizeHint().height());
    auto *caption = make<QLabel>(parent, QLatin1String(part.caption));
    // With the box as buddy, the caption's mnemonic moves focus to the box.
    caption->setBuddy(box);
    grid.addWidget(caption, 0, column, 1, 2);
    grid.addWidget(box, 1, column);
    grid.addWidget(scroll, 1, column + 1);
    text = box;
    bar = scroll;
}

// A bold separator placed between address parts, named by its index.
QLabel *point(QWidget *parent, int index) {
    auto *label = make<QLabel>(parent, QStringLiteral("lblPoint"), index);
    label->setFont(boldFont(*label));
    return label;
}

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
    // The group address has no member bar; this grey label takes that place.
    auto *member = make<QLabel>(box, QStringLiteral("lblAdrmember"));
    setTextColour(*member, greyTextColour());
    grid->addWidget(member, 1, 6);
    // Column 7 takes the spare width, keeping the parts to the left.
    grid->setColumnStretch(7, 1);
    return box;
}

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
    // The physical frame starts hidden, but the page code still shows and stores its bars.
    box->hide();
    return box;
}

QGroupBox *buildFunctionGroups(QWidget &page, BusGroupPageControls &controls) {
    QGroupBox *box = frame(&page, QStringLiteral("FrameFuncGrp"));
    controls.FrameFuncGrp = box;
    auto *grid = new QGridLayout(box);
    auto *list = make<PageListBox>(box, QStringLiteral("listQLVFuncGroupActiv"));
    list->setMinimumHeight(220);
    grid->addWidget(list, 0, 0, 1, 3);
    controls.listQLVFuncGroupActiv = list;
    controls.lblAdr1 = make<QLabel>(box, QStringLiteral("lblAdr1"));
    grid->addWidget(controls.lblAdr1, 1, 0, 1, 3);
    for (int button = 0; button < BusGroupPageControls::SelectButtons; ++button) {
        auto *select = make<QPushButton>(box, QStringLiteral("cmdQLVFuncGroupActivSelect"), button);
        // Button 2 is placed but stays hidden, since it is not offered.
        select->setVisible(button != 2);
        grid->addWidget(select, 2, button);
        controls.cmdQLVFuncGroupActivSelect[button] = select;
    }
    controls.cmdUserCmdEdit = make<QPushButton>(box, QStringLiteral("cmdUserCmdEdit"));
    grid->addWidget(controls.cmdUserCmdEdit, 3, 0, 1, 3);
    return box;
}

QWidget *buildGroupValues(QWidget &page, BusGroupPageControls &controls) {
    auto *panel = make<QWidget>(&page, QStringLiteral("picHoldValue2"), 0);
    controls.picHoldValue2[0] = panel;
    auto *grid = new QGridLayout(panel);
    auto *caption = make<QLabel>(panel, QStringLiteral("lblNewValueCaption"));
    caption->setFont(boldFont(*caption));
    grid->addWidget(caption, 0, 0, 1, ValueSlots + 1);
    controls.lblNewValueCaption = caption;
    const QString arrows[] = {QStringLiteral("group-values-arrow.svg"),
                              QStringLiteral("group-values-arrow-disabled.svg")};
    // Both arrows share one cell and start hidden; showGroupValues shows one of them, depending on
    // whether the values can be edited.
    for (int arrow = 0; arrow < BusGroupPageControls::Arrows; ++arrow) {
        QLabel *shown = picture(panel, QStringLiteral("imgArrow"), arrow, arrows[arrow]);
        shown->hide();
        grid->addWidget(shown, 0, ValueSlots + 1, Qt::AlignRight);
        controls.imgArrow[arrow] = shown;
    }
    // Slot s takes column s, with its caption in row 1 and its framed combo in row 2; the caption
    // is the combo's buddy.
    for (int slot = 0; slot < ValueSlots; ++slot) {
        controls.lblNewValue[slot] = make<QLabel>(panel, QStringLiteral("lblNewValue"), slot);
        grid->addWidget(controls.lblNewValue[slot], 1, slot);
        framedValueCombo(*grid, panel, QStringLiteral("shpNewValue"), QStringLiteral("cmbNewValue"), slot, 2,
                         slot, controls.shpNewValue[slot], controls.cmbNewValue[slot]);
        controls.lblNewValue[slot]->setBuddy(controls.cmbNewValue[slot]);
    }
    controls.lblNewValueStd = make<QLabel>(panel, QStringLiteral("lblNewValueStd"));
    grid->addWidget(controls.lblNewValueStd, 3, 0, 1, ValueSlots + 1);
    // Column ValueSlots, just past the last slot, takes the spare width.
    grid->setColumnStretch(ValueSlots, 1);
    return panel;
}

} // namespace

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
    // The transfer strip spans both columns of row 1. Its 38 equals GroupTransferMax, the
    // transfer's progress maximum.
    grid->addWidget(
        buildBusTransfer(page,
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

// Each address part is reached box first, then its bar. After them come the list, all three select
// buttons, the editor button, the value combos by slot and the transfer button.
QList<QWidget *> tabOrder(const BusGroupPageControls &page) {
    QList<QWidget *> list{
        page.txtAdrArea,      page.VSAdrArea,      page.txtAdrLine,           page.VSAdrLine,
        page.txtAdrAreaPhy,   page.VSAdrAreaPhy,   page.txtAdrLinePhy,        page.VSAdrLinePhy,
        page.txtAdrMemberPhy, page.VSAdrMemberPhy, page.listQLVFuncGroupActiv};
    appendAll(list, page.cmdQLVFuncGroupActivSelect);
    list << page.cmdUserCmdEdit;
    appendAll(list, page.cmbNewValue);
    list << page.cmdQLVRefreshFuncGrp;
    return list;
}

} // namespace wizard
