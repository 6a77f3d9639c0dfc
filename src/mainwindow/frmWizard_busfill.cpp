#include "mainwindow/BusGroupPage.h"
#include "mainwindow/BusObjectPage.h"
#include "mainwindow/BusTable.h"
#include "mainwindow/frmWizard.h"

#include "project/FunctionTable.h"
#include "project/ProjectDefaults.h"

// Setting up the bus pages once at start-up, and bringing them in line with the record whenever the
// record has been replaced as a whole.

// The group list's check boxes start as the record holds the flags, so that the start-up's run of the
// list's click handling keeps every group as the defaults set it.
void frmWizard::InitFuncTable() {
    modDatatable::LoadFuncTable();
    project::ResetObjectValues();
    wizard::endGroupsLeftOpen();
    m_busGroups->fillChoices();
    m_busObjects->fillChoices();
}

void frmWizard::FillCtrl() {
    m_busGroups->showRecord();
    m_busObjects->showRecord();
    m_busGroups->listQLVFuncGroupActiv_Click();
    m_busObjects->cmbQLVFunc_Click();
}
