#include "mainwindow/BusTable.h"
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
constexpr int ValueChoices = 256;
constexpr int FirstChangeableObject = 1;
constexpr int LastChangeableObject = 254;
// Group starts 1 to 26 that the table leaves at 0 end the last defined group at row 255.
constexpr int PastLastRow = 256;

project::KnxSettingsRecord &knx() {
    return project::ProjectData.KnxSettings;
}

void fillValueChoices(QComboBox &values) {
    values.clear();
    QStringList numbers;
    for (int value = 0; value < ValueChoices; ++value)
        numbers << QString::number(value);
    values.addItems(numbers);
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
        connect(m_busObjects.cmbOptionValue[slot], &QComboBox::currentIndexChanged, this,
                [this, slot] { cmbOptionValue_Click(slot); });
    }
    connect(m_busGroups.cmdQLVRefreshFuncGrp, &QPushButton::clicked, this,
            &frmWizard::cmdQLVRefreshFuncGrp_Click);
    connect(m_busGroups.cmdUserCmdEdit, &QPushButton::clicked, this, &frmWizard::cmdUserCmdEdit_Click);

    connect(m_busObjects.cmbQLVFunc, &QComboBox::currentIndexChanged, this, &frmWizard::cmbQLVFunc_Click);
    QListWidget *objects = m_busObjects.listQLVFunc;
    connect(objects, &QListWidget::currentRowChanged, this, &frmWizard::listQLVFunc_Click);
    connect(objects, &QListWidget::itemDoubleClicked, this, &frmWizard::listQLVFunc_DblClick);
    connect(m_busObjects.cmdAddList, &QPushButton::clicked, this, &frmWizard::cmdAddList_Click);
    connect(m_busObjects.cmdRemoveList, &QPushButton::clicked, this, &frmWizard::cmdRemoveList_Click);
    connect(m_busObjects.listQLVModified, &QListWidget::currentRowChanged, this,
            &frmWizard::listQLVModified_Click);
    connect(m_busObjects.cmdRefreshFuncValue, &QPushButton::clicked, this,
            &frmWizard::cmdRefreshFuncValue_Click);
}

// The group list's check boxes start as the record holds the flags, so that the start-up's run of the
// list's click handling keeps every group as the defaults set it.
void frmWizard::InitFuncTable() {
    SuppressEvents = FlagTrue;
    modDatatable::LoadFuncTable();
    project::ResetObjectValues();

    QListWidget *groups = m_busGroups.listQLVFuncGroupActiv;
    QComboBox *groupChoice = m_busObjects.cmbQLVFunc;
    groups->clear();
    auto &first = modDatatable::FunctionTable.GroupFirstObject;
    for (int g = 0; g <= wizard::ListedGroupLast; ++g) {
        if (first[g + 1] == 0)
            first[g + 1] = PastLastRow;
        const QString name = wizard::groupDisplayName(g);
        if (name.isEmpty())
            continue;
        groupChoice->addItem(name, g);
        auto *item = new QListWidgetItem(name);
        item->setData(wizard::GroupRole, g);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(knx().FuncGroupActive[g + 1] != FlagFalse ? Qt::Checked : Qt::Unchecked);
        groups->addItem(item);
    }
    for (const auto *values : {&m_busObjects.cmbOptionValue, &m_busGroups.cmbNewValue})
        for (QComboBox *slot : *values)
            fillValueChoices(*slot);
    if (groupChoice->count() > 0)
        groupChoice->setCurrentIndex(0);
    SuppressEvents = FlagFalse;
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
    project::ResetObjectValues();
    const auto &record = knx();
    showAddresses();

    QListWidget *groups = m_busGroups.listQLVFuncGroupActiv;
    for (int i = 0; i < groups->count(); ++i) {
        const int g = wizard::groupOfItem(groups->item(i));
        groups->item(i)->setCheckState(record.FuncGroupActive[g + 1] != FlagFalse ? Qt::Checked
                                                                                  : Qt::Unchecked);
    }
    groups->setCurrentRow(0);

    for (int k = 0; k < project::UpDownGroupCount; ++k) {
        for (int n = 0; n < wizard::UpDownObjectsPerGroup; ++n) {
            const int id = wizard::firstUpDownObject(k) + n;
            project::ObjectValue[id][0] = quint8(id);
            for (int v = 0; v < project::UpDownValueCount; ++v)
                project::ObjectValue[id][v + 1] = record.DUSValue[k][v];
        }
    }

    QListWidget *changed = m_busObjects.listQLVModified;
    changed->clear();
    for (const auto &slot : record.ModifiedObject) {
        const int id = slot[0];
        if (id < FirstChangeableObject || id > LastChangeableObject)
            continue;
        const QString group = wizard::groupColumn(wizard::groupDisplayName(wizard::groupOfObject(id)));
        auto *entry = new QListWidgetItem(wizard::threeDigits(id) + QLatin1Char(' ') + group +
                                          modDatatable::FunctionTable.ObjectCaption[id].trimmed());
        entry->setData(Qt::UserRole, id);
        changed->addItem(entry);
        project::ObjectValue[id] = slot;
    }
    m_busObjects.cmdRemoveList->setEnabled(changed->count() > 0);
    if (changed->count() > 0)
        m_busObjects.picHoldValue->setVisible(true);
    m_busObjects.cmdAddList->setEnabled(false);
    ShowFuncEditMarks();
    SuppressEvents = FlagFalse;

    listQLVFuncGroupActiv_Click();
    cmbQLVFunc_Click();
}
