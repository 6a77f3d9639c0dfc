#pragma once

#include "mainwindow/BusGroupPageControls.h"
#include "mainwindow/WizardPage.h"

namespace wizard {

// Page 3: the group and physical address, the active function groups and the values of the up/down
// groups. Every control writes straight into the record; only the page's transfer button sends.
class BusGroupPage : public WizardPage {
    Q_OBJECT

public:
    BusGroupPage(PageHost &host, QWidget *parent);

    [[nodiscard]] const BusGroupPageControls &controls() const { return m_controls; }
    [[nodiscard]] QList<QWidget *> tabOrder() const override { return wizard::tabOrder(m_controls); }
    // The whole page: it edits the record that a run reads and writes.

    // The group list and the value choices, once the function table is loaded.
    void fillChoices();
    // The addresses and the group flags as the record holds them, the first group current.
    void showRecord();
    // The group and physical address as bars and boxes; showing them writes nothing back into the record.
    void showAddresses();
    void showPortState(bool portOpen) override;

    void VSAdrArea_Change();
    void VSAdrLine_Change();
    void VSAdrAreaPhy_Change();
    void VSAdrLinePhy_Change();
    void VSAdrMemberPhy_Change();
    void listQLVFuncGroupActiv_Click();
    void cmdQLVFuncGroupActivSelect_Click(int Index);
    void cmbNewValue_Click(int Index);
    void MarkEqualNewValues();
    void cmdQLVRefreshFuncGrp_Click();
    void cmdUserCmdEdit_Click();

private:
    void showGroupValues(int group);
    void showAddressPart(QScrollBar &bar, QLineEdit &box, int value);
    void transferGroupPage();
    void openUserCommandEditor();

    BusGroupPageControls m_controls;
};

} // namespace wizard
