/*
 * Builds Qt file dialogs from a request and runs them modally, returning the first selected path
 * or an empty string on cancel. makeDialog sets title, filters, mode and initial file, and choose
 * executes the dialog. choose then releases tree item accessibles before reading the result. The
 * dialog is a subclass whose accept, when saving, refuses a path in a folder that does not exist.
 */
#include "controls/QtFileDialogs.h"

#include "controls/TreeItemAccessibles.h"
#include "platform/Boxes.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QDir>
#include <QFileInfo>

namespace {

class FolderCheckingFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        if (acceptMode() == QFileDialog::AcceptSave) {
            const QString path = selectedFiles().value(0);
            const QFileInfo file(path);
            // An empty path or a chosen directory passes on to Qt's own handling; only a file
            // whose parent folder is absent shows the message and keeps the dialog open.
            if (!path.isEmpty() && !file.isDir() && !file.absoluteDir().exists()) {
                platform::MsgBox(modLanguage::LanguageText[msg::MissingFolder].arg(
                                     QDir::toNativeSeparators(file.absolutePath())),
                                 platform::vbExclamation, windowTitle());
                return;
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

std::unique_ptr<QFileDialog> QtFileDialogs::makeDialog(const CtlDlgSndModul::FileDialogRequest &request) {
    auto dialog = std::make_unique<FolderCheckingFileDialog>(request.owner);
    dialog->setWindowTitle(request.title);
    dialog->setNameFilters(request.nameFilters);
    // value(0) yields an empty string when the request has no filters.
    dialog->selectNameFilter(request.nameFilters.value(0));
    if (request.save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setDefaultSuffix(request.defaultSuffix);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.initialFile.isEmpty())
        dialog->selectFile(request.initialFile);
    return dialog;
}

QString QtFileDialogs::choose(const CtlDlgSndModul::FileDialogRequest &request) {
    const std::unique_ptr<QFileDialog> dialog = makeDialog(request);
    const bool chosen = dialog->exec() == QDialog::Accepted;
    // Its detail view is a tree view, which a screen reader walks with the rest.
    controls::releaseTreeItemAccessibles(*dialog);
    return chosen ? dialog->selectedFiles().value(0) : QString();
}
