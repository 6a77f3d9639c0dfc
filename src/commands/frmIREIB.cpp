/*
 * Edits one of two bus tables of IR command assignments, one output at a time. The output combo
 * picks which output's entries fill the rows, and each row's list shows the stored value of entry
 * outputIndex * BusCommandsPerOutput + row. Form_Load fills every list under SuppressEvents and
 * then shows output 1. After that, a user pick writes straight into BusTableEntry. The clear
 * button zeroes every row of the shown output after a yes/no question. A send button makes a test
 * send of that row's entry through the send function for the edited bus, inside an exchange run.
 */
#include "commands/frmIREIB.h"

#include "commands/IRBusTable.h"
#include "commands/IRDeviceCommands.h"
#include "controls/RunGate.h"
#include "controls/ScopedFlag.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

using modIRControl::BusCommandsPerOutput;

// Rows whose list index is above 0 (a command is assigned) get these colours in showRowSelection.
const QColor assignedBackground(0xFF, 0xFF, 0xC0);
const QColor assignedText(0, 0, 0);

// outputIndex is 0-based, so output 3, row 5 gives 2 * BusCommandsPerOutput + 5.
int entryOf(int outputIndex, int row) {
    return outputIndex * BusCommandsPerOutput + row;
}

} // namespace

frmIREIB::frmIREIB(int busType, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      m_busType(busType == modIRControl::MakersBus ? modIRControl::MakersBus : modIRControl::KnxEibBus) {
    setObjectName(QStringLiteral("frmIREIB"));
    buildControls();
    // currentIndexChanged also fires when code clears or fills the combo, so cmbOutput_Click
    // checks SuppressEvents first.
    runs::connect(cmbOutput, &QComboBox::currentIndexChanged, this, &frmIREIB::cmbOutput_Click);
    for (int row = 0; row < RowCount; ++row) {
        // Only a pick by the user stores, so an out-of-range value shown as none stays until one is made.
        runs::connect(cmbList[row], &QComboBox::activated, this, [this, row] { cmbList_Click(row); });
        runs::connect(cmdIRSend[row], &QPushButton::clicked, this, [this, row] { cmdIRSend_Click(row); });
    }
    runs::connect(cmdDelList, &QPushButton::clicked, this, &frmIREIB::cmdDelList_Click);
    // The quit button alone is connected with connectAtHand, the form frmUserCmd uses for controls
    // that stay usable during a transfer.
    runs::connectAtHand(cmdQuit, &QPushButton::clicked, this, &frmIREIB::cmdQuit_Click);
    // The lists are filled before adjustSize, so the fixed window size fits their texts; the
    // window is then centred on the primary screen, if there is one.
    Form_Load();
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int frmIREIB::showModal(QWidget *owner, int busType) {
    frmIREIB window(busType, owner);
    return window.exec();
}

void frmIREIB::Form_Load() {
    using modLanguage::LanguageText;
    modLanguage::SetFormLanguage(*this, modLanguage::LanguageID == 0);
    // The send buttons follow the port state only at load; they are not updated while the window
    // is open.
    const bool portOpen = modRS232::PortIsOpen();
    for (QPushButton *button : cmdIRSend)
        button->setVisible(portOpen);
    const bool makersBus = m_busType == modIRControl::MakersBus;
    lblHead->setText(LanguageText[makersBus ? msg::ZebBusIRCommands : msg::KnxIRCommands] + QLatin1Char(' '));
    // Emblem 0 is the maker's bus picture and emblem 1 the KNX picture, in the order the footer
    // builds them.
    busEmblems[0]->setVisible(makersBus);
    busEmblems[1]->setVisible(!makersBus);

    // With the flag set, clearing and filling the combos cannot reach the handlers, so nothing is
    // stored and no output is shown half filled.
    const controls::ScopedFlag filling(SuppressEvents);
    cmbOutput->clear();
    for (int output = 1; output <= modIRControl::IROutputCount; ++output)
        cmbOutput->addItem(QString::number(output), output);
    QStringList items;
    // The list index equals the stored table value: entries 0 to LastBusTableValue, with 0 meaning
    // no command (the clear button writes 0).
    for (int value = 0; value <= modIRControl::LastBusTableValue; ++value)
        items << modIRControl::BusCommandItemText(value);
    for (int row = 0; row < RowCount; ++row) {
        lblCaption[row]->setText(QStringLiteral(" %1. ").arg(row + 1) + LanguageText[msg::IRBusRow]);
        QComboBox &list = *cmbList[row];
        list.clear();
        list.addItems(items);
        for (int value = 0; value < list.count(); ++value)
            list.setItemData(value, value);
        list.setCurrentIndex(0);
    }
    // The selection signal is suppressed here, so output 1 is shown by the explicit call below.
    cmbOutput->setCurrentIndex(0);
    ShowOutputAssignments(1);
}

void frmIREIB::ShowOutputAssignments(int output) {
    if (output < 1 || output > modIRControl::IROutputCount)
        return;
    const controls::ScopedFlag filling(SuppressEvents);
    for (int row = 0; row < RowCount; ++row) {
        // Out of range shows as none: a stored value past the last slot shows as no command, and the
        // suppressed list event keeps that none out of the record.
        const int value = modIRControl::BusTableEntry(m_busType, entryOf(output - 1, row));
        // For example, a stored LastBusTableValue + 1 selects index 0, so the row reads as no
        // command while the record keeps its value.
        cmbList[row]->setCurrentIndex(value <= modIRControl::LastBusTableValue ? value : 0);
        showRowSelection(row);
    }
}

int frmIREIB::shownOutputIndex() const {
    const int index = cmbOutput->currentIndex();
    // An empty combo reports -1, which falls through to -1 here.
    return index >= 0 && index < modIRControl::IROutputCount ? index : -1;
}

void frmIREIB::showRowSelection(int row) {
    QComboBox &list = *cmbList[row];
    // The application palette for this widget class gives the standard colours back, so a row set
    // to none loses its yellow.
    const QPalette standard = QApplication::palette(&list);
    QPalette palette = list.palette();
    const bool assigned = list.currentIndex() > 0;
    const QColor background = assigned ? assignedBackground : standard.color(QPalette::Base);
    const QColor text = assigned ? assignedText : standard.color(QPalette::Text);
    palette.setColor(QPalette::Base, background);
    // A non-editable combo paints with the Button roles, so they get the same colours as Base and
    // Text.
    palette.setColor(QPalette::Button, background);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    list.setPalette(palette);
    // A screen reader tells the send buttons apart by their row and the command each sends.
    cmdIRSend[row]->setToolTip(list.currentText());
    cmdIRSend[row]->setAccessibleName(
        QStringLiteral("%1 %2").arg(lblCaption[row]->text().trimmed(), list.currentText()));
}

void frmIREIB::cmbOutput_Click() {
    if (SuppressEvents)
        return;
    // With no output selected the index is -1, so 0 is passed and rejected by the range check.
    ShowOutputAssignments(cmbOutput->currentIndex() + 1);
}

void frmIREIB::cmbList_Click(int row) {
    const int outputIndex = shownOutputIndex();
    const int value = cmbList[row]->currentIndex();
    // value is -1 only when the list is empty; otherwise it lies between 0 and LastBusTableValue
    // and fits in a quint8.
    if (SuppressEvents || outputIndex < 0 || value < 0)
        return;
    modIRControl::BusTableEntry(m_busType, entryOf(outputIndex, row)) = quint8(value);
    showRowSelection(row);
}

void frmIREIB::cmdIRSend_Click(int row) {
    const int outputIndex = shownOutputIndex();
    if (outputIndex < 0)
        return;
    // The send functions take the table entry index, not the stored value.
    const int index = entryOf(outputIndex, row);
    // A test send is a single exchange.
    const runs::Run exchange(*this, runs::Run::Course::Exchange);
    // When another run holds the window, nothing is sent and nothing is shown.
    if (!exchange.acquired())
        return;
    const modIRControl::IRTestSend sent = m_busType == modIRControl::MakersBus
                                              ? modIRControl::SendIRCommandZEBBus(index)
                                              : modIRControl::SendIRCommandKNX(index);
    // Only a refused send is reported; every other result passes silently.
    if (sent == modIRControl::IRTestSend::Refused)
        platform::MsgBox(
            modLanguage::LanguageText[msg::IRBusTestSendRefused].arg(outputIndex + 1).arg(row + 1),
            platform::vbExclamation | platform::vbMsgBoxSetForeground);
}

void frmIREIB::cmdDelList_Click() {
    const int outputIndex = shownOutputIndex();
    if (outputIndex < 0)
        return;
    const int answer = platform::MsgBox(
        modLanguage::LanguageText[msg::AskClearOutputList].arg(outputIndex + 1),
        platform::vbYesNo | platform::vbQuestion | platform::vbMsgBoxSetForeground, platform::programTitle);
    if (answer != platform::vbYes)
        return;
    for (int row = 0; row < RowCount; ++row)
        modIRControl::BusTableEntry(m_busType, entryOf(outputIndex, row)) = 0;
    // Reloading the output resets the lists to none and restores the standard row colours.
    ShowOutputAssignments(outputIndex + 1);
}

void frmIREIB::cmdQuit_Click() {
    // Closing ends exec in showModal; the record already holds every pick.
    close();
}
