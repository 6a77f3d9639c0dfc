#include "mainwindow/HelpAndContact.h"

#include "platform/Boxes.h"
#include "platform/DesktopOpen.h"
#include "platform/ProgramFolder.h"
#include "project/FileHelpers.h"
#include "text/LanguageText.h"
#include "text/MakerData.h"

namespace modHelp {

namespace {

constexpr int German = 1;
constexpr int English = 2;

HelpFileCandidates candidatesFor(const QString &stem, const QString &inHelpFolder, const QString &notFound) {
    return {{stem + QStringLiteral(".pdf"), stem + QStringLiteral(".chm"), stem + QStringLiteral(".htm"),
             QStringLiteral("Help/") + inHelpFolder},
            notFound};
}

} // namespace

HelpFileCandidates helpFileCandidates(int languageId) {
    if (languageId == 0 || languageId == German)
        return candidatesFor(QStringLiteral("help_de"), QStringLiteral("help_de.htm"),
                             QStringLiteral("Hilfe nicht gefunden !"));
    if (languageId == English)
        return candidatesFor(QStringLiteral("help_en"), QStringLiteral("help_en.htm"),
                             QStringLiteral("Help not found !"));
    const QString stem = QStringLiteral("help_") + QString::number(languageId);
    return candidatesFor(stem, stem + QStringLiteral(".pdf"),
                         QStringLiteral("Hilfe nicht gefunden / Help not found !"));
}

void ShowHelpFile() {
    const HelpFileCandidates candidates = helpFileCandidates(modLanguage::LanguageID);
    for (const QString &name : candidates.names) {
        const QString path = platform::dataFilePath(name);
        if (modFile::FileExists(path)) {
            platform::ShellOpen(path);
            return;
        }
    }
    // Both folders that were searched, so that the user knows where a help file belongs.
    const QString crLf = QStringLiteral("\r\n");
    platform::MsgBox(candidates.notFoundText + crLf + platform::programFolder() + crLf +
                         platform::installedDataFolder() + crLf + candidates.names.first(),
                     platform::vbInformation | platform::vbMsgBoxSetForeground);
}

QString mailToLink() {
    return QStringLiteral("mailto: ") + maker::mailAddress() + QStringLiteral("?subject=") +
           QStringLiteral("&body=");
}

void OpenHomepage() {
    platform::ShellOpen(maker::webAddress());
}

void OpenMailTo() {
    platform::ShellOpen(mailToLink());
}

} // namespace modHelp
