/*
 * Fills the global function table from a ';'-separated text, read either from the language's file
 * beside the program or from the built-in resource copy. Both paths drop a header line and hand
 * each later line to RowReader. RowReader treats a line as an object line when its first field is
 * a number and as a group line otherwise, and it fills rows and groups in file order. GetCsvField
 * and GetCsvByte take fields from one line. GetFuncGroupOfRow then maps a row to a group through
 * the group start rows, so its answer depends on the table that was loaded last.
 */
#include "project/FunctionTable.h"

#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "project/FileHelpers.h"
#include "text/AnsiLines.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace modDatatable {

FunctionTableRecord FunctionTable;

namespace {

bool englishTable() {
    return modLanguage::LanguageID == 2;
}

QString tableFileName() {
    return englishTable() ? QStringLiteral("EIBFunc02.qld") : QStringLiteral("EIBFunc01.qld");
}

// Clamping before the conversion keeps out-of-range ids defined: 40000 becomes 32767 and -40000
// becomes -32768.
qint16 saturatedInt16(double value) {
    return qint16(std::clamp(value, double(std::numeric_limits<qint16>::min()),
                             double(std::numeric_limits<qint16>::max())));
}

// Feeds the lines after the header into the table: object lines fill rows 1 to 255 in order, group lines
// groups 0 to 31; lines beyond those store nothing but are still counted.
class RowReader {
public:
    explicit RowReader(FunctionTableRecord &table) : m_table(table) {}

    void take(const QString &line) {
        const QString first = GetCsvField(line, 0);
        if (const auto value = platform::numericValue(first))
            takeObject(line, *value);
        else
            takeGroup(line);
    }

private:
    void takeObject(const QString &line, double id) {
        if (m_row <= FunctionRowLast) {
            m_table.ObjectID[m_row] = saturatedInt16(platform::roundHalfEven(id));
            m_table.ObjectCaption[m_row] = GetCsvField(line, 1);
            m_table.ObjectStdText[m_row] = GetCsvField(line, 2);
            m_table.ObjectTypeBits[m_row] = GetCsvByte(line, 3);
            m_table.ObjectSwitchType[m_row] = GetCsvByte(line, 4);
            // Fields 5 to 8 hold the object's four default values, and fields 9 to 12 hold the
            // four matching value texts.
            for (int v = 0; v < 4; ++v) {
                m_table.ObjectDefaultValue[m_row][v] = GetCsvByte(line, 5 + v);
                m_table.ObjectValueText[m_row][v] = GetCsvField(line, 9 + v);
            }
        }
        // The counter advances even when the row was not stored, so group lines that follow still
        // see how many object lines came before them.
        ++m_row;
    }

    void takeGroup(const QString &line) {
        if (m_group <= FunctionGroupLast) {
            m_table.GroupName[m_group] = GetCsvField(line, 1);
            // m_row is the row the next object line will fill, so a group begins at the object
            // after its own line. For example, a group line after three object lines gets
            // GroupFirstObject 4.
            m_table.GroupFirstObject[m_group] = saturatedInt16(m_row);
        }
        ++m_group;
    }

    FunctionTableRecord &m_table;
    int m_row = 1;
    int m_group = 0;
};

void warnTableMissing(const QString &path) {
    using modLanguage::LanguageText;
    platform::MsgBox(LanguageText[msg::FunctionFile] + QLatin1Char(' ') + path + QLatin1Char(' ') +
                         LanguageText[msg::FunctionFileNotFound] + platform::vbCrLf +
                         LanguageText[msg::UsingBuiltInData],
                     platform::vbExclamation | platform::vbMsgBoxSetForeground, platform::programTitle);
}

} // namespace

void LoadFuncTable() {
    const QString path = platform::dataFilePath(tableFileName());
    QFile file(path);
    // An unreadable file is treated as a missing one: the built-in copy is the same table.
    if (!modFile::FileExists(path) || !file.open(QIODevice::ReadOnly)) {
        warnTableMissing(path);
        LoadFuncTableInternal();
        return;
    }
    (void)modLanguage::readAnsiLine(file);
    RowReader reader(FunctionTable);
    // Blank lines are not skipped here, unlike in loadFuncTableText, so each one reaches take.
    while (!file.atEnd())
        reader.take(modLanguage::readAnsiLine(file));
}

void LoadFuncTableInternal() {
    QFile resource(QStringLiteral(":/functiontables/") + tableFileName());
    // The resource is part of the program, so a missing one ends the program through qFatal
    // instead of leaving the table empty.
    if (!resource.open(QIODevice::ReadOnly))
        qFatal("built-in function table %s is missing", qPrintable(resource.fileName()));
    // The whole resource is decoded with the code page in one step and only then split into CR LF
    // lines.
    loadFuncTableText(platform::fromAnsi(resource.readAll()));
}

void loadFuncTableText(const QString &table) {
    RowReader reader(FunctionTable);
    bool headerSeen = false;
    for (const QString &piece : table.split(QStringLiteral("\r\n"))) {
        // Whitespace-only pieces are dropped before the header test, so leading blank lines are
        // never taken for the header.
        if (piece.trimmed().isEmpty())
            continue;
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        reader.take(piece);
    }
}

QString GetCsvField(const QString &line, int n) {
    // A line without ';' gives the empty text for every n, field 0 included, so RowReader sees no
    // number in it.
    if (!line.contains(QLatin1Char(';')))
        return {};
    const QStringList fields = line.split(QLatin1Char(';'));
    if (n < 0 || n >= fields.size())
        return {};
    // Quotes are removed anywhere in the field, not only around it. For example, "On" gives On,
    // and a quote inside the text is dropped as well.
    return QString(fields.at(n)).remove(QLatin1Char('"'));
}

quint8 GetCsvByte(const QString &line, int n) {
    const QString field = GetCsvField(line, n).trimmed();
    if (field.isEmpty())
        return 0;
    const QChar first = field.at(0);
    // Only the first character counts, so a field of 12 gives 1.
    if (first >= QLatin1Char('0') && first <= QLatin1Char('9'))
        return quint8(first.unicode() - '0');
    // The table was read from its bytes, so its characters have one; a character without a byte has no
    // number here, as an empty field has none.
    const std::optional<QByteArray> byte = platform::toAnsi(QString(first));
    // Converting the char to quint8 keeps codes above 127 as 128 to 255 even where char is signed.
    return byte ? quint8(byte->at(0)) : 0;
}

} // namespace modDatatable

namespace modHelp2 {

qint16 GetFuncGroupOfRow(qint16 row) {
    const auto &first = modDatatable::FunctionTable.GroupFirstObject;
    // Only groups 0 to 30 are tried, because each one needs the next group's start as its upper
    // bound. For example, with starts 1, 5, 9 for groups 0 to 2, row 6 falls in group 1, since 5
    // <= 6 < 9.
    for (int g = 0; g < modDatatable::FunctionGroupLast; ++g)
        if (first[g] <= row && row < first[g + 1])
            return qint16(g);
    // A row before group 0's start, or one that matches no range, gets 0, the same value a row in
    // group 0 gets.
    return 0;
}

} // namespace modHelp2
