#include "lan/frmLAN.h"

#include "controls/EntryBox.h"
#include "controls/RegisterTab.h"
#include "link/LanCommands.h"
#include "link/ReadAll.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

using platform::vbCrLf;

// A lost port ends the run: the main window reports it once.
void warnFailure(int textId) {
    modSendcode::RunMsgBox(modLanguage::LanguageText[textId],
                           platform::vbExclamation | platform::vbMsgBoxSetForeground);
}

} // namespace

void frmLAN::fillFactoryTab() {
    if (!modRS232::PortIsOpen()) {
        cmdQLVLANFactory->setEnabled(false);
        for (QComboBox *list : {factoryAddress, factoryMask, factoryGateway, factoryPort})
            list->setEditText(QStringLiteral("?"));
        for (EntryBox *box : {txtFactoryUsername, txtFactoryPassword, txtFactoryPassword2})
            box->setText(QStringLiteral("?"));
        return;
    }
    cmdQLVLANFactory->setEnabled(true);
    // The read is part of the opening's run.
    const runs::Run gate(*this, {pageTabs});
    const bool read = gate.acquired() && modChannel::GetLANFactorySettings();
    // A failed read shows the project's values as a read of the same values would; they become worth
    // storing at closing only when the installer changes them. A read that could not start because another
    // run goes was not the controller's failure: the gate has said why.
    showFactoryRecord();
    if (read)
        m_factoryKnown = Known::Values;
    else if (gate.acquired())
        warnFailure(msg::LanFactoryNotRead);
}

void frmLAN::showFactoryRecord() {
    const auto &lan = project::ProjectData.LanProjectSettings;
    txtFactoryUsername->setText(lan.FactoryUser.withoutPadding());
    txtFactoryPassword->setText(lan.FactoryPassword.withoutPadding());
    txtFactoryPassword2->setText(lan.FactoryPassword.withoutPadding());
    factoryAddress->setEditText(lan.FactoryIP.value());
    factoryMask->setEditText(lan.FactoryMask.value());
    factoryGateway->setEditText(lan.FactoryGateway.value());
    factoryPort->setEditText(lan.FactoryPort.value());
    if (lan.FactoryIPMode == 0 || lan.FactoryIPMode == 1)
        factoryAddressMode->setCurrentIndex(lan.FactoryIPMode);
}

frmLAN::AddressBoxes frmLAN::factoryBoxes() const {
    return {*factoryAddressMode, *factoryAddress,     *factoryMask,        *factoryGateway,
            *factoryPort,        *txtFactoryUsername, *txtFactoryPassword, *txtFactoryPassword2};
}

void frmLAN::cmdStdValue_Click() {
    enterStandardValues(factoryBoxes());
    m_factoryKnown = Known::Values;
}

bool frmLAN::factoryEntriesValid() {
    const auto &text = modLanguage::LanguageText;
    if (!addressesValid(factoryBoxes(),
                        {msg::FactoryAddressInvalid, msg::FactoryMaskInvalid, msg::FactoryGatewayInvalid}))
        return false;
    const QString port = factoryPort->currentText();
    if (port.isEmpty() || port.size() > 4) {
        warnField(text[msg::FactoryPortInvalid] + vbCrLf + text[msg::PortRange], QStringLiteral("LocalPort"));
        return false;
    }
    // The module's own telnet port cannot also be its data port.
    if (port == QLatin1String("23") || port == QLatin1String("023") || port == QLatin1String("0023")) {
        warnField(text[msg::FactoryPortTaken] + vbCrLf + text[msg::PortRange], QStringLiteral("LocalPort"));
        return false;
    }
    return loginValid(factoryBoxes(),
                      {msg::NoFactoryUser, msg::NoFactoryPassword, msg::FactoryPasswordsDiffer});
}

void frmLAN::cmdQLVLANFactory_Click() {
    if (!factoryEntriesValid())
        return;
    const auto &text = modLanguage::LanguageText;
    if (platform::MsgBox(text[msg::AskLanFactory] + vbCrLf + text[msg::LanFactoryTakesTime],
                         platform::vbYesNo | platform::vbQuestion | platform::vbMsgBoxSetForeground,
                         platform::programTitle) != platform::vbYes)
        return;

    // One operation at a time, at one gate: the entries are held for the run and show what went out when it
    // ends, whatever reached them meanwhile from outside, before the record and the summary take them.
    const FactoryEntries sent = factoryEntries();
    runHeld([this, &sent] {
        lblFactoryBusy->show();
        const bool set = modChannel::SetLANFactorySettings(sent.address, sent.mask, sent.gateway, sent.port,
                                                           qint16(sent.mode), sent.user, sent.password);
        const bool restarted = set && modChannel::ResetLANModule();
        showFactoryEntries(sent);
        if (!set) {
            warnFailure(msg::LanFactoryNotSet);
        } else if (!restarted) {
            warnFailure(msg::LanFactoryNotDone);
        } else {
            m_factoryKnown = Known::Values;
            StoreLanSettings();
            showFactorySummary();
        }
        lblFactoryBusy->hide();
    });
}

frmLAN::FactoryEntries frmLAN::factoryEntries() const {
    return {factoryAddress->currentText(), factoryMask->currentText(),         factoryGateway->currentText(),
            factoryPort->currentText(),    factoryAddressMode->currentIndex(), txtFactoryUsername->text(),
            txtFactoryPassword->text()};
}

void frmLAN::showFactoryEntries(const FactoryEntries &entries) {
    factoryAddress->setEditText(entries.address);
    factoryMask->setEditText(entries.mask);
    factoryGateway->setEditText(entries.gateway);
    factoryPort->setEditText(entries.port);
    factoryAddressMode->setCurrentIndex(entries.mode);
    txtFactoryUsername->setText(entries.user);
    txtFactoryPassword->setText(entries.password);
    txtFactoryPassword2->setText(entries.password);
}

void frmLAN::showFactorySummary() {
    const auto &text = modLanguage::LanguageText;
    // The summary names the login but shows neither its password nor the password's length. The values go
    // in with one substitution, so a "%" in a box stays as it is.
    const QString summary =
        factoryAddressMode->currentIndex() == 1
            ? text[msg::DhcpFactorySummary].arg(txtFactoryUsername->text(), factoryAddress->currentText(),
                                                factoryPort->currentText())
            : text[msg::StaticFactorySummary].arg(txtFactoryUsername->text(), factoryAddress->currentText(),
                                                  factoryMask->currentText(), factoryGateway->currentText(),
                                                  factoryPort->currentText());
    platform::MsgBox(summary, platform::vbInformation | platform::vbMsgBoxSetForeground,
                     platform::programTitle);
}
