#include "mainwindow/MouseEvents.h"
#include "mainwindow/RecentFileList.h"
#include "mainwindow/WindowLifetime.h"
#include "mainwindow/frmFileInfo.h"
#include "mainwindow/frmWizard.h"

#include "commands/IRNamesRead.h"
#include "controls/CtlDlgSndModul.h"
#include "controls/RunGate.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "project/FileHelpers.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <memory>

namespace {

using modLanguage::LanguageText;
using platform::MsgBox;

constexpr int ShortenedPathLength = 50;

using platform::vbCrLf;
constexpr int ErrorStyle = platform::vbCritical | platform::vbMsgBoxSetForeground;

QString projectFileFilter() {
    const QChar nul(u'\0');
    return LanguageText[msg::ProjectFileKind] + QStringLiteral(" (*.qlv)") + nul + QStringLiteral("*.qlv") +
           nul;
}

QString askForProjectFile(QWidget *owner, bool save) {
    return CtlDlgSndModul::ShowFileDialog(owner, save ? -1 : 0, LanguageText[msg::ProjectFileKind],
                                          projectFileFilter(), QStringLiteral("*.qlv"), QString());
}

// The project as it stands before a load resets it; a rejected file gets it back whole.
class KeptProject {
public:
    KeptProject()
        : m_header(std::make_unique<project::ProjectHeaderRecord>(project::ProjectHeader)),
          m_data(std::make_unique<project::ProjectDataRecord>(project::ProjectData)),
          m_values(std::make_unique<project::ObjectValueTable>(project::ObjectValue)) {}

    void restore() const {
        project::ProjectHeader = *m_header;
        project::ProjectData = *m_data;
        project::ObjectValue = *m_values;
    }

private:
    std::unique_ptr<project::ProjectHeaderRecord> m_header;
    std::unique_ptr<project::ProjectDataRecord> m_data;
    std::unique_ptr<project::ObjectValueTable> m_values;
};

} // namespace

void frmWizard::connectFileAndWelcomeHandlers() {
    runs::connect(m_frame.cmdNew, &QPushButton::clicked, this, &frmWizard::cmdNew_Click);
    for (int index = 0; index < int(m_frame.cmdLoadSave.size()); ++index) {
        runs::connect(m_frame.cmdLoadSave[index], &QPushButton::clicked, this,
                      [this, index] { cmdLoadSave_Click(index); });
    }
    runs::connect(m_frame.cmdRecentFileList, &QPushButton::clicked, this,
                  &frmWizard::cmdRecentFileList_Click);
    for (int index = 0; index < int(m_frame.mnuRecentFileList.size()); ++index) {
        runs::connect(m_frame.mnuRecentFileList[index], &QAction::triggered, this,
                      [this, index] { mnuRecentFileList_Click(index); });
    }
    runs::connect(m_frame.CmdFileInfo, &QPushButton::clicked, this, &frmWizard::CmdFileInfo_Click);
    connect(m_frame.CmdHelp, &QPushButton::clicked, this, &frmWizard::CmdHelp_Click);

    const struct {
        QWidget *control;
        QEvent::Type event;
        void (frmWizard::*handler)();
    } mouseHandlers[] = {
        {m_frame.lblRS232Connection, QEvent::MouseButtonDblClick, &frmWizard::lblRS232Connection_DblClick},
    };
    for (const auto &entry : mouseHandlers) {
        wizard::onMouseEvent(*entry.control, entry.event,
                             [this, handler = entry.handler] { (this->*handler)(); });
    }
}

void frmWizard::cmdNew_Click() {
    if (MsgBox(LanguageText[msg::AskNew],
               platform::vbYesNo | platform::vbQuestion | platform::vbMsgBoxSetForeground) != platform::vbYes)
        return;
    SetDefaultData();
    FillTabCtrl();
    FillCtrl();
    // The project was replaced under the control that had the focus: the keyboard starts again at the top
    // of the page.
    focusPageStart();
}

void frmWizard::cmdLoadSave_Click(int Index) {
    const bool save = Index == 1;
    const QString path = askForProjectFile(this, save);
    if (path.trimmed().isEmpty())
        return;

    if (!save) {
        // On the list before it is read: a file that fails to load is offered all the same.
        AddRecentFile(path);
        if (loadProjectFile(path, msg::ProjectNotLoaded))
            showLoadedProject(path);
        return;
    }

    QString reason;
    if (!modFile::SaveProject(path, &reason)) {
        MsgBox(LanguageText[msg::ProjectNotSaved] + vbCrLf + path + vbCrLf +
                   LanguageText[msg::PresetsNotSaved] + vbCrLf + reason,
               ErrorStyle);
        return;
    }
    AddRecentFile(path);
    MsgBox(LanguageText[msg::ProjectSaved] + vbCrLf + path,
           platform::vbInformation | platform::vbMsgBoxSetForeground);
    showFileInCaption(path);
}

void frmWizard::cmdRecentFileList_Click() {
    m_frame.mnuRFileList->popup(QCursor::pos());
}

// Choosing a recent file keeps the list's order.
void frmWizard::mnuRecentFileList_Click(int Index) {
    const QString path = RecentFiles[Index];
    // Something there that cannot be read is not "not found": the load names the reason.
    if (!modFile::FileExists(path) && modFile::readProblem(path).isEmpty()) {
        MsgBox(LanguageText[msg::RecentMissing] + vbCrLf + path, ErrorStyle);
        return;
    }
    if (loadProjectFile(path, msg::RecentNotLoaded))
        showLoadedProject(path);
}

// A new project's defaults first, so that nothing of the old project stays behind the loaded one.
// A refused file changes nothing: the project stays as it was, in the record and on the pages.
// The user hears of a refusal once: what was wrong, in the box that says the file was not loaded.
bool frmWizard::loadProjectFile(const QString &path, int notLoadedMessage) {
    const KeptProject before;
    SetDefaultData();
    QString failure;
    if (modFile::LoadProject(path, &failure)) {
        // A failed read keeps the old value only until a project replaces it: the loaded names are the
        // user's to write.
        modIRControl::ForgetNamesUnread();
        return true;
    }
    before.restore();
    QString text = LanguageText[notLoadedMessage] + vbCrLf + path;
    if (!failure.isEmpty())
        text += vbCrLf + vbCrLf + failure;
    MsgBox(text, ErrorStyle);
    return false;
}

// The pages show the loaded project, and the keyboard starts again at the top of the page: the project was
// replaced under the control that had the focus.
void frmWizard::showLoadedProject(const QString &path) {
    FillTabCtrl();
    FillCtrl();
    showFileInCaption(path);
    focusPageStart();
}

void frmWizard::showFileInCaption(const QString &path) {
    setWindowTitle(QStringLiteral("Tolvex - ") + modFile::GetFileName(path));
}

void frmWizard::AddRecentFile(const QString &path) {
    modHelp::AddRecentFile(RecentFiles, path);
    RefreshRecentFileMenu();
}

void frmWizard::RefreshRecentFileMenu() {
    for (int item = 0; item < int(m_frame.mnuRecentFileList.size()); ++item) {
        QAction *action = m_frame.mnuRecentFileList[item];
        action->setText(QString());
        action->setVisible(item == 0);
    }
    for (int item = 0; item < int(m_frame.mnuRecentFileList.size()); ++item) {
        const QString &entry = RecentFiles[item];
        if (entry.isEmpty() || !modFile::FileExists(entry))
            continue;
        QAction *action = m_frame.mnuRecentFileList[item];
        // An "&" in a path is shown, not taken as the item's mnemonic.
        action->setText(
            modHelp::ShortenPath(entry, ShortenedPathLength).replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setVisible(true);
    }
}

// Shown again, not loaded again, while it is open: the box keeps what the user has typed.
void frmWizard::CmdFileInfo_Click() {
    if (!m_fileInfo) {
        m_fileInfo = new frmFileInfo;
        wizard::closeWith(*this, m_fileInfo);
    }
    m_fileInfo->show();
    m_fileInfo->raise();
    m_fileInfo->activateWindow();
}
