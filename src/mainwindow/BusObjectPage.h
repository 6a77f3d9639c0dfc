#pragma once

#include "mainwindow/BusObjectPageControls.h"
#include "mainwindow/WizardPage.h"

namespace wizard {

// Page 4: up to 40 bus objects with four values of their own. The changed-object list, the objects'
// current values (project::ObjectValue) and the record's ModifiedObject table are kept in step on every
// change; only the page's transfer button sends them.
class BusObjectPage : public WizardPage {
    Q_OBJECT

public:
    BusObjectPage(PageHost &host, QWidget *parent);

    [[nodiscard]] const BusObjectPageControls &controls() const { return m_controls; }
    [[nodiscard]] QList<QWidget *> tabOrder() const override { return wizard::tabOrder(m_controls); }
    // The whole page: it edits the record that a run reads and writes.

    // The group choice and the value choices, once the function table is loaded.
    void fillChoices();
    // The objects' values and the changed-object list as the record holds them.
    void showRecord();
    void showPortState(bool portOpen) override;

    void cmbQLVFunc_Click();
    void listQLVFunc_Click();
    void listQLVFunc_DblClick();
    void cmdAddList_Click();
    void cmdRemoveList_Click();
    void AddModifiedObject();
    void RemoveModifiedObject();
    void listQLVModified_Click();
    void cmbOptionValue_Click(int Index);
    void MarkEqualOptionValues();
    void ShowFuncEditMarks();
    void RebuildModifiedTable();
    void cmdRefreshFuncValue_Click();

private:
    void selectModifiedRow(int row);
    [[nodiscard]] int selectedModifiedObject() const;
    void transferChangedObjects();

    BusObjectPageControls m_controls;
};

} // namespace wizard
