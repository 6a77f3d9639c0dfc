#include "commands/IRSlotTransfer.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRDump.h"
#include "commands/IRProgress.h"
#include "commands/IRSlotCode.h"
#include "link/HexText.h"
#include "link/Numbers.h"
#include "link/ReplyText.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "project/ProjectRecord.h"

#include <algorithm>

namespace modIRControl {

namespace {

constexpr int usualTries = 100;
constexpr int blockPauseMs = 100;
constexpr int dumpWaitMs = 250;
constexpr int progressMax = 17;
constexpr int progressModelStep = 16;
constexpr quint8 lastTableEntry = 96;

QString slotDigits(int slot) {
    return modSendcode::Format2Digits(quint8(slot));
}

// The echoes of "PIP" and "PIPM" are hex digits after the word, which never hold an "R": any "ER" in the
// reply is the controller's refusal.
bool accepted(const QString &reply) {
    return !reply.isEmpty() && !reply.contains(QLatin1String("ER"), Qt::CaseInsensitive);
}

void showBlockFailure(int slot, int block) {
    platform::MsgBox(QStringLiteral("Error write IR Data StoreID:%1 Block:%2").arg(slot).arg(block),
                     platform::vbOKOnly | platform::vbCritical | platform::vbMsgBoxSetForeground,
                     platform::programTitle);
}

struct StoredHeader {
    quint8 crc = 0, codeLength = 0, reserved3 = 0, learnMode = 0, knxCmd = 0, busCmd = 0;
};

bool storedSlotUnchanged(int slot, const IRDeviceRecord &record, bool codeEmpty) {
    StoredHeader h;
    if (!ReadIRSlotHeader(slot, h.crc, h.codeLength, h.reserved3, h.learnMode, h.knxCmd, h.busCmd))
        return false;
    return h.crc == record[IRRecordOffset::Crc] ||
           (codeEmpty && h.codeLength == 0 && h.knxCmd == record[IRRecordOffset::KnxCmd] &&
            h.busCmd == record[IRRecordOffset::BusCmd]);
}

bool writeBlocks(int slot, const IRDeviceRecord &record) {
    for (int block = 0; block < IRBlockCount; ++block) {
        ProgressBar2().SetPosition(block + 1);
        const QString request =
            QStringLiteral("PIP%1%2%3")
                .arg(QString::number(block, 16).toUpper(), slotDigits(slot), IRBlockHex(record, block));
        if (!accepted(modRS232::SendReceive(replytext::request(request), usualTries, 0))) {
            showBlockFailure(slot, block);
            return false;
        }
        modRS232::LinkPause(blockPauseMs);
        modRS232::LinkDoEvents();
    }
    return true;
}

std::optional<int> blockNumber(const QString &label) {
    bool ok = false;
    const int block = label.toInt(&ok, 16);
    if (!ok || label.size() != 2 || block < 0 || block >= IRBlockCount)
        return std::nullopt;
    return block;
}

// The whole record from a dump, when every block came once with its 16 bytes and the record is sound.
std::optional<IRDeviceRecord> recordFromDump(const QString &reply, int slot) {
    const auto lines = ParseDump(reply);
    if (!lines)
        return std::nullopt;
    IRDeviceRecord record{};
    std::array<bool, IRBlockCount> seen{};
    for (const DumpLine &line : *lines) {
        modRS232::LinkDoEvents();
        const auto block = blockNumber(line.label);
        if (!block || seen[size_t(*block)] || line.bytes.size() != IRBlockSize)
            return std::nullopt;
        seen[size_t(*block)] = true;
        std::copy(line.bytes.constBegin(), line.bytes.constEnd(), record.begin() + IRBlockSize * *block);
    }
    const bool complete = std::all_of(seen.begin(), seen.end(), [](bool s) { return s; });
    if (!complete || record[IRRecordOffset::Crc] != IRDeviceRecordCrc(record) ||
        record[IRRecordOffset::Slot] != slot || record[IRRecordOffset::CodeLength] > IRCodeCapacity)
        return std::nullopt;
    return record;
}

QString functionNameOf(const IRDeviceRecord &record) {
    const auto *first = reinterpret_cast<const char *>(record.data()) + IRRecordOffset::Function;
    QString name = replytext::trimBlanks(platform::fromAnsi(QByteArrayView(first, IRNameWidth)));
    name.remove(QChar(0x00));
    name.remove(platform::fromAnsi("\xFF"));
    return name;
}

void takeTableEntry(quint8 value, quint8 &entry) {
    if (value <= lastTableEntry)
        entry = value;
}

std::optional<quint8> hexField(const QString &reply, int column) {
    const QString digits = replytext::columns(reply, column, 2);
    if (digits.size() != 2 || !modHelp2::IsHexString(digits))
        return std::nullopt;
    return modHelp2::HexToByte(digits);
}

} // namespace

bool WriteIRSlot(const QByteArray &code, int slot, const QString &function, quint8 reserved3,
                 quint8 learnMode, quint8 knxCmd, quint8 busCmd, QString &model, bool fastTransfer) {
    if (!IsIRSlot(slot) || code.size() > IRCodeCapacity)
        return false;
    const modRS232::LinkBusyGuard busy;
    // Another exchange holds the link: no block could go out, and no block failure is to be reported.
    if (!busy.acquired())
        return false;
    const IRDeviceRecord record =
        BuildIRDeviceRecord(code, slot, function, reserved3, learnMode, knxCmd, busCmd);
    ProgressBar2().SetRange(0, progressMax);
    ProgressBar2().SetPosition(0);

    const bool unchanged = fastTransfer && storedSlotUnchanged(slot, record, code.isEmpty());
    if (!unchanged && !writeBlocks(slot, record))
        return false;

    ProgressBar2().SetPosition(progressModelStep);
    model = model.leftJustified(IRNameWidth, QLatin1Char(' '), true);
    const QString request = QStringLiteral("PIPM") + slotDigits(slot) + modHelp2::AsciiToHex(model, true);
    if (!accepted(modRS232::SendReceive(replytext::request(request), usualTries, 0)))
        return unchanged;
    ProgressBar2().SetPosition(0);
    return true;
}

bool ReadIRSlotHeader(int slot, quint8 &crc, quint8 &codeLength, quint8 &reserved3, quint8 &learnMode,
                      quint8 &knxCmd, quint8 &busCmd) {
    if (!IsIRSlot(slot))
        return false;
    const QString reply =
        modRS232::SendReceive(replytext::request(QStringLiteral("PIGH") + slotDigits(slot)), usualTries, 0);
    // Byte k of the stored record stands at column 1 + 3k; byte 1 (the slot) is not read.
    const int columns[] = {1, 7, 10, 13, 16, 19};
    quint8 *const targets[] = {&crc, &codeLength, &reserved3, &learnMode, &knxCmd, &busCmd};
    std::array<quint8, 6> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const auto value = hexField(reply, columns[i]);
        if (!value)
            return false;
        values[i] = *value;
    }
    for (size_t i = 0; i < values.size(); ++i)
        *targets[i] = values[i];
    return true;
}

QByteArray ReadIRSlot(int slot, QString &function, quint8 &reserved3, quint8 &learnMode, quint8 &knxCmd,
                      quint8 &busCmd) {
    if (!IsIRSlot(slot))
        return {};
    const modRS232::LinkBusyGuard busy;
    const QString reply = modRS232::SendReceive(replytext::request(QStringLiteral("PIGD") + slotDigits(slot)),
                                                usualTries, dumpWaitMs);
    const auto record = reply.isEmpty() ? std::nullopt : recordFromDump(reply, slot);
    if (!record) {
        function.clear();
        reserved3 = 0;
        learnMode = 0;
        return {};
    }
    function = functionNameOf(*record);
    reserved3 = (*record)[IRRecordOffset::Reserved3];
    learnMode = (*record)[IRRecordOffset::LearnMode];
    takeTableEntry((*record)[IRRecordOffset::KnxCmd], knxCmd);
    takeTableEntry((*record)[IRRecordOffset::BusCmd], busCmd);
    const auto *code = reinterpret_cast<const char *>(record->data()) + IRRecordOffset::Code;
    return QByteArray(code, (*record)[IRRecordOffset::CodeLength]);
}

bool ReadIRSlotIntoRecord(int slot, QString &function) {
    if (!IsIRSlot(slot))
        return false;
    project::IRRec &rec = project::ProjectData.IRCode[size_t(slot)];
    quint8 reserved3 = rec.Reserved3;
    quint8 learnMode = rec.LearnMode;
    quint8 knxCmd = rec.KnxCmd;
    quint8 busCmd = rec.BusCmd;
    const QByteArray code = ReadIRSlot(slot, function, reserved3, learnMode, knxCmd, busCmd);
    rec.KnxCmd = knxCmd;
    rec.BusCmd = busCmd;
    if (code.isEmpty()) {
        function.clear();
        rec.LearnMode = 1;
        rec.Reserved3 = 0;
        (void)SetSlotCode(slot, {});
        return false;
    }
    rec.Reserved3 = reserved3;
    rec.LearnMode = learnMode;
    (void)SetSlotCode(slot, code);
    return true;
}

} // namespace modIRControl
