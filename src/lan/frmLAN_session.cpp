#include "lan/frmLAN.h"

#include "controls/EntryBox.h"
#include "controls/RegisterTab.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "platform/Events.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <optional>
#include <span>

namespace {

using modLanguage::LanguageText;

const QColor statusGreen(0, 200, 0);
const QColor statusRed(200, 0, 0);

constexpr int setPauseMs = 500;
constexpr int savePauseMs = 3000;

using platform::vbCrLf;

// Selects the entry of the value in the list's order; a value the list does not know leaves it.
void selectByValue(QComboBox &list, const QString &value, const QStringList &order) {
    const int index = int(order.indexOf(value));
    if (index >= 0 && index < list.count())
        list.setCurrentIndex(index);
}

// What the status line and messages may say of a command: its first two words, never the login behind
// them.
QString commandName(const QString &command) {
    return command.trimmed().section(QLatin1Char(' '), 0, 1);
}

using WriteBackLine = std::pair<QString, int>; // the command and the pause after it

QStringList commandNames(std::span<const WriteBackLine> lines) {
    QStringList names;
    for (const auto &[command, pauseMs] : lines)
        if (!command.isEmpty())
            names << commandName(command);
    return names;
}

// The message that names a write-back line which did not go through.
int writeBackFailureText(CommandOutcome outcome) {
    switch (outcome) {
    case CommandOutcome::Refused:
        return msg::LanRefused;
    case CommandOutcome::NoReply:
        return msg::LanNoReply;
    case CommandOutcome::ConnectionClosed:
        return msg::LanClosedConnection;
    case CommandOutcome::Unreadable:
        return msg::LanReplyUnreadable;
    default:
        return msg::LanNotSent;
    }
}

// What a write-back that ended early leaves in the module: the lines that went through (sent or accepted,
// as listIntro says), those it never got, and whether any of it was saved.
QString writeBackLines(int listIntro, const QStringList &through, const QStringList &notSent, int savedText) {
    const QString none = QStringLiteral("-");
    const QString comma = QStringLiteral(", ");
    return LanguageText[listIntro].arg(through.isEmpty() ? none : through.join(comma)) + vbCrLf +
           LanguageText[msg::NotSent].arg(notSent.join(comma)) + vbCrLf + LanguageText[savedText];
}

void warnWriteBack(const QString &text) {
    platform::MsgBox(text, platform::vbExclamation | platform::vbMsgBoxSetForeground, platform::programTitle);
}

} // namespace

QString frmLAN::loginUser() const {
    return txtUserID->text();
}

QString frmLAN::loginPassword() const {
    return txtPassword->text();
}

void frmLAN::showStatus(const QString &text, bool isError) {
    lblTCPIP->setText(text);
    QPalette palette = lblTCPIP->palette();
    palette.setColor(QPalette::WindowText, isError ? statusRed : statusGreen);
    lblTCPIP->setPalette(palette);
}

void frmLAN::showBusy(bool busy) {
    lblTCPIPBusy->setVisible(busy);
    lblTCPIPBusy->repaint();
}

bool frmLAN::loginStarted() {
    // Close, the login's stop, keeps the focus while the login holds the rest.
    m_loginRun.emplace(*this, runs::Run::Course::InEvents, QList<QWidget *>{cmdVelk10[CloseButton], pageTabs},
                       cmdVelk10[CloseButton]);
    if (!m_loginRun->acquired())
        m_loginRun.reset();
    return m_loginRun.has_value();
}

void frmLAN::showLoggedOut() {
    m_loginRun.reset();
    cmdVelk10[0]->setEnabled(true);
    for (int i = 1; i < int(cmdVelk10.size()); ++i)
        cmdVelk10[i]->setEnabled(false);
    txtVELK10IPAddress->setEnabled(true);
    txtVELK10Port->setEnabled(true);
}

// Save/Reboot waits for a whole listing: until then the boxes hold another module's values, or none.
void frmLAN::showConnected() {
    cmdVelk10[0]->setEnabled(false);
    for (int i = 2; i < int(cmdVelk10.size()); ++i)
        cmdVelk10[i]->setEnabled(true);
    txtVELK10IPAddress->setEnabled(false);
    txtVELK10Port->setEnabled(false);
}

void frmLAN::showListing(const LanModuleConfigRecord &) {
    FillData();
    m_configKnown = Known::Values;
    cmdVelk10[1]->setEnabled(true);
    m_loginRun.reset();
}

void frmLAN::FillData() {
    using modLanguage::FormText;
    const LanModuleConfigRecord &c = modVelk10::LanModuleConfig();
    lblIPaddress->setText(FormText(msg::ModuleAddressCaption) + c.CurrentIP.withoutPadding());
    lblSerialnumber->setText(FormText(msg::ModuleSerialCaption) + c.SerialNo.withoutPadding());
    lblFirmwareRev->setText(FormText(msg::ModuleFirmwareCaption) + c.FirmwareRev.withoutPadding());
    lblEthernetAddress->setText(FormText(msg::ModuleMacCaption) + c.MACAddress.withoutPadding());
    txtUserID->setText(c.UserName.withoutPadding());
    txtPassword->setText(c.Password.withoutPadding());
    txtPassword2->setText(c.Password.withoutPadding());
    txtDevicename->setText(c.DeviceName.withoutPadding());
    selectByValue(*cboHostmode, c.HostMode.withoutPadding(),
                  {QStringLiteral("tcps"), QStringLiteral("tcpc"), QStringLiteral("tcpsc")});
    cboLocalport->setEditText(QString::number(c.LocalPort));
    cboDestIP->setEditText(c.DestIP.withoutPadding());
    cboDestport->setEditText(QString::number(c.DestPort));
    cboCyclicCI->setEditText(QString::number(c.CyclicConnect));
    cboInactivity->setEditText(QString::number(c.InactivityTimeout));
    // A mode the list cannot show (PPPoE) selects nothing, so that a write-back leaves the module's mode
    // alone instead of sending the mode an earlier module had.
    const int ipMode =
        int(QStringList{QStringLiteral("stati"), QStringLiteral("dhcp")}.indexOf(c.IPMode.withoutPadding()));
    cboIPmode->setCurrentIndex(ipMode);
    cboIPaddress->setEditText(c.IPAddress.withoutPadding());
    cboSubnetmask->setEditText(c.SubnetMask.withoutPadding());
    cboGateway->setEditText(c.Gateway.withoutPadding());
    cboAllowedIP->setEditText(c.AllowedIP.withoutPadding());
    cboAllowedMask->setEditText(c.AllowedMask.withoutPadding());
    txtPPPOEUser->setText(c.PPPoEUser.withoutPadding());
    txtPPPOEPassword->setText(c.PPPoEPassword.withoutPadding());
    txtPPPOEPassword2->setText(c.PPPoEPassword.withoutPadding());
    selectByValue(*cboBaudrate, c.BaudRate.withoutPadding(), baudRates());
    selectByValue(*cboParity, c.Parity.withoutPadding(),
                  {QStringLiteral("n"), QStringLiteral("e"), QStringLiteral("o")});
    selectByValue(*cboFlowCntl, c.FlowControl.withoutPadding(), {QStringLiteral("n"), QStringLiteral("h")});
    selectByValue(*cboDTR, c.DTROption.withoutPadding(),
                  {QStringLiteral("h"), QStringLiteral("l"), QStringLiteral("s")});
    selectByValue(*cboDSR, c.DSROption.withoutPadding(),
                  {QStringLiteral("n"), QStringLiteral("a"), QStringLiteral("o")});
    cboIntCharTimeout->setEditText(QString::number(c.InterCharTimeout));
}

void frmLAN::cmdVelk10_Click(int index) {
    switch (index) {
    case 0:
        m_session.ConnectLanModule(txtVELK10IPAddress->text(), txtVELK10Port->text());
        return;
    case 1:
        runHeld([this] {
            if (!SaveLanConfig())
                return;
            m_session.ResetDataSocket();
            // The close of the connection says only that it is closing; what matters is that the values are
            // kept and the module restarts on them.
            showStatus(lanStatusNote(LanguageText[msg::SavedRestartingStatus]), false);
        });
        return;
    case 2:
        runHeld([this] { (void)m_session.SendCommand(QStringLiteral("factorydefault"), true); });
        break;
    case 3:
        runHeld([this] { (void)m_session.SendCommand(QStringLiteral("reboot"), true); });
        break;
    case 4:
        (void)m_session.SendCommand(QStringLiteral("exit"), true);
        break;
    default:
        return;
    }
    m_session.ResetDataSocket();
}

void frmLAN::pageTabs_TabClick(int CurrentTabIndex) {
    if (CurrentTabIndex != 1 && CurrentTabIndex != 2)
        return;
    frameRS232->setVisible(CurrentTabIndex == 1);
    frameVELKControl->setVisible(CurrentTabIndex == 2);
}

bool frmLAN::writeBackFailed(const QString &command, CommandOutcome outcome, const QStringList &accepted,
                             const QStringList &notSent) {
    const QString message = LanguageText[writeBackFailureText(outcome)].arg(commandName(command));
    // A "save" that was refused or never went out stored nothing; one that went out without a readable
    // verdict may have stored everything.
    const bool saveUnknown = command == QLatin1String("save\r") && outcome != CommandOutcome::Refused &&
                             outcome != CommandOutcome::NotSent;
    setWindowTitle(LanguageText[msg::ErrorCaption]);
    showStatus(lanStatusNote(message), true);
    showBusy(false);
    warnWriteBack(message + vbCrLf +
                  writeBackLines(msg::Accepted, accepted, notSent,
                                 saveUnknown ? msg::LanSaveUnknown : msg::LanNothingSaved));
    return false;
}

bool frmLAN::writeBackClosed(const QStringList &sent, const QStringList &notSent) {
    showBusy(false);
    warnWriteBack(LanguageText[msg::WriteBackClosed] + vbCrLf +
                  writeBackLines(msg::Sent, sent, notSent, msg::LanNothingSaved));
    return false;
}

// The module holds the values, it only runs on the old ones until it restarts: no error, but the user has
// to restart it.
bool frmLAN::writeBackNotRestarted() {
    showStatus(lanStatusNote(LanguageText[msg::SavedNotRestartedStatus]), true);
    showBusy(false);
    warnWriteBack(LanguageText[msg::LanSavedNotRestarted]);
    return false;
}

bool frmLAN::SaveLanConfig() {
    // Damaged listing keeps the boxes, and Save waits for a whole one: until then the boxes hold what the
    // window showed before, not the module's values, and sending them would overwrite the module's.
    if (!m_session.IsConnected() || !m_session.ListingTaken())
        return false;
    if (!loginValid(configBoxes(), {msg::NoLoginUser, msg::NoLoginPassword, msg::LoginPasswordsDiffer}))
        return false;
    const QString admin = QStringLiteral("set admin ") + txtUserID->text() + QLatin1Char(' ') +
                          txtPassword->text() + QStringLiteral(" QLV_LAN\r");

    // The lines take the boxes' values as the write-back begins (the run holds the boxes while they go out);
    // the login address follows what was sent.
    const bool staticAddress = cboIPmode->currentIndex() == 0;
    const QString newAddress = cboIPaddress->currentText();
    QString address;
    if (staticAddress) {
        if (!addressesValid(configBoxes(),
                            {msg::AddressInvalid, msg::SubnetMaskInvalid, msg::GatewayInvalid}))
            return false;
        address = QStringLiteral("set ip static ") + newAddress + QLatin1Char(' ') +
                  cboSubnetmask->currentText() + QLatin1Char(' ') + cboGateway->currentText() +
                  QLatin1Char('\r');
    } else if (cboIPmode->currentIndex() == 1) {
        address = QStringLiteral("set ip dhcp\r\n");
    }

    QString host;
    if (cboHostmode->currentIndex() == 0) {
        if (cboLocalport->currentText().isEmpty()) {
            warnField(LanguageText[msg::NoLocalPort], QStringLiteral("LocalPort"));
            return false;
        }
        if (cboInactivity->currentText().isEmpty()) {
            warnField(LanguageText[msg::NoInactivityTimeout], QStringLiteral("Inactivity Timeout"));
            return false;
        }
        host = QStringLiteral("set host tcps ") + cboLocalport->currentText() + QLatin1Char(' ') +
               cboInactivity->currentText() + QLatin1Char('\r');
    }

    showBusy(true);
    // Stop at the first refusal: a value the module refused or never confirmed must not be saved into it,
    // nor the module restarted with it; a refusal leaves the connection open for a correction.
    const QString save = QStringLiteral("save\r");
    const WriteBackLine lines[] = {
        {admin, setPauseMs}, {address, setPauseMs}, {host, setPauseMs}, {save, savePauseMs}};
    const auto notSentFrom = [&](std::size_t line) {
        return commandNames(std::span(lines).subspan(line)) << QStringLiteral("reboot");
    };
    const auto closedBefore = [&](std::size_t line) {
        return writeBackClosed(commandNames(std::span(lines).first(line)), notSentFrom(line));
    };
    for (std::size_t line = 0; line < std::size(lines); ++line) {
        const auto &[command, pauseMs] = lines[line];
        // Quit waits for a stop point, and there is one before each line: a close that the window system
        // delivers only after the last wait (it may hold user input back while a pause takes none) still
        // stops the write-back here, and so before "save".
        platform::DoEvents();
        if (runs::stopRequested())
            return closedBefore(line);
        // Until "save" goes out a close ends the write-back at once: the module keeps none of what it got.
        const bool stoppable = command != save;
        CommandOutcome outcome = CommandOutcome::Confirmed;
        {
            std::optional<runs::OnStop> endsTheWait;
            if (stoppable)
                endsTheWait.emplace([this] { m_session.ResetDataSocket(); });
            if (command.isEmpty())
                platform::Sleep(pauseMs);
            else
                outcome = m_session.SendAwaitingReply(command, pauseMs);
        }
        if (stoppable && runs::stopRequested())
            return closedBefore(line + 1);
        if (outcome != CommandOutcome::Confirmed)
            return writeBackFailed(command, outcome, commandNames(std::span(lines).first(line)),
                                   notSentFrom(line + 1));
    }
    // The module restarts on it and answers nothing.
    if (!m_session.SendText(QStringLiteral("reboot\r"), true))
        return writeBackNotRestarted();
    // The next Login goes to the address the module restarts with; a write that did not reach its end
    // leaves the login address alone.
    if (staticAddress)
        txtVELK10IPAddress->setText(newAddress);
    showBusy(false);
    return true;
}
