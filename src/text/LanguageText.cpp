#include "text/LanguageText.h"

#include "platform/Encoding.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "text/AddedMessages.h"
#include "text/AnsiLines.h"
#include "text/DefaultMessages.h"
#include "text/MessageIds.h"

#include <QFile>
#include <QFileInfo>

#include <bitset>
#include <optional>

namespace modLanguage {

std::array<QString, LanguageTextLast + 1> LanguageText;
qint16 LanguageID = 0;
QString ErrorCauseText;

namespace {

const QString CrLfMark = QStringLiteral("[CRLF]");

QString loadProblem;
// The ids the last LoadLanguage read a line for, and whether it read the whole file.
std::bitset<LanguageTextLast + 1> provided;
bool readWhole = true;

QString builtInMessage(int id) {
    for (const std::span<const DefaultMessage> table :
         {std::span<const DefaultMessage>(DefaultMessages), AddedMessages})
        for (const DefaultMessage &message : table)
            if (message.id == id)
                return QString::fromUtf16(message.text.data(), qsizetype(message.text.size()));
    return {};
}

// A report about the language file is itself a text of the file, which may be one of those it failed to
// give; the built-in German stands in then, so that the report is never empty.
QString reportText(int id) {
    return LanguageText[id].isEmpty() ? builtInMessage(id) : LanguageText[id];
}

// A file that stopped early or could not be read did not give the texts it lacks; they are not texts that
// the language leaves empty. None of them may leave a control or a message blank: one that is still empty
// takes the built-in German, the one text the program has of it before any file is read. The control
// texts among them are taken when the windows apply their texts (FormText, SetFormLanguage).
void keepBuiltInTextsOfMissingMessages() {
    for (const std::span<const DefaultMessage> table :
         {std::span<const DefaultMessage>(DefaultMessages), AddedMessages})
        for (const DefaultMessage &message : table)
            if (LanguageTextMissing(message.id) && LanguageText[message.id].isEmpty())
                LanguageText[message.id] = builtInMessage(message.id);
}

} // namespace

void LoadLanguage(qint16 id) {
    loadProblem.clear();
    provided.reset();
    readWhole = true;
    const QString path = platform::dataFilePath(QStringLiteral("Language.dat"));
    if (id < 1 || id > 5) {
        ErrorCauseText = LanguageText[msg::ErrorCause];
        LanguageID = 0;
        return;
    }
    LanguageID = id;
    const int column = id + 1;
    if (!QFileInfo(path).isFile()) {
        LanguageID = 0;
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        readWhole = false;
        loadProblem = reportText(msg::LanguageUnreadable).arg(path, file.errorString());
        keepBuiltInTextsOfMissingMessages();
        return;
    }
    (void)readAnsiLine(file);
    for (int lineNumber = 2; !file.atEnd(); ++lineNumber) {
        const QString line = readAnsiLine(file);
        const QString numberField = GetLanguageField(line, 0);
        const std::optional<double> value = platform::numericValue(numberField);
        if (!value)
            continue;
        const double number = platform::roundHalfEven(*value);
        QString text = GetLanguageField(line, column);
        if (text.trimmed().isEmpty())
            text = GetLanguageField(line, 2);
        // A number out of range ends the file: what follows is not trusted to be in step with the table.
        if (number < 0 || number > LanguageTextLast) {
            readWhole = false;
            loadProblem = reportText(msg::LanguageStoppedAtLine)
                              .arg(path, QString::number(lineNumber), numberField.trimmed(),
                                   QString::number(LanguageTextLast));
            keepBuiltInTextsOfMissingMessages();
            return;
        }
        LanguageText[int(number)] = ReplaceCRLFMark(text);
        provided.set(size_t(number));
    }
}

bool LanguageTextMissing(int id) {
    return !readWhole && id >= 0 && id <= LanguageTextLast && !provided.test(size_t(id));
}

QString LanguageLoadProblem() {
    return loadProblem;
}

QString GetLanguageField(const QString &line, int n) {
    if (!line.contains(QLatin1Char('\t')))
        return {};
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (n < 0 || n >= fields.size())
        return {};
    return QString(fields.at(n)).remove(QLatin1Char('"'));
}

QString ReplaceCRLFMark(const QString &text) {
    if (!text.contains(CrLfMark, Qt::CaseInsensitive))
        return text;
    return QString(text).replace(CrLfMark, platform::vbCrLf, Qt::CaseSensitive);
}

void SetDefaultMessages(bool german) {
    if (!german)
        return;
    for (const std::span<const DefaultMessage> table :
         {std::span<const DefaultMessage>(DefaultMessages), AddedMessages})
        for (const DefaultMessage &message : table)
            LanguageText[message.id] =
                QString::fromUtf16(message.text.data(), qsizetype(message.text.size()));
    ErrorCauseText = LanguageText[msg::ErrorCause];
}

} // namespace modLanguage
