#include "text/LanguageText.h"

#include "platform/ProgramFolder.h"
#include "text/AnsiLines.h"
#include "text/DefaultMessages.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace modLanguage {

std::array<QString, LanguageTextLast + 1> LanguageText;
qint16 LanguageID = 0;
QString ErrorCauseText;

namespace {

const QString CrLfMark = QStringLiteral("[CRLF]");
constexpr int ErrorCauseId = 770;

// A decimal number (sign, fraction, surrounding blanks allowed) rounded half to even, or nothing when the
// field is not a number. Values beyond 16 bits come back as they are, so the caller can refuse them.
std::optional<double> numberOf(const QString &field) {
    const QString trimmed = field.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return std::nearbyint(value);
}

} // namespace

void LoadLanguage(qint16 id) {
    const QString path = platform::dataFilePath(QStringLiteral("Language.dat"));
    if (id < 1 || id > 5) {
        ErrorCauseText = LanguageText[ErrorCauseId];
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
    if (!file.open(QIODevice::ReadOnly))
        return;
    (void)readAnsiLine(file);
    while (!file.atEnd()) {
        const QString line = readAnsiLine(file);
        const std::optional<double> number = numberOf(GetLanguageField(line, 0));
        if (!number)
            continue;
        QString text = GetLanguageField(line, column);
        if (text.trimmed().isEmpty())
            text = GetLanguageField(line, 2);
        // A number out of range ends the file: what follows is not trusted to be in step with the table.
        if (*number < 0 || *number > LanguageTextLast)
            return;
        LanguageText[int(*number)] = ReplaceCRLFMark(text);
    }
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
    return QString(text).replace(CrLfMark, QStringLiteral("\r\n"), Qt::CaseSensitive);
}

void SetDefaultMessages(bool german) {
    if (!german)
        return;
    for (const DefaultMessage &message : DefaultMessages) {
        LanguageText[message.id] = QString::fromUtf16(message.text.data(), qsizetype(message.text.size()));
        if (message.id == ErrorCauseId)
            ErrorCauseText = LanguageText[ErrorCauseId];
    }
}

} // namespace modLanguage
