/*
 * Lets the user edit the KNX part of the project record and send it to the controller. The scroll
 * bars write the group and physical address straight into the record, the group list's check boxes
 * write the active-group flags, and the value combos write the stored values of the up/down
 * groups. fillChoices and showRecord fill the controls from the record while SuppressEvents is
 * held, so handlers fired by that filling return before writing anything back. The transfer button
 * runs transferGroupPage on the link, which sends the address, then each group flag, then each
 * up/down group's values, pausing between items.
 */
#include "mainwindow/BusGroupPage.h"

#include "mainwindow/BusTable.h"
#include "mainwindow/BusTransfer.h"
#include "mainwindow/PageHost.h"
#include "mainwindow/WizardControls.h"

#include "commands/frmUserCmd.h"
#include "controls/ProgressBar.h"
#include "controls/RunEnd.h"
#include "controls/RunGate.h"
#include "link/KnxCommands.h"
#include "link/ReadAll.h"
#include "link/modRS232.h"
#include "project/FunctionTable.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace wizard {

namespace {

using modLanguage::LanguageText;
using project::FlagFalse;
using project::FlagTrue;

// PauseMs is the pause after each sent item. GroupTransferMax is the transfer's progress maximum,
// the same 38 that the layout gives the transfer strip. FirstUpDownProgress is the progress shown
// for up/down group 0, so up/down group k shows k + 32.
constexpr int ValueSlots = BusValueSlots;
constexpr int PauseMs = 100;
constexpr int GroupTransferMax = 38;
constexpr int FirstUpDownProgress = 32;

// The one record that every handler on this page reads and writes.
project::KnxSettingsRecord &knx() {
    return project::ProjectData.KnxSettings;
}

bool isChecked(const QListWidget &list, int item) {
    return list.item(item)->checkState() == Qt::Checked;
}

// Every flag of a listed group follows its item's check box; flag 0 is always set.
void storeGroupFlags(const QListWidget &list) {
    auto &active = knx().FuncGroupActive;
    active[0] = FlagTrue;
    // Group g is stored at index g + 1, because index 0 belongs to no list item. For example, the
    // item of group 4 writes FuncGroupActive[5].
    for (int i = 0; i < list.count(); ++i)
        active[groupOfItem(list.item(i)) + 1] = isChecked(list, i) ? FlagTrue : FlagFalse;
}

int currentGroup(const BusGroupPageControls &page) {
    return groupOfItem(page.listQLVFuncGroupActiv->currentItem());
}

QColor buttonTextColour() {
    return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
}

} // namespace

// Both a change of current row and a toggled check box go to listQLVFuncGroupActiv_Click, so
// either one refreshes the range text and the value panel and writes all flags back. Each lambda
// captures its button or combo index, so one handler serves a whole array.
BusGroupPage::BusGroupPage(PageHost &host, QWidget *parent)
    : WizardPage(host, 3, parent), m_controls(buildBusGroupPage(*this)) {
    const struct {
        QScrollBar *bar;
        void (BusGroupPage::*handler)();
    } bars[] = {
        {m_controls.VSAdrArea, &BusGroupPage::VSAdrArea_Change},
        {m_controls.VSAdrLine, &BusGroupPage::VSAdrLine_Change},
        {m_controls.VSAdrAreaPhy, &BusGroupPage::VSAdrAreaPhy_Change},
        {m_controls.VSAdrLinePhy, &BusGroupPage::VSAdrLinePhy_Change},
        {m_controls.VSAdrMemberPhy, &BusGroupPage::VSAdrMemberPhy_Change},
    };
    for (const auto &bar : bars)
        runs::connect(bar.bar, &QScrollBar::valueChanged, this, bar.handler);

    QListWidget *groups = m_controls.listQLVFuncGroupActiv;
    runs::connect(groups, &QListWidget::currentRowChanged, this, &BusGroupPage::listQLVFuncGroupActiv_Click);
    runs::connect(groups, &QListWidget::itemChanged, this, &BusGroupPage::listQLVFuncGroupActiv_Click);
    for (int index = 0; index < BusGroupPageControls::SelectButtons; ++index)
        runs::connect(m_controls.cmdQLVFuncGroupActivSelect[index], &QPushButton::clicked, this,
                      [this, index] { cmdQLVFuncGroupActivSelect_Click(index); });
    for (int slot = 0; slot < ValueSlots; ++slot) {
        runs::connect(m_controls.cmbNewValue[slot], &QComboBox::currentIndexChanged, this,
                      [this, slot] { cmbNewValue_Click(slot); });
    }
    runs::connect(m_controls.cmdQLVRefreshFuncGrp, &QPushButton::clicked, this,
                  &BusGroupPage::cmdQLVRefreshFuncGrp_Click);
    runs::connect(m_controls.cmdUserCmdEdit, &QPushButton::clicked, this,
                  &BusGroupPage::cmdUserCmdEdit_Click);
}

void BusGroupPage::fillChoices() {
    // While the flag is held, handlers fired by the check states and combo fills set here return
    // at their SuppressEvents test, so filling stores nothing.
    const controls::ScopedFlag filling(SuppressEvents);
    QListWidget *groups = m_controls.listQLVFuncGroupActiv;
    groups->clear();
    for (const int g : listedGroups()) {
        auto *item = new QListWidgetItem(groupDisplayName(g));
        // The group number is kept in the item's GroupRole data, which groupOfItem reads back;
        // every later lookup goes by this number rather than by row.
        item->setData(GroupRole, g);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Any flag value other than FlagFalse counts as checked.
        item->setCheckState(knx().FuncGroupActive[g + 1] != FlagFalse ? Qt::Checked : Qt::Unchecked);
        groups->addItem(item);
    }
    for (QComboBox *slot : m_controls.cmbNewValue)
        fillValueChoices(*slot);
}

void BusGroupPage::showRecord() {
    const controls::ScopedFlag filling(SuppressEvents);
    showAddresses();
    QListWidget *groups = m_controls.listQLVFuncGroupActiv;
    for (int i = 0; i < groups->count(); ++i) {
        const int g = groupOfItem(groups->item(i));
        groups->item(i)->setCheckState(knx().FuncGroupActive[g + 1] != FlagFalse ? Qt::Checked
                                                                                 : Qt::Unchecked);
    }
    // The row is made current while the flag is still held, so listQLVFuncGroupActiv_Click returns
    // before it updates the range text, the value panel or the flags.
    groups->setCurrentRow(0);
}

void BusGroupPage::showAddresses() {
    const controls::ScopedFlag filling(SuppressEvents);
    const auto &record = knx();
    const int middle = record.GroupAddrMainMiddle & 7;
    const BusGroupPageControls &page = m_controls;
    showAddressPart(*page.VSAdrLine, *page.txtAdrLine, middle);
    const int shownMiddle = page.VSAdrLine->value();
    showAddressPart(*page.VSAdrArea, *page.txtAdrArea, (record.GroupAddrMainMiddle - shownMiddle) / 8);
    showAddressPart(*page.VSAdrLinePhy, *page.txtAdrLinePhy, record.PhysAddrAreaLine & 15);
    const int shownLine = page.VSAdrLinePhy->value();
    showAddressPart(*page.VSAdrAreaPhy, *page.txtAdrAreaPhy, (record.PhysAddrAreaLine - shownLine) / 16);
    showAddressPart(*page.VSAdrMemberPhy, *page.txtAdrMemberPhy, record.PhysAddrMember);
}

void BusGroupPage::showPortState(bool portOpen) {
    showBusTransferAvailable(*m_controls.cmdQLVRefreshFuncGrp, *m_controls.lblQLVRefreshFuncGrp,
                             *m_controls.imgQLVRefreshFuncGrp, *m_controls.imgQLVRefreshFuncGrp2, portOpen);
}

void BusGroupPage::showAddressPart(QScrollBar &bar, QLineEdit &box, int value) {
    // A value the bar cannot take leaves bar and box as they were.
    if (value < bar.minimum() || value > bar.maximum())
        return;
    bar.setValue(value);
    box.setText(QString::number(value));
}

namespace {

void showBarInBox(const QScrollBar &bar, QLineEdit &box) {
    box.setText(QString::number(bar.value()));
}

void storeGroupAddress(const BusGroupPageControls &page) {
    knx().GroupAddrMainMiddle = quint8(page.VSAdrArea->value() * 8 + page.VSAdrLine->value());
}

void storePhysicalAreaLine(const BusGroupPageControls &page) {
    // The largest value, 15 * 16 + 15 = 255, still fits the quint8.
    knx().PhysAddrAreaLine = quint8(page.VSAdrAreaPhy->value() * 16 + page.VSAdrLinePhy->value());
}

} // namespace

void BusGroupPage::VSAdrArea_Change() {
    // The setValue calls in showAddresses fire this handler too. Returning while SuppressEvents is
    // held keeps a half-shown address, such as a new line still paired with the old area, from
    // being stored.
    if (SuppressEvents)
        return;
    showBarInBox(*m_controls.VSAdrArea, *m_controls.txtAdrArea);
    storeGroupAddress(m_controls);
}

void BusGroupPage::VSAdrLine_Change() {
    if (SuppressEvents)
        return;
    showBarInBox(*m_controls.VSAdrLine, *m_controls.txtAdrLine);
    storeGroupAddress(m_controls);
}

void BusGroupPage::VSAdrAreaPhy_Change() {
    if (SuppressEvents)
        return;
    showBarInBox(*m_controls.VSAdrAreaPhy, *m_controls.txtAdrAreaPhy);
    storePhysicalAreaLine(m_controls);
}

void BusGroupPage::VSAdrLinePhy_Change() {
    if (SuppressEvents)
        return;
    showBarInBox(*m_controls.VSAdrLinePhy, *m_controls.txtAdrLinePhy);
    storePhysicalAreaLine(m_controls);
}

void BusGroupPage::VSAdrMemberPhy_Change() {
    if (SuppressEvents)
        return;
    showBarInBox(*m_controls.VSAdrMemberPhy, *m_controls.txtAdrMemberPhy);
    // The member byte is the bar value itself, from 0 to 255.
    knx().PhysAddrMember = quint8(m_controls.VSAdrMemberPhy->value());
}

void BusGroupPage::listQLVFuncGroupActiv_Click() {
    QListWidget *list = m_controls.listQLVFuncGroupActiv;
    // An empty list, as before fillChoices, has no group to show.
    if (SuppressEvents || list->count() == 0)
        return;
    const int group = currentGroup(m_controls);
    // The range runs from GroupFirstObject[group] to the object just before GroupFirstObject[group
    // + 1]; with 16 and 24 it ends at 23. Used or free follows the check box of the current row.
    if (group >= 0) {
        const bool used = isChecked(*list, list->currentRow());
        const auto &first = modDatatable::FunctionTable.GroupFirstObject;
        m_controls.lblAdr1->setText(LanguageText[used ? msg::RangeUsed : msg::RangeFree] + QLatin1Char(' ') +
                                    threeDigits(first[group]) + QLatin1Char('-') +
                                    threeDigits(first[group + 1] - 1));
    }
    // showGroupValues runs even for a negative group, which empties the panel. Every listed flag
    // is then rewritten from the check boxes, and this is how a toggled check box reaches the
    // record.
    showGroupValues(group);
    storeGroupFlags(*list);
}

// The value editor shows the group of the list item: the up/down groups with their values to edit, any
// other group with its table values greyed.
void BusGroupPage::showGroupValues(int group) {
    const std::optional<int> upDown = upDownGroupOf(group);
    // Only an up/down group can be edited. Its texts take the button text colour, any other
    // group's texts turn grey, and the two arrow pictures swap to match.
    const QColor text = upDown ? buttonTextColour() : greyTextColour();
    QLabel *title = m_controls.lblNewValueCaption;
    QLabel *standard = m_controls.lblNewValueStd;
    setTextColour(*title, text);
    setTextColour(*standard, text);
    m_controls.imgArrow[0]->setVisible(upDown.has_value());
    m_controls.imgArrow[1]->setVisible(!upDown);

    // -1: no current item, or a group without rows of the table.
    const int row = group >= 0 ? firstRowOfGroup(group).value_or(-1) : -1;
    const auto &table = modDatatable::FunctionTable;
    {
        // Setting the combos fires cmbNewValue_Click. Holding this flag stops it from storing
        // shown values, such as the 0 of an unused slot, into the up/down group's values.
        const controls::ScopedFlag filling(SuppressValueEvents);
        for (int slot = 0; slot < ValueSlots; ++slot) {
            QLabel *caption = m_controls.lblNewValue[slot];
            QComboBox *value = m_controls.cmbNewValue[slot];
            QFrame *frame = m_controls.shpNewValue[slot];
            setTextColour(*caption, text);
            setTextColour(*value, text);
            setTextColour(*frame, upDown ? hintRed : greyTextColour());
            // Without a row, every slot shows index 0, disabled and without a caption.
            if (row < 0) {
                value->setCurrentIndex(0);
                value->setEnabled(false);
                caption->setText(QString());
                caption->setVisible(true);
                value->setVisible(true);
                continue;
            }
            const quint8 standardValue = table.ObjectDefaultValue[row][slot];
            const bool inUse = standardValue != UnusedValue;
            // An unused slot shows 0. An up/down group shows its stored value and any other group
            // the table's standard value, so only up/down values come from the record.
            value->setCurrentIndex(!inUse ? 0 : upDown ? knx().DUSValue[*upDown][slot] : standardValue);
            value->setEnabled(inUse && upDown);
            const QString slotText = table.ObjectValueText[row][slot].withoutPadding();
            // A slot text of $ hides the slot's caption, combo and frame.
            if (slotText == QLatin1String("$")) {
                caption->setVisible(false);
                value->setVisible(false);
                frame->setVisible(false);
            } else {
                caption->setText(slotText);
                caption->setVisible(true);
                value->setVisible(true);
            }
        }
        MarkEqualNewValues();
    }
    // Without a row, the title and the standard text keep whatever they showed before.
    if (row >= 0) {
        title->setText(LanguageText[msg::ValuesOfGroup] + QLatin1Char(' ') + groupDisplayName(group) +
                       QLatin1Char(':'));
        standard->setText(LanguageText[msg::Standard] + QLatin1Char(' ') +
                          table.ObjectStdText[row].withoutPadding());
    }
}

// Index 0 checks every item and index 1 clears every item, each also setting its flag. Index 2
// only makes the first row current. Each setCheckState here also fires listQLVFuncGroupActiv_Click
// through itemChanged, because SuppressEvents is not held.
void BusGroupPage::cmdQLVFuncGroupActivSelect_Click(int Index) {
    QListWidget *list = m_controls.listQLVFuncGroupActiv;
    if (list->count() == 0)
        return;
    if (Index == 0 || Index == 1) {
        const bool all = Index == 0;
        for (int i = 0; i < list->count(); ++i) {
            list->item(i)->setCheckState(all ? Qt::Checked : Qt::Unchecked);
            knx().FuncGroupActive[groupOfItem(list->item(i)) + 1] = all ? FlagTrue : FlagFalse;
        }
    }
    list->setCurrentRow(0);
    list->update();
}

// The chosen index is stored as the slot's value only for an up/down group. For any other group,
// or for an empty choice of -1, the record is left unchanged and only the frames are redone.
void BusGroupPage::cmbNewValue_Click(int Index) {
    if (SuppressValueEvents)
        return;
    const int chosen = m_controls.cmbNewValue[Index]->currentIndex();
    if (const std::optional<int> upDown = upDownGroupOf(currentGroup(m_controls)); upDown && chosen >= 0)
        knx().DUSValue[*upDown][Index] = quint8(chosen);
    MarkEqualNewValues();
}

// A slot in use gets its frame when sharedWithAnotherSlot holds for its stored value. For a group
// that is not an up/down group, or that has no row, the frames stay as they are.
void BusGroupPage::MarkEqualNewValues() {
    const int group = currentGroup(m_controls);
    const std::optional<int> upDown = upDownGroupOf(group);
    const std::optional<int> row = firstRowOfGroup(group);
    if (!upDown || !row)
        return;
    const auto &values = knx().DUSValue[*upDown];
    for (int slot = 0; slot < ValueSlots; ++slot) {
        const bool inUse = modDatatable::FunctionTable.ObjectDefaultValue[*row][slot] != UnusedValue;
        m_controls.shpNewValue[slot]->setVisible(inUse && sharedWithAnotherSlot(values, slot));
    }
}

// The transfer goes through the host's runOnLink; its result is not used here.
void BusGroupPage::cmdQLVRefreshFuncGrp_Click() {
    (void)host().runOnLink([this] { transferGroupPage(); });
}

void BusGroupPage::transferGroupPage() {
    host().autoSave();
    const auto &record = knx();
    // The bar counts to 38: the function groups show 1 and upward, the up/down groups 32 and
    // upward.
    BusTransferProgress progress(*m_controls.PBDUS, GroupTransferMax);
    // The address is sent first. Any failing item shows a short error text, with the group or
    // up/down number appended (for example GrpAct Error5), and ends the transfer with nothing more
    // sent.
    if (!modProg::SetKNXAddress(record.GroupAddrMainMiddle, record.PhysAddrAreaLine, record.PhysAddrMember)) {
        showTransferError(QStringLiteral("PhyGrpAdr Error"));
        return;
    }
    modRS232::LinkPause(PauseMs);
    // A quit or a lost port ends the transfer between two items.
    for (int group = 0; group < project::FuncGroupCount; ++group) {
        // A cut-short run returns without the done message.
        if (modSendcode::RunCutShort())
            return;
        // Flags are sent by their own index. Entry 0, which storeGroupFlags always sets, goes as
        // group 0, and the flag of listed group g goes as group g + 1.
        if (!modProg::SetKNXGroupActive(quint8(group), record.FuncGroupActive[group] != FlagFalse)) {
            showTransferError(QStringLiteral("GrpAct Error") + QString::number(group));
            return;
        }
        modRS232::LinkPause(PauseMs);
        progress.showProgress(group + 1);
    }
    for (int k = 0; k < project::UpDownGroupCount; ++k) {
        if (modSendcode::RunCutShort())
            return;
        const auto &values = record.DUSValue[k];
        // Each up/down group sends its four stored values, slots 0 to 3 in order.
        if (!modProg::SetKNXGroupValues(quint8(k), values[0], values[1], values[2], values[3])) {
            showTransferError(QStringLiteral("DUS Error") + QString::number(k));
            return;
        }
        modRS232::LinkPause(PauseMs);
        progress.showProgress(k + FirstUpDownProgress);
    }
    // Reached only when every item was sent without error.
    controls::tellRunEnd(*this, LanguageText[msg::TransferDone]);
}

void BusGroupPage::cmdUserCmdEdit_Click() {
    openUserCommandEditor();
}

// The user-command editor opens here, modal and owned by this window, once it exists.
void BusGroupPage::openUserCommandEditor() {
    frmUserCmd::showModal(window());
}

} // namespace wizard
