/*
 * Builds the plain-text group-address overview of the project from the function table and the
 * project data, as one string with CR LF line ends. busOverviewText joins four parts in a fixed
 * order: the header, the object lines of the active function groups, the non-empty user commands,
 * and the IR commands of each IR output that has any. Each part is put together from small
 * formatting helpers that pad or cut their fields to fixed widths, so the columns line up under
 * the header. The code only reads the project and the table.
 */
#include "mainwindow/BusOverview.h"

#include "mainwindow/BusTable.h"

#include "commands/IRNamesRead.h"
#include "link/HexText.h"
#include "platform/Encoding.h"
#include "project/FunctionTable.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

namespace wizard {

namespace {

using modLanguage::LanguageText;

using platform::vbCrLf;

constexpr int RuleWidth = 102;
constexpr int CaptionWidth = 35;
constexpr int ValueWidth = 4;
constexpr int ValueTextWidth = 9;
constexpr int IROutputs = 4;
constexpr int IRRowsPerOutput = 24;

// A separator line of RuleWidth dashes that ends its own line, so each section that starts with it
// begins on a fresh line.
QString rule() {
    return QString(RuleWidth, QLatin1Char('-')) + vbCrLf;
}

// The address/name caption is followed by 33 blanks, which moves the value-column captions over
// the value columns of the object lines.
QString header(const QString &dateTime) {
    return LanguageText[msg::OverviewHeading] + QLatin1Char(' ') + dateTime + vbCrLf + rule() +
           LanguageText[msg::OverviewAddressName] + QString(33, QLatin1Char(' ')) +
           LanguageText[msg::OverviewValueColumns];
}

// Each value takes four characters, so an unused slot shows as " -- " to keep the next columns
// aligned.
QString valueColumn(quint8 value) {
    return value == UnusedValue ? QStringLiteral(" -- ") : QString::number(value).rightJustified(ValueWidth);
}

// A leading "$" text means the object takes any byte, so the texts collapse to "0 - 255".
// Otherwise each text other than "$" is cut or padded to nine characters and followed by two
// blanks.
QString valueTexts(int row) {
    const auto &texts = modDatatable::FunctionTable.ObjectValueText[row];
    const QString dollar = QStringLiteral("$");
    if (texts[0].withoutPadding() == dollar)
        return QStringLiteral("0 - 255");
    QString line;
    for (const auto &text : texts) {
        const QString shown = text.withoutPadding();
        if (shown != dollar)
            line += shown.leftJustified(ValueTextWidth, QLatin1Char(' '), true) + QStringLiteral("  ");
    }
    return line;
}

// For main 1, middle 5 and row 7 the address reads "01/5/007 ", followed by the caption cut or
// padded to 35 characters.
QString objectLine(int main, int middle, int row) {
    QString line = QString::number(main).rightJustified(2, QLatin1Char('0')) + QLatin1Char('/') +
                   QString::number(middle) + QLatin1Char('/') + threeDigits(row) + QLatin1Char(' ');
    line += modDatatable::FunctionTable.ObjectCaption[row].withoutPadding().leftJustified(
        CaptionWidth, QLatin1Char(' '), true);
    // The project's value slots are read at indexes 1 to 4.
    for (int k = 1; k <= 4; ++k)
        line += valueColumn(project::ObjectValue[row][k]);
    return line + QStringLiteral("  ") + valueTexts(row) + vbCrLf;
}

QString objectSection() {
    const auto &knx = project::ProjectData.KnxSettings;
    // The stored byte holds the main group above the middle group in its low three bits. For
    // example, 13 gives middle 13 % 8 = 5 and main (13 - 5) / 8 = 1.
    const int middle = knx.GroupAddrMainMiddle % 8;
    const int main = (knx.GroupAddrMainMiddle - middle) / 8;
    QString text;
    // The loop stops at the first row whose group lies past ListedGroupLast. A row of an inactive
    // group is skipped, and so is its group heading.
    for (int row = 1; row <= 254; ++row) {
        const int g = modHelp2::GetFuncGroupOfRow(qint16(row));
        if (g > ListedGroupLast)
            break;
        // The active flags are indexed one above the group number.
        if (knx.FuncGroupActive[g + 1] == project::FlagFalse)
            continue;
        // The group's name is written only above the group's first object, after a blank line.
        if (modDatatable::FunctionTable.GroupFirstObject[g] == row)
            text += vbCrLf + modDatatable::FunctionTable.GroupName[g].withoutPadding() + vbCrLf;
        text += objectLine(main, middle, row);
    }
    return text;
}

// Control characters would break the columns; they show as "|" like the zero bytes.
QString userCommandText(int n) {
    QString text =
        modHelp2::HexToAscii(project::ProjectData.KnxSettings.UserCmdHex[n].withoutPadding(), true);
    for (QChar &ch : text)
        if (ch.unicode() < 32)
            ch = QLatin1Char('|');
    return text;
}

QString userCommandSection() {
    const auto &knx = project::ProjectData.KnxSettings;
    QString text = rule() + QStringLiteral("Usercommandlist") + vbCrLf;
    for (int n = 0; n < project::UserCmdCount; ++n) {
        const QString command = userCommandText(n);
        if (command.isEmpty())
            continue;
        // The output marks are padded to equal width, so every command text starts in the same
        // column.
        text += QStringLiteral("Usercmd ") + QString::number(n + 1).rightJustified(2, QLatin1Char('0')) +
                QStringLiteral(" = ") +
                (knx.UserCmdOutRS232[n] ? QStringLiteral(" RS232 ") : QStringLiteral(" ----- ")) +
                (knx.UserCmdOutLAN[n] ? QStringLiteral(" LAN ") : QStringLiteral(" --- ")) +
                (knx.UserCmdOutExt[n] ? QStringLiteral(" Ext ") : QStringLiteral(" --- ")) +
                QLatin1Char(' ') + command + vbCrLf;
    }
    return text;
}

// The IR slot a row of the bus IR command table names; entries beyond the 96 slots name none.
std::optional<int> irSlotOfRow(int output, int row) {
    // Each IR output owns 24 consecutive entries. For example, output 2, row 3 reads entry (2 - 1)
    // * 24 + (3 - 1) = 26.
    const int command = project::ProjectData.IRCode[(output - 1) * IRRowsPerOutput + (row - 1)].KnxCmd;
    if (command < 1 || command > project::IRSlotCount)
        return std::nullopt;
    return command - 1;
}

QString irSection() {
    QString text = rule();
    for (int output = 1; output <= IROutputs; ++output) {
        QString rows;
        for (int row = 1; row <= IRRowsPerOutput; ++row) {
            const std::optional<int> slot = irSlotOfRow(output, row);
            if (!slot)
                continue;
            // The slot indexes the same IRCode array, and that slot's model and function names are
            // the ones shown.
            const project::IRRec &code = project::ProjectData.IRCode[*slot];
            rows += QStringLiteral("IRCmd ") + QString::number(row).rightJustified(2, QLatin1Char('0')) +
                    QStringLiteral(" = ") + modIRControl::ShownName(code.Model) + QStringLiteral(" - ") +
                    modIRControl::ShownName(code.Function) + vbCrLf;
        }
        // An output whose rows all name no slot gets no heading.
        if (!rows.isEmpty())
            text += QStringLiteral("IROutput ") + QString::number(output) + vbCrLf + rows + vbCrLf;
    }
    return text;
}

} // namespace

QString busOverviewText(const QString &dateTime) {
    return header(dateTime) + objectSection() + userCommandSection() + irSection() + vbCrLf;
}

} // namespace wizard
