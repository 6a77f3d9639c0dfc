/*
 * Runs the bus object page: the group choice fills the object list, a selected object is matched
 * against the changed-object list, and choosing a changed entry opens the value editor for that
 * object. Values chosen in the editor go into project::ObjectValue. After every add, remove or
 * value change, RebuildModifiedTable copies the changed list, in its row order, into the record's
 * ModifiedObject table, which ShowFuncEditMarks and the transfer then read. SuppressEvents keeps
 * the handlers quiet while choices and records are filled, and SuppressValueEvents keeps the
 * editor from writing back values it is only showing. The transfer button sends every table row
 * over the link, one row at a time.
 */
#include "mainwindow/BusObjectPage.h"

#include "mainwindow/BusTable.h"
#include "mainwindow/BusTransfer.h"
#include "mainwindow/PageHost.h"
#include "mainwindow/WizardControls.h"

#include "controls/ProgressBar.h"
#include "controls/RunEnd.h"
#include "controls/RunGate.h"
#include "link/KnxCommands.h"
#include "link/ReadAll.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "project/FunctionTable.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <span>

namespace wizard {

namespace {

using modLanguage::LanguageText;

constexpr int ValueSlots = BusValueSlots;
// In the ModifiedObject table this value fills every column of a free row; in ObjectValue a stored
// 255 leaves the value choice as it stood.
constexpr int NoObject = 255;
constexpr int FirstChangeableObject = 1;
constexpr int LastChangeableObject = 254;
constexpr int PauseMs = 100;
constexpr int CaptionStart = 4; // after the three-digit number and its blank

// Entries of both lists carry their object number in Qt::UserRole; no entry gives -1.
int objectOf(const QListWidgetItem *entry) {
    return entry ? entry->data(Qt::UserRole).toInt() : -1;
}

// Reads the record's table, not the changed list, so it matches the list only after
// RebuildModifiedTable has run.
bool objectIsChanged(int id) {
    for (const auto &slot : project::ProjectData.KnxSettings.ModifiedObject)
        if (slot[0] == id)
            return true;
    return false;
}

// The switch picture of an object's switch type: 1 single rocker, 2 double rocker, 4 four keys,
// 0 rotary knob, anything else the unknown panel.
int switchPictureOf(quint8 switchType) {
    // The returned numbers index imgSwitch, whose holders buildValueEditor makes in the order
    // unknown, rocker, double rocker, four keys, rotary; switch type 4 thus shows holder 3, the
    // four-key picture.
    switch (switchType) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    case 0:
        return 4;
    default:
        return 0;
    }
}

} // namespace

BusObjectPage::BusObjectPage(PageHost &host, QWidget *parent)
    : WizardPage(host, 4, parent), m_controls(buildBusObjectPage(*this)) {
    runs::connect(m_controls.cmbQLVFunc, &QComboBox::currentIndexChanged, this,
                  &BusObjectPage::cmbQLVFunc_Click);
    QListWidget *objects = m_controls.listQLVFunc;
    runs::connect(objects, &QListWidget::currentRowChanged, this, &BusObjectPage::listQLVFunc_Click);
    runs::connect(objects, &QListWidget::itemDoubleClicked, this, &BusObjectPage::listQLVFunc_DblClick);
    runs::connect(m_controls.cmdAddList, &QPushButton::clicked, this, &BusObjectPage::cmdAddList_Click);
    runs::connect(m_controls.cmdRemoveList, &QPushButton::clicked, this, &BusObjectPage::cmdRemoveList_Click);
    runs::connect(m_controls.listQLVModified, &QListWidget::currentRowChanged, this,
                  &BusObjectPage::listQLVModified_Click);
    // Each value choice reports its own slot number, so one handler serves all of them.
    for (int slot = 0; slot < ValueSlots; ++slot) {
        runs::connect(m_controls.cmbOptionValue[slot], &QComboBox::currentIndexChanged, this,
                      [this, slot] { cmbOptionValue_Click(slot); });
    }
    runs::connect(m_controls.cmdRefreshFuncValue, &QPushButton::clicked, this,
                  &BusObjectPage::cmdRefreshFuncValue_Click);
}

void BusObjectPage::fillChoices() {
    // Any index change made while the flag is held reaches cmbQLVFunc_Click only to return at its
    // SuppressEvents test, so this call does not fill the object list.
    const controls::ScopedFlag filling(SuppressEvents);
    QComboBox *groupChoice = m_controls.cmbQLVFunc;
    for (const int group : listedGroups())
        groupChoice->addItem(groupDisplayName(group), group);
    for (QComboBox *slot : m_controls.cmbOptionValue)
        fillValueChoices(*slot);
    if (groupChoice->count() > 0)
        groupChoice->setCurrentIndex(0);
}

// The up/down groups' objects take their group's values; a changed object its own.
void BusObjectPage::showRecord() {
    const controls::ScopedFlag filling(SuppressEvents);
    // Values from an earlier record are cleared first; the changed objects below are written after
    // the group values, so theirs are the ones kept.
    project::ResetObjectValues();
    const auto &record = project::ProjectData.KnxSettings;
    for (int k = 0; k < project::UpDownGroupCount; ++k) {
        for (int n = 0; n < UpDownObjectsPerGroup; ++n) {
            const int id = firstUpDownObject(k) + n;
            // Slot 0 of an ObjectValue row holds the object's own number, the same layout as a
            // ModifiedObject row, so a row can be copied whole either way.
            project::ObjectValue[id][0] = quint8(id);
            for (int v = 0; v < project::UpDownValueCount; ++v)
                project::ObjectValue[id][v + 1] = record.DUSValue[k][v];
        }
    }

    QListWidget *changed = m_controls.listQLVModified;
    changed->clear();
    for (const auto &slot : record.ModifiedObject) {
        const int id = slot[0];
        // Free rows hold 255 and are skipped; the range check also keeps 0 out before the number
        // indexes ObjectCaption.
        if (id < FirstChangeableObject || id > LastChangeableObject)
            continue;
        const QString group = groupColumn(groupDisplayName(groupOfObject(id)));
        // The three-digit number leads the text so the sorted list orders by object number: 007
        // before 012, where a bare 7 would sort after 12.
        auto *entry = new QListWidgetItem(threeDigits(id) + QLatin1Char(' ') + group +
                                          modDatatable::FunctionTable.ObjectCaption[id].withoutPadding());
        entry->setData(Qt::UserRole, id);
        changed->addItem(entry);
        // The whole record row, with the number in column 0, becomes the object's current values.
        project::ObjectValue[id] = slot;
    }
    m_controls.cmdRemoveList->setEnabled(changed->count() > 0);
    if (changed->count() > 0)
        m_controls.picHoldValue->setVisible(true);
    // No object-list entry is chosen yet, so adding stays off until listQLVFunc_Click enables it.
    m_controls.cmdAddList->setEnabled(false);
    ShowFuncEditMarks();
}

void BusObjectPage::showPortState(bool portOpen) {
    showBusTransferAvailable(*m_controls.cmdRefreshFuncValue, *m_controls.lblQLVRefreshMod,
                             *m_controls.imgRefreshFuncValue, *m_controls.imgRefreshFuncValue2, portOpen);
}

void BusObjectPage::cmbQLVFunc_Click() {
    if (SuppressEvents)
        return;
    const QComboBox *groups = m_controls.cmbQLVFunc;
    // With no group chosen, -1 goes to firstRowOfGroup; an empty result leaves the object list as
    // it was.
    const int group = groups->currentIndex() < 0 ? -1 : groups->currentData(GroupRole).toInt();
    const std::optional<int> first = firstRowOfGroup(group);
    if (!first)
        return;
    // The next group's first object ends this group: if a group starts at 30 and the next at 45,
    // rows 30 to 44 are listed, and never a row past FunctionRowLast.
    const int end = modDatatable::FunctionTable.GroupFirstObject[group + 1];
    QListWidget *objects = m_controls.listQLVFunc;
    objects->clear();
    // This row height is set in buildObjectList and given to every entry, so the edit marks beside
    // the list line up with the rows.
    const int rowHeight = objects->property("rowHeight").toInt();
    for (int row = *first; row < end && row <= modDatatable::FunctionRowLast; ++row) {
        auto *entry = new QListWidgetItem(objectEntryText(row));
        entry->setData(Qt::UserRole, row);
        entry->setSizeHint(QSize(0, rowHeight));
        objects->addItem(entry);
    }
    // Checks the group's first object; selecting row 0 next runs listQLVFunc_Click, which checks
    // the selected object again.
    m_controls.cmdAddList->setEnabled(modDatatable::FunctionTable.ObjectDefaultValue[*first][0] !=
                                      UnusedValue);
    if (objects->count() > 0)
        objects->setCurrentRow(0);
    ShowFuncEditMarks();
}

void BusObjectPage::listQLVFunc_Click() {
    QListWidget *objects = m_controls.listQLVFunc;
    const std::optional<int> id = tableRow(objectOf(objects->currentItem()));
    if (!id)
        return;
    const auto &table = modDatatable::FunctionTable;
    m_controls.lblOptionValueStd2->setText(QStringLiteral("Standard: ") +
                                           table.ObjectStdText[*id].withoutPadding());
    // The group's name, then the entry text with its leading number and blank cut off.
    m_controls.lblFuncCaption2->setText(m_controls.cmbQLVFunc->currentText() + QLatin1Char(' ') +
                                        objects->currentItem()->text().mid(CaptionStart));
    QPushButton *add = m_controls.cmdAddList;
    if (table.ObjectDefaultValue[*id][0] != UnusedValue)
        add->setEnabled(true);

    QListWidget *changed = m_controls.listQLVModified;
    // Clearing first, through selectModifiedRow, makes listQLVModified_Click hide the editor when
    // the object is not listed; when it is listed, its entry is selected and its values shown, and
    // Add is turned off because an object is listed only once.
    selectModifiedRow(-1);
    for (int row = 0; row < changed->count(); ++row) {
        if (objectOf(changed->item(row)) == *id) {
            selectModifiedRow(row);
            add->setEnabled(false);
            break;
        }
    }
    // Remove stays on only while a changed entry is selected.
    if (changed->currentRow() < 0)
        m_controls.cmdRemoveList->setEnabled(false);
}

void BusObjectPage::listQLVFunc_DblClick() {
    // Goes through the button's state, so a double-click cannot add an object the button would
    // refuse.
    if (m_controls.cmdAddList->isEnabled())
        AddModifiedObject();
}

void BusObjectPage::cmdAddList_Click() {
    AddModifiedObject();
}

void BusObjectPage::cmdRemoveList_Click() {
    RemoveModifiedObject();
}

// Code that selects a changed entry runs the list's click handling even when the entry was selected
// already, so the editor always shows what the selection says.
void BusObjectPage::selectModifiedRow(int row) {
    QListWidget *changed = m_controls.listQLVModified;
    if (changed->currentRow() == row)
        listQLVModified_Click();
    else
        changed->setCurrentRow(row);
}

int BusObjectPage::selectedModifiedObject() const {
    return objectOf(m_controls.listQLVModified->currentItem());
}

void BusObjectPage::AddModifiedObject() {
    const QListWidgetItem *object = m_controls.listQLVFunc->currentItem();
    if (!object)
        return;
    QListWidget *changed = m_controls.listQLVModified;
    // One record table row is written per entry, so the list may not outgrow ModifiedObjectSlots.
    if (changed->count() >= project::ModifiedObjectSlots) {
        platform::MsgBox(LanguageText[msg::ObjectListFull],
                         platform::vbExclamation | platform::vbMsgBoxSetForeground);
        return;
    }
    const int id = objectOf(object);
    // An object already in the list is left alone without a message.
    for (int row = 0; row < changed->count(); ++row)
        if (objectOf(changed->item(row)) == id)
            return;
    const QString group = m_controls.cmbQLVFunc->currentText();
    auto *entry = new QListWidgetItem(threeDigits(id) + QLatin1Char(' ') + groupColumn(group) +
                                      QLatin1Char(' ') + object->text().mid(CaptionStart));
    entry->setData(Qt::UserRole, id);
    changed->addItem(entry);
    // With sorting on, the new entry may land anywhere, so its row is looked up rather than taken
    // as the last; selecting it opens the editor with the object's current values.
    selectModifiedRow(changed->row(entry));

    // The record is rewritten before the edit marks are shown, since ShowFuncEditMarks reads the
    // record's table.
    RebuildModifiedTable();
    m_controls.cmdRemoveList->setEnabled(true);
    m_controls.picHoldValue->setVisible(true);
    m_controls.cmdAddList->setEnabled(false);
    ShowFuncEditMarks();
}

void BusObjectPage::RemoveModifiedObject() {
    QListWidget *changed = m_controls.listQLVModified;
    if (changed->count() == 0)
        return;
    const int row = changed->currentRow();
    if (row < 0) {
        platform::MsgBox(LanguageText[msg::NothingSelected],
                         platform::vbExclamation | platform::vbMsgBoxSetForeground);
        return;
    }
    if (const std::optional<int> id = tableRow(selectedModifiedObject())) {
        // The object's values go back to the table defaults, so adding it again starts from them;
        // slot 0, its number, is kept.
        for (int slot = 0; slot < ValueSlots; ++slot)
            project::ObjectValue[*id][slot + 1] = modDatatable::FunctionTable.ObjectDefaultValue[*id][slot];
    }
    // takeItem hands the entry over without freeing it, so it is deleted here.
    delete changed->takeItem(row);
    // Rebuilding after the removal moves later entries up one table row and leaves the last row
    // free.
    RebuildModifiedTable();
    const bool entriesLeft = changed->count() > 0;
    // The first remaining entry is selected so the editor shows an object; with none left the
    // editor is hidden.
    if (entriesLeft)
        selectModifiedRow(0);
    m_controls.cmdRemoveList->setEnabled(entriesLeft);
    if (!entriesLeft)
        m_controls.picHoldValue->setVisible(false);
    ShowFuncEditMarks();
}

void BusObjectPage::listQLVModified_Click() {
    if (SuppressEvents)
        return;
    QListWidget *changed = m_controls.listQLVModified;
    QWidget *editor = m_controls.picHoldValue;
    if (changed->currentRow() >= 0)
        m_controls.cmdRemoveList->setEnabled(true);
    const std::optional<int> id = tableRow(selectedModifiedObject());
    if (!id) {
        editor->setVisible(false);
        return;
    }
    editor->setVisible(true);
    const auto &table = modDatatable::FunctionTable;
    const int group = groupOfObject(*id);
    m_controls.lblFuncCaption->setText(groupDisplayName(group, QStringLiteral("-")) + QLatin1Char(' ') +
                                       table.ObjectCaption[*id].withoutPadding());

    {
        // Setting the choices fires their change signals; under this flag cmbOptionValue_Click
        // returns, so showing values never writes them back, e.g. the 0 shown for an unused slot
        // does not enter ObjectValue.
        const controls::ScopedFlag filling(SuppressValueEvents);
        for (int slot = 0; slot < ValueSlots; ++slot) {
            const QString slotText = table.ObjectValueText[*id][slot].withoutPadding();
            QLabel *caption = m_controls.lblOptionValue[slot];
            QComboBox *value = m_controls.cmbOptionValue[slot];
            caption->setText(slotText);
            const quint8 current = project::ObjectValue[*id][slot + 1];
            // An unused slot shows the first choice; a stored 255 leaves the choice as it stood.
            if (table.ObjectDefaultValue[*id][slot] == UnusedValue)
                value->setCurrentIndex(0);
            else if (current < NoObject)
                value->setCurrentIndex(current);
            // A value text of $ marks a slot the object does not offer, and its caption and choice
            // are hidden.
            const bool offered = slotText != QLatin1String("$");
            caption->setVisible(offered);
            value->setVisible(offered);
        }
        MarkEqualOptionValues();
    }

    m_controls.lblOptionValueStd->setText(LanguageText[msg::Standard] + QLatin1Char(' ') +
                                          table.ObjectStdText[*id].withoutPadding());
    // The hidden holder's picture and its file property are copied onto the one visible switch
    // picture.
    const QLabel *example = m_controls.imgSwitch[switchPictureOf(table.ObjectSwitchType[*id])];
    QLabel *shown = m_controls.imSwitchShow;
    shown->setPixmap(example->pixmap());
    shown->setProperty("pictureFile", example->property("pictureFile"));
}

void BusObjectPage::cmbOptionValue_Click(int Index) {
    if (SuppressEvents || SuppressValueEvents)
        return;
    const std::optional<int> id = tableRow(selectedModifiedObject());
    const int chosen = m_controls.cmbOptionValue[Index]->currentIndex();
    if (!id || chosen < 0)
        return;
    // Index + 1 because slot 0 holds the number: choosing entry 3 in value choice 1 stores 3 in
    // ObjectValue[id][2]. The table is rebuilt at once, so the record holds every change as it is
    // made.
    project::ObjectValue[*id][Index + 1] = quint8(chosen);
    MarkEqualOptionValues();
    RebuildModifiedTable();
}

void BusObjectPage::MarkEqualOptionValues() {
    for (QFrame *mark : m_controls.shpNewFuncValue)
        mark->setVisible(false);
    const std::optional<int> id = tableRow(selectedModifiedObject());
    if (!id)
        return;
    // Slot 0 holds the object's number.
    const std::span<const quint8, ValueSlots> values(project::ObjectValue[*id].data() + 1, ValueSlots);
    for (int slot = 0; slot < ValueSlots; ++slot) {
        // Unused slots stay unmarked; a used slot is marked when sharedWithAnotherSlot finds its
        // value in another slot.
        if (modDatatable::FunctionTable.ObjectDefaultValue[*id][slot] == UnusedValue)
            continue;
        m_controls.shpNewFuncValue[slot]->setVisible(sharedWithAnotherSlot(values, slot));
    }
}

// The marks stand at the first twelve row places and do not follow the list's scrolling. The free-slot
// number 255 marks no object as changed.
void BusObjectPage::ShowFuncEditMarks() {
    for (QLabel *mark : m_controls.imgQLVFuncEdit)
        mark->setVisible(false);
    const QListWidget *objects = m_controls.listQLVFunc;
    for (int row = 0; row < objects->count() && row < BusObjectPageControls::EditMarks; ++row) {
        const int id = objectOf(objects->item(row));
        if (id != NoObject && objectIsChanged(id))
            m_controls.imgQLVFuncEdit[row]->setVisible(true);
    }
}

void BusObjectPage::RebuildModifiedTable() {
    auto &table = project::ProjectData.KnxSettings.ModifiedObject;
    // Every column of every row is reset to 255 first, so rows past the list's end become free
    // rows.
    for (auto &slot : table)
        slot.fill(NoObject);
    const QListWidget *changed = m_controls.listQLVModified;
    // Table row n is list entry n, in the list's sorted order; an entry tableRow rejects leaves
    // its row free.
    for (int row = 0; row < changed->count() && row < project::ModifiedObjectSlots; ++row) {
        const std::optional<int> id = tableRow(objectOf(changed->item(row)));
        if (!id)
            continue;
        table[row][0] = quint8(*id);
        // Columns 1 onward come from ObjectValue, whose rows share the table row's layout.
        for (int column = 1; column < project::ModifiedObjectColumns; ++column)
            table[row][column] = project::ObjectValue[*id][column];
    }
}

void BusObjectPage::cmdRefreshFuncValue_Click() {
    (void)host().runOnLink([this] { transferChangedObjects(); });
}

void BusObjectPage::transferChangedObjects() {
    // The project is saved before anything is sent over the bus.
    host().autoSave();
    const auto &table = project::ProjectData.KnxSettings.ModifiedObject;
    BusTransferProgress progress(*m_controls.PBarFuv, project::ModifiedObjectSlots - 1);
    // A quit or a lost port ends the transfer between two rows.
    for (int slot = 0; slot < project::ModifiedObjectSlots && !modSendcode::RunCutShort(); ++slot) {
        progress.showProgress(slot);
        const auto &row = table[slot];
        // Every slot is sent with its slot number, free ones too as rows of 255.
        if (!modProg::SetKNXFuncValues(quint8(slot), row[0], row[1], row[2], row[3], row[4])) {
            // The first failed row ends the transfer and names its slot; the done message is then
            // not shown.
            showTransferError(QStringLiteral("FuV Error ") + QString::number(slot));
            return;
        }
        // A 100 ms pause follows each row before the next is sent.
        modRS232::LinkPause(PauseMs);
    }
    controls::tellRunEnd(*this, LanguageText[msg::TransferDone]);
}

} // namespace wizard
