#include "mainwindow/BusTable.h"
#include "mainwindow/BusTransfer.h"
#include "mainwindow/WizardControls.h"
#include "mainwindow/frmWizard.h"

#include "commands/frmUserCmd.h"
#include "controls/ProgressBar.h"
#include "link/KnxCommands.h"
#include "link/modRS232.h"
#include "project/FunctionTable.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

// Page 3: the group and physical address, the active function groups and the values of the up/down
// groups. Every control writes straight into the record; only the page's transfer button sends.

namespace {

using modLanguage::LanguageText;
using project::FlagFalse;
using project::FlagTrue;

constexpr int ValueSlots = 4;
constexpr int PauseMs = 100;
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
    for (int i = 0; i < list.count(); ++i)
        active[wizard::groupOfItem(list.item(i)) + 1] = isChecked(list, i) ? FlagTrue : FlagFalse;
}

int currentGroup(const frmWizard &window) {
    return wizard::groupOfItem(
        window.controlAs<QListWidget>(QStringLiteral("listQLVFuncGroupActiv"))->currentItem());
}

QColor buttonTextColour() {
    return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
}

} // namespace

void frmWizard::showAddressPart(const QString &bar, const QString &box, int value) {
    auto *scroll = controlAs<QScrollBar>(bar);
    // A value the bar cannot take leaves bar and box as they were.
    if (value < scroll->minimum() || value > scroll->maximum())
        return;
    scroll->setValue(value);
    controlAs<QLineEdit>(box)->setText(QString::number(value));
}

namespace {

int barValue(const frmWizard &window, const char *bar) {
    return window.controlAs<QScrollBar>(QLatin1String(bar))->value();
}

void showBarInBox(const frmWizard &window, const char *bar, const char *box) {
    window.controlAs<QLineEdit>(QLatin1String(box))->setText(QString::number(barValue(window, bar)));
}

void storeGroupAddress(const frmWizard &window) {
    knx().GroupAddrMainMiddle = quint8(barValue(window, "VSAdrArea") * 8 + barValue(window, "VSAdrLine"));
}

void storePhysicalAreaLine(const frmWizard &window) {
    knx().PhysAddrAreaLine = quint8(barValue(window, "VSAdrAreaPhy") * 16 + barValue(window, "VSAdrLinePhy"));
}

} // namespace

void frmWizard::VSAdrArea_Change() {
    if (SuppressEvents)
        return;
    showBarInBox(*this, "VSAdrArea", "txtAdrArea");
    storeGroupAddress(*this);
}

void frmWizard::VSAdrLine_Change() {
    if (SuppressEvents)
        return;
    showBarInBox(*this, "VSAdrLine", "txtAdrLine");
    storeGroupAddress(*this);
}

void frmWizard::VSAdrAreaPhy_Change() {
    if (SuppressEvents)
        return;
    showBarInBox(*this, "VSAdrAreaPhy", "txtAdrAreaPhy");
    storePhysicalAreaLine(*this);
}

void frmWizard::VSAdrLinePhy_Change() {
    if (SuppressEvents)
        return;
    showBarInBox(*this, "VSAdrLinePhy", "txtAdrLinePhy");
    storePhysicalAreaLine(*this);
}

void frmWizard::VSAdrMemberPhy_Change() {
    if (SuppressEvents)
        return;
    showBarInBox(*this, "VSAdrMemberPhy", "txtAdrMemberPhy");
    knx().PhysAddrMember = quint8(barValue(*this, "VSAdrMemberPhy"));
}

void frmWizard::listQLVFuncGroupActiv_Click() {
    auto *list = controlAs<QListWidget>(QStringLiteral("listQLVFuncGroupActiv"));
    if (SuppressEvents || list->count() == 0)
        return;
    const int group = currentGroup(*this);
    if (group >= 0) {
        const bool used = isChecked(*list, list->currentRow());
        const auto &first = modDatatable::FunctionTable.GroupFirstObject;
        controlAs<QLabel>(QStringLiteral("lblAdr1"))
            ->setText(LanguageText[used ? msg::RangeUsed : msg::RangeFree] + QLatin1Char(' ') +
                      wizard::threeDigits(first[group]) + QLatin1Char('-') +
                      wizard::threeDigits(first[group + 1] - 1));
    }
    showGroupValues(group);
    storeGroupFlags(*list);
}

// The value editor shows the group of the list item: the up/down groups with their values to edit, any
// other group with its table values greyed.
void frmWizard::showGroupValues(int group) {
    const std::optional<int> upDown = wizard::upDownGroupOf(group);
    const QColor text = upDown ? buttonTextColour() : wizard::greyTextColour();
    auto *title = controlAs<QLabel>(QStringLiteral("lblNewValueCaption"));
    auto *standard = controlAs<QLabel>(QStringLiteral("lblNewValueStd"));
    wizard::setTextColour(*title, text);
    wizard::setTextColour(*standard, text);
    controlAs<QWidget>(QStringLiteral("imgArrow"), 0)->setVisible(upDown.has_value());
    controlAs<QWidget>(QStringLiteral("imgArrow"), 1)->setVisible(!upDown);

    // -1: no current item, or a group without rows of the table.
    const int row = group >= 0 ? wizard::firstRowOfGroup(group).value_or(-1) : -1;
    const auto &table = modDatatable::FunctionTable;
    SuppressValueEvents = FlagTrue;
    for (int slot = 0; slot < ValueSlots; ++slot) {
        auto *caption = controlAs<QLabel>(QStringLiteral("lblNewValue"), slot);
        auto *value = controlAs<QComboBox>(QStringLiteral("cmbNewValue"), slot);
        auto *frame = controlAs<QFrame>(QStringLiteral("shpNewValue"), slot);
        wizard::setTextColour(*caption, text);
        wizard::setTextColour(*value, text);
        wizard::setTextColour(*frame, upDown ? wizard::hintRed : wizard::greyTextColour());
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
        value->setCurrentIndex(!inUse ? 0 : upDown ? knx().DUSValue[*upDown][slot] : standardValue);
        value->setEnabled(inUse && upDown);
        const QString slotText = table.ObjectValueText[row][slot].trimmed();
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
    SuppressValueEvents = FlagFalse;
    if (row >= 0) {
        title->setText(LanguageText[msg::ValuesOfGroup] + QLatin1Char(' ') + wizard::groupDisplayName(group) +
                       QLatin1Char(':'));
        standard->setText(LanguageText[msg::Standard] + QLatin1Char(' ') +
                          table.ObjectStdText[row].trimmed());
    }
}

void frmWizard::cmdQLVFuncGroupActivSelect_Click(int Index) {
    auto *list = controlAs<QListWidget>(QStringLiteral("listQLVFuncGroupActiv"));
    if (list->count() == 0)
        return;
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
    const int chosen = controlAs<QComboBox>(QStringLiteral("cmbNewValue"), Index)->currentIndex();
    if (const std::optional<int> upDown = wizard::upDownGroupOf(currentGroup(*this)); upDown && chosen >= 0)
        knx().DUSValue[*upDown][Index] = quint8(chosen);
    MarkEqualNewValues();
}

void frmWizard::MarkEqualNewValues() {
    const int group = currentGroup(*this);
    const std::optional<int> upDown = wizard::upDownGroupOf(group);
    const std::optional<int> row = wizard::firstRowOfGroup(group);
    if (!upDown || !row)
        return;
    const auto &values = knx().DUSValue[*upDown];
    for (int slot = 0; slot < ValueSlots; ++slot) {
        bool shared = false;
        for (int other = 0; other < ValueSlots; ++other)
            shared = shared || (other != slot && values[other] == values[slot]);
        const bool inUse = modDatatable::FunctionTable.ObjectDefaultValue[*row][slot] != wizard::UnusedValue;
        controlAs<QWidget>(QStringLiteral("shpNewValue"), slot)->setVisible(shared && inUse);
    }
}

void frmWizard::cmdQLVRefreshFuncGrp_Click() {
    (void)runOnLink([this] { transferGroupPage(); });
}

void frmWizard::transferGroupPage() {
    autoSave();
    const auto &record = knx();
    wizard::BusTransferLock lock(*controlAs<ProgressBar>(QStringLiteral("PBDUS")), GroupTransferMax,
                                 {controlAs<QWidget>(QStringLiteral("picOptions")),
                                  controlAs<QWidget>(QStringLiteral("cmdQLVRefreshFuncGrp")),
                                  controlAs<QWidget>(QStringLiteral("FrameGrpAdr")),
                                  controlAs<QWidget>(QStringLiteral("FrameFuncGrp")),
                                  controlAs<QWidget>(QStringLiteral("FramePhyAdr")),
                                  controlAs<QWidget>(QStringLiteral("picHoldValue2"), 0)});
    if (!modProg::SetKNXAddress(record.GroupAddrMainMiddle, record.PhysAddrAreaLine, record.PhysAddrMember)) {
        wizard::showTransferError(QStringLiteral("PhyGrpAdr Error"));
        return;
    }
    modRS232::LinkPause(PauseMs);
    for (int group = 0; group < project::FuncGroupCount; ++group) {
        if (!modProg::SetKNXGroupActive(quint8(group), record.FuncGroupActive[group] != FlagFalse)) {
            wizard::showTransferError(QStringLiteral("GrpAct Error") + QString::number(group));
            return;
        }
        modRS232::LinkPause(PauseMs);
        lock.showProgress(group + 1);
    }
    for (int k = 0; k < project::UpDownGroupCount; ++k) {
        const auto &values = record.DUSValue[k];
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
