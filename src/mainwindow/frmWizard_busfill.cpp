#include "mainwindow/BusObjectPage.h"
#include "mainwindow/BusTable.h"
#include "mainwindow/BusValueSlots.h"
#include "mainwindow/frmWizard.h"

#include "project/FunctionTable.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

// Setting up the bus pages once at start-up, and bringing them in line with the record whenever the
// record has been replaced as a whole.

namespace {

using project::FlagFalse;
using project::FlagTrue;

constexpr int ValueSlots = wizard::BusValueSlots;

project::KnxSettingsRecord &knx() {
    return project::ProjectData.KnxSettings;
}

} // namespace

void frmWizard::connectBusPageHandlers() {
    const struct {
        QScrollBar *bar;
        void (frmWizard::*handler)();
    } bars[] = {
        {m_busGroups.VSAdrArea, &frmWizard::VSAdrArea_Change},
        {m_busGroups.VSAdrLine, &frmWizard::VSAdrLine_Change},
        {m_busGroups.VSAdrAreaPhy, &frmWizard::VSAdrAreaPhy_Change},
        {m_busGroups.VSAdrLinePhy, &frmWizard::VSAdrLinePhy_Change},
        {m_busGroups.VSAdrMemberPhy, &frmWizard::VSAdrMemberPhy_Change},
    };
    for (const auto &bar : bars)
        connect(bar.bar, &QScrollBar::valueChanged, this, bar.handler);

    QListWidget *groups = m_busGroups.listQLVFuncGroupActiv;
    connect(groups, &QListWidget::currentRowChanged, this, &frmWizard::listQLVFuncGroupActiv_Click);
    connect(groups, &QListWidget::itemChanged, this, &frmWizard::listQLVFuncGroupActiv_Click);
    for (int index = 0; index < wizard::BusGroupPageControls::SelectButtons; ++index)
        connect(m_busGroups.cmdQLVFuncGroupActivSelect[index], &QPushButton::clicked, this,
                [this, index] { cmdQLVFuncGroupActivSelect_Click(index); });
    for (int slot = 0; slot < ValueSlots; ++slot) {
        connect(m_busGroups.cmbNewValue[slot], &QComboBox::currentIndexChanged, this,
                [this, slot] { cmbNewValue_Click(slot); });
    }
    connect(m_busGroups.cmdQLVRefreshFuncGrp, &QPushButton::clicked, this,
            &frmWizard::cmdQLVRefreshFuncGrp_Click);
    connect(m_busGroups.cmdUserCmdEdit, &QPushButton::clicked, this, &frmWizard::cmdUserCmdEdit_Click);
}

// The group list's check boxes start as the record holds the flags, so that the start-up's run of the
// list's click handling keeps every group as the defaults set it.
void frmWizard::InitFuncTable() {
    SuppressEvents = FlagTrue;
    modDatatable::LoadFuncTable();
    project::ResetObjectValues();
    wizard::endGroupsLeftOpen();

    QListWidget *groups = m_busGroups.listQLVFuncGroupActiv;
    groups->clear();
    for (const int g : wizard::listedGroups()) {
        auto *item = new QListWidgetItem(wizard::groupDisplayName(g));
        item->setData(wizard::GroupRole, g);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(knx().FuncGroupActive[g + 1] != FlagFalse ? Qt::Checked : Qt::Unchecked);
        groups->addItem(item);
    }
    for (QComboBox *slot : m_busGroups.cmbNewValue)
        wizard::fillValueChoices(*slot);
    SuppressEvents = FlagFalse;
    m_busObjects->fillChoices();
}

// The group and physical address as bars and boxes; showing them writes nothing back into the record.
void frmWizard::showAddresses() {
    const qint16 suppressed = SuppressEvents;
    SuppressEvents = FlagTrue;
    const auto &record = knx();
    const int middle = record.GroupAddrMainMiddle & 7;
    const wizard::BusGroupPageControls &page = m_busGroups;
    showAddressPart(*page.VSAdrLine, *page.txtAdrLine, middle);
    const int shownMiddle = page.VSAdrLine->value();
    showAddressPart(*page.VSAdrArea, *page.txtAdrArea, (record.GroupAddrMainMiddle - shownMiddle) / 8);
    showAddressPart(*page.VSAdrLinePhy, *page.txtAdrLinePhy, record.PhysAddrAreaLine & 15);
    const int shownLine = page.VSAdrLinePhy->value();
    showAddressPart(*page.VSAdrAreaPhy, *page.txtAdrAreaPhy, (record.PhysAddrAreaLine - shownLine) / 16);
    showAddressPart(*page.VSAdrMemberPhy, *page.txtAdrMemberPhy, record.PhysAddrMember);
    SuppressEvents = suppressed;
}

void frmWizard::FillCtrl() {
    SuppressEvents = FlagTrue;
    const auto &record = knx();
    showAddresses();

    QListWidget *groups = m_busGroups.listQLVFuncGroupActiv;
    for (int i = 0; i < groups->count(); ++i) {
        const int g = wizard::groupOfItem(groups->item(i));
        groups->item(i)->setCheckState(record.FuncGroupActive[g + 1] != FlagFalse ? Qt::Checked
                                                                                  : Qt::Unchecked);
    }
    groups->setCurrentRow(0);
    SuppressEvents = FlagFalse;
    m_busObjects->showRecord();

    listQLVFuncGroupActiv_Click();
    m_busObjects->cmbQLVFunc_Click();
}

void frmWizard::AddModifiedObject() {
    m_busObjects->AddModifiedObject();
}
