// The learning runs: one slot, or every named slot from the selected one on.
#include "commands/frmIRControl.h"

#include "commands/IRLearning.h"
#include "commands/IRWindowState.h"
#include "commands/NumberRanges.h"
#include "controls/RunEnd.h"
#include "controls/TextListbox.h"
#include "link/ReadAll.h"
#include "link/ReplyText.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QLabel>

#include <algorithm>
#include <vector>

namespace {

using namespace platform;

using platform::vbCrLf;
constexpr quint32 red = modIRControl::rgb(255, 0, 0);
constexpr quint32 green = modIRControl::rgb(0, 192, 0);

int message(int textId, int style) {
    return MsgBox(modLanguage::LanguageText[textId], style | vbMsgBoxSetForeground);
}

QString quoted(const QString &name) {
    return QStringLiteral(" '") + name + QStringLiteral("' ");
}

// Why a learn failed: the learn request the controller refused, or else that no code came. Count what
// failed: a refused request is said as such, not passed off as a code that did not come.
QString learnFailure(const modIRControl::IRLearnResult &result, const QString &name, const QString &noCode) {
    if (result.outcome == modIRControl::IRLearnResult::Refused)
        return modLanguage::LanguageText[msg::LearnRequestRefused].arg(result.refusedRequest, name);
    return noCode;
}

} // namespace

void frmIRControl::setLearnState(int slot, qint16 state) {
    modIRControl::IRSlotState[size_t(slot)] = state;
    tlbQLVIRData->setPictureID(slot, quint8(state));
}

modIRControl::IRLearnResult frmIRControl::learnSlot(int slot, const QString &name, int mode) {
    const auto &text = modLanguage::LanguageText;
    setLearnState(slot, modIRControl::SlotLearning);
    tellStatus(text[msg::PressKey] + quoted(name) + text[msg::ForTwoSeconds], red);
    tlbQLVIRData->setImageFlash(slot, true);
    tlbQLVIRData->setFlash(true);
    // A failed read keeps the old value: the slot keeps its code until a new one has come, so a failed or
    // stopped learn loses nothing.
    const modIRControl::IRLearnResult result = modIRControl::LearnIRSlot(slot, mode);
    tlbQLVIRData->setImageFlash(slot, false);
    tlbQLVIRData->setFlash(false);
    if (result.outcome == modIRControl::IRLearnResult::Learned) {
        tellStatus(text[msg::LearnOk] + QLatin1Char(' ') + name, green);
        setLearnState(slot, modIRControl::SlotLearned);
        modRS232::PurgeCommBuffers(modRS232::ComHandle);
    }
    return result;
}

// A code longer than the controller's slot fails whatever the user does: pressing longer or learning
// again cannot help, so this says why instead.
void frmIRControl::showCodeTooLong(const QString &name, int codeLength) {
    modSendcode::RunMsgBox(modLanguage::LanguageText[msg::CodeTooLong]
                               .arg(name)
                               .arg(codeLength)
                               .arg(modIRControl::IRCodeCapacity),
                           vbExclamation | vbMsgBoxSetForeground);
}

QString frmIRControl::confirmName(int slot) const {
    return replytext::trimBlanks(tlbQLVIRData->SecondText(slot));
}

void frmIRControl::cmdIRCLearn_Click() {
    const auto &text = modLanguage::LanguageText;
    if (!modRS232::PortIsOpen()) {
        message(msg::NoSerialConnection, vbCritical);
        return;
    }
    const int slot = tlbQLVIRData->ListIndex();
    if (slot < 0)
        return;
    const QString name = confirmName(slot);
    const int mode = modIRControl::learnModeOfCaption(tlbQLVIRData->Caption2(slot));
    if (name.isEmpty()) {
        message(msg::NoFunctionName, vbExclamation);
        return;
    }
    if (MsgBox(text[msg::IRCommand] + quoted(name) + text[msg::LearnQuestion],
               vbYesNo | vbQuestion | vbMsgBoxSetForeground) != vbYes)
        return;
    lblIRStatus->setText(text[msg::LearnIRCommand]);
    if (!beginRun())
        return;
    startAnimation();
    const modIRControl::IRLearnResult result = learnSlot(slot, name, mode);
    stopAnimation();
    if (result.outcome != modIRControl::IRLearnResult::Learned) {
        setStatus(text[msg::LearnError] + QLatin1Char(' ') + name, red);
        setLearnState(slot, modIRControl::SlotLearnFailed);
        endRun();
        // A lost port ends the run: the main window reports it once.
        if (result.outcome == modIRControl::IRLearnResult::TooLong)
            showCodeTooLong(name, result.codeLength);
        else
            modSendcode::RunMsgBox(
                learnFailure(result, name, text[msg::NotLearned] + vbCrLf + text[msg::LearnTip]),
                vbExclamation | vbMsgBoxSetForeground);
        return;
    }
    setStatus(QStringLiteral("OK ") + name, green);
    endRun();
    if (runs::stopRequested())
        modSendcode::RunMsgBox(modLanguage::LanguageText[msg::LearnStopped],
                               vbExclamation | vbMsgBoxSetForeground);
}

// One slot of learn all: skipped without a name; after a failure that learning again may mend, the user
// chooses whether to learn it again.
frmIRControl::LearnEnd frmIRControl::learnSlotOfAll(int slot) {
    const auto &text = modLanguage::LanguageText;
    for (;;) {
        tlbQLVIRData->setListIndex(slot);
        const QString name = confirmName(slot);
        if (name.isEmpty())
            return LearnEnd::Skipped;
        const modIRControl::IRLearnResult result =
            learnSlot(slot, name, modIRControl::learnModeOfCaption(tlbQLVIRData->Caption2(slot)));
        // A code stored before STOP took effect stays shown as learned.
        if (result.outcome == modIRControl::IRLearnResult::Learned)
            return LearnEnd::Learned;
        setLearnState(slot, modIRControl::SlotLearnFailed);
        if (runs::stopRequested())
            return LearnEnd::NotLearned;
        setStatus(text[msg::LearnError] + QLatin1Char(' ') + name, red);
        if (result.outcome == modIRControl::IRLearnResult::TooLong) {
            showCodeTooLong(name, result.codeLength);
            return LearnEnd::NotLearned;
        }
        const QString noCode = text[msg::IRCommand] + quoted(name) + text[msg::CouldNotBeLearned] + vbCrLf +
                               text[msg::LearnAllTip];
        if (MsgBox(learnFailure(result, name, noCode) + vbCrLf + vbCrLf + text[msg::AskLearnAgain],
                   vbYesNo | vbExclamation | vbMsgBoxSetForeground) != vbYes)
            return LearnEnd::NotLearned;
    }
}

void frmIRControl::cmdIRCLearnAll_Click() {
    const auto &text = modLanguage::LanguageText;
    if (!modRS232::PortIsOpen()) {
        message(msg::NoSerialConnectionLearnAll, vbCritical);
        return;
    }
    if (message(msg::AskLearnAll, vbYesNo | vbQuestion) != vbYes)
        return;
    lblIRStatus->setText(text[msg::LearnIRCommandAll]);
    if (!beginRun())
        return;
    startAnimation();
    int tried = 0;
    std::vector<int> notLearned;
    bool stopped = false;
    for (int slot = std::max(tlbQLVIRData->ListIndex(), 0); slot <= modIRControl::IRLastSlot; ++slot) {
        const LearnEnd end = learnSlotOfAll(slot);
        tried += end != LearnEnd::Skipped;
        if (end == LearnEnd::NotLearned)
            notLearned.push_back(slot);
        // Stop means stop, but one that came after the last slot was learned or passed over stopped nothing.
        if (runs::stopRequested()) {
            stopped = slot < modIRControl::IRLastSlot || end == LearnEnd::NotLearned;
            break;
        }
    }
    stopAnimation();
    endRun();
    // Count what failed: learn all ends on the number of slots not learned among those tried, and which.
    QStringList problems;
    if (!notLearned.empty())
        problems << text[msg::SlotsNotLearned]
                        .arg(notLearned.size())
                        .arg(tried)
                        .arg(modIRControl::numberRanges(notLearned, 2));
    showRunEnd(stopped, msg::LearnStopped, problems, std::nullopt);
    if (problems.isEmpty() && !stopped)
        controls::tellRunEnd(*this, text[msg::LearnOk]);
    tlbQLVIRData->setListIndex(0);
}
