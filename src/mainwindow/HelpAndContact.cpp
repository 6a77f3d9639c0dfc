#include "mainwindow/HelpAndContact.h"

#include "platform/Boxes.h"
#include "platform/DesktopOpen.h"
#include "platform/Encoding.h"
#include "platform/ProgramFolder.h"
#include "project/FileHelpers.h"
#include "text/LanguageText.h"
#include "text/MakerData.h"
#include "text/MessageIds.h"

namespace modHelp {

namespace {

constexpr int German = 1;
constexpr int English = 2;

// Help and contact stay at hand while a run goes on; their boxes only inform, so none of them holds up
// the run below it by waiting for its OK.
void inform(const QString &text, int icon) {
    platform::MsgBoxLater(text, icon | platform::vbMsgBoxSetForeground);
}

// A desktop without a program for the target would otherwise leave the click without any answer; the
// text names what the user can open or write to by hand.
void showNotOpened(int textId, const QString &target) {
    inform(modLanguage::LanguageText[textId].arg(target), platform::vbExclamation);
}

void openOrSayWhere(const QString &target, int textId) {
    if (!platform::ShellOpen(target))
        showNotOpened(textId, target);
}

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
            openOrSayWhere(path, msg::HelpNotOpened);
            return;
        }
    }
    // Both folders that were searched, so that the user knows where a help file belongs.
    using platform::vbCrLf;
    inform(candidates.notFoundText + vbCrLf + platform::programFolder() + vbCrLf +
               platform::installedDataFolder() + vbCrLf + candidates.names.first(),
           platform::vbInformation);
}

QString mailToLink() {
    return QStringLiteral("mailto: ") + maker::mailAddress() + QStringLiteral("?subject=") +
           QStringLiteral("&body=");
}

void OpenHomepage() {
    openOrSayWhere(maker::webAddress(), msg::WebNotOpened);
}

void OpenMailTo() {
    if (!platform::ShellOpen(mailToLink()))
        showNotOpened(msg::MailNotOpened, maker::mailAddress());
}

} // namespace modHelp
