/*
 * The group page's address bars, group list and value boxes each copy their state into the project
 * record's KNX settings as soon as they change, while SuppressEvents and SuppressValueEvents keep
 * them silent when code fills the page. A click on a group item shows the item's object-number
 * range and, through showGroupValues, the group's value slots. MarkEqualNewValues then frames the
 * slots of an up/down group that share a value. The transfer button hands transferGroupPage to
 * runOnLink, which saves and then sends the addresses, the active flags and the up/down values in
 * that order, pausing after each command and moving one progress bar.
 */
#include "mainwindow/BusTable.h"
#include "mainwindow/BusTransfer.h"
#include "mainwindow/WizardControls.h"
#include "mainwindow/frmWizard.h"

#include "commands/frmUserCmd.h"
#include "controls/ProgressBar.h"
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

// Page 3: the group and physical address, the active function groups and the values of the up/down
// groups. Every control writes straight into the record; only the page's transfer button sends.

namespace {

using modLanguage::LanguageText;
using project::FlagFalse;
using project::FlagTrue;

constexpr int ValueSlots = wizard::BusValueSlots;
constexpr int PauseMs = 100;
// GroupTransferMax is the progress bar's top value. The flag loop reports steps 1, 2, … and the
// up/down loop reports from FirstUpDownProgress upward, so the two stretches of the bar stay
// apart.
constexpr int GroupTransferMax = 38;
constexpr int FirstUpDownProgress = 32;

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
    // A flag is stored one place above its group number, so the item for group 2 sets active[3]. A
    // flag whose group has no list item keeps its value.
    for (int i = 0; i < list.count(); ++i)
        active[wizard::groupOfItem(list.item(i)) + 1] = isChecked(list, i) ? FlagTrue : FlagFalse;
}

int currentGroup(const wizard::BusGroupPageControls &page) {
    return wizard::groupOfItem(page.listQLVFuncGroupActiv->currentItem());
}

QColor buttonTextColour() {
    return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
}

} // namespace

void frmWizard::showAddressPart(QScrollBar &bar, QLineEdit &box, int value) {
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

void storeGroupAddress(const wizard::BusGroupPageControls &page) {
    knx().GroupAddrMainMiddle = quint8(page.VSAdrArea->value() * 8 + page.VSAdrLine->value());
}

void storePhysicalAreaLine(const wizard::BusGroupPageControls &page) {
    knx().PhysAddrAreaLine = quint8(page.VSAdrAreaPhy->value() * 16 + page.VSAdrLinePhy->value());
}

} // namespace

void frmWizard::VSAdrArea_Change() {
    // While code fills the page, this early return keeps the bars from writing back into the
    // record; the other bar handlers below do the same.
    if (SuppressEvents)
        return;
    showBarInBox(*m_busGroups.VSAdrArea, *m_busGroups.txtAdrArea);
    storeGroupAddress(m_busGroups);
}

void frmWizard::VSAdrLine_Change() {
    if (SuppressEvents)
        return;
    showBarInBox(*m_busGroups.VSAdrLine, *m_busGroups.txtAdrLine);
    storeGroupAddress(m_busGroups);
}

void frmWizard::VSAdrAreaPhy_Change() {
    if (SuppressEvents)
        return;
    showBarInBox(*m_busGroups.VSAdrAreaPhy, *m_busGroups.txtAdrAreaPhy);
    storePhysicalAreaLine(m_busGroups);
}

void frmWizard::VSAdrLinePhy_Change() {
    if (SuppressEvents)
        return;
    showBarInBox(*m_busGroups.VSAdrLinePhy, *m_busGroups.txtAdrLinePhy);
    storePhysicalAreaLine(m_busGroups);
}

void frmWizard::VSAdrMemberPhy_Change() {
    if (SuppressEvents)
        return;
    showBarInBox(*m_busGroups.VSAdrMemberPhy, *m_busGroups.txtAdrMemberPhy);
    // The physical member part takes a byte of its own, unpacked.
    knx().PhysAddrMember = quint8(m_busGroups.VSAdrMemberPhy->value());
}

void frmWizard::listQLVFuncGroupActiv_Click() {
    QListWidget *list = m_busGroups.listQLVFuncGroupActiv;
    // An empty list has no current item to show, so nothing is done.
    if (SuppressEvents || list->count() == 0)
        return;
    const int group = currentGroup(m_busGroups);
    // With a valid group, the label shows "used" or "free" and the object range from
    // GroupFirstObject. If first[2] is 24 and first[3] is 36, the label reads 024-035.
    if (group >= 0) {
        const bool used = isChecked(*list, list->currentRow());
        const auto &first = modDatatable::FunctionTable.GroupFirstObject;
        m_busGroups.lblAdr1->setText(LanguageText[used ? msg::RangeUsed : msg::RangeFree] + QLatin1Char(' ') +
                                     wizard::threeDigits(first[group]) + QLatin1Char('-') +
                                     wizard::threeDigits(first[group + 1] - 1));
    }
    showGroupValues(group);
    // All check boxes are stored on every click, not only the current one, so the record always
    // matches the whole list.
    storeGroupFlags(*list);
}

// The value editor shows the group of the list item: the up/down groups with their values to edit, any
// other group with its table values greyed.
void frmWizard::showGroupValues(int group) {
    // upDownGroupOf yields the group's index into DUSValue, and only for an up/down group. Only
    // those groups get editable values and normal text colour.
    const std::optional<int> upDown = wizard::upDownGroupOf(group);
    const QColor text = upDown ? buttonTextColour() : wizard::greyTextColour();
    QLabel *title = m_busGroups.lblNewValueCaption;
    QLabel *standard = m_busGroups.lblNewValueStd;
    wizard::setTextColour(*title, text);
    wizard::setTextColour(*standard, text);
    m_busGroups.imgArrow[0]->setVisible(upDown.has_value());
    m_busGroups.imgArrow[1]->setVisible(!upDown);

    // -1: no current item, or a group without rows of the table.
    const int row = group >= 0 ? wizard::firstRowOfGroup(group).value_or(-1) : -1;
    const auto &table = modDatatable::FunctionTable;
    // Setting an index below would otherwise run cmbNewValue_Click and write the shown value into
    // DUSValue.
    SuppressValueEvents = FlagTrue;
    for (int slot = 0; slot < ValueSlots; ++slot) {
        QLabel *caption = m_busGroups.lblNewValue[slot];
        QComboBox *value = m_busGroups.cmbNewValue[slot];
        QFrame *frame = m_busGroups.shpNewValue[slot];
        wizard::setTextColour(*caption, text);
        wizard::setTextColour(*value, text);
        wizard::setTextColour(*frame, upDown ? wizard::hintRed : wizard::greyTextColour());
        // Without a table row, each slot is blanked: index 0, disabled, and no caption.
        if (row < 0) {
            value->setCurrentIndex(0);
            value->setEnabled(false);
            caption->setText(QString());
            caption->setVisible(true);
            value->setVisible(true);
            continue;
        }
        const quint8 standardValue = table.ObjectDefaultValue[row][slot];
        const bool inUse = standardValue != wizard::UnusedValue;
        // An unused slot shows index 0. An up/down group shows the record's own value, and any
        // other group shows the table's default. Only a used slot of an up/down group can be
        // edited.
        value->setCurrentIndex(!inUse ? 0 : upDown ? knx().DUSValue[*upDown][slot] : standardValue);
        value->setEnabled(inUse && upDown);
        const QString slotText = table.ObjectValueText[row][slot].trimmed();
        // A slot whose text is "$" is hidden completely, frame included.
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
    // The marks are drawn while value events are still suppressed.
    MarkEqualNewValues();
    SuppressValueEvents = FlagFalse;
    // The title and the default text are set only when the group has table rows.
    if (row >= 0) {
        title->setText(LanguageText[msg::ValuesOfGroup] + QLatin1Char(' ') + wizard::groupDisplayName(group) +
                       QLatin1Char(':'));
        standard->setText(LanguageText[msg::Standard] + QLatin1Char(' ') +
                          table.ObjectStdText[row].trimmed());
    }
}

void frmWizard::cmdQLVFuncGroupActivSelect_Click(int Index) {
    QListWidget *list = m_busGroups.listQLVFuncGroupActiv;
    if (list->count() == 0)
        return;
    // Index 0 checks every item and Index 1 clears every item, writing the flags straight into the
    // record. Any other index only moves the selection back to the first row.
    if (Index == 0 || Index == 1) {
        const bool all = Index == 0;
        for (int i = 0; i < list->count(); ++i) {
            list->item(i)->setCheckState(all ? Qt::Checked : Qt::Unchecked);
            knx().FuncGroupActive[wizard::groupOfItem(list->item(i)) + 1] = all ? FlagTrue : FlagFalse;
        }
    }
    list->setCurrentRow(0);
    list->update();
}

void frmWizard::cmbNewValue_Click(int Index) {
    if (SuppressValueEvents)
        return;
    // The chosen index becomes the record's value only for an up/down group and only when a choice
    // exists. The marks are redrawn in every case.
    const int chosen = m_busGroups.cmbNewValue[Index]->currentIndex();
    if (const std::optional<int> upDown = wizard::upDownGroupOf(currentGroup(m_busGroups));
        upDown && chosen >= 0)
        knx().DUSValue[*upDown][Index] = quint8(chosen);
    MarkEqualNewValues();
}

void frmWizard::MarkEqualNewValues() {
    const int group = currentGroup(m_busGroups);
    const std::optional<int> upDown = wizard::upDownGroupOf(group);
    const std::optional<int> row = wizard::firstRowOfGroup(group);
    if (!upDown || !row)
        return;
    // A used slot gets its frame when its value equals that of any of the other three slots, used
    // or not. Values {1,1,0,2} frame slots 0 and 1.
    const auto &values = knx().DUSValue[*upDown];
    for (int slot = 0; slot < ValueSlots; ++slot) {
        bool shared = false;
        for (int other = 0; other < ValueSlots; ++other)
            shared = shared || (other != slot && values[other] == values[slot]);
        const bool inUse = modDatatable::FunctionTable.ObjectDefaultValue[*row][slot] != wizard::UnusedValue;
        m_busGroups.shpNewValue[slot]->setVisible(shared && inUse);
    }
}

void frmWizard::cmdQLVRefreshFuncGrp_Click() {
    (void)runOnLink([this] { transferGroupPage(); });
}

void frmWizard::transferGroupPage() {
    // The project is saved before anything is sent.
    autoSave();
    const auto &record = knx();
    // The lock gets the page's progress bar, its top value and the controls of the page and the
    // frame. It lives until the function leaves by any of its returns.
    wizard::BusTransferLock lock(*m_busGroups.PBDUS, GroupTransferMax,
                                 {m_frame.picOptions, m_busGroups.cmdQLVRefreshFuncGrp,
                                  m_busGroups.FrameGrpAdr, m_busGroups.FrameFuncGrp, m_busGroups.FramePhyAdr,
                                  m_busGroups.picHoldValue2[0]});
    // The addresses go first. If they fail, an error is shown and nothing else is sent.
    if (!modProg::SetKNXAddress(record.GroupAddrMainMiddle, record.PhysAddrAreaLine, record.PhysAddrMember)) {
        wizard::showTransferError(QStringLiteral("PhyGrpAdr Error"));
        return;
    }
    modRS232::LinkPause(PauseMs);
    // A quit or a lost port ends the transfer between two items.
    for (int group = 0; group < project::FuncGroupCount; ++group) {
        // The run is checked before each command, so a quit or a lost port stops it cleanly
        // between two items.
        if (modSendcode::RunCutShort())
            return;
        // Any stored value other than FlagFalse is sent as active. The loop also covers flag 0,
        // which storeGroupFlags always sets.
        if (!modProg::SetKNXGroupActive(quint8(group), record.FuncGroupActive[group] != FlagFalse)) {
            wizard::showTransferError(QStringLiteral("GrpAct Error") + QString::number(group));
            return;
        }
        modRS232::LinkPause(PauseMs);
        lock.showProgress(group + 1);
    }
    for (int k = 0; k < project::UpDownGroupCount; ++k) {
        if (modSendcode::RunCutShort())
            return;
        const auto &values = record.DUSValue[k];
        // Each up/down group sends its four stored values as one command.
        if (!modProg::SetKNXGroupValues(quint8(k), values[0], values[1], values[2], values[3])) {
            wizard::showTransferError(QStringLiteral("DUS Error") + QString::number(k));
            return;
        }
        modRS232::LinkPause(PauseMs);
        lock.showProgress(k + FirstUpDownProgress);
    }
}

void frmWizard::cmdUserCmdEdit_Click() {
    openUserCommandEditor();
}

// The user-command editor opens here, modal and owned by this window, once it exists.
void frmWizard::openUserCommandEditor() {
    frmUserCmd::showModal(this);
}
