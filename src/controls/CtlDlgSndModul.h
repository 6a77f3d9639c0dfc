#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Asks the user for a file name: the save dialog for writing a file, the open dialog for reading one.
namespace CtlDlgSndModul {

// What the dialog is asked to show, in Qt's terms.
struct FileDialogRequest {
    QWidget *owner = nullptr;
    bool save = false;
    QString title;
    // "Description (patterns)" entries; the first is preselected.
    QStringList nameFilters;
    // Appended by the save dialog to a name typed without one; empty for none.
    QString defaultSuffix;
    QString initialFile;
};

// Turns the caller's arguments into a request. The filter is a list of description and pattern texts,
// each ended by a NUL character; an empty filter offers all files.
FileDialogRequest fileDialogRequest(QWidget *owner, qint32 save, const QString &titlePrefix,
                                    const QString &filter, const QString &defaultExtension,
                                    const QString &initialFile);

// Shows the dialog and returns the chosen full path, or an empty text when the user cancels.
class FileDialogHandler {
public:
    virtual ~FileDialogHandler() = default;
    virtual QString choose(const FileDialogRequest &request) = 0;
};

// The handler is not owned; nullptr restores the real dialog.
void setFileDialogHandler(FileDialogHandler *handler);

// The full path of the chosen file, or an empty text when the user cancels or the dialog fails.
QString ShowFileDialog(QWidget *owner, qint32 save, const QString &titlePrefix, const QString &filter,
                       const QString &defaultExtension, const QString &initialFile);

} // namespace CtlDlgSndModul
