/*
 * Answers the infrared requests for Controller. irCommand picks the handler by prefix, and "PM" is
 * tested before "P" so a model write is not taken for a block write. Block writes build one record
 * across calls in m_irWriting, and only a complete record with a valid CRC is stored. A learn
 * request sets m_learnedCodeDue, which takeLearnedCode consumes once. Slots never written read
 * back as emptyIrRecord and their names as 0xFF bytes.
 */
#include "Controller.h"
#include "IrRecord.h"
#include "RequestFields.h"
#include "RequestText.h"

#include <QRegularExpression>

#include <algorithm>

// The infrared side: the module's version ("PIL0"), learning ("PIL1" to "PIL4", ended by "PIL5"), test
// sends ("PIS", "PISK"), slot records written in 16 blocks ("PIP") with their model names ("PIPM"), read
// back as a header ("PIGH") or a dump ("PIGD"), all model names ("PXA06", "PXA07") and the erase
// ("PXZ" + group 1 to 3 + part 0 to 7, four slots each).
namespace qlvsim {

namespace {

// The version is padded with blanks or cut to exactly nine characters.
constexpr int versionWidth = 9;
// The first lines of the "PXA06" dump hold the module's own settings, not model names.
constexpr int settingsLines = 32;
// 24 erase steps of four slots cover all 96 slots.
constexpr int slotsPerEraseStep = 4;
// A page's labels are two hex digits; a page holds at most one line for each.
constexpr int labelCount = 256;
constexpr int maxPageLines = labelCount;

// Rejects any slot number of 96 or more.
std::optional<int> slotField(QByteArrayView field) {
    const auto slot = twoDigits(field);
    if (!slot || *slot >= irSlotCount)
        return std::nullopt;
    return slot;
}

// Needs exactly two digits per byte; any pair that upperHexByteField rejects spoils the whole
// field.
std::optional<QByteArray> hexBytes(QByteArrayView digits, int count) {
    if (digits.size() != 2 * count)
        return std::nullopt;
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const auto byte = upperHexByteField(digits.sliced(2 * i, 2).toByteArray());
        if (!byte)
            return std::nullopt;
        bytes += char(*byte);
    }
    return bytes;
}

// What follows the first n characters; empty when there are fewer.
QByteArrayView after(QByteArrayView text, qsizetype n) {
    // Clamping keeps sliced from running past a short request.
    return text.sliced(std::min(n, text.size()));
}

QByteArrayView firstOf(QByteArrayView text, qsizetype n) {
    return text.first(std::min(n, text.size()));
}

QByteArray hexPair(int value) {
    // Two upper-case hex digits, e.g. 11 gives "0B".
    return QByteArray::number(value, 16).rightJustified(2, '0').toUpper();
}

// "0B : 01 02 ...": the line number, then each byte from column 6 on, three columns apart.
QByteArray dumpLine(int number, QByteArrayView bytes) {
    QByteArray line = hexPair(number) + " :";
    for (char byte : bytes)
        line += ' ' + hexPair(quint8(byte));
    return line;
}

QByteArray echoAndOk(QByteArrayView request) {
    return replyLines({request, "OK"});
}

// The caller owns empty so the reference returned for an unused slot stays valid; it must outlive
// the use of the result.
const QByteArray &storedRecord(const IrState &ir, int slot, QByteArray &empty) {
    if (ir.codes[size_t(slot)].isEmpty()) {
        empty = emptyIrRecord(slot);
        return empty;
    }
    return ir.codes[size_t(slot)];
}

QByteArray storedModel(const IrState &ir, int slot) {
    const QByteArray &model = ir.models[size_t(slot)];
    return model.isEmpty() ? QByteArray(irModelSize, char(0xFF)) : model;
}

} // namespace

// For example "40+60@10/20" gives 40 and 60 lines with bases 0x10 and 0x20; more than 256 lines on
// either page is refused.
std::optional<NamePages> namePagesFromText(const QString &text) {
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,3})\\+(\\d{1,3})(?:@([0-9A-Fa-f]{2})(?:/([0-9A-Fa-f]{2}))?)?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    NamePages pages{match.captured(1).toInt(), match.captured(2).toInt(),
                    match.hasCaptured(3) ? match.captured(3).toInt(nullptr, 16) : 0};
    if (match.hasCaptured(4))
        pages.secondBase = match.captured(4).toInt(nullptr, 16);
    if (pages.firstLines > maxPageLines || pages.secondLines > maxPageLines)
        return std::nullopt;
    return pages;
}

QString namePagesText(NamePages pages) {
    QString text = QStringLiteral("%1+%2").arg(pages.firstLines).arg(pages.secondLines);
    // Both bases are written only when they differ; equal bases give one "@" part, or none when
    // that base is zero.
    if (pages.baseOf(0) != pages.baseOf(1))
        text += QLatin1Char('@') + QString::fromLatin1(hexPair(pages.baseOf(0))) + QLatin1Char('/') +
                QString::fromLatin1(hexPair(pages.baseOf(1)));
    else if (pages.base != 0)
        text += QLatin1Char('@') + QString::fromLatin1(hexPair(pages.base));
    return text;
}

// The code is handed out at most once per learn request.
std::optional<QByteArray> Controller::takeLearnedCode() {
    if (!m_learnedCodeDue)
        return std::nullopt;
    m_learnedCodeDue = false;
    return m_state.ir.learnedCode;
}

QByteArray Controller::irCommand(QByteArrayView arguments) {
    if (arguments.startsWith("L"))
        return irLearn(arguments.sliced(1));
    if (arguments.startsWith("S"))
        return irTestSend(arguments.sliced(1));
    if (arguments.startsWith("PM"))
        return irWriteModel(arguments.sliced(2));
    if (arguments.startsWith("P"))
        return irWriteBlock(arguments.sliced(1));
    if (arguments.startsWith("GH"))
        return irSlotHeader(arguments.sliced(2));
    if (arguments.startsWith("GD"))
        return irSlotDump(arguments.sliced(2));
    return refusal();
}

QByteArray Controller::irLearn(QByteArrayView arguments) {
    // "0" reports the version, "1" to "4" start learning and "5" ends it.
    if (arguments.size() != 1 || arguments[0] < '0' || arguments[0] > '5')
        return refusal();
    const QByteArray echo = "PIL" + arguments.toByteArray();
    const char mode = arguments[0];
    if (mode == '0')
        return replyLines(
            {echo + m_state.ir.version.toLatin1().leftJustified(versionWidth, ' ', true), "OK"});
    m_learning = mode != '5';
    // A code becomes due only while learning, when not set silent and when one is configured.
    m_learnedCodeDue = m_learning && !m_state.ir.learnSilent && !m_state.ir.learnedCode.isEmpty();
    return echoAndOk(echo);
}

QByteArray Controller::irTestSend(QByteArrayView arguments) {
    const bool busCommand = arguments.startsWith("K");
    // "K" stands for the bus, otherwise an output digit 1 to 4; in both cases the slot follows the
    // first character.
    const bool outputOk = busCommand || (!arguments.isEmpty() && arguments[0] >= '1' && arguments[0] <= '4');
    if (!outputOk || !slotField(after(arguments, 1)))
        return refusal();
    return echoAndOk("PIS" + arguments.toByteArray());
}

QByteArray Controller::irWriteBlock(QByteArrayView arguments) {
    // The request is one block digit, two slot digits and 32 hex digits; indexOf gives -1 for
    // anything that is not a block digit.
    const int block = arguments.isEmpty() ? -1 : QByteArrayLiteral("0123456789ABCDEF").indexOf(arguments[0]);
    const auto slot = slotField(firstOf(after(arguments, 1), 2));
    const auto bytes = hexBytes(after(arguments, 3), irBlockSize);
    IrRecordInWriting &writing = m_irWriting;
    if (block < 0 || !slot || !bytes)
        return refusal();
    // Block 0 always starts a fresh record, dropping one left unfinished.
    if (block == 0)
        writing = {*slot, 0, QByteArray()};
    // Blocks come in order, all for one slot; anything else leaves the record unfinished.
    if (writing.slot != *slot || writing.nextBlock != block) {
        writing = {};
        return refusal();
    }
    writing.bytes += *bytes;
    ++writing.nextBlock;
    // The record is released before the check, so a bad CRC, slot or length leaves nothing in
    // progress and nothing stored.
    if (block == irBlockCount - 1) {
        const QByteArray record = writing.bytes;
        writing = {};
        if (!irRecordValid(record, *slot))
            return refusal();
        m_state.ir.codes[size_t(*slot)] = record;
    }
    return echoAndOk("PIP" + arguments.toByteArray());
}

// Two slot digits and 32 hex digits; the name bytes are stored as sent.
QByteArray Controller::irWriteModel(QByteArrayView arguments) {
    const auto slot = slotField(firstOf(arguments, 2));
    const auto model = hexBytes(after(arguments, 2), irModelSize);
    if (!slot || !model)
        return refusal();
    m_state.ir.models[size_t(*slot)] = *model;
    return echoAndOk("PIPM" + arguments.toByteArray());
}

QByteArray Controller::irSlotHeader(QByteArrayView arguments) {
    const auto slot = slotField(arguments);
    if (!slot)
        return refusal();
    QByteArray empty;
    const QByteArray &record = storedRecord(m_state.ir, *slot, empty);
    QByteArray line;
    // The first seven bytes of the record, blank-separated: CRC, slot, length and the four bytes
    // after it.
    for (int k = 0; k < 7; ++k)
        line += (k ? " " : "") + hexPair(quint8(record[k]));
    return replyLines({line});
}

QByteArray Controller::irSlotDump(QByteArrayView arguments) {
    const auto slot = slotField(arguments);
    if (!slot)
        return refusal();
    QByteArray empty;
    // Fitting the record to 256 bytes keeps the 16 slices below in range.
    const QByteArray record = storedRecord(m_state.ir, *slot, empty).leftJustified(irRecordSize, '\0', true);
    QByteArray reply = replyLines({"PIGD" + arguments.toByteArray()});
    for (int block = 0; block < irBlockCount; ++block)
        reply +=
            replyLines({dumpLine(block, QByteArrayView(record).sliced(block * irBlockSize, irBlockSize))});
    return reply + replyLines({"OK"});
}

// With firstLines 40 and secondLines 60, "06" gives 32 filler lines then slots 0 to 7, and "07"
// slots 8 to 67; lines outside slots 0 to 95 carry 0xFF bytes.
QByteArray Controller::irModelNames(QByteArrayView arguments) {
    int lines = 0;
    // The first slot on the page, counted from its first line: the settings lines of "PXA06" come first.
    int firstSlot = 0;
    int page = 0;
    if (arguments == "06") {
        lines = m_namePages.firstLines;
        firstSlot = -settingsLines;
    } else if (arguments == "07") {
        lines = m_namePages.secondLines;
        firstSlot = std::max(0, m_namePages.firstLines - settingsLines);
        page = 1;
    } else {
        return refusal();
    }
    // Like the slot dump, the name dumps begin with the echo of their request.
    QByteArray reply = replyLines({"PXA" + arguments.toByteArray()});
    for (int line = 0; line < lines; ++line) {
        const int slot = firstSlot + line;
        const QByteArray bytes = slot >= 0 && slot < irSlotCount ? storedModel(m_state.ir, slot)
                                                                 : QByteArray(irModelSize, char(0xFF));
        reply += replyLines({dumpLine((m_namePages.baseOf(page) + line) % labelCount, bytes)});
    }
    return reply + replyLines({"OK"});
}

QByteArray Controller::irErase(QByteArrayView arguments) {
    if (arguments.size() != 2 || arguments[0] < '1' || arguments[0] > '3' || arguments[1] < '0' ||
        arguments[1] > '7')
        return refusal();
    // For example "23" gives step 11, slots 44 to 47; both code and name are cleared, so they read
    // back as unused.
    const int step = (arguments[0] - '1') * 8 + (arguments[1] - '0');
    for (int slot = step * slotsPerEraseStep; slot < (step + 1) * slotsPerEraseStep; ++slot) {
        m_state.ir.codes[size_t(slot)].clear();
        m_state.ir.models[size_t(slot)].clear();
    }
    return echoAndOk("PXZ" + arguments.toByteArray());
}

} // namespace qlvsim
