#pragma once

#include "controls/RunGate.h"
#include "lan/LanLoginSession.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class EntryBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class RegisterTab;

// The LAN module window: tab 1 writes the module's factory values through the controller's serial
// link, tab 2 logs in to the module over TCP, shows its listing and writes its settings back. Closing
// the window keeps what it knows in the project record.
class frmLAN : public QDialog, private ILanSessionView {
    Q_OBJECT

public:
    explicit frmLAN(QWidget *owner = nullptr);
    ~frmLAN() override;

    // Opens the window modally over owner (the main window's LAN button).
    static int showModal(QWidget *owner);

    void StoreLanSettings();
    void FillData();
    [[nodiscard]] bool SaveLanConfig();
    void cmdVelk10_Click(int index);
    void pageTabs_TabClick(int CurrentTabIndex);
    void cmdStdValue_Click();
    void cmdStdValue2_Click();
    void cmdQLVLANFactory_Click();
    void openSearch_Click();
    void chkFactoryPassword_Click();
    void chkPassword_Click();
    void chkPPPOEPassword_Click();

    [[nodiscard]] const LanLoginSession &session() const { return m_session; }
    [[nodiscard]] LanLoginSession &session() { return m_session; }

    // The key filter of the name and password boxes: "_", digits and the letters A to Z, a to z pass,
    // as does backspace; any other key gives 0 and is dropped.
    [[nodiscard]] static int FilterNameKey(int keyAscii);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

    // Shows the LAN search window and gives back the address chosen there (blank for none).
    virtual QString openSearchWindow();

private:
    // What the window knows of a tab's values: nothing yet (the boxes hold only defaults), or values
    // that were read or typed. Only known values go into the project record.
    enum class Known { Nothing, Values };

    // ILanSessionView
    [[nodiscard]] QString loginUser() const override;
    [[nodiscard]] QString loginPassword() const override;
    void showStatus(const QString &text, bool isError) override;
    void showBusy(bool busy) override;
    [[nodiscard]] bool loginStarted() override;
    void showLoggedOut() override;
    void showConnected() override;
    void showListing(const LanModuleConfigRecord &config) override;

    void buildControls();
    void fitToPages();
    QWidget *buildFactoryTab(QWidget *parent);
    QWidget *buildConfigTab(QWidget *parent);
    QWidget *buildHiddenHolders(QWidget *parent);
    void connectHandlers();
    void trackEdits();
    void Form_Load();
    void Form_Unload();
    void fillLists();
    void fillFactoryTab();
    // The factory values of the project record in the factory tab's boxes.
    void showFactoryRecord();
    void applyMask(QCheckBox &check, EntryBox &first, EntryBox &second);
    // A tab's boxes of the module's addressing and login: the factory tab and the configuration tab each
    // have them.
    struct AddressBoxes {
        QComboBox &mode;
        QComboBox &address;
        QComboBox &mask;
        QComboBox &gateway;
        QComboBox &port;
        EntryBox &user;
        EntryBox &password;
        EntryBox &password2;
    };
    [[nodiscard]] AddressBoxes factoryBoxes() const;
    [[nodiscard]] AddressBoxes configBoxes() const;
    // The module's standard values in a tab's boxes: static addressing and the built-in login word.
    static void enterStandardValues(const AddressBoxes &boxes);
    // Whether the address, subnet mask and gateway boxes each hold an address; else the message of the first
    // that does not (textIds in that order) and false.
    [[nodiscard]] static bool addressesValid(const AddressBoxes &boxes, const std::array<int, 3> &textIds);
    // Whether the user box is filled, the password box too and its repetition equals it (case counts); else
    // the message of the first check that fails (textIds in that order) and false.
    [[nodiscard]] static bool loginValid(const AddressBoxes &boxes, const std::array<int, 3> &textIds);
    // The baud rates of the module's serial port, as its list shows them and its listing names them.
    [[nodiscard]] static const QStringList &baudRates();
    // A box that tells the user what is wrong with an entry, titled after the entry.
    static void warnField(const QString &text, const QString &title);
    // What the factory tab's entries hold, as a factory set sends it; and shown in them again.
    struct FactoryEntries {
        QString address;
        QString mask;
        QString gateway;
        QString port;
        int mode = 0;
        QString user;
        QString password;
    };
    [[nodiscard]] FactoryEntries factoryEntries() const;
    void showFactoryEntries(const FactoryEntries &entries);
    [[nodiscard]] bool factoryEntriesValid();
    void showFactorySummary();
    // Ends a write-back at the command that failed and says so, with the lines the module accepted before
    // it, those not sent, and what the module has stored; false.
    bool writeBackFailed(const QString &command, CommandOutcome outcome, const QStringList &accepted,
                         const QStringList &notSent);
    // Ends a write-back that a close cut short before "save" and says what went out; false.
    bool writeBackClosed(const QStringList &sent, const QStringList &notSent);
    // Ends a write-back whose "save" the module confirmed but whose "reboot" could not go out; false.
    bool writeBackNotRestarted();

    // A write-back or a factory set: a run that holds every control of every window but the tab strip; a
    // close asked for meanwhile waits for its end.
    void runHeld(const std::function<void()> &run);
    // A close during a write-back or a factory set waits for a stop point; the login ends at once.
    [[nodiscard]] bool closeWaitsForRun();

    RegisterTab *pageTabs = nullptr;
    QGroupBox *frameRS232 = nullptr;
    QGroupBox *frameVELKControl = nullptr;

    QComboBox *factoryAddress = nullptr;
    QComboBox *factoryMask = nullptr;
    QComboBox *factoryGateway = nullptr;
    QComboBox *factoryPort = nullptr;
    QComboBox *factoryAddressMode = nullptr;
    EntryBox *txtFactoryUsername = nullptr;
    EntryBox *txtFactoryPassword = nullptr;
    EntryBox *txtFactoryPassword2 = nullptr;
    QCheckBox *chkFactoryPassword = nullptr;
    QLabel *lblFactoryBusy = nullptr;
    QPushButton *cmdQLVLANFactory = nullptr;
    QPushButton *cmdStdValue = nullptr;

    EntryBox *txtVELK10IPAddress = nullptr;
    EntryBox *txtVELK10Port = nullptr;
    QPushButton *openSearch = nullptr;
    QLabel *lblTCPIPBusy = nullptr;
    QLabel *lblTCPIP = nullptr;
    std::array<QPushButton *, 5> cmdVelk10{};
    // The session button that ends the session.
    static constexpr int CloseButton = 4;
    QLabel *lblIPaddress = nullptr;
    QLabel *lblSerialnumber = nullptr;
    QLabel *lblFirmwareRev = nullptr;
    QLabel *lblEthernetAddress = nullptr;
    EntryBox *txtUserID = nullptr;
    EntryBox *txtPassword = nullptr;
    EntryBox *txtPassword2 = nullptr;
    QCheckBox *chkPassword = nullptr;
    QComboBox *cboIPmode = nullptr;
    QComboBox *cboIPaddress = nullptr;
    QComboBox *cboSubnetmask = nullptr;
    QComboBox *cboGateway = nullptr;
    QComboBox *cboLocalport = nullptr;
    QComboBox *cboInactivity = nullptr;
    QPushButton *cmdStdValue2 = nullptr;

    QComboBox *cboAllowedIP = nullptr;
    QComboBox *cboAllowedMask = nullptr;
    EntryBox *txtPPPOEUser = nullptr;
    EntryBox *txtPPPOEPassword = nullptr;
    EntryBox *txtPPPOEPassword2 = nullptr;
    QCheckBox *chkPPPOEPassword = nullptr;
    QComboBox *cboHostmode = nullptr;
    QComboBox *cboDestIP = nullptr;
    QComboBox *cboDestport = nullptr;
    QComboBox *cboCyclicCI = nullptr;
    QComboBox *cboBaudrate = nullptr;
    QComboBox *cboParity = nullptr;
    QComboBox *cboFlowCntl = nullptr;
    QComboBox *cboDTR = nullptr;
    QComboBox *cboDSR = nullptr;
    QComboBox *cboIntCharTimeout = nullptr;
    EntryBox *txtDevicename = nullptr;

    LanLoginSession m_session;
    Known m_factoryKnown = Known::Nothing;
    Known m_configKnown = Known::Nothing;
    bool m_unloaded = false;
    bool m_fitted = false;
    // The login goes on in the socket's events, from the connect until the listing is shown or the
    // session ends: the one operation going meanwhile, with Close (its stop) and the tab strip at hand.
    std::optional<runs::Run> m_loginRun;
};
