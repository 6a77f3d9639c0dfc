#include "controls/BalloonTipWindow.h" // the tip object holds a pointer to its window
#include "controls/CBalloonToolTip.h"
#include "controls/RegisterTab.h"
#include "mainwindow/BusGroupPage.h"
#include "mainwindow/BusObjectPage.h"
#include "mainwindow/ConnectionPage.h"
#include "mainwindow/HeaderStrip.h"
#include "mainwindow/HelpAndContact.h"
#include "mainwindow/RoomZonePage.h"
#include "mainwindow/WelcomePage.h"
#include "mainwindow/WizardControls.h"
#include "mainwindow/frmWizard.h"

#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslation.h"
#include "platform/Settings.h"
#include "project/FileHelpers.h"
#include "project/ProjectFile.h"
#include "text/AnsiLines.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include <optional>

namespace {

using modLanguage::LanguageText;
using platform::MsgBox;

const QString ExitSection = QStringLiteral("Current Programm Exit");
const QString ExitKey = QStringLiteral("Value");
const QString CleanExit = QStringLiteral("TRUE");
const QString RecentSection = QStringLiteral("RecentFileList");
using platform::vbCrLf;

constexpr int GermanColumn = 1;
constexpr int EnglishLanguage = 2;
constexpr int MinimumWidth = 1024;
constexpr int MinimumHeight = 768;
constexpr int ShutdownPauseMs = 500;

constexpr int QuitQuestionStyle = platform::vbYesNo | platform::vbQuestion | platform::vbMsgBoxSetForeground;

// The language number as the settings hold it: a 16-bit number, or 0 when the text is none.
qint16 languageNumber(const QString &text) {
    const std::optional<double> value = platform::numericValue(text);
    if (!value)
        return 0;
    const double rounded = platform::roundHalfEven(*value);
    if (rounded < -32768 || rounded > 32767)
        return 0;
    return static_cast<qint16>(rounded);
}

// The built-in texts and the first column of Language.dat are German; Qt's own defaults are English.
bool qtSpeaksGerman(qint16 languageId) {
    return languageId == 0 || languageId == GermanColumn;
}

QString firstLineOf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return modLanguage::readAnsiLine(file);
}

} // namespace

bool frmWizard::Form_Load() {
    // Nothing is open as the window starts, whatever ran before it.
    closePort();
    SetDefaultData();
    setWindowTitle(QStringLiteral("Tolvex"));
    SetLanguageMenu();
    modLanguage::LanguageID = languageNumber(
        platform::GetSetting(QStringLiteral("Language"), QStringLiteral("ID"), QStringLiteral("2")));
    if (modLanguage::LanguageID != 0)
        modLanguage::LoadLanguage(modLanguage::LanguageID);
    (void)platform::useQtTranslation(qtSpeaksGerman(modLanguage::LanguageID));
    modLanguage::SetFormLanguage(*this, modLanguage::LanguageID == 0);
    if (const QString problem = modLanguage::LanguageFileProblem(); !problem.isEmpty())
        MsgBox(problem, platform::vbExclamation | platform::vbMsgBoxSetForeground);
    showLogoForLanguage();
    m_welcome->showContactTips();
    m_roomZone->setupZoneTabs();
    m_welcome->showVersion();
    readRecentFiles();
    m_welcome->PaintWelcomePage();
    RefreshRecentFileMenu();
    SetHandCursors();
    if (screenTooSmallAndUserQuits())
        return false;

    m_connection->fillLists();

    InitFuncTable();
    // The pages show the record from the start: the input panel, and the address bars and boxes, so that
    // moving one address part keeps the others.
    FillTabCtrl();
    m_busGroups->showAddresses();
    m_busGroups->listQLVFuncGroupActiv_Click();
    m_busObjects->cmbQLVFunc_Click();
    checkLastExit();
    return true;
}

void frmWizard::Form_Unload(qint16 &Cancel) {
    m_shuttingDown = true;
    writeRecentFiles();
    if (MsgBox(LanguageText[msg::ReallyQuit], QuitQuestionStyle) != platform::vbYes) {
        Cancel = 1;
        m_shuttingDown = false;
        return;
    }
    shutDown();
}

// Quit waits for a stop point. The run goes on while the question is open, exactly as without it: the box
// has no event loop of its own under which the run's waits would stall, and a No leaves everything as it
// was; a Yes stops the run at its next stop point and no further box comes.
void frmWizard::askQuitDuringRun() {
    m_shuttingDown = true;
    writeRecentFiles();
    platform::MsgBoxLater(LanguageText[msg::ReallyQuit], QuitQuestionStyle, platform::programTitle,
                          [window = QPointer<frmWizard>(this)](int answer) {
                              if (window)
                                  window->takeQuitAnswer(answer);
                          });
}

void frmWizard::shutDown() {
    // The window is going: nothing may start while the mode flags wait for their reply.
    setEnabled(false);
    autoSave();
    destroyToolTip();
    (void)exchangeOnLink([this] {
        // The user chose to leave: a refusal is not worth holding the end of the program with a box.
        (void)m_connection->sendModeFlagsBack();
        modRS232::LinkPause(ShutdownPauseMs);
    });
    closePort();
    platform::SaveSetting(ExitSection, ExitKey, CleanExit);
    endProgram();
}

void frmWizard::destroyToolTip() {
    if (!m_toolTip)
        m_toolTip = std::make_unique<CBalloonToolTip>();
    m_toolTip->Destroy();
}

// Ends the program at once: the other windows go without their own unload handling.
void frmWizard::endProgram() {
    m_ended = true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window != this && window->isVisible())
            window->hide();
    }
    QCoreApplication::exit(0);
}

void frmWizard::SetLanguageMenu() {
    const QString path = platform::dataFilePath(QStringLiteral("Language.dat"));
    const bool present = modFile::FileExists(path);
    const QString header = present ? firstLineOf(path) : QString();
    for (int entry = 0; entry < int(m_frame.mnuLanguageList.size()); ++entry) {
        const QString caption =
            present ? modLanguage::GetLanguageField(header, entry + 2) : QStringLiteral("Default");
        QAction *item = m_frame.mnuLanguageList[entry];
        item->setText(caption);
        // A column that the file leaves unnamed holds no language; choosing it would only fall back.
        item->setVisible(!caption.trimmed().isEmpty());
    }
}

void frmWizard::showLogoForLanguage() {
    const int holder = modLanguage::LanguageID == EnglishLanguage ? 1 : 0;
    const QString file = m_frame.imgLogoHold[holder]->property("pictureFile").toString();
    m_header->showLogoPicture(file);
}

void frmWizard::readRecentFiles() {
    for (int entry = 0; entry < RecentFileCount; ++entry)
        RecentFiles[entry] = platform::GetSetting(RecentSection, QString::number(entry));
}

void frmWizard::writeRecentFiles() {
    for (int entry = 0; entry < RecentFileCount; ++entry)
        platform::SaveSetting(RecentSection, QString::number(entry), RecentFiles[entry]);
}

bool frmWizard::screenTooSmallAndUserQuits() {
    const QSize screen = m_screenSize ? m_screenSize() : QSize();
    if (!screen.isValid() || screen.width() >= MinimumWidth || screen.height() >= MinimumHeight)
        return false;
    return MsgBox(LanguageText[msg::ScreenTooSmall], platform::vbYesNo | platform::vbQuestion |
                                                         platform::vbMsgBoxSetForeground) == platform::vbYes;
}

void frmWizard::checkLastExit() {
    const QString marker = platform::GetSetting(ExitSection, ExitKey, CleanExit);
    if (marker == CleanExit) {
        platform::SaveSetting(ExitSection, ExitKey, QStringLiteral("FALSE"));
        return;
    }
    MsgBox(LanguageText[msg::UncleanExit] + vbCrLf + LanguageText[msg::AutosaveIsAt] + vbCrLf +
               modFile::AutoSavePath(),
           platform::vbExclamation | platform::vbMsgBoxSetForeground);
}

void frmWizard::showLanguageMenu(QPoint at) {
    m_frame.mnuLanguage->popup(at);
}

void frmWizard::CmdHelp_Click() {
    modHelp::ShowHelpFile();
}

// The choice may come during a run: the box holds nothing up, and the close it leads to asks the quit
// question as a close during a run does.
void frmWizard::mnuLanguageList_Click(int Index) {
    platform::SaveSetting(QStringLiteral("Language"), QStringLiteral("ID"), QString::number(Index + 1));
    platform::MsgBoxLater(LanguageText[msg::RestartForLanguage],
                          platform::vbInformation | platform::vbMsgBoxSetForeground,
                          LanguageText[msg::LanguageTitle], [window = QPointer<frmWizard>(this)](int) {
                              if (window)
                                  window->close();
                          });
}
