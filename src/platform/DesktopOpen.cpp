#include "platform/DesktopOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

namespace {

const QString mailScheme = QStringLiteral("mailto:");

class QtDesktopOpener final : public DesktopOpener {
public:
    bool open(const QString &target) override { return QDesktopServices::openUrl(desktopUrlOf(target)); }
};

QtDesktopOpener desktop;
DesktopOpener *installed = &desktop;

} // namespace

// A URL cannot hold the blank that a mail link may carry after its scheme; everything else of the link
// goes to the mail program as written.
QUrl desktopUrlOf(const QString &target) {
    if (target.startsWith(mailScheme, Qt::CaseInsensitive))
        return QUrl(mailScheme + target.mid(mailScheme.size()).trimmed(), QUrl::TolerantMode);
    if (QFileInfo(target).isAbsolute() && QFileInfo::exists(target))
        return QUrl::fromLocalFile(target);
    return QUrl::fromUserInput(target);
}

void setDesktopOpener(DesktopOpener *opener) {
    installed = opener ? opener : &desktop;
}

bool ShellOpen(const QString &target) {
    return installed->open(target);
}

} // namespace platform
