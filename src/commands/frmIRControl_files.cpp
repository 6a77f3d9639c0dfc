// The IR code file side: import into the file list, copy entries into slots, export the named slots.
#include "commands/frmIRControl.h"

#include "commands/IRCodeFile.h"
#include "commands/IRSlotCode.h"
#include "commands/IRWindowState.h"
#include "commands/NumberRanges.h"
#include "controls/CtlDlgSndModul.h"
#include "controls/TextListbox.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using namespace platform;
using modIRControl::IrcHeader;
using modIRControl::IrcText;
namespace Header = modIRControl::IrcHeaderField;

using platform::vbCrLf;

QString askForFile(QWidget *owner, bool save) {
    const QString kind = modLanguage::LanguageText[msg::IRFileKind];
    const QString filter = kind + QStringLiteral(" (*.irc)") + QChar(0) + QStringLiteral("*.irc") + QChar(0);
    const QString path =
        CtlDlgSndModul::ShowFileDialog(owner, save ? 1 : 0, kind, filter, QStringLiteral("*.irc"), QString());
    return trimBlanks(path).isEmpty() ? QString() : path;
}

// The file's texts are padded with blanks: only those go, every other character is the text's own.
QString headerText(modIRControl::IrcField field) {
    return trimBlanks(IrcText(IrcHeader, field));
}

bool onlyBlanks(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return byte == ' '; });
}

// An entry's code; nothing for a row that shows no imported entry and for a damaged entry.
std::optional<QByteArray> entryCode(int fileRow) {
    const int entry = fileRow + 1;
    if (fileRow < 0 || entry > modIRControl::IrcCount || entry >= modIRControl::IrcRecordSlots)
        return std::nullopt;
    return modIRControl::IrcEntryCode(modIRControl::IrcRecords[size_t(entry)]);
}

// The file rows whose entries are damaged, as the list numbers them (from 1).
std::vector<int> damagedEntries(int rows) {
    std::vector<int> damaged;
    for (int row = 0; row < rows; ++row)
        if (!entryCode(row))
            damaged.push_back(row + 1);
    return damaged;
}

QString entryNumbers(const std::vector<int> &ascending) {
    return modIRControl::numberRanges(ascending, 1);
}

// What the file list cannot offer as it stands in the file: entries that the header counts but that did
// not come (a file cut short) and entries whose codes are damaged.
void warnAboutLoadedFile(int rows) {
    const auto &text = modLanguage::LanguageText;
    QStringList lines;
    const int stated = modIRControl::IrcStatedCount(IrcHeader);
    if (stated != modIRControl::IrcCount)
        lines << text[msg::StatedCountDiffers].arg(stated).arg(modIRControl::IrcCount);
    const std::vector<int> damaged = damagedEntries(rows);
    if (!damaged.empty())
        lines << text[msg::DamagedEntries].arg(entryNumbers(damaged));
    if (!lines.isEmpty())
        MsgBox(lines.join(vbCrLf), vbExclamation | vbMsgBoxSetForeground);
}

} // namespace

// The file dialog waits for the user in an event loop of its own: the import is a run, and nothing else
// starts until it has ended.
void frmIRControl::cmdIRCLoad_Click() {
    const auto &text = modLanguage::LanguageText;
    const runs::Run gate(*this);
    if (!gate.acquired())
        return;
    const QString path = askForFile(this, false);
    if (path.isEmpty())
        return;
    if (!modIRControl::ImportIRCFile(path)) {
        MsgBox(text[msg::IRFileNotLoaded] + vbCrLf + path, vbCritical | vbMsgBoxSetForeground);
        return;
    }
    const QString name = path.size() > 4 ? path.chopped(4) : path;
    tlbIRCFileDataCaption->setText(QLatin1Char(' ') + text[msg::ImportIrcFile] + QStringLiteral("  '") +
                                   name + QLatin1Char('\''));
    tlbIRCFileDataInfo->setText(QLatin1Char(' ') + headerText(Header::Maker) + QLatin1Char(' ') +
                                headerText(Header::Model) + QStringLiteral(" (") +
                                headerText(Header::Family) + QStringLiteral(")   ") +
                                headerText(Header::Date));

    tlbIRCFileData->Clear();
    tlbIRCFileData->setAutorefresh(false);
    // Files this program exported keep model and function in fixed columns of the entry name.
    const bool ownExport = headerText(Header::Model).startsWith(QLatin1String("QLV"));
    const QString makerAndModel = headerText(Header::Maker) + QLatin1Char(' ') + headerText(Header::Model);
    for (int entry = 1; entry <= modIRControl::IrcCount; ++entry) {
        const QString entryName =
            IrcText(modIRControl::IrcRecords[size_t(entry)], modIRControl::IrcEntryField::Name);
        const int row = tlbIRCFileData->ListCount();
        tlbIRCFileData->Additem(text[msg::IRFileEntry] + QLatin1Char(' ') + QString::number(entry), {}, {},
                                {}, -1, false, false, false);
        tlbIRCFileData->setText(row, ownExport ? trimBlanks(entryName.left(13)) : makerAndModel);
        tlbIRCFileData->setSecondText(row, trimBlanks(ownExport ? entryName.mid(14, 16) : entryName));
        tlbIRCFileData->setTextLocked(row, true);
        tlbIRCFileData->setSecondTextLocked(row, true);
    }
    tlbIRCFileData->setAutorefresh(true);
    tlbIRCFileData->Refresh();
    tlbIRCFileData->setListIndex(0);
    warnAboutLoadedFile(tlbIRCFileData->ListCount());
}

// Copies file row fileRow into slot: code, names, learn mode 1, and the picture of a slot that came from a
// file. False, with the slot unchanged, when the row shows no imported entry or a damaged one (after a
// message).
bool frmIRControl::copyFileEntry(int fileRow, int slot) {
    if (fileRow < 0 || fileRow >= tlbIRCFileData->ListCount() || slot < 0 || slot > modIRControl::IRLastSlot)
        return false;
    const std::optional<QByteArray> code = entryCode(fileRow);
    if (!code) {
        MsgBox(modLanguage::LanguageText[msg::DamagedEntry], vbExclamation | vbMsgBoxSetForeground);
        return false;
    }
    if (!modIRControl::SetSlotCode(slot, *code))
        return false;
    tlbQLVIRData->setText(slot, tlbIRCFileData->Text(fileRow));
    tlbQLVIRData->setSecondText(slot, tlbIRCFileData->SecondText(fileRow));
    // The caption shows mode 1 and the byte says the same, so a later write sends what the row shows.
    project::ProjectData.IRCode[size_t(slot)].LearnMode = 1;
    showLearnMode(slot, 1);
    tlbQLVIRData->setPictureID(slot, PictureFromFile);
    return true;
}

void frmIRControl::tlbIRCFileData_DblClick() {
    const int slot = tlbQLVIRData->ListIndex();
    if (!copyFileEntry(tlbIRCFileData->ListIndex(), slot))
        return;
    if (slot < modIRControl::IRLastSlot)
        tlbQLVIRData->setListIndex(slot + 1);
}

// The entries go to the slots from the selected one on, in the file's order. A row without a model or
// without a code is passed over and takes no slot: the entries after it move up by one. An entry refused as
// damaged keeps its place: its slot stays as it was, and the next entry goes to the slot after it.
void frmIRControl::cmdIRCAddedAll_Click() {
    const auto &text = modLanguage::LanguageText;
    int slot = tlbQLVIRData->ListIndex();
    if (slot < 0 || !beginRun())
        return;
    const int rows = tlbIRCFileData->ListCount();
    std::vector<int> damaged;
    std::vector<int> passedOver;
    bool stopped = false;
    for (int row = 0; row < rows; ++row) {
        tlbIRCFileData->setListIndex(row);
        const std::optional<QByteArray> code = entryCode(row);
        if (trimBlanks(tlbIRCFileData->Text(row)).isEmpty() || (code && onlyBlanks(*code))) {
            passedOver.push_back(row + 1);
            continue;
        }
        if (!code) {
            damaged.push_back(row + 1);
        } else {
            const QString function = trimBlanks(tlbQLVIRData->SecondText(slot));
            if (!function.isEmpty() && MsgBox(text[msg::Entry] + QStringLiteral(" '") + function +
                                                  QStringLiteral("' ") + text[msg::ReplaceQuestion],
                                              vbYesNo | vbQuestion | vbMsgBoxSetForeground) != vbYes)
                break;
            (void)copyFileEntry(row, slot);
        }
        if (slot == modIRControl::IRLastSlot)
            break;
        tlbQLVIRData->setListIndex(++slot);
        // Stop means stop, but one that came with the last entry stopped nothing.
        if (runs::stopRequested()) {
            stopped = row + 1 < rows;
            break;
        }
        modRS232::LinkDoEvents();
    }
    endRun();
    QStringList lines;
    if (stopped)
        lines << text[msg::IRTransferStopped];
    if (!damaged.empty())
        lines << text[msg::EntriesNotCopied].arg(damaged.size()).arg(rows).arg(entryNumbers(damaged))
              << text[msg::SlotsOfEntriesKept];
    if (!passedOver.empty())
        lines << text[msg::EntriesPassedOver].arg(passedOver.size()).arg(rows).arg(entryNumbers(passedOver));
    const bool failed = stopped || !damaged.empty();
    if (!lines.isEmpty())
        MsgBox(lines.join(vbCrLf), (failed ? vbExclamation : vbInformation) | vbMsgBoxSetForeground);
}

// A run as the import is.
void frmIRControl::cmdIRCExport_Click() {
    const auto &text = modLanguage::LanguageText;
    const runs::Run gate(*this);
    if (!gate.acquired())
        return;
    const QString path = askForFile(this, true);
    if (!path.isEmpty()) {
        StoreListNames();
        const std::vector<int> left = modIRControl::SlotsNotExportable();
        const bool written = modIRControl::ExportIRCFile(path);
        QString message = text[written ? msg::IRFileSaved : msg::IRFileNotSaved] + vbCrLf + path;
        if (!left.empty())
            message += vbCrLf + text[msg::SlotsNotExported].arg(modIRControl::numberRanges(left, 2));
        const int icon = !written ? vbCritical : left.empty() ? vbInformation : vbExclamation;
        MsgBox(message, icon | vbMsgBoxSetForeground);
    }
}
