/*
 * Builds a dialog request from a list of description and pattern texts separated by NULs, a title
 * prefix and a default extension, then hands it to the installed handler or, with none, to the
 * toolkit's dialogs. The handler is a file-wide pointer that setFileDialogHandler replaces and
 * ShowFileDialog reads on every call. A waiting box stands while the choice runs;
 * platform::DoEvents runs after it is gone, before the path is returned.
 */
#include "controls/CtlDlgSndModul.h"

#include "controls/QtFileDialogs.h"
#include "platform/Boxes.h"
#include "platform/Events.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

namespace CtlDlgSndModul {

namespace {

using modLanguage::LanguageText;

FileDialogHandler *installedHandler = nullptr;

const QChar nul(u'\0');

// "Textfile (*.txt)" already names its patterns the way Qt reads them; a description without them gets
// them appended, so the dialog filters by the given patterns.
QString qtNameFilter(const QString &description, const QString &pattern) {
    // Semicolons become spaces and empty parts drop out: "*.txt;*.log;" gives "*.txt *.log".
    const QString patterns =
        pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' ')).trimmed();
    // Description "Textfile (*.txt)" with pattern "*.txt" is kept as it is; description "Textfile"
    // becomes "Textfile (*.txt)".
    if (description.trimmed().endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')))
        return description;
    return description + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

QStringList qtNameFilters(const QString &filter) {
    const QStringList parts = filter.split(nul);
    QStringList filters;
    // Parts are taken in pairs. "A\0*.a\0" splits into "A", "*.a", "" and gives one filter,
    // because the last part has no partner. "A\0*.a\0\0" ends at the pair of empty parts.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            break; // the list's closing NUL
        filters << qtNameFilter(parts[i], parts[i + 1]);
    }
    return filters;
}

// "*.qlv" gives "qlv"; "*.*" gives none.
QString suffixOf(const QString &pattern) {
    // Any text before "*." is skipped, and a pattern without "*." is taken whole as the suffix.
    const qsizetype dot = pattern.indexOf(QStringLiteral("*."));
    const QString suffix = dot >= 0 ? pattern.mid(dot + 2) : pattern;
    return suffix == QStringLiteral("*") ? QString() : suffix;
}

} // namespace

FileDialogRequest fileDialogRequest(QWidget *owner, qint32 save, const QString &titlePrefix,
                                    const QString &filter, const QString &defaultExtension,
                                    const QString &initialFile) {
    const QString allFiles = LanguageText[msg::AllFiles] + nul + QStringLiteral("*.*") + nul;
    FileDialogRequest request;
    request.owner = owner;
    // Any nonzero value asks for the save dialog.
    request.save = save != 0;
    request.nameFilters = qtNameFilters(filter.isEmpty() ? allFiles : filter);
    // A filter that yields no pair, such as one text with no NUL, also falls back to all files.
    if (request.nameFilters.isEmpty())
        request.nameFilters = qtNameFilters(allFiles);
    request.initialFile = initialFile;
    if (request.save) {
        request.title = titlePrefix + LanguageText[msg::SaveAs];
        // With no default extension, "*.*" gives an empty suffix, so nothing is appended.
        request.defaultSuffix =
            suffixOf(defaultExtension.isEmpty() ? QStringLiteral("*.*") : defaultExtension);
    } else {
        request.title = titlePrefix + LanguageText[msg::Open];
    }
    return request;
}

void setFileDialogHandler(FileDialogHandler *handler) {
    installedHandler = handler;
}

QString ShowFileDialog(QWidget *owner, qint32 save, const QString &titlePrefix, const QString &filter,
                       const QString &defaultExtension, const QString &initialFile) {
    const FileDialogRequest request =
        fileDialogRequest(owner, save, titlePrefix, filter, defaultExtension, initialFile);
    QString path;
    {
        // Nothing behind it acts while it waits for its answer; it is not yet made, so it stands free.
        const platform::WaitingBox waiting;
        // The handler is read at the moment of the call, so a handler set or cleared between calls
        // takes effect on the next dialog.
        if (installedHandler) {
            path = installedHandler->choose(request);
        } else {
            QtFileDialogs dialogs;
            path = dialogs.choose(request);
        }
    }
    platform::DoEvents();
    return path;
}

} // namespace CtlDlgSndModul
