#include "commands/UserCmdLists.h"

#include "project/ProjectRecord.h"
#include "text/LanguageText.h"

namespace usercmd {

namespace {

constexpr int noFollowUpText = 551;
constexpr int noWaitText = 552;
constexpr int waitText = 553;
constexpr int millisecondsText = 554;
constexpr int secondsText = 555;

struct Wait {
    const char *number; // a field of five characters
    int unitText;
};

constexpr Wait waits[WaitEntryCount - 1] = {
    {" 100 ", millisecondsText}, {" 500 ", millisecondsText}, {"   1 ", secondsText},
    {"   5 ", secondsText},      {"  10 ", secondsText},      {"  30 ", secondsText},
    {"  45 ", secondsText},      {"  60 ", secondsText},      {" 120 ", secondsText},
};

} // namespace

QStringList waitListEntries() {
    using modLanguage::LanguageText;
    QStringList entries{LanguageText[noWaitText]};
    for (const Wait &wait : waits)
        entries << LanguageText[waitText] + QLatin1String(wait.number) + LanguageText[wait.unitText];
    return entries;
}

QString followUpEntry(int n) {
    if (n == 0)
        return modLanguage::LanguageText[noFollowUpText];
    return QStringLiteral("UserCmd %1 - %2")
        .arg(n, 2, 10, QLatin1Char('0'))
        .arg(project::ProjectData.KnxSettings.UserCmdInfo[n - 1].trimmed());
}

QString storedHexDigits(int k) {
    const auto &stored = project::ProjectData.KnxSettings.UserCmdHex[k];
    if (stored.bytes()[0] == '\0')
        return {};
    return stored.trimmed();
}

} // namespace usercmd
