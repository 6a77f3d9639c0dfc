#pragma once

#include <QString>
#include <QUrl>

// The desktop's default action for a document, a web address or a mail link. The running program hands
// the target to the desktop (QDesktopServices); tests install a recorder and read back what was opened.
// A desktop without a program for the target (no browser registered, no launcher at all) refuses it.
namespace platform {

class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    // A full file path, a web address ("www.example.com" or with its scheme) or a "mailto:" link; false
    // when the desktop could not hand it to a program.
    [[nodiscard]] virtual bool open(const QString &target) = 0;
};

// The opener is not owned; nullptr restores the desktop's own.
void setDesktopOpener(DesktopOpener *opener);

// What the desktop is handed for a target: a file URL for an existing file, the web address with its
// scheme ("www.example.com" becomes http), a mail link without the blank it may carry after "mailto:".
[[nodiscard]] QUrl desktopUrlOf(const QString &target);

// Opens the target with its default application; false when the desktop has none to open it with.
[[nodiscard]] bool ShellOpen(const QString &target);

} // namespace platform
