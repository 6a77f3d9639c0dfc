// The transfer runs: all slots read from or written to the controller, one slot or all of them cleared.
#include "commands/frmIRControl.h"

#include "commands/IRDeviceCommands.h"
#include "commands/IRModelNames.h"
#include "commands/IRNamesRead.h"
#include "commands/IRSlotCode.h"
#include "commands/IRSlotTransfer.h"
#include "commands/IRWindowState.h"
#include "commands/NumberRanges.h"
#include "controls/ProgressBar.h"
#include "controls/TextListbox.h"
#include "link/ReadAll.h"
#include "link/ReplyText.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "platform/Events.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QCheckBox>
#include <QLabel>

#include <vector>

namespace {

using namespace platform;

using platform::vbCrLf;
constexpr quint32 red = modIRControl::rgb(255, 0, 0);

int message(int textId, int style) {
    return MsgBox(modLanguage::LanguageText[textId], style | vbMsgBoxSetForeground);
}

project::IRRec &slotRecord(int slot) {
    return project::ProjectData.IRCode[size_t(slot)];
}

QString slotNumbers(const std::vector<int> &ascending) {
    return modIRControl::numberRanges(ascending, 2);
}

// What a read of all slots changes, in the record and in the slot list, as it was before the read.
class SlotsAsTheyWere {
public:
    explicit SlotsAsTheyWere(const TextListbox &list) : m_record(project::ProjectData.IRCode) {
        for (int row = 0; row < modIRControl::IRSlotCount; ++row)
            m_rows.push_back(
                {list.SecondText(row), list.Caption2(row), list.Caption2ForeColor(row), list.PictureID(row)});
    }

    // A stopped read leaves every slot whole: the slots it read are as they were, in the record and in
    // the list, since their model names come only at the end of the run.
    void restore(TextListbox &list, int slotsRead) const {
        project::ProjectData.IRCode = m_record;
        for (int row = 0; row < slotsRead; ++row) {
            const Row &kept = m_rows[size_t(row)];
            list.setSecondText(row, kept.function);
            list.setCaption2(row, kept.learnMode);
            list.setCaption2ForeColor(row, kept.learnModeColour);
            list.setPictureID(row, kept.picture);
        }
    }

private:
    struct Row {
        QString function;
        QString learnMode;
        quint32 learnModeColour;
        quint8 picture;
    };
    decltype(project::ProjectData.IRCode) m_record;
    std::vector<Row> m_rows;
};

} // namespace

// What a slot changes in the window (the list scrolls a row, so every row changes) is painted inside the
// waits for the controller's replies: painted at an event point before a request, it would lengthen every
// slot's read by as long as the painting takes.
bool frmIRControl::readSlot(int slot) {
    {
        const platform::HeldRepaints held(*window());
        setStatus(modLanguage::LanguageText[msg::ReadingIRCommand] + QLatin1Char(' ') +
                      QString::number(slot + 1),
                  red);
        slotProgress->setPosition(slot);
        tlbQLVIRData->setListIndex(slot);
        modRS232::LinkDoEvents();
        tlbQLVIRData->setPictureID(slot, PictureReading);
        tlbQLVIRData->setImageFlash(slot, true);
        modRS232::LinkDoEvents();
    }
    const modIRControl::IRSlotRead read = modIRControl::ReadIRSlotIntoRecord(slot);
    const bool readable = read != modIRControl::IRSlotRead::Unreadable;
    const platform::HeldRepaints held(*window());
    tlbQLVIRData->setPictureID(slot, read == modIRControl::IRSlotRead::Code ? PictureOk : PictureError);
    if (readable) {
        // A slot without code shows the function name it holds: a write sends it back with the slot.
        tlbQLVIRData->setSecondText(slot, modIRControl::ShownName(slotRecord(slot).Function));
        // The column follows the learn mode just read, so the window shows what the record now holds.
        showLearnMode(slot, slotRecord(slot).LearnMode);
    }
    tlbQLVIRData->setImageFlash(slot, false);
    modRS232::LinkDoEvents();
    return readable;
}

void frmIRControl::cmdIRCLoadQLV_Click() {
    const auto &text = modLanguage::LanguageText;
    if (!modRS232::PortIsOpen()) {
        message(msg::NoSerialConnection, vbCritical);
        return;
    }
    if (MsgBox(text[msg::AskReadAllIR] + vbCrLf + text[msg::IRDataOverwritten],
               vbYesNo | vbQuestion | vbMsgBoxSetForeground) != vbYes)
        return;
    slotProgress->setMin(0);
    slotProgress->setMax(modIRControl::IRSlotCount);
    slotProgress->setPosition(0);
    if (!beginRun())
        return;
    imgWarn->show();
    const SlotsAsTheyWere before(*tlbQLVIRData);
    std::vector<int> unreadable;
    int slot = 0;
    for (; slot < modIRControl::IRSlotCount && !runs::stopRequested(); ++slot)
        if (!readSlot(slot))
            unreadable.push_back(slot);
    // Stop means stop: one asked for while the last slot was read still comes before the model names.
    const bool stopped = runs::stopRequested();
    if (stopped)
        before.restore(*tlbQLVIRData, slot);
    modIRControl::ModelNamesRead models;
    if (!stopped) {
        setStatus(text[msg::ReadingIRInfo], red);
        // A name the controller does not give keeps what its row shows, not an older one of the record.
        StoreListNames();
        models = modIRControl::ReadIRModelNames();
        for (int row = 0; row < modIRControl::IRSlotCount; ++row)
            tlbQLVIRData->setText(row, modIRControl::ShownName(slotRecord(row).Model));
        tlbQLVIRData->setListIndex(0);
    }
    imgWarn->hide();
    slotProgress->setPosition(0);
    endRun();
    // A cleared label would go on being named by its old text for a screen reader.
    lblIRStatus->setText(QString());
    if (stopped)
        showRunEnd(true, msg::IRTransferStopped,
                   {modLanguage::LanguageText[msg::IRReadStoppedNothingTaken].arg(slot).arg(
                       modIRControl::IRSlotCount)},
                   std::nullopt);
    else
        finishReadAll(unreadable, models);
}

// Count what failed: slots that could not be read kept their data; the closing message names them and the
// model names not read, never plain success.
void frmIRControl::finishReadAll(const std::vector<int> &unreadable,
                                 const modIRControl::ModelNamesRead &models) {
    const auto &text = modLanguage::LanguageText;
    QStringList lines;
    if (!unreadable.empty())
        lines << text[msg::UnreadableSlots]
                     .arg(unreadable.size())
                     .arg(modIRControl::IRSlotCount)
                     .arg(slotNumbers(unreadable))
              << text[msg::UnreadSlotsKept];
    if (!models.unread.empty()) {
        lines << text[msg::UnreadModelNames];
        if (models.splitUnknown)
            lines << text[msg::ModelNameSplitUnknown];
        lines << text[msg::AffectedSlots].arg(slotNumbers(models.unread))
              << text[msg::UnreadNamesNotWrittenYet];
    }
    showRunEnd(false, msg::IRTransferStopped, lines, msg::TransferDone);
}

// What was read goes back as it was read: a name the row shows as the record holds it goes out byte for
// byte as the controller held it or the project file kept it; an edited one goes out and into the record
// without the blanks around it, padded with blanks. A name the controller's code page cannot hold is never
// sent with "?" in it: the slot is refused and counted.
frmIRControl::SlotWrite frmIRControl::writeSlot(int slot, bool fast, modIRControl::ModelStep modelStep) {
    const QString shownFunction = tlbQLVIRData->SecondText(slot);
    slotProgress->setPosition(slot);
    setStatus(modLanguage::LanguageText[msg::WritingQlv] + QLatin1Char(' ') +
                  replytext::trimBlanks(shownFunction),
              red);
    tlbQLVIRData->setListIndex(slot);
    tlbQLVIRData->setImageFlash(slot, true);
    tlbQLVIRData->setPictureID(slot, PictureWriting);
    const std::optional<modIRControl::SlotNames> names =
        modIRControl::TakeNamesToWrite(slot, tlbQLVIRData->Text(slot), shownFunction);
    SlotWrite outcome = SlotWrite::NameNotHeld;
    if (names) {
        const project::IRRec &rec = slotRecord(slot);
        QString model = names->model;
        switch (modIRControl::WriteIRSlot(modIRControl::GetSlotCode(slot), slot, names->function,
                                          rec.Reserved3, rec.LearnMode, rec.KnxCmd, rec.BusCmd, model, fast,
                                          modelStep)) {
        case modIRControl::IRSlotWrite::Written:
            outcome = SlotWrite::Written;
            break;
        case modIRControl::IRSlotWrite::TakenAsUnchanged:
            outcome = SlotWrite::TakenAsUnchanged;
            break;
        case modIRControl::IRSlotWrite::Failed:
            outcome = SlotWrite::Failed;
            break;
        }
    }
    const bool written = outcome == SlotWrite::Written || outcome == SlotWrite::TakenAsUnchanged;
    tlbQLVIRData->setPictureID(slot, written ? PictureOk : PictureError);
    tlbQLVIRData->setImageFlash(slot, false);
    modRS232::LinkDoEvents();
    return outcome;
}

void frmIRControl::cmdIRCSaveQLV_Click() {
    if (!modRS232::PortIsOpen()) {
        message(msg::NoSerialConnection, vbCritical);
        return;
    }
    if (message(msg::AskWriteAllIR, vbYesNo | vbQuestion) != vbYes)
        return;
    const bool fast = chkFastTransfer->isChecked();
    slotProgress->setMin(0);
    slotProgress->setMax(modIRControl::IRLastSlot);
    slotProgress->setPosition(0);
    if (!beginRun())
        return;
    tlbQLVIRData->setFlash(true);
    imgWarn->show();
    WriteAllOutcome outcome;
    outcome.fast = fast;
    int slot = 0;
    for (; slot < modIRControl::IRSlotCount && !runs::stopRequested(); ++slot) {
        // A failed read keeps the old value, and nothing unread is written back: a model name the last read
        // could not take is the project's, and would overwrite the controller's own.
        const bool keepName = modIRControl::ModelNameUnread(slot, tlbQLVIRData->Text(slot));
        const modIRControl::ModelStep step =
            keepName ? modIRControl::ModelStep::Keep : modIRControl::ModelStep::Send;
        const SlotWrite written = writeSlot(slot, fast, step);
        switch (written) {
        case SlotWrite::Written:
        case SlotWrite::TakenAsUnchanged:
            ++(written == SlotWrite::Written ? outcome.writtenInFull : outcome.takenAsUnchanged);
            if (keepName)
                outcome.namesKept.push_back(slot);
            break;
        case SlotWrite::NameNotHeld:
            outcome.namesNotHeld.push_back(slot);
            outcome.failed.push_back(slot);
            break;
        case SlotWrite::Failed:
            outcome.failed.push_back(slot);
            break;
        }
    }
    outcome.slotsDone = slot;
    if (slot == modIRControl::IRSlotCount)
        tlbQLVIRData->setListIndex(0);
    imgWarn->hide();
    tlbQLVIRData->setFlash(false);
    slotProgress->setPosition(0);
    finishWriteAll(outcome);
}

// Count what failed: a run with refused slots or model names left unwritten never ends on "OK"; the status
// line says how many, the message which slots failed, which of them for a name the controller cannot hold,
// and which kept the controller's names.
void frmIRControl::finishWriteAll(const WriteAllOutcome &outcome) {
    const auto &text = modLanguage::LanguageText;
    const QString failedCount =
        text[msg::IRSlotsNotWritten].arg(outcome.failed.size()).arg(modIRControl::IRSlotCount);
    QString status = QStringLiteral("OK");
    if (!outcome.failed.empty())
        status = failedCount;
    else if (!outcome.namesKept.empty())
        status = text[msg::ModelNamesNotWrittenCount].arg(outcome.namesKept.size());
    setStatus(status, red);
    endRun();
    const bool stopped = outcome.slotsDone < modIRControl::IRSlotCount;
    QStringList lines;
    if (stopped)
        lines << text[msg::IRWriteStoppedAfter].arg(outcome.slotsDone).arg(modIRControl::IRSlotCount);
    if (!outcome.failed.empty())
        lines << failedCount << text[msg::AffectedSlots].arg(slotNumbers(outcome.failed));
    if (!outcome.namesNotHeld.empty())
        lines << text[msg::NamesNotHeldNotSent].arg(slotNumbers(outcome.namesNotHeld));
    if (!outcome.namesKept.empty())
        lines << text[msg::ModelNamesLeftUnwritten].arg(slotNumbers(outcome.namesKept));
    // What an 8-bit CRC cannot tell apart is said plainly: how many slots went out, and how many the fast
    // transfer took as unchanged by their checksum alone.
    QStringList counts;
    if (outcome.fast) {
        counts << text[msg::IRFastWriteCounts].arg(outcome.writtenInFull).arg(outcome.takenAsUnchanged);
        if (outcome.takenAsUnchanged > 0)
            counts << text[msg::IRChecksumNote];
    }
    showRunEnd(stopped, msg::IRTransferStopped, lines, msg::TransferDone, counts);
}

void frmIRControl::cmdIRCRemove_Click() {
    const int row = tlbQLVIRData->ListIndex();
    if (row < 0)
        return;
    (void)modIRControl::SetSlotCode(row, {});
    tlbQLVIRData->setText(row, QString());
    tlbQLVIRData->setSecondText(row, QString());
    if (row < modIRControl::IRLastSlot)
        tlbQLVIRData->setListIndex(row + 1);
}

void frmIRControl::cmdIRCRemoveAll_Click() {
    if (message(msg::AskClearAllIR, vbYesNo | vbQuestion) != vbYes)
        return;
    NewIRList();
    if (!modRS232::PortIsOpen()) {
        message(msg::NoSerialConnection, vbCritical);
        return;
    }
    if (message(msg::AskEraseControllerIR, vbYesNo | vbQuestion) != vbYes)
        return;
    if (!beginRun())
        return;
    const std::vector<int> kept = modIRControl::EraseIRMemory();
    endRun();
    // A lost port ends the run; the main window reports it once.
    if (!kept.empty())
        modSendcode::RunMsgBox(modLanguage::LanguageText[msg::SlotsNotErased].arg(slotNumbers(kept)),
                               vbExclamation | vbMsgBoxSetForeground);
}
