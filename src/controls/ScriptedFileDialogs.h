#pragma once

#include "controls/CtlDlgSndModul.h"

#include <QList>
#include <QStringList>

// Answers file dialogs from a script and records every request, for tests of the windows that ask for
// files. An unscripted dialog is cancelled.
class ScriptedFileDialogs final : public CtlDlgSndModul::FileDialogHandler {
public:
    ScriptedFileDialogs() { CtlDlgSndModul::setFileDialogHandler(this); }
    ~ScriptedFileDialogs() override { CtlDlgSndModul::setFileDialogHandler(nullptr); }
    ScriptedFileDialogs(const ScriptedFileDialogs &) = delete;
    ScriptedFileDialogs &operator=(const ScriptedFileDialogs &) = delete;

    // The path the next dialog returns; an empty text cancels it.
    void answer(const QString &path) { m_answers << path; }
    const QList<CtlDlgSndModul::FileDialogRequest> &requests() const { return m_requests; }

    QString choose(const CtlDlgSndModul::FileDialogRequest &request) override;

private:
    QStringList m_answers;
    QList<CtlDlgSndModul::FileDialogRequest> m_requests;
};
