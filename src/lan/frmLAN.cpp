/*
 * Runs the LAN module window: builds its controls, fits key filters to each entry box, and records
 * per tab whether the boxes hold values the user typed or picked. The constructor builds the
 * controls, wires the handlers, wires the edit tracking and then loads the window. Loading writes
 * a safety copy of the project, restores the password-mask choices and fills the lists with the
 * module's standard values. A close during a write-back or factory set is held until the run
 * stops. Unloading happens once and copies known tab values and module facts into the project
 * record, then saves the mask choices.
 */
#include "lan/frmLAN.h"
#include "lan/frmSearchLAN.h"

#include "controls/AccessibleNames.h"
#include "controls/EntryBox.h"
#include "controls/RegisterTab.h"
#include "lan/MWinsock.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "platform/Settings.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"
#include "text/BuiltInSecrets.h"
#include "text/FormLanguage.h"
#include "text/LanStandardValues.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace {

// Settings sections for the two stored mask choices; the value is "1" or "0", and Form_Load treats
// anything but "0" as masked.
const QString maskSection1 = QStringLiteral("Password Hidden 1");
const QString maskSection2 = QStringLiteral("Password Hidden 2");
const QString maskKey = QStringLiteral("Value");
const QString unknownValue = QStringLiteral("?");

// ASCII backspace; every key filter here lets it through so a box can always be cleared by
// keyboard.
constexpr int backspace = 8;

// The module's standard addressing, which the standard-value buttons enter and the lists offer first.
const QString standardAddress = QString::fromLatin1(lanstandard::Address);
const QString standardMask = QString::fromLatin1(lanstandard::Mask);
const QString standardGateway = QString::fromLatin1(lanstandard::Gateway);
const QString standardPort = QString::fromLatin1(lanstandard::Port);

EntryBox::KeyFilter passOnly(const QString &allowed) {
    return [allowed](int keyAscii) {
        if (keyAscii == backspace)
            return keyAscii;
        return keyAscii > 0 && keyAscii < 128 && allowed.contains(QChar(keyAscii)) ? keyAscii : 0;
    };
}

// The cast gives null when the list has no edit line or its editor is no EntryBox; connectHandlers
// dereferences the result, so every list it names must be editable with an EntryBox editor.
EntryBox *editField(QComboBox *list) {
    return qobject_cast<EntryBox *>(list->lineEdit());
}

// An index of -1 leaves nothing selected. For an editable list the edit line is blanked even when
// an index is chosen, so the boxes open empty while the list still offers the standard values.
void resetList(QComboBox &list, const QStringList &items, int selected = -1) {
    list.clear();
    list.addItems(items);
    list.setCurrentIndex(selected);
    if (list.isEditable())
        list.setEditText(QString());
}

// A box whose text says nothing about the module: empty, or the mark of a read that could not happen.
bool holdsValue(const QString &text) {
    const QString trimmed = platform::trimBlanks(text);
    return !trimmed.isEmpty() && trimmed != unknownValue;
}

// The stored member keeps its earlier value when the text is blank or "?", so a failed read never
// erases what the project held.
template <std::size_t N> void storeIfValue(project::FixedText<N> &member, const QString &text) {
    if (holdsValue(text))
        member = text;
}

// Only 0 (static) or 1 (DHCP), the order fillLists gives the mode lists, is stored; -1 (nothing
// chosen) leaves the member as it was.
void storeModeIfChosen(qint16 &member, const QComboBox &list) {
    if (list.currentIndex() == 0 || list.currentIndex() == 1)
        member = qint16(list.currentIndex());
}

} // namespace

// Plain ASCII ranges, independent of locale: 'k', '7' and '_' pass, while '-', space and '.' give
// 0.
int frmLAN::FilterNameKey(int keyAscii) {
    const bool letter = (keyAscii >= 'A' && keyAscii <= 'Z') || (keyAscii >= 'a' && keyAscii <= 'z');
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    return letter || digit || keyAscii == '_' || keyAscii == backspace ? keyAscii : 0;
}

// m_session takes this window as its view. Controls must exist before handlers and edit tracking
// are wired, and Form_Load runs last. Its filling uses setEditText and setCurrentIndex, which emit
// neither textEdited nor activated, so that filling alone does not mark a tab as known.
frmLAN::frmLAN(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      m_session(*this) {
    setObjectName(QStringLiteral("frmLAN"));
    setWindowTitle(QStringLiteral("QLV-LAN"));
    buildControls();
    connectHandlers();
    trackEdits();
    Form_Load();
}

frmLAN::~frmLAN() = default;

// The window lives on the stack for the modal loop; exec returns the dialog result after close or
// reject has run Form_Unload.
int frmLAN::showModal(QWidget *owner) {
    frmLAN window(owner);
    return window.exec();
}

// The tab strip and the Close button are wired with connectAtHand; the other controls use
// runs::connect.
void frmLAN::connectHandlers() {
    runs::connectAtHand(pageTabs, &RegisterTab::TabClick, this, &frmLAN::pageTabs_TabClick);
    // Buttons 0 to 3 share one handler keyed by index; button 4 (CloseButton) is wired separately
    // below.
    for (int i = 0; i < CloseButton; ++i)
        runs::connect(cmdVelk10[i], &QPushButton::clicked, this, [this, i] { cmdVelk10_Click(i); });
    // Close ends the session; during the login it is the login's stop, and otherwise asks the gate.
    runs::connectAtHand(cmdVelk10[CloseButton], &QPushButton::clicked, this, [this] {
        if (m_loginRun || runs::admits(*cmdVelk10[CloseButton]))
            cmdVelk10_Click(CloseButton);
    });
    runs::connect(cmdStdValue, &QPushButton::clicked, this, &frmLAN::cmdStdValue_Click);
    runs::connect(cmdStdValue2, &QPushButton::clicked, this, &frmLAN::cmdStdValue2_Click);
    runs::connect(cmdQLVLANFactory, &QPushButton::clicked, this, &frmLAN::cmdQLVLANFactory_Click);
    runs::connect(openSearch, &QPushButton::clicked, this, &frmLAN::openSearch_Click);
    runs::connect(chkFactoryPassword, &QCheckBox::toggled, this, &frmLAN::chkFactoryPassword_Click);
    runs::connect(chkPassword, &QCheckBox::toggled, this, &frmLAN::chkPassword_Click);
    runs::connect(chkPPPOEPassword, &QCheckBox::toggled, this, &frmLAN::chkPPPOEPassword_Click);

    // Address boxes accept only digits and dots; port and timeout boxes accept only digits.
    const auto addresses = passOnly(QStringLiteral("0123456789."));
    for (QComboBox *list : {factoryAddress, factoryMask, factoryGateway, cboIPaddress, cboSubnetmask,
                            cboGateway, cboAllowedIP, cboAllowedMask, cboDestIP})
        editField(list)->setKeyFilter(addresses);
    const auto numbers = passOnly(QStringLiteral("0123456789"));
    for (QComboBox *list : {factoryPort, cboLocalport, cboInactivity, cboDestport, cboIntCharTimeout})
        editField(list)->setKeyFilter(numbers);
    // User names, passwords, their repetitions and the device name take the name filter.
    for (EntryBox *box : {txtFactoryUsername, txtFactoryPassword, txtFactoryPassword2, txtUserID, txtPassword,
                          txtPassword2, txtPPPOEUser, txtPPPOEPassword, txtPPPOEPassword2, txtDevicename})
        box->setKeyFilter(FilterNameKey);
}

void frmLAN::trackEdits() {
    // Typing or picking in a tab makes its values the user's, and so worth keeping at closing.
    const auto watch = [this](Known &known, std::initializer_list<QWidget *> controls) {
        for (QWidget *control : controls) {
            if (auto *list = qobject_cast<QComboBox *>(control)) {
                runs::connect(list, &QComboBox::activated, this, [&known] { known = Known::Values; });
                if (list->isEditable())
                    runs::connect(list->lineEdit(), &QLineEdit::textEdited, this,
                                  [&known] { known = Known::Values; });
            } else if (auto *box = qobject_cast<QLineEdit *>(control)) {
                runs::connect(box, &QLineEdit::textEdited, this, [&known] { known = Known::Values; });
            }
        }
    };
    // Only the boxes that StoreLanSettings copies are watched, so the password repetitions and the
    // other configuration fields never mark a tab as known.
    watch(m_factoryKnown, {factoryAddress, factoryMask, factoryGateway, factoryPort, factoryAddressMode,
                           txtFactoryUsername, txtFactoryPassword});
    watch(m_configKnown, {txtUserID, txtPassword, cboIPmode, cboIPaddress, cboSubnetmask, cboGateway,
                          cboLocalport, cboInactivity});
}

void frmLAN::Form_Load() {
    modLanguage::SetFormLanguage(*this, modLanguage::LanguageID == 0);
    // Each password is asked twice under the same label; the second box says that it is the repetition.
    for (QWidget *repetition :
         std::initializer_list<QWidget *>{txtFactoryPassword2, txtPassword2, txtPPPOEPassword2})
        repetition->setAccessibleName(
            modLanguage::LanguageText[msg::Repeated].arg(controls::whatItIs(*repetition)));
    // The opening is the window's first run, the safety copy written aside and the factory read: the window
    // behind waits for it.
    const runs::Run opening(*this, {pageTabs});
    // A safety copy of the project before anything here can change it.
    modFile::AutoSave();

    // Tab captions are numbered from 1, so a count of 2 gives captions 1 and 2.
    pageTabs->setTabCount(2);
    pageTabs->SetTabCaption(1, modLanguage::LanguageText[msg::FactoryTab]);
    pageTabs->SetTabCaption(2, modLanguage::LanguageText[msg::ConfigTab]);
    frameRS232->show();
    frameVELKControl->hide();

    // Passwords stay masked unless the installer chose to see them.
    chkFactoryPassword->setChecked(platform::GetSetting(maskSection1, maskKey, QStringLiteral("1")) != "0");
    // The handler is called directly because setChecked emits toggled only when the state changes;
    // without the call, an unchecked box would leave the echo mode untouched.
    chkFactoryPassword_Click();
    chkPassword->setChecked(platform::GetSetting(maskSection2, maskKey, QStringLiteral("1")) != "0");
    chkPassword_Click();
    // The PPPoE mask choice is not stored; it always opens masked.
    chkPPPOEPassword->setChecked(true);
    chkPPPOEPassword_Click();

    m_session.ResetDataSocket();
    fillLists();
    fillFactoryTab();
}

// Built once on first call; "9600" sits at index 3, the default baud rate of fillLists.
const QStringList &frmLAN::baudRates() {
    static const QStringList rates{QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),
                                   QStringLiteral("9600"),  QStringLiteral("19200"), QStringLiteral("38400"),
                                   QStringLiteral("57600"), QStringLiteral("115200")};
    return rates;
}

void frmLAN::fillLists() {
    // Index 0 is static and 1 is DHCP; storeModeIfChosen depends on this order. The configuration
    // tab opens on DHCP and the factory tab on static.
    const QStringList ipModes{modLanguage::LanguageText[msg::StaticIP], QStringLiteral("DHCP")};
    const QStringList addresses{standardAddress, QStringLiteral("192.168.112.48"),
                                QStringLiteral("192.168.112.180")};
    const QStringList mask{standardMask};
    const QStringList gateway{standardGateway};
    const QStringList port{standardPort};
    resetList(*cboIPmode, ipModes, 1);
    resetList(
        *cboHostmode,
        {QStringLiteral("TCP Server"), QStringLiteral("TCP Client"), QStringLiteral("TCP Server/Client")}, 0);
    // indexOf gives 3 here.
    resetList(*cboBaudrate, baudRates(), int(baudRates().indexOf(QStringLiteral("9600"))));
    resetList(*cboParity, {QStringLiteral("None"), QStringLiteral("Even"), QStringLiteral("Odd")}, 0);
    resetList(*cboFlowCntl, {QStringLiteral("None"), QStringLiteral("Hardware")}, 0);
    resetList(*cboDTR,
              {QStringLiteral("Always HIGH"), QStringLiteral("Always LOW"), QStringLiteral("Show TCP")}, 0);
    resetList(*cboDSR,
              {QStringLiteral("None"), QStringLiteral("Accept TCP"), QStringLiteral("Open/close TCP")}, 0);
    resetList(*cboIPaddress, addresses);
    resetList(*cboSubnetmask, mask);
    resetList(*cboGateway, gateway);
    resetList(*cboAllowedIP, {QStringLiteral("0.0.0.0")});
    resetList(*cboAllowedMask, mask);
    resetList(*cboDestIP, {QStringLiteral("192.168.112.37")});
    resetList(*cboLocalport, port);
    resetList(*cboDestport, port);
    resetList(*cboCyclicCI, {QStringLiteral("1")});
    // "0" is the inactivity value that cmdStdValue2 enters.
    resetList(*cboInactivity, {QStringLiteral("300"), QStringLiteral("0")});
    resetList(*cboIntCharTimeout, {QStringLiteral("50")});
    resetList(*factoryAddress, addresses);
    resetList(*factoryMask, mask);
    resetList(*factoryGateway, gateway);
    resetList(*factoryPort, port);
    resetList(*factoryAddressMode, ipModes, 0);
}

void frmLAN::showEvent(QShowEvent *event) {
    // The layout is fitted once, on the first show; later shows keep that size.
    if (!m_fitted) {
        m_fitted = true;
        fitToPages();
    }
    QDialog::showEvent(event);
}

void frmLAN::closeEvent(QCloseEvent *event) {
    // The ignored event keeps the window open; the close is asked again through the callback that
    // closeWaitsForRun registers.
    if (closeWaitsForRun()) {
        event->ignore();
        return;
    }
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmLAN::reject() {
    // Escape reaches here rather than closeEvent, so the same gate applies; m_unloaded stops a
    // second unload when a close follows.
    if (closeWaitsForRun())
        return;
    Form_Unload();
    QDialog::reject();
}

void frmLAN::runHeld(const std::function<void()> &run) {
    // The gate is released when it goes out of scope; if it is not acquired, run is skipped
    // without any message.
    const runs::Run gate(*this, {pageTabs});
    if (gate.acquired())
        run();
}

// Quit waits for a stop point, and a close asked for during a run is never lost: the run is asked to stop,
// which ends the write-back's wait at once while "save" has not gone out and sends it nothing more; a factory
// set, or a write-back whose "save" has gone out, runs to its end first. The window closes when the run has
// ended. The login ends with the session, as the window closes.
bool frmLAN::closeWaitsForRun() {
    // False lets the close go ahead, either because the login is the run or because closeAfterRun
    // registers no deferred close. Otherwise close() is queued for the run's end and the run is
    // asked to stop.
    if (m_loginRun || !runs::closeAfterRun(*this, [this] { close(); }))
        return false;
    runs::requestStop();
    return true;
}

void frmLAN::Form_Unload() {
    // Both closeEvent and reject lead here, so the guard keeps the project record and settings
    // from being written twice.
    if (m_unloaded)
        return;
    m_unloaded = true;
    StoreLanSettings();
    // Written as "1" or "0" to match Form_Load's reading, where anything but "0" means masked.
    platform::SaveSetting(maskSection1, maskKey, chkFactoryPassword->isChecked() ? "1" : "0");
    platform::SaveSetting(maskSection2, maskKey, chkPassword->isChecked() ? "1" : "0");
    m_session.ResetDataSocket();
}

void frmLAN::StoreLanSettings() {
    auto &lan = project::ProjectData.LanProjectSettings;
    // A tab that neither read nor was given values holds only defaults or "?": the project keeps what
    // it had, and no box ever writes a blank or "?" over a stored value.
    if (m_factoryKnown == Known::Values) {
        storeIfValue(lan.FactoryUser, platform::trimBlanks(txtFactoryUsername->text()));
        storeIfValue(lan.FactoryPassword, platform::trimBlanks(txtFactoryPassword->text()));
        storeIfValue(lan.FactoryIP, factoryAddress->currentText());
        storeIfValue(lan.FactoryMask, factoryMask->currentText());
        storeIfValue(lan.FactoryGateway, factoryGateway->currentText());
        storeIfValue(lan.FactoryPort, factoryPort->currentText());
        storeModeIfChosen(lan.FactoryIPMode, *factoryAddressMode);
    }
    if (m_configKnown == Known::Values) {
        storeIfValue(lan.LanUser, platform::trimBlanks(txtUserID->text()));
        storeIfValue(lan.LanPassword, platform::trimBlanks(txtPassword->text()));
        storeIfValue(lan.LanIP, cboIPaddress->currentText());
        storeIfValue(lan.LanMask, cboSubnetmask->currentText());
        storeIfValue(lan.LanGateway, cboGateway->currentText());
        storeIfValue(lan.LanLocalPort, cboLocalport->currentText());
        storeIfValue(lan.LanInactivity, cboInactivity->currentText());
        storeModeIfChosen(lan.LanIPMode, *cboIPmode);
    }
    // The module facts are stored whether or not either tab is known; padding is stripped first,
    // and an empty field or "?" leaves the stored value.
    const LanModuleConfigRecord &module = modVelk10::LanModuleConfig();
    storeIfValue(lan.ModuleSerialNo, module.SerialNo.withoutPadding());
    storeIfValue(lan.ModuleMAC, module.MACAddress.withoutPadding());
    storeIfValue(lan.ModuleFirmware, module.FirmwareRev.withoutPadding());
    storeIfValue(lan.ModuleCurrentIP, module.CurrentIP.withoutPadding());
}

void frmLAN::applyMask(QCheckBox &check, EntryBox &first, EntryBox &second) {
    const auto mode = check.isChecked() ? QLineEdit::Password : QLineEdit::Normal;
    first.setEchoMode(mode);
    second.setEchoMode(mode);
}

void frmLAN::chkFactoryPassword_Click() {
    applyMask(*chkFactoryPassword, *txtFactoryPassword, *txtFactoryPassword2);
}

void frmLAN::chkPassword_Click() {
    applyMask(*chkPassword, *txtPassword, *txtPassword2);
}

void frmLAN::chkPPPOEPassword_Click() {
    applyMask(*chkPPPOEPassword, *txtPPPOEPassword, *txtPPPOEPassword2);
}

// Index 0 is static addressing. The user, password and repetition boxes all get the same word, so
// loginValid's equality check passes. The edits are programmatic and emit no textEdited, so
// callers must mark the tab known themselves.
void frmLAN::enterStandardValues(const AddressBoxes &boxes) {
    boxes.mode.setCurrentIndex(0);
    boxes.address.setEditText(standardAddress);
    boxes.mask.setEditText(standardMask);
    boxes.gateway.setEditText(standardGateway);
    boxes.port.setEditText(standardPort);
    const QString loginWord = secrets::lanLoginWord();
    for (EntryBox *box : {&boxes.user, &boxes.password, &boxes.password2})
        box->setText(loginWord);
}

// The three pairs run in step with textIds, and checking stops at the first failure. For example,
// a bad mask with a good address warns with textIds[1], titled "Subnet Mask".
bool frmLAN::addressesValid(const AddressBoxes &boxes, const std::array<int, 3> &textIds) {
    const std::pair<QComboBox *, const char *> addresses[] = {
        {&boxes.address, "IPAddress"}, {&boxes.mask, "Subnet Mask"}, {&boxes.gateway, "Gateway"}};
    for (std::size_t k = 0; k < textIds.size(); ++k) {
        if (!MWinsock::IsIPAddress(addresses[k].first->currentText())) {
            warnField(modLanguage::LanguageText[textIds[k]], QLatin1String(addresses[k].second));
            return false;
        }
    }
    return true;
}

bool frmLAN::loginValid(const AddressBoxes &boxes, const std::array<int, 3> &textIds) {
    // All three checks are evaluated before the loop. For example, with user "admin", password "x"
    // and repetition "X", the first two pass and the third warns with textIds[2]. An empty
    // password fails at the second check first, even if the repetition is also empty.
    const std::pair<bool, const char *> checks[] = {
        {!boxes.user.text().isEmpty(), "Username"},
        {!boxes.password.text().isEmpty(), "Password"},
        {boxes.password2.text() == boxes.password.text(), "Password"}};
    for (std::size_t k = 0; k < textIds.size(); ++k) {
        if (!checks[k].first) {
            warnField(modLanguage::LanguageText[textIds[k]], QLatin1String(checks[k].second));
            return false;
        }
    }
    return true;
}

void frmLAN::warnField(const QString &text, const QString &title) {
    platform::MsgBox(text, platform::vbExclamation | platform::vbMsgBoxSetForeground, title);
}

frmLAN::AddressBoxes frmLAN::configBoxes() const {
    // The order must match the members of AddressBoxes: mode, address, mask, gateway, port, user,
    // password, repetition.
    return {*cboIPmode,    *cboIPaddress, *cboSubnetmask, *cboGateway,
            *cboLocalport, *txtUserID,    *txtPassword,   *txtPassword2};
}

void frmLAN::cmdStdValue2_Click() {
    enterStandardValues(configBoxes());
    cboInactivity->setEditText(QStringLiteral("0"));
    // Set by hand because the programmatic edits above trigger none of the watched signals.
    m_configKnown = Known::Values;
}

QString frmLAN::openSearchWindow() {
    return frmSearchLAN::showModal(this);
}

void frmLAN::openSearch_Click() {
    const QString chosen = openSearchWindow();
    // A blank or all-whitespace choice leaves the address box as it was; any other choice is set
    // as returned, untrimmed.
    if (!chosen.trimmed().isEmpty())
        txtVELK10IPAddress->setText(chosen);
}
