// The transfer runs: all slots read from or written to the controller, one slot or all of them cleared.
#include "commands/frmIRControl.h"

#include "commands/IRDeviceCommands.h"
#include "commands/IRSlotCode.h"
#include "commands/IRSlotTransfer.h"
#include "commands/IRWindowState.h"
#include "controls/ProgressBar.h"
#include "controls/TextListbox.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"

#include <QCheckBox>
#include <QLabel>

namespace {

using namespace platform;

const QString lineBreak = QStringLiteral("\r\n");
constexpr quint32 red = modIRControl::rgb(255, 0, 0);

int message(int textId, int style) {
    return MsgBox(modLanguage::LanguageText[textId], style | vbMsgBoxSetForeground);
}

project::IRRec &slotRecord(int slot) {
    return project::ProjectData.IRCode[size_t(slot)];
}

} // namespace

void frmIRControl::readSlot(int slot) {
    setStatus(modLanguage::LanguageText[813] + QLatin1Char(' ') + QString::number(slot + 1), red);
    ProgressBar1->setPosition(slot);
    tlbQLVIRData->setListIndex(slot);
    modRS232::LinkDoEvents();
    tlbQLVIRData->setPictureID(slot, PictureReading);
    tlbQLVIRData->setImageFlash(slot, true);
    modRS232::LinkDoEvents();
    QString function;
    const bool hasCode = modIRControl::ReadIRSlotIntoRecord(slot, function);
    tlbQLVIRData->setPictureID(slot, hasCode ? PictureOk : PictureError);
    tlbQLVIRData->setText2(slot, function.trimmed());
    // The column follows the learn mode just read, so the window shows what the record now holds.
    showLearnMode(slot, slotRecord(slot).LearnMode);
    tlbQLVIRData->setImageFlash(slot, false);
    modRS232::LinkDoEvents();
}

void frmIRControl::cmdIRCLoadQLV_Click() {
    const auto &text = modLanguage::LanguageText;
    if (!portOpen()) {
        message(788, vbCritical);
        return;
    }
    if (MsgBox(text[811] + lineBreak + text[812], vbYesNo | vbQuestion | vbMsgBoxSetForeground) != vbYes)
        return;
    ProgressBar1->setMin(0);
    ProgressBar1->setMax(modIRControl::IRSlotCount);
    ProgressBar1->setPosition(0);
    if (!beginRun())
        return;
    imgWarn->show();
    int slot = 0;
    for (; slot < modIRControl::IRSlotCount && !modRS232::CommAbort; ++slot)
        readSlot(slot);
    if (slot == modIRControl::IRSlotCount) {
        setStatus(text[814], red);
        (void)modIRControl::ReadIRModelNames();
        for (int row = 0; row < modIRControl::IRSlotCount; ++row)
            tlbQLVIRData->setText(row, slotRecord(row).Model.trimmed());
        tlbQLVIRData->setListIndex(0);
    }
    imgWarn->hide();
    ProgressBar1->setPosition(0);
    endRun();
    lblIRStatus->clear();
    if (modRS232::CommAbort)
        message(785, vbExclamation);
    else
        message(815, vbInformation);
}

bool frmIRControl::writeSlot(int slot, bool fast) {
    const QString name = tlbQLVIRData->Text2(slot).trimmed();
    ProgressBar1->setPosition(slot);
    setStatus(modLanguage::LanguageText[799] + QLatin1Char(' ') + name, red);
    tlbQLVIRData->setListIndex(slot);
    tlbQLVIRData->setImageFlash(slot, true);
    tlbQLVIRData->setPictureID(slot, PictureWriting);
    project::IRRec &rec = slotRecord(slot);
    rec.Model = tlbQLVIRData->Text(slot).trimmed();
    QString model = rec.Model.value();
    const bool written = modIRControl::WriteIRSlot(modIRControl::GetSlotCode(slot), slot, name, rec.Reserved3,
                                                   rec.LearnMode, rec.KnxCmd, rec.BusCmd, model, fast);
    rec.Model = model;
    tlbQLVIRData->setPictureID(slot, written ? PictureOk : PictureError);
    tlbQLVIRData->setImageFlash(slot, false);
    modRS232::LinkDoEvents();
    return written;
}

void frmIRControl::cmdIRCSaveQLV_Click() {
    if (!portOpen()) {
        message(788, vbCritical);
        return;
    }
    if (message(819, vbYesNo | vbQuestion) != vbYes)
        return;
    const bool fast = chkFastTransfer->isChecked();
    ProgressBar1->setMin(0);
    ProgressBar1->setMax(modIRControl::IRLastSlot);
    ProgressBar1->setPosition(0);
    if (!beginRun())
        return;
    tlbQLVIRData->setFlash(true);
    imgWarn->show();
    int failures = 0;
    int slot = 0;
    for (; slot < modIRControl::IRSlotCount && !modRS232::CommAbort; ++slot)
        failures += writeSlot(slot, fast) ? 0 : 1;
    if (slot == modIRControl::IRSlotCount)
        tlbQLVIRData->setListIndex(0);
    imgWarn->hide();
    tlbQLVIRData->setFlash(false);
    ProgressBar1->setPosition(0);
    finishWriteAll(failures);
}

// A run with refused slots never ends on "OK": the status line and the message say how many failed.
void frmIRControl::finishWriteAll(int failures) {
    const QString failed =
        QStringLiteral("%1 von %2 IR-Befehlen konnten nicht in den QLV geschrieben werden !")
            .arg(failures)
            .arg(modIRControl::IRSlotCount);
    setStatus(failures == 0 ? QStringLiteral("OK") : failed, red);
    endRun();
    const auto &text = modLanguage::LanguageText;
    if (modRS232::CommAbort)
        MsgBox(failures == 0 ? text[785] : text[785] + lineBreak + failed,
               vbExclamation | vbMsgBoxSetForeground);
    else if (failures > 0)
        MsgBox(failed, vbExclamation | vbMsgBoxSetForeground);
    else
        message(815, vbInformation);
}

void frmIRControl::cmdIRCRemove_Click() {
    const int row = tlbQLVIRData->ListIndex();
    if (row < 0)
        return;
    (void)modIRControl::SetSlotCode(row, {});
    tlbQLVIRData->setText(row, QString());
    tlbQLVIRData->setText2(row, QString());
    if (row < modIRControl::IRLastSlot)
        tlbQLVIRData->setListIndex(row + 1);
}

void frmIRControl::cmdIRCRemoveAll_Click() {
    if (message(816, vbYesNo | vbQuestion) != vbYes)
        return;
    NewIRList();
    if (!portOpen()) {
        message(788, vbCritical);
        return;
    }
    if (message(817, vbYesNo | vbQuestion) == vbYes)
        modIRControl::EraseIRMemory();
}
