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

constexpr int ValueSlots = 4;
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
        const char *bar;
        void (frmWizard::*handler)();
    } bars[] = {
        {"VSAdrArea", &frmWizard::VSAdrArea_Change},
        {"VSAdrLine", &frmWizard::VSAdrLine_Change},
        {"VSAdrAreaPhy", &frmWizard::VSAdrAreaPhy_Change},
        {"VSAdrLinePhy", &frmWizard::VSAdrLinePhy_Change},
        {"VSAdrMemberPhy", &frmWizard::VSAdrMemberPhy_Change},
    };
    for (const auto &bar : bars)
        connect(controlAs<QScrollBar>(QLatin1String(bar.bar)), &QScrollBar::valueChanged, this, bar.handler);

    auto *groups = controlAs<QListWidget>(QStringLiteral("listQLVFuncGroupActiv"));
    connect(groups, &QListWidget::currentRowChanged, this, &frmWizard::listQLVFuncGroupActiv_Click);
    connect(groups, &QListWidget::itemChanged, this, &frmWizard::listQLVFuncGroupActiv_Click);
    for (int index = 0; index < 3; ++index)
        connect(controlAs<QPushButton>(QStringLiteral("cmdQLVFuncGroupActivSelect"), index),
                &QPushButton::clicked, this, [this, index] { cmdQLVFuncGroupActivSelect_Click(index); });
    for (int slot = 0; slot < ValueSlots; ++slot) {
        connect(controlAs<QComboBox>(QStringLiteral("cmbNewValue"), slot), &QComboBox::currentIndexChanged,
                this, [this, slot] { cmbNewValue_Click(slot); });
        connect(controlAs<QComboBox>(QStringLiteral("cmbOptionValue"), slot), &QComboBox::currentIndexChanged,
                this, [this, slot] { cmbOptionValue_Click(slot); });
    }
    connect(controlAs<QPushButton>(QStringLiteral("cmdQLVRefreshFuncGrp")), &QPushButton::clicked, this,
            &frmWizard::cmdQLVRefreshFuncGrp_Click);
    connect(controlAs<QPushButton>(QStringLiteral("cmdUserCmdEdit")), &QPushButton::clicked, this,
            &frmWizard::cmdUserCmdEdit_Click);

    connect(controlAs<QComboBox>(QStringLiteral("cmbQLVFunc")), &QComboBox::currentIndexChanged, this,
            &frmWizard::cmbQLVFunc_Click);
    auto *objects = controlAs<QListWidget>(QStringLiteral("listQLVFunc"));
    connect(objects, &QListWidget::currentRowChanged, this, &frmWizard::listQLVFunc_Click);
    connect(objects, &QListWidget::itemDoubleClicked, this, &frmWizard::listQLVFunc_DblClick);
    connect(controlAs<QPushButton>(QStringLiteral("cmdAddList")), &QPushButton::clicked, this,
            &frmWizard::cmdAddList_Click);
    connect(controlAs<QPushButton>(QStringLiteral("cmdRemoveList")), &QPushButton::clicked, this,
            &frmWizard::cmdRemoveList_Click);
    connect(controlAs<QListWidget>(QStringLiteral("listQLVModified")), &QListWidget::currentRowChanged, this,
            &frmWizard::listQLVModified_Click);
    connect(controlAs<QPushButton>(QStringLiteral("cmdRefreshFuncValue")), &QPushButton::clicked, this,
            &frmWizard::cmdRefreshFuncValue_Click);

    connect(controlAs<QPushButton>(QStringLiteral("cmdEIBListSave")), &QPushButton::clicked, this,
            &frmWizard::cmdEIBListSave_Click);
    connect(controlAs<QPushButton>(QStringLiteral("cmdPrintEIBList")), &QPushButton::clicked, this,
            &frmWizard::cmdPrintEIBList_Click);
}

// The group list's check boxes start as the record holds the flags, so that the start-up's run of the
// list's click handling keeps every group as the defaults set it.
void frmWizard::InitFuncTable() {
    SuppressEvents = FlagTrue;
    modDatatable::LoadFuncTable();
    project::ResetObjectValues();

    auto *groups = controlAs<QListWidget>(QStringLiteral("listQLVFuncGroupActiv"));
    auto *groupChoice = controlAs<QComboBox>(QStringLiteral("cmbQLVFunc"));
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
    for (const char *values : {"cmbOptionValue", "cmbNewValue"})
        for (int slot = 0; slot < ValueSlots; ++slot)
            fillValueChoices(*controlAs<QComboBox>(QLatin1String(values), slot));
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
    showAddressPart(QStringLiteral("VSAdrLine"), QStringLiteral("txtAdrLine"), middle);
    const int shownMiddle = controlAs<QScrollBar>(QStringLiteral("VSAdrLine"))->value();
    showAddressPart(QStringLiteral("VSAdrArea"), QStringLiteral("txtAdrArea"),
                    (record.GroupAddrMainMiddle - shownMiddle) / 8);
    showAddressPart(QStringLiteral("VSAdrLinePhy"), QStringLiteral("txtAdrLinePhy"),
                    record.PhysAddrAreaLine & 15);
    const int shownLine = controlAs<QScrollBar>(QStringLiteral("VSAdrLinePhy"))->value();
    showAddressPart(QStringLiteral("VSAdrAreaPhy"), QStringLiteral("txtAdrAreaPhy"),
                    (record.PhysAddrAreaLine - shownLine) / 16);
    showAddressPart(QStringLiteral("VSAdrMemberPhy"), QStringLiteral("txtAdrMemberPhy"),
                    record.PhysAddrMember);
    SuppressEvents = suppressed;
}

void frmWizard::FillCtrl() {
    SuppressEvents = FlagTrue;
    project::ResetObjectValues();
    const auto &record = knx();
    showAddresses();

    auto *groups = controlAs<QListWidget>(QStringLiteral("listQLVFuncGroupActiv"));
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

    auto *changed = controlAs<QListWidget>(QStringLiteral("listQLVModified"));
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
    controlAs<QWidget>(QStringLiteral("cmdRemoveList"))->setEnabled(changed->count() > 0);
    if (changed->count() > 0)
        controlAs<QWidget>(QStringLiteral("picHoldValue"))->setVisible(true);
    controlAs<QWidget>(QStringLiteral("cmdAddList"))->setEnabled(false);
    ShowFuncEditMarks();
    SuppressEvents = FlagFalse;

    listQLVFuncGroupActiv_Click();
    cmbQLVFunc_Click();
}
