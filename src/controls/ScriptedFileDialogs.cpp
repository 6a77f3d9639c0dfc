/*
 * Records every request and returns scripted paths in order; with none left, an empty text
 * cancels.
 */
#include "controls/ScriptedFileDialogs.h"

QString ScriptedFileDialogs::choose(const CtlDlgSndModul::FileDialogRequest &request) {
    m_requests << request;
    return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
}
