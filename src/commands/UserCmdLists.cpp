/*
 * Builds the user-command editor's list texts from the loaded language text and the project
 * record's KNX settings.
 */
#include "commands/UserCmdLists.h"

#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

namespace usercmd {

namespace {

struct Wait {
    const char *number; // a field of five characters
    int unitText;
};

// Nine waits for list entries 1 to 9; waitListEntries puts the no-wait text first as entry 0,
// hence WaitEntryCount - 1. Each number fills five characters so that the entries line up.
constexpr Wait waits[WaitEntryCount - 1] = {
    {" 100 ", msg::Milliseconds}, {" 500 ", msg::Milliseconds}, {"   1 ", msg::Seconds},
    {"   5 ", msg::Seconds},      {"  10 ", msg::Seconds},      {"  30 ", msg::Seconds},
    {"  45 ", msg::Seconds},      {"  60 ", msg::Seconds},      {" 120 ", msg::Seconds},
};

} // namespace

QStringList waitListEntries() {
    using modLanguage::LanguageText;
    QStringList entries{LanguageText[msg::NoWait]};
    for (const Wait &wait : waits)
        entries << LanguageText[msg::Wait] + QLatin1String(wait.number) + LanguageText[wait.unitText];
    return entries;
}

// For n from 1 to 40 this reads UserCmdInfo[n - 1]. n is used as given, so callers keep it below
// FollowUpEntryCount.
QString followUpEntry(int n) {
    if (n == 0)
        return modLanguage::LanguageText[msg::NoFollowUp];
    return QStringLiteral("UserCmd %1 - %2")
        .arg(n, 2, 10, QLatin1Char('0'))
        .arg(project::ProjectData.KnxSettings.UserCmdInfo[n - 1].withoutPadding());
}

// A first byte of NUL marks an entry that was never written.
QString storedHexDigits(int k) {
    const auto &stored = project::ProjectData.KnxSettings.UserCmdHex[k];
    if (stored.bytes()[0] == '\0')
        return {};
    return stored.withoutPadding();
}

} // namespace usercmd
