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
// The language file the last LoadLanguage read.
QString loadedPath;
// Whether the texts come from a language file (LanguageID 1 to 5 and the file there), and the ids it read a
// line for.
bool fromFile = false;
std::bitset<LanguageTextLast + 1> provided;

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

// A text the file has no line for is not a text that the language leaves empty: the file may have been
// cut short, have stopped early or be unreadable. None of them may leave a control or a message blank: one
// that is still empty takes the built-in German, the one text the program has of it before any file is
// read. The control texts among them are taken when the windows apply their texts (FormText,
// SetFormLanguage).
void keepBuiltInTextsOfMissingMessages() {
    for (const std::span<const DefaultMessage> table :
         {std::span<const DefaultMessage>(DefaultMessages), AddedMessages})
        for (const DefaultMessage &message : table)
            if (LanguageTextMissing(message.id) && LanguageText[message.id].isEmpty())
                LanguageText[message.id] = builtInMessage(message.id);
}

// A line whose end never came, and that is narrower than the header, is where a copy of the file was cut
// off: its text may be cut too, so it is not taken. A last line as wide as the header is whole though its
// line end is missing, as an editor may leave it.
bool cutShort(const AnsiLine &line, const QString &header) {
    return !line.ended && line.text.count(QLatin1Char('\t')) < header.count(QLatin1Char('\t'));
}

// Reads the text lines of the file into the table; what went wrong, for the user, or nothing.
QString readTexts(QFile &file, const QString &path, int column) {
    const AnsiLine header = readAnsiLineAndEnd(file);
    if (!header.ended && file.size() > 0)
        return reportText(msg::LanguageCutShort).arg(path, QStringLiteral("1"));
    for (int lineNumber = 2; !file.atEnd(); ++lineNumber) {
        const AnsiLine line = readAnsiLineAndEnd(file);
        if (cutShort(line, header.text))
            return reportText(msg::LanguageCutShort).arg(path, QString::number(lineNumber));
        const QString numberField = GetLanguageField(line.text, 0);
        const std::optional<double> value = platform::numericValue(numberField);
        if (!value)
            continue;
        const double number = platform::roundHalfEven(*value);
        QString text = GetLanguageField(line.text, column);
        if (text.trimmed().isEmpty())
            text = GetLanguageField(line.text, 2);
        // A number out of range ends the file: what follows is not trusted to be in step with the table.
        if (number < 0 || number > LanguageTextLast)
            return reportText(msg::LanguageStoppedAtLine)
                .arg(path, QString::number(lineNumber), numberField.trimmed(),
                     QString::number(LanguageTextLast));
        LanguageText[int(number)] = ReplaceCRLFMark(text);
        provided.set(size_t(number));
    }
    return {};
}

} // namespace

void LoadLanguage(qint16 id) {
    loadProblem.clear();
    provided.reset();
    fromFile = false;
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
    fromFile = true;
    loadedPath = path;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        loadProblem = readTexts(file, path, column);
    else
        loadProblem = reportText(msg::LanguageUnreadable).arg(path, file.errorString());
    keepBuiltInTextsOfMissingMessages();
}

bool LanguageTextMissing(int id) {
    return fromFile && id >= 0 && id <= LanguageTextLast && !provided.test(size_t(id));
}

QString LanguageLoadProblem() {
    return loadProblem;
}

QString LanguageLinesMissing(std::span<const int> ids) {
    std::optional<int> first;
    for (const int id : ids)
        if (LanguageTextMissing(id) && (!first || id < *first))
            first = id;
    if (!first)
        return {};
    return reportText(msg::LanguageLineMissing).arg(loadedPath, QString::number(*first));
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
