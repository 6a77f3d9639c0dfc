#include "text/LanguageText.h"

namespace modLanguage {

std::array<QString, LanguageTextLast + 1> LanguageText;
qint16 LanguageID = 0;
QString ErrorCauseText;

// The language-file loader and the built-in German messages are not written yet.
void LoadLanguage(qint16 id)
{
    LanguageID = (id >= 1 && id <= 5) ? id : 0;
}

QString GetLanguageField(const QString &, int)
{
    return {};
}

QString ReplaceCRLFMark(const QString &text)
{
    return text;
}

void SetDefaultMessages(bool)
{
}

} // namespace modLanguage
