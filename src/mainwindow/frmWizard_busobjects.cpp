/*
 * Page 4 lists the objects of the function group chosen in the combo box, each entry holding its
 * table row under Qt::UserRole. Objects can be added to a changed list, whose selected entry opens
 * an editor of that object's four values in ObjectValue. Each add, removal or value edit ends in
 * RebuildModifiedTable, which rewrites the record's ModifiedObject table from the changed list in
 * list order. ShowFuncEditMarks then flags the listed objects found in that table. The transfer
 * button sends all rows of the table through runOnLink.
 */
#include "mainwindow/BusTable.h"
#include "mainwindow/BusTransfer.h"
#include "mainwindow/WizardControls.h"
#include "mainwindow/frmWizard.h"

#include "controls/ProgressBar.h"
#include "link/KnxCommands.h"
#include "link/ReadAll.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "project/FunctionTable.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Page 4: up to 40 bus objects with four values of their own. The changed-object list, the objects'
// current values (ObjectValue) and the record's ModifiedObject table are kept in step on every change.

namespace {

using modLanguage::LanguageText;
using project::FlagFalse;
using project::FlagTrue;

constexpr int ValueSlots = wizard::BusValueSlots;
// The value 255 marks a free row in ModifiedObject, and in ObjectValue a value that the editor
// does not show.
constexpr int NoObject = 255;
constexpr int PauseMs = 100;
// An entry such as "012 Light" yields its caption "Light" from position 4 onward.
constexpr int CaptionStart = 4; // after the three-digit number and its blank

int objectOf(const QListWidgetItem *entry) {
    // An entry with no item gives -1, which tableRow below does not accept.
    return entry ? entry->data(Qt::UserRole).toInt() : -1;
}

bool objectIsChanged(int id) {
    // Only column 0 holds the object number. Free rows hold 255, so ShowFuncEditMarks keeps 255
    // out of this check.
    for (const auto &slot : project::ProjectData.KnxSettings.ModifiedObject)
        if (slot[0] == id)
            return true;
    return false;
}

// The switch picture of an object's switch type: 1 single rocker, 2 double rocker, 4 four keys,
// 0 rotary knob, anything else the unknown panel.
int switchPictureOf(quint8 switchType) {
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

void frmWizard::cmbQLVFunc_Click() {
    if (SuppressEvents)
        return;
    const QComboBox *groups = m_busObjects.cmbQLVFunc;
    // The group number is the combo box's GroupRole data, or -1 with nothing chosen. A group
    // without table rows ends here and leaves the list as it was.
    const int group = groups->currentIndex() < 0 ? -1 : groups->currentData(wizard::GroupRole).toInt();
    const std::optional<int> first = wizard::firstRowOfGroup(group);
    if (!first)
        return;
    // The group's rows run up to the next group's first object and never past FunctionRowLast.
    const int end = modDatatable::FunctionTable.GroupFirstObject[group + 1];
    QListWidget *objects = m_busObjects.listQLVFunc;
    objects->clear();
    // The row height is read from a dynamic property of the list; if that property is absent,
    // toInt gives 0.
    const int rowHeight = objects->property("rowHeight").toInt();
    for (int row = *first; row < end && row <= modDatatable::FunctionRowLast; ++row) {
        auto *entry = new QListWidgetItem(wizard::objectEntryText(row));
        entry->setData(Qt::UserRole, row);
        entry->setSizeHint(QSize(0, rowHeight));
        objects->addItem(entry);
    }
    // Whether the group can be added at all follows slot 0 of its first row.
    m_busObjects.cmdAddList->setEnabled(modDatatable::FunctionTable.ObjectDefaultValue[*first][0] !=
                                        wizard::UnusedValue);
    if (objects->count() > 0)
        objects->setCurrentRow(0);
    ShowFuncEditMarks();
}

void frmWizard::listQLVFunc_Click() {
    QListWidget *objects = m_busObjects.listQLVFunc;
    const std::optional<int> id = wizard::tableRow(objectOf(objects->currentItem()));
    if (!id)
        return;
    const auto &table = modDatatable::FunctionTable;
    m_busObjects.lblOptionValueStd2->setText(QStringLiteral("Standard: ") +
                                             table.ObjectStdText[*id].trimmed());
    m_busObjects.lblFuncCaption2->setText(m_busObjects.cmbQLVFunc->currentText() + QLatin1Char(' ') +
                                          objects->currentItem()->text().mid(CaptionStart));
    QPushButton *add = m_busObjects.cmdAddList;
    // The add button is switched on for a row whose slot 0 is used; otherwise it keeps its state.
    // Below, it is switched off again when the object is already listed as changed.
    if (table.ObjectDefaultValue[*id][0] != wizard::UnusedValue)
        add->setEnabled(true);

    QListWidget *changed = m_busObjects.listQLVModified;
    // Selecting -1 first clears the changed list's selection. The loop then selects the object's
    // own entry, if it has one, and the editor follows that selection.
    selectModifiedRow(-1);
    for (int row = 0; row < changed->count(); ++row) {
        if (objectOf(changed->item(row)) == *id) {
            selectModifiedRow(row);
            add->setEnabled(false);
            break;
        }
    }
    if (changed->currentRow() < 0)
        m_busObjects.cmdRemoveList->setEnabled(false);
}

void frmWizard::listQLVFunc_DblClick() {
    // A double-click adds only when the add button would.
    if (m_busObjects.cmdAddList->isEnabled())
        AddModifiedObject();
}

void frmWizard::cmdAddList_Click() {
    AddModifiedObject();
}

void frmWizard::cmdRemoveList_Click() {
    RemoveModifiedObject();
}

// Code that selects a changed entry runs the list's click handling even when the entry was selected
// already, so the editor always shows what the selection says.
void frmWizard::selectModifiedRow(int row) {
    QListWidget *changed = m_busObjects.listQLVModified;
    if (changed->currentRow() == row)
        listQLVModified_Click();
    else
        changed->setCurrentRow(row);
}

int frmWizard::selectedModifiedObject() const {
    return objectOf(m_busObjects.listQLVModified->currentItem());
}

void frmWizard::AddModifiedObject() {
    const QListWidgetItem *object = m_busObjects.listQLVFunc->currentItem();
    if (!object)
        return;
    QListWidget *changed = m_busObjects.listQLVModified;
    // A full list is refused with a message, and an object already listed is refused silently.
    if (changed->count() >= project::ModifiedObjectSlots) {
        platform::MsgBox(LanguageText[msg::ObjectListFull],
                         platform::vbExclamation | platform::vbMsgBoxSetForeground);
        return;
    }
    const int id = objectOf(object);
    for (int row = 0; row < changed->count(); ++row)
        if (objectOf(changed->item(row)) == id)
            return;
    const QString group = m_busObjects.cmbQLVFunc->currentText();
    auto *entry =
        new QListWidgetItem(wizard::threeDigits(id) + QLatin1Char(' ') + wizard::groupColumn(group) +
                            QLatin1Char(' ') + object->text().mid(CaptionStart));
    entry->setData(Qt::UserRole, id);
    changed->addItem(entry);
    // The new entry is selected, which opens the editor, before the record's table is rebuilt.
    selectModifiedRow(changed->row(entry));

    RebuildModifiedTable();
    m_busObjects.cmdRemoveList->setEnabled(true);
    m_busObjects.picHoldValue->setVisible(true);
    m_busObjects.cmdAddList->setEnabled(false);
    ShowFuncEditMarks();
}

void frmWizard::RemoveModifiedObject() {
    QListWidget *changed = m_busObjects.listQLVModified;
    if (changed->count() == 0)
        return;
    const int row = changed->currentRow();
    if (row < 0) {
        platform::MsgBox(LanguageText[msg::NothingSelected],
                         platform::vbExclamation | platform::vbMsgBoxSetForeground);
        return;
    }
    // A removed object's values go back to the table defaults in ObjectValue columns 1 to 4.
    if (const std::optional<int> id = wizard::tableRow(selectedModifiedObject())) {
        for (int slot = 0; slot < ValueSlots; ++slot)
            project::ObjectValue[*id][slot + 1] = modDatatable::FunctionTable.ObjectDefaultValue[*id][slot];
    }
    // takeItem hands the item over to the caller, so it is deleted here.
    delete changed->takeItem(row);
    RebuildModifiedTable();
    const bool entriesLeft = changed->count() > 0;
    // The first remaining entry is selected; with none left, the editor and the remove button go
    // away.
    if (entriesLeft)
        selectModifiedRow(0);
    m_busObjects.cmdRemoveList->setEnabled(entriesLeft);
    if (!entriesLeft)
        m_busObjects.picHoldValue->setVisible(false);
    ShowFuncEditMarks();
}

void frmWizard::listQLVModified_Click() {
    if (SuppressEvents)
        return;
    QListWidget *changed = m_busObjects.listQLVModified;
    QWidget *editor = m_busObjects.picHoldValue;
    if (changed->currentRow() >= 0)
        m_busObjects.cmdRemoveList->setEnabled(true);
    const std::optional<int> id = wizard::tableRow(selectedModifiedObject());
    if (!id) {
        editor->setVisible(false);
        return;
    }
    editor->setVisible(true);
    const auto &table = modDatatable::FunctionTable;
    const int group = wizard::groupOfObject(*id);
    m_busObjects.lblFuncCaption->setText(
        table.GroupName[group].value().remove(QLatin1Char('-')).remove(QChar(u'\0')).trimmed() +
        QLatin1Char(' ') + table.ObjectCaption[*id].trimmed());

    SuppressValueEvents = FlagTrue;
    for (int slot = 0; slot < ValueSlots; ++slot) {
        const QString slotText = table.ObjectValueText[*id][slot].trimmed();
        QLabel *caption = m_busObjects.lblOptionValue[slot];
        QComboBox *value = m_busObjects.cmbOptionValue[slot];
        caption->setText(slotText);
        const quint8 current = project::ObjectValue[*id][slot + 1];
        // An unused slot shows index 0. A stored 255 leaves the box at whatever it showed before.
        if (table.ObjectDefaultValue[*id][slot] == wizard::UnusedValue)
            value->setCurrentIndex(0);
        else if (current < NoObject)
            value->setCurrentIndex(current);
        // Slots whose text is "$" are hidden.
        const bool offered = slotText != QLatin1String("$");
        caption->setVisible(offered);
        value->setVisible(offered);
    }
    MarkEqualOptionValues();
    SuppressValueEvents = FlagFalse;

    m_busObjects.lblOptionValueStd->setText(LanguageText[msg::Standard] + QLatin1Char(' ') +
                                            table.ObjectStdText[*id].trimmed());
    // The switch type picks one of the example pictures. Both its pixmap and its pictureFile
    // property are copied into the shown picture.
    const QLabel *example = m_busObjects.imgSwitch[switchPictureOf(table.ObjectSwitchType[*id])];
    QLabel *shown = m_busObjects.imSwitchShow;
    shown->setPixmap(example->pixmap());
    shown->setProperty("pictureFile", example->property("pictureFile"));
}

void frmWizard::cmbOptionValue_Click(int Index) {
    if (SuppressEvents || SuppressValueEvents)
        return;
    const std::optional<int> id = wizard::tableRow(selectedModifiedObject());
    const int chosen = m_busObjects.cmbOptionValue[Index]->currentIndex();
    if (!id || chosen < 0)
        return;
    // Slot Index is kept in ObjectValue column Index+1; the record's table is then rebuilt from
    // the edit.
    project::ObjectValue[*id][Index + 1] = quint8(chosen);
    MarkEqualOptionValues();
    RebuildModifiedTable();
}

void frmWizard::MarkEqualOptionValues() {
    // Every mark is hidden first, so unused slots, and any object without a valid row, stay
    // unmarked.
    for (QFrame *mark : m_busObjects.shpNewFuncValue)
        mark->setVisible(false);
    const std::optional<int> id = wizard::tableRow(selectedModifiedObject());
    if (!id)
        return;
    const auto &values = project::ObjectValue[*id];
    for (int slot = 0; slot < ValueSlots; ++slot) {
        if (modDatatable::FunctionTable.ObjectDefaultValue[*id][slot] == wizard::UnusedValue)
            continue;
        bool shared = false;
        for (int other = 0; other < ValueSlots; ++other)
            shared = shared || (other != slot && values[other + 1] == values[slot + 1]);
        m_busObjects.shpNewFuncValue[slot]->setVisible(shared);
    }
}

// The marks stand at the first twelve row places and do not follow the list's scrolling. The free-slot
// number 255 marks no object as changed.
void frmWizard::ShowFuncEditMarks() {
    for (QLabel *mark : m_busObjects.imgQLVFuncEdit)
        mark->setVisible(false);
    const QListWidget *objects = m_busObjects.listQLVFunc;
    for (int row = 0; row < objects->count() && row < wizard::BusObjectPageControls::EditMarks; ++row) {
        const int id = objectOf(objects->item(row));
        if (id != NoObject && objectIsChanged(id))
            m_busObjects.imgQLVFuncEdit[row]->setVisible(true);
    }
}

void frmWizard::RebuildModifiedTable() {
    auto &table = project::ProjectData.KnxSettings.ModifiedObject;
    // Every row starts free, so a removed entry leaves no old row behind.
    for (auto &slot : table)
        slot.fill(NoObject);
    const QListWidget *changed = m_busObjects.listQLVModified;
    // Table row N always comes from list row N. An entry without a valid table row leaves its
    // table row free.
    for (int row = 0; row < changed->count() && row < project::ModifiedObjectSlots; ++row) {
        const std::optional<int> id = wizard::tableRow(objectOf(changed->item(row)));
        if (!id)
            continue;
        table[row][0] = quint8(*id);
        // Columns after the object number copy ObjectValue's columns of the same index.
        for (int column = 1; column < project::ModifiedObjectColumns; ++column)
            table[row][column] = project::ObjectValue[*id][column];
    }
}

void frmWizard::cmdRefreshFuncValue_Click() {
    (void)runOnLink([this] { transferChangedObjects(); });
}

void frmWizard::transferChangedObjects() {
    autoSave();
    const auto &table = project::ProjectData.KnxSettings.ModifiedObject;
    // The progress runs from 0 to the last slot number.
    wizard::BusTransferLock lock(
        *m_busObjects.PBarFuv, project::ModifiedObjectSlots - 1,
        {m_frame.picOptions, m_busObjects.FrameFuncValue, m_busObjects.cmdRefreshFuncValue});
    // A quit or a lost port ends the transfer between two rows.
    for (int slot = 0; slot < project::ModifiedObjectSlots && !modSendcode::RunCutShort(); ++slot) {
        lock.showProgress(slot);
        const auto &row = table[slot];
        // Each command carries the slot number, the object number and the row's next four bytes.
        if (!modProg::SetKNXFuncValues(quint8(slot), row[0], row[1], row[2], row[3], row[4])) {
            wizard::showTransferError(QStringLiteral("FuV Error ") + QString::number(slot));
            return;
        }
        modRS232::LinkPause(PauseMs);
    }
}
