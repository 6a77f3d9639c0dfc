/*
 * Writes and reads IR code files made of fixed-size records: a header record, then one entry
 * record per code. Export collects every named slot whose code is consistent. It builds the header
 * with the entry count and the file tag, builds an entry with name and code for each slot, and
 * replaces the file in one step. Import checks readability, size, tag and entry count first. It
 * then copies the header and entries into IrcHeader and IrcRecords, with entries from index 1 on,
 * and sets IrcCount. IrcText, IrcEntryCode and IrcStatedCount read fields back from such records.
 */
#include "commands/IRCodeFile.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRNamesRead.h"
#include "commands/IRSlotCode.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "project/FileHelpers.h"
#include "project/ProjectRecord.h"
#include "project/TimeStamp.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <algorithm>

namespace modIRControl {

// The last imported file; only ImportIRCFile sets these, and only once the whole file has passed
// its checks.
IrcRecord IrcHeader{};
std::array<IrcRecord, IrcRecordSlots> IrcRecords{};
qint16 IrcCount = 0;

namespace {

const QByteArray fileTag = "IRC_";
constexpr int modelColumns = 13;
constexpr int entryFunctionWidth = 16;
constexpr int boxStyle = platform::vbOKOnly | platform::vbCritical | platform::vbMsgBoxSetForeground;

QByteArrayView fieldBytes(const IrcRecord &record, IrcField field) {
    return QByteArrayView(reinterpret_cast<const char *>(record.data()) + field.offset, field.width);
}

void putBytes(IrcRecord &record, IrcField field, QByteArrayView bytes) {
    // Bytes beyond the field's width are dropped; shorter data leaves the rest of the field as it
    // was.
    std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), field.width), record.begin() + field.offset);
}

// Blank-padded and cut to the field. Every text here is held by the code page: the fixed texts, the names
// as the record holds their bytes and the date in a form the code page holds.
void putText(IrcRecord &record, IrcField field, const QString &text) {
    // A text the code page cannot hold leaves the field unchanged.
    if (const auto bytes = platform::toAnsi(text.leftJustified(field.width, QLatin1Char(' '), true)))
        putBytes(record, field, *bytes);
}

void putNumber(IrcRecord &record, int offset, qint16 value) {
    // Little-endian 16 bits; e.g. 300 gives 0x2C then 0x01.
    record[size_t(offset)] = quint8(value & 0xFF);
    record[size_t(offset) + 1] = quint8((quint16(value) >> 8) & 0xFF);
}

IrcRecord exportHeader(qint16 entries) {
    const QDateTime now = QDateTime::currentDateTime();
    IrcRecord header{};
    // Blank-filled first, so unset fields and gaps read as blanks.
    header.fill(' ');
    // The maker, family and model texts are those every QLV export has carried; readers look for them.
    putText(header, IrcHeaderField::Maker, QStringLiteral("ZEBRINT GmbH Germany"));
    putText(header, IrcHeaderField::Family, QStringLiteral("Quelvax"));
    putText(header, IrcHeaderField::Model, QStringLiteral("QLV 730 with IRControl"));
    putText(header, IrcHeaderField::Info,
            QStringLiteral("Data is from QLV Export ") + modHelp::ShownDateTime(now, QLocale::system()) +
                QStringLiteral("\r\nDo not remove this line QLV EXPORT"));
    putText(header, IrcHeaderField::Date,
            now.date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" IRC"));
    putNumber(header, IrcHeaderField::EntryCount.offset, entries);
    putBytes(header, IrcHeaderField::Tag, fileTag);
    putText(header, IrcHeaderField::FileName, QStringLiteral("QLV.irc"));
    putText(header, IrcHeaderField::SecondFamily, QStringLiteral("Quelvax"));
    return header;
}

IrcRecord exportEntry(int slot) {
    const project::IRRec &rec = project::ProjectData.IRCode[size_t(slot)];
    // The names as the slot list shows them, without the NUL and 0xFF bytes of unused memory a read may
    // have left in the record.
    const QString model = ShownName(rec.Model).left(modelColumns);
    // The model cut and padded to 13 columns, a blank, then up to 16 characters of the function.
    const QString name = model.leftJustified(modelColumns, QLatin1Char(' ')) + QLatin1Char(' ') +
                         ShownName(rec.Function).left(entryFunctionWidth);
    const QByteArray code = GetSlotCode(slot);

    IrcRecord entry{};
    putText(entry, IrcEntryField::Name, name);
    // The code's first byte is its length, stored again in the length field; an empty code gives
    // 0.
    entry[size_t(IrcEntryField::CodeLength.offset)] = code.isEmpty() ? 0 : quint8(code[0]);
    // Blanks fill the code field behind a shorter code.
    std::fill_n(entry.begin() + IrcEntryField::Code.offset, IrcEntryField::Code.width, quint8(' '));
    putBytes(entry, IrcEntryField::Code, code);
    return entry;
}

bool isNamed(int slot) {
    return !ShownName(project::ProjectData.IRCode[size_t(slot)].Function).isEmpty();
}

bool exportable(int slot) {
    const QByteArray code = GetSlotCode(slot);
    // Exportable when empty or when the first byte equals the code's whole size, e.g. a 12-byte
    // code starting with 12.
    return code.isEmpty() || quint8(code[0]) == code.size();
}

void showLoadFailure(int textId, const QString &path) {
    platform::MsgBox(modLanguage::LanguageText[size_t(textId)] + platform::vbCrLf + path, boxStyle,
                     modLanguage::LanguageText[msg::Load]);
}

void showError(const QString &description) {
    platform::MsgBox(description, boxStyle, modLanguage::LanguageText[msg::Error]);
}

void showReadError(const QFile &file) {
    showError(file.errorString() + platform::vbCrLf + file.fileName());
}

IrcRecord recordFrom(QByteArrayView bytes) {
    IrcRecord record{};
    std::copy_n(bytes.begin(), IrcRecordSize, record.begin());
    return record;
}

} // namespace

// Named slots that an export leaves out because their length byte disagrees with their size.
std::vector<int> SlotsNotExportable() {
    std::vector<int> notExportable;
    for (int slot = 0; slot < IRSlotCount; ++slot)
        if (isNamed(slot) && !exportable(slot))
            notExportable.push_back(slot);
    return notExportable;
}

bool ExportIRCFile(const QString &path) {
    std::vector<int> named;
    for (int slot = 0; slot < IRSlotCount; ++slot)
        if (isNamed(slot) && exportable(slot))
            named.push_back(slot);
    // With nothing to write, this returns false, shows no message and leaves the file alone.
    if (named.empty())
        return false;

    QByteArray file;
    const IrcRecord header = exportHeader(qint16(named.size()));
    file.append(reinterpret_cast<const char *>(header.data()), IrcRecordSize);
    for (int slot : named) {
        const IrcRecord entry = exportEntry(slot);
        file.append(reinterpret_cast<const char *>(entry.data()), IrcRecordSize);
    }
    // No half-written file: an existing code file stays whole unless the new one is completely on disk.
    QString error;
    if (!modFile::replaceFileContent(path, file, modFile::FileReaders::AsBefore, error)) {
        showError(error);
        return false;
    }
    return true;
}

bool ImportIRCFile(const QString &path) {
    if (const QString problem = modFile::readProblem(path); !problem.isEmpty()) {
        showError(modLanguage::LanguageText[msg::Unreadable] + platform::vbCrLf + path + platform::vbCrLf +
                  problem);
        return false;
    }
    if (!modFile::FileExists(path)) {
        showLoadFailure(msg::IRFileMissing, path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showReadError(file);
        return false;
    }
    // Counts whole records only; a trailing partial record is ignored.
    const qint64 records = file.size() / IrcRecordSize;
    if (records < 1) {
        showLoadFailure(msg::IRFileSizeWrong, path);
        return false;
    }
    // The header is read on its own so its tag can be checked before the body is read.
    const QByteArray header = file.read(IrcRecordSize);
    if (header.size() != IrcRecordSize) {
        showReadError(file);
        return false;
    }
    if (QByteArrayView(header).sliced(IrcHeaderField::Tag.offset, IrcHeaderField::Tag.width) != fileTag) {
        showLoadFailure(msg::IRFileTypeUnknown, path);
        return false;
    }
    const qint64 entries = records - 1;
    // Entries fill IrcRecords from index 1, so at most IrcRecordSlots - 1 of them fit.
    if (entries > IrcRecordSlots - 1) {
        showError(
            modLanguage::LanguageText[msg::TooManyCodes].arg(entries).arg(IrcRecordSlots - 1).arg(path));
        return false;
    }
    const QByteArray body = file.read(entries * IrcRecordSize);
    if (body.size() != entries * IrcRecordSize) {
        showReadError(file);
        return false;
    }
    // A refused file changes nothing: the last import is replaced only here, after every check passed.
    IrcHeader = recordFrom(header);
    for (qint64 k = 1; k <= entries; ++k)
        IrcRecords[size_t(k)] =
            recordFrom(QByteArrayView(body).sliced((k - 1) * IrcRecordSize, IrcRecordSize));
    IrcCount = qint16(entries);
    return true;
}

QString IrcText(const IrcRecord &record, IrcField field) {
    return platform::fromAnsi(fieldBytes(record, field));
}

std::optional<QByteArray> IrcEntryCode(const IrcRecord &entry) {
    const int length = entry[size_t(IrcEntryField::CodeLength.offset)];
    // Refused when the stated length exceeds the field or the code's first byte disagrees with it;
    // e.g. length 12 needs 12 as the first code byte. Length 0 gives an empty code.
    if (length > IrcEntryField::Code.width ||
        (length > 0 && entry[size_t(IrcEntryField::Code.offset)] != length))
        return std::nullopt;
    return fieldBytes(entry, IrcEntryField::Code).first(length).toByteArray();
}

int IrcStatedCount(const IrcRecord &header) {
    const auto at = size_t(IrcHeaderField::EntryCount.offset);
    // Reads back the two bytes putNumber wrote, as a signed little-endian 16-bit value.
    return qint16(quint16(header[at]) | quint16(header[at + 1]) << 8);
}

} // namespace modIRControl
