#pragma once

#include "controls/CtlDlgSndModul.h"

#include <QFileDialog>

#include <memory>

// The real file dialog. Qt's own dialog already refuses a missing file when opening, asks before an
// existing file is replaced and appends the default suffix; the save dialog here also refuses a folder
// that does not exist.
class QtFileDialogs final : public CtlDlgSndModul::FileDialogHandler {
public:
    // The dialog as the request describes it, not yet shown.
    static std::unique_ptr<QFileDialog> makeDialog(const CtlDlgSndModul::FileDialogRequest &request);

    QString choose(const CtlDlgSndModul::FileDialogRequest &request) override;
};
