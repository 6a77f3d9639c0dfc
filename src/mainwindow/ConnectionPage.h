#pragma once

#include "link/ComponentMarks.h"
#include "mainwindow/ConnectionPageControls.h"
#include "mainwindow/WizardPage.h"

#include <QPointer>

class QComboBox;

namespace wizard {

// Page 1, the connection: the search for the controller and the serial port, its new baud rate, the
// hardware components the controller reports, the windows that talk to the controller themselves, the
// transfer of the whole record and the two resets.
class ConnectionPage : public WizardPage, public ComponentMarks {
    Q_OBJECT

public:
    ConnectionPage(PageHost &host, QWidget *parent);

    [[nodiscard]] const ConnectionPageControls &controls() const { return m_controls; }
    [[nodiscard]] QList<QWidget *> tabOrder() const override { return wizard::tabOrder(m_controls); }

    // The serial lists and the component list as the window opens.
    void fillLists();
    void FillComPortList(QComboBox &list);
    // The hardware component list, as the system query marks it.
    void SetComponentMark(int element, bool present) override;

    // The runs' Stop buttons.
    [[nodiscard]] QList<QWidget *> atHandDuringRuns() const override;

    // The port as the lists name it.
    [[nodiscard]] QString portName() const;
    // The port is closed or gone: searching is offered again, the work that needs the controller is not.
    void showDisconnected();
    // The flags the record holds go back to the controller, when its own were read in this connection;
    // false when it refused them.
    [[nodiscard]] bool sendModeFlagsBack();
    void cmdService_Click();

    void cmdSearchCom_Click();
    void cmdSearchStopCOM_Click();
    void cmdPortClose_Click();
    void changeControllerBaud();
    void cmdEditExpanded_Click();
    void cmdEditZEBBus_Click();
    void cmdEditLAN_Click();

    // Transfer-all, factory reset and zone reset.
    void TransferAllData();
    void cmdQLVRefreshAll_Click();
    void cmdQLVRefreshStop_Click();
    void CmdFactory_Click();
    void cmdReset_Click();

signals:
    // A controller is connected, or no longer: what polls the controller runs only while one is.
    void controllerConnected(bool connected);
    // The connection has read the controller's mode flags into the record, or tried to and kept the
    // record's: the options that show them show them again.
    void controllerOptionsRead();

private:
    void fillSerialLists();
    void fillComponentList();
    void setComponentPicture(int element, bool present);

    void connectAndReadAll();
    void connectWithoutReading();
    [[nodiscard]] bool openFoundPort();
    void readIRVersion();
    void showSearching();
    [[nodiscard]] QString searchForController();
    [[nodiscard]] bool searchEndsHere(const QString &reply);
    void setConnectedState();
    void setSearchFailedState();
    // Searching, or the work that needs the controller: which of them the page offers.
    void offerConnectionWork(bool connected);
    void showControllerWorkAvailable(bool available);
    void showRefreshAllLook(bool available);

    // The transfer-all command on an open port, or after searching for the controller.
    void transferWithOpenPort();
    void searchThenTransfer();
    // The factory reset's wait for the controller's restart; ends early when the user chose to quit.
    void waitForRestart();

    ConnectionPageControls m_controls;
    // The controller's mode flags were not read in the connection this page opened: a read failed, or was
    // not made (the transfer-all's own connection, a connection cut short). No mode flags go to it then: its
    // own were never read, so nothing may overwrite them.
    bool m_modeFlagsUnread = false;
    QPointer<QWidget> m_service;
};

} // namespace wizard
