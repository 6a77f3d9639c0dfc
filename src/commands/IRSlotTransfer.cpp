#include "commands/IRSlotTransfer.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRDump.h"
#include "commands/IRNamesRead.h"
#include "commands/IRProgress.h"
#include "commands/IRSlotCode.h"
#include "link/HexText.h"
#include "link/Numbers.h"
#include "link/ReadAll.h"
#include "link/ReplyText.h"
#include "link/SendCheck.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <algorithm>

namespace modIRControl {

namespace {

constexpr int blockPauseMs = 100;
constexpr int dumpWaitMs = 250;
constexpr int progressMax = 17;
constexpr int progressModelStep = 16;
constexpr quint8 lastTableEntry = 96;

QString slotDigits(int slot) {
    return modSendcode::Format2Digits(quint8(slot));
}

QString headerRequest(int slot) {
    return QStringLiteral("PIGH") + slotDigits(slot);
}

// A block or model name counts as stored only when the controller confirms it with "OK": a refusal, noise
// and a reply cut short before its "OK" leave it unconfirmed.
bool confirmed(const QString &request) {
    return modDatatable::SendCheck(replytext::request(request), modDatatable::CheckMode::OkEr);
}

// A lost port ends the run: a block that failed because the port went is not reported here.
void showBlockFailure(int slot, int block) {
    modSendcode::RunMsgBox(modLanguage::LanguageText[msg::IRBlockNotWritten].arg(slot).arg(block),
                           platform::vbOKOnly | platform::vbCritical | platform::vbMsgBoxSetForeground);
}

struct StoredHeader {
    quint8 crc = 0, codeLength = 0, reserved3 = 0, learnMode = 0, knxCmd = 0, busCmd = 0;
};

// A slot that holds nothing: no code, a blank function name, Reserved3 0 and the learn mode of a slot
// written empty (1) or never written (0), with the slot's bus IR command entries.
IRDeviceRecord emptySlotRecord(int slot, quint8 learnMode, quint8 knxCmd, quint8 busCmd) {
    return *BuildIRDeviceRecord({}, slot, QString(), 0, learnMode, knxCmd, busCmd);
}

bool isEmptySlot(const IRDeviceRecord &record) {
    return record[IRRecordOffset::LearnMode] <= 1 &&
           record == emptySlotRecord(record[IRRecordOffset::Slot], record[IRRecordOffset::LearnMode],
                                     record[IRRecordOffset::KnxCmd], record[IRRecordOffset::BusCmd]);
}

// The header shows the rest of the record only through the CRC.
bool isEmptySlot(int slot, const StoredHeader &h) {
    return h.codeLength == 0 && h.reserved3 == 0 && h.learnMode <= 1 &&
           h.crc == emptySlotRecord(slot, h.learnMode, h.knxCmd, h.busCmd)[IRRecordOffset::Crc];
}

// Every field the header gives agrees with the record: the CRC and the bytes it shows besides.
bool sameHeader(const StoredHeader &h, const IRDeviceRecord &record) {
    return h.crc == record[IRRecordOffset::Crc] && h.codeLength == record[IRRecordOffset::CodeLength] &&
           h.reserved3 == record[IRRecordOffset::Reserved3] &&
           h.learnMode == record[IRRecordOffset::LearnMode] && h.knxCmd == record[IRRecordOffset::KnxCmd] &&
           h.busCmd == record[IRRecordOffset::BusCmd];
}

// A slot is skipped only when it is the same: every field of its header agrees, or an empty slot stands
// against an empty one with the same bus IR command entries (they may differ in their learn mode alone,
// which no empty slot uses). A slot without code that holds a function name, a learn mode or a Reserved3
// byte is compared like any other, so no edit of one is skipped. The code and the function name show only
// through the 8-bit CRC, which a difference there matches once in 256 times: the run says how many slots
// it took as unchanged that way.
bool storedSlotUnchanged(int slot, const IRDeviceRecord &record) {
    StoredHeader h;
    if (!ReadIRSlotHeader(slot, h.crc, h.codeLength, h.reserved3, h.learnMode, h.knxCmd, h.busCmd))
        return false;
    return sameHeader(h, record) ||
           (isEmptySlot(record) && isEmptySlot(slot, h) && h.knxCmd == record[IRRecordOffset::KnxCmd] &&
            h.busCmd == record[IRRecordOffset::BusCmd]);
}

bool writeBlocks(int slot, const IRDeviceRecord &record) {
    for (int block = 0; block < IRBlockCount; ++block) {
        BlockProgress().SetPosition(block + 1);
        const QString request =
            QStringLiteral("PIP%1%2%3")
                .arg(QString::number(block, 16).toUpper(), slotDigits(slot), IRBlockHex(record, block));
        if (!confirmed(request)) {
            showBlockFailure(slot, block);
            return false;
        }
        modRS232::LinkPause(blockPauseMs);
        modRS232::LinkDoEvents();
    }
    return true;
}

std::optional<int> blockNumber(const DumpLine &line) {
    const auto block = line.address;
    if (!block || *block >= IRBlockCount)
        return std::nullopt;
    return block;
}

// The blocks of a dump by number, as far as they came.
struct DumpedBlocks {
    IRDeviceRecord record{};
    std::array<bool, IRBlockCount> seen{};

    [[nodiscard]] bool has(int block) const { return seen[size_t(block)]; }
    [[nodiscard]] bool complete() const {
        return std::all_of(seen.begin(), seen.end(), [](bool s) { return s; });
    }
};

// Nothing when a data line is not a whole block of its own: a line twice, of no block, or not 16 bytes.
std::optional<DumpedBlocks> blocksOfDump(const QString &reply) {
    DumpedBlocks dumped;
    for (const DumpLine &line : ParseDump(reply)) {
        modRS232::LinkDoEvents();
        const auto block = blockNumber(line);
        if (!block || !line.bytes || line.bytes->size() != IRBlockSize || dumped.has(*block))
            return std::nullopt;
        dumped.seen[size_t(*block)] = true;
        std::copy(line.bytes->constBegin(), line.bytes->constEnd(),
                  dumped.record.begin() + IRBlockSize * *block);
    }
    return dumped;
}

bool isErasedMemory(const DumpedBlocks &dumped) {
    return dumped.complete() &&
           std::all_of(dumped.record.begin(), dumped.record.end(), [](quint8 b) { return b == 0xFF; });
}

// Whole or nothing: the CRC covers bytes 1 to 255, so a dump that lacks any block cannot be held against
// it, and whatever else came with it may be damaged unseen.
bool isSound(const DumpedBlocks &dumped, int slot) {
    const IRDeviceRecord &record = dumped.record;
    return dumped.complete() && record[IRRecordOffset::Slot] == slot &&
           record[IRRecordOffset::CodeLength] <= IRCodeCapacity &&
           record[IRRecordOffset::Crc] == IRDeviceRecordCrc(record);
}

QByteArray functionBytesOf(const IRDeviceRecord &record) {
    return {reinterpret_cast<const char *>(record.data()) + IRRecordOffset::Function, IRNameWidth};
}

QString functionNameOf(const IRDeviceRecord &record) {
    QString name = replytext::trimBlanks(platform::fromAnsi(functionBytesOf(record)));
    name.remove(QChar(0x00));
    name.remove(platform::fromAnsi("\xFF"));
    return name;
}

void takeTableEntry(quint8 value, quint8 &entry) {
    if (value <= lastTableEntry)
        entry = value;
}

QString dumpRequest(int slot) {
    return QStringLiteral("PIGD") + slotDigits(slot);
}

QString slotDump(int slot) {
    return modRS232::SendReceive(replytext::request(dumpRequest(slot)), modRS232::UsualTries, dumpWaitMs);
}

// What a dump tells about its slot, and the slot's record where the dump holds a sound one.
struct JudgedDump {
    IRSlotRead read;
    std::optional<IRDeviceRecord> record;
};

JudgedDump judgeDump(int slot, const QString &reply) {
    const auto dumped =
        reply.isEmpty() ? std::nullopt : blocksOfDump(replytext::fromEcho(reply, dumpRequest(slot)));
    if (!dumped)
        return {IRSlotRead::Unreadable, std::nullopt};
    if (isErasedMemory(*dumped))
        return {IRSlotRead::Empty, std::nullopt};
    if (!isSound(*dumped, slot))
        return {IRSlotRead::Unreadable, std::nullopt};
    const bool hasCode = dumped->record[IRRecordOffset::CodeLength] > 0;
    return {hasCode ? IRSlotRead::Code : IRSlotRead::Empty, dumped->record};
}

IRSlotRead takeJudgedDump(const JudgedDump &dump, QByteArray &code, QString &function, quint8 &reserved3,
                          quint8 &learnMode, quint8 &knxCmd, quint8 &busCmd) {
    code.clear();
    if (dump.record) {
        const IRDeviceRecord &record = *dump.record;
        function = functionNameOf(record);
        reserved3 = record[IRRecordOffset::Reserved3];
        learnMode = record[IRRecordOffset::LearnMode];
        takeTableEntry(record[IRRecordOffset::KnxCmd], knxCmd);
        takeTableEntry(record[IRRecordOffset::BusCmd], busCmd);
        code = QByteArray(reinterpret_cast<const char *>(record.data()) + IRRecordOffset::Code,
                          record[IRRecordOffset::CodeLength]);
    } else if (dump.read == IRSlotRead::Empty) {
        // Erased memory: the controller holds nothing there, no bus IR command entry either.
        function.clear();
        reserved3 = 0;
        learnMode = 0;
        knxCmd = 0;
        busCmd = 0;
    }
    return dump.read;
}

std::optional<quint8> hexField(const QString &reply, int column) {
    const QString digits = replytext::columns(reply, column, 2);
    if (digits.size() != 2 || !modHelp2::IsHexString(digits))
        return std::nullopt;
    return modHelp2::HexToByte(digits);
}

} // namespace

IRSlotWrite WriteIRSlot(const QByteArray &code, int slot, const QString &function, quint8 reserved3,
                        quint8 learnMode, quint8 knxCmd, quint8 busCmd, QString &model, bool fastTransfer,
                        ModelStep modelStep) {
    if (!IsIRSlot(slot) || code.size() > IRCodeCapacity)
        return IRSlotWrite::Failed;
    // A name the controller's code page cannot hold has no bytes to go out as: the slot is refused.
    const std::optional<IRDeviceRecord> record =
        BuildIRDeviceRecord(code, slot, function, reserved3, learnMode, knxCmd, busCmd);
    const std::optional<QString> modelRequest = ModelNameRequest(slot, model);
    if (!record || !modelRequest)
        return IRSlotWrite::Failed;
    const modRS232::LinkBusyGuard busy;
    // Another exchange holds the link: no block could go out, and no block failure is to be reported.
    if (!busy.acquired())
        return IRSlotWrite::Failed;
    BlockProgress().SetRange(0, progressMax);
    BlockProgress().SetPosition(0);

    // Stop at the first refusal: after a refused or unanswered block the slot gets neither its later blocks
    // nor its name, as the controller's copy is no longer the one the name would describe.
    const bool unchanged = fastTransfer && storedSlotUnchanged(slot, *record);
    if (!unchanged && !writeBlocks(slot, *record))
        return IRSlotWrite::Failed;
    const IRSlotWrite written = unchanged ? IRSlotWrite::TakenAsUnchanged : IRSlotWrite::Written;
    if (modelStep == ModelStep::Keep) {
        BlockProgress().SetPosition(0);
        return written;
    }

    BlockProgress().SetPosition(progressModelStep);
    model = model.leftJustified(IRNameWidth, QLatin1Char(' '), true);
    // An unconfirmed name fails the slot even when its blocks were skipped: the controller may still hold
    // the old name while the project holds the new one.
    if (!confirmed(*modelRequest))
        return IRSlotWrite::Failed;
    BlockProgress().SetPosition(0);
    return written;
}

std::optional<QString> ModelNameRequest(int slot, const QString &model) {
    const std::optional<QString> digits =
        modHelp2::AsciiToHex(model.leftJustified(IRNameWidth, QLatin1Char(' '), true), true);
    if (!digits)
        return std::nullopt;
    return QStringLiteral("PIPM") + slotDigits(slot) + *digits;
}

bool ReadIRSlotHeader(int slot, quint8 &crc, quint8 &codeLength, quint8 &reserved3, quint8 &learnMode,
                      quint8 &knxCmd, quint8 &busCmd) {
    if (!IsIRSlot(slot))
        return false;
    return takeIRSlotHeaderReply(
        slot, modRS232::SendReceive(replytext::request(headerRequest(slot)), modRS232::UsualTries, 0), crc,
        codeLength, reserved3, learnMode, knxCmd, busCmd);
}

bool takeIRSlotHeaderReply(int slot, const QString &reply, quint8 &crc, quint8 &codeLength, quint8 &reserved3,
                           quint8 &learnMode, quint8 &knxCmd, quint8 &busCmd) {
    // The header is the reply's one line behind any echo: a second line may be a second header, and which
    // of the two the controller holds is unknown.
    const QStringList lines = replytext::lines(replytext::valueAnswer(reply, headerRequest(slot)));
    if (lines.size() != 1)
        return false;
    const QString &header = lines.front();
    // Byte 1, the slot, tells a header of this slot from a late or stray one, which could make a changed
    // slot look unchanged to the fast transfer.
    if (hexField(header, 4) != quint8(slot))
        return false;
    // Byte k of the stored record stands at column 1 + 3k.
    const int columns[] = {1, 7, 10, 13, 16, 19};
    quint8 *const targets[] = {&crc, &codeLength, &reserved3, &learnMode, &knxCmd, &busCmd};
    std::array<quint8, 6> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const auto value = hexField(header, columns[i]);
        if (!value)
            return false;
        values[i] = *value;
    }
    for (size_t i = 0; i < values.size(); ++i)
        *targets[i] = values[i];
    return true;
}

IRSlotRead ReadIRSlot(int slot, QByteArray &code, QString &function, quint8 &reserved3, quint8 &learnMode,
                      quint8 &knxCmd, quint8 &busCmd) {
    code.clear();
    if (!IsIRSlot(slot))
        return IRSlotRead::Unreadable;
    const modRS232::LinkBusyGuard busy;
    return takeIRSlotDump(slot, slotDump(slot), code, function, reserved3, learnMode, knxCmd, busCmd);
}

IRSlotRead takeIRSlotDump(int slot, const QString &reply, QByteArray &code, QString &function,
                          quint8 &reserved3, quint8 &learnMode, quint8 &knxCmd, quint8 &busCmd) {
    code.clear();
    if (!IsIRSlot(slot))
        return IRSlotRead::Unreadable;
    return takeJudgedDump(judgeDump(slot, reply), code, function, reserved3, learnMode, knxCmd, busCmd);
}

IRSlotRead ReadIRSlotIntoRecord(int slot) {
    if (!IsIRSlot(slot))
        return IRSlotRead::Unreadable;
    const modRS232::LinkBusyGuard busy;
    return takeIRSlotDumpIntoRecord(slot, slotDump(slot));
}

IRSlotRead takeIRSlotDumpIntoRecord(int slot, const QString &reply) {
    if (!IsIRSlot(slot))
        return IRSlotRead::Unreadable;
    const JudgedDump dump = judgeDump(slot, reply);
    // A failed read keeps the old value: an unreadable slot keeps code, names and mode.
    if (dump.read == IRSlotRead::Unreadable)
        return dump.read;
    project::IRRec &rec = project::ProjectData.IRCode[size_t(slot)];
    quint8 reserved3 = rec.Reserved3;
    quint8 learnMode = rec.LearnMode;
    quint8 knxCmd = rec.KnxCmd;
    quint8 busCmd = rec.BusCmd;
    QByteArray code;
    QString function;
    (void)takeJudgedDump(dump, code, function, reserved3, learnMode, knxCmd, busCmd);
    if (dump.record) {
        // What was read goes back as it was read: a sound record, with or without a code, gives the record
        // its header bytes and its function name's 16 bytes, so that a write sends the slot back whole.
        TakeNameBytes(rec.Function, functionBytesOf(*dump.record));
    } else {
        // Erased memory: the controller holds nothing there, its bus IR command entries included; the slot
        // is emptied as a new one is, so that a later write sends nothing of what the project held before.
        rec.Function = QString();
        learnMode = 1;
    }
    rec.Reserved3 = reserved3;
    rec.LearnMode = learnMode;
    rec.KnxCmd = knxCmd;
    rec.BusCmd = busCmd;
    (void)SetSlotCode(slot, code);
    return dump.read;
}

} // namespace modIRControl
