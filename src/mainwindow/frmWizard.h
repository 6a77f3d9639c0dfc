#pragma once

#include "controls/RunGate.h"
#include "mainwindow/PageHost.h"
#include "mainwindow/WindowFrameControls.h"
#include "platform/ControlLookup.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <array>
#include <functional>
#include <memory>

class CBalloonToolTip;
class QStackedLayout;
class QTimer;
class HeaderStrip;
namespace wizard {
class BusGroupPage;
class BusObjectPage;
class ConnectionPage;
class OverviewPage;
class RoomZonePage;
class WelcomePage;
class WizardPage;
} // namespace wizard

// The program's main window: a wizard of six pages (MainPic(0) to MainPic(5)) under a header strip and
// above a bottom bar with the file controls, the connection lamps and the navigation buttons. The program
// starts in Form_Load and ends in Form_Unload. Every control keeps the name (and array index) that the
// form texts and the other parts of the program use to reach it.
class frmWizard : public QMainWindow, private wizard::PageHost {
    Q_OBJECT

public:
    static constexpr int PageCount = wizard::WindowFrame::PageCount;
    static constexpr int RecentFileCount = 10;

    explicit frmWizard(QWidget *parent = nullptr);
    ~frmWizard() override;

    // The start-up sequence. False when the user chose to quit at the screen-size question: the program
    // then ends without showing the window.
    [[nodiscard]] bool Form_Load();
    // The shutdown sequence; sets Cancel to 1 when the user keeps the window open.
    void Form_Unload(qint16 &Cancel);

    // A control of this window by name and, for an element of a control array, index: the way the tests
    // reach a control. The window's own code holds its controls typed, as the layout made them.
    [[nodiscard]] QObject *control(const QString &name, int index = platform::NoIndex) const;
    template <class Control>
    [[nodiscard]] Control *controlAs(const QString &name, int index = platform::NoIndex) const {
        return qobject_cast<Control *>(control(name, index));
    }

    [[nodiscard]] int currentPage() const { return NavIndex; }
    // The pages that the tests and the benchmarks drive by their handlers.
    [[nodiscard]] wizard::ConnectionPage &connectionPage() const { return *m_connection; }
    [[nodiscard]] wizard::RoomZonePage &roomZonePage() const { return *m_roomZone; }
    [[nodiscard]] wizard::BusObjectPage &busObjectPage() const { return *m_busObjects; }
    [[nodiscard]] wizard::OverviewPage &overviewPage() const { return *m_overview; }

    // Where the screen size comes from; tests replace it to play a small screen.
    void setScreenSizeSource(std::function<QSize()> source) { m_screenSize = std::move(source); }

    // Steps of the start and of the file menu that the tests also take by themselves: a new project's values
    // in the record, the recent-file menu from RecentFiles, and the room/zone page and the bus pages refilled
    // after the record was replaced.
    void SetDefaultData();
    void RefreshRecentFileMenu();
    void FillTabCtrl();
    void FillCtrl();

    // The navigation buttons' handler: the tests and benchmarks page through the window with it.
    void cmdNavi_Click(int Index);

    // Form flags shared by the pages' handlers.
    bool SuppressEvents = false;
    bool SuppressValueEvents = false;

    std::array<QString, RecentFileCount> RecentFiles;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    QWidget *buildBottomBar();
    void buildMenus();
    void buildHiddenHolders();
    void indexControls();
    void connectHandlers();
    void recordDesignTabOrder();

    void InitFuncTable();
    void mnuLanguageList_Click(int Index);

    void SetLanguageMenu();
    void showLogoForLanguage();
    void readRecentFiles();
    void writeRecentFiles();
    [[nodiscard]] bool screenTooSmallAndUserQuits();
    void checkLastExit();
    // The shutdown after the user confirmed it: autosave, mode flags back, port closed, clean-exit marker.
    void shutDown();
    void endProgram();

    void ShowPage(int page);
    void showHeaderFor(int page);
    void showFileControlsFor(int page);
    void SetPageTabOrder(int page);
    // Puts the keyboard at the first control of the page in view that takes it, with its focus frame shown.
    void focusPageStart();
    void SetHandCursors();
    // The six pages in their order.
    [[nodiscard]] std::array<wizard::WizardPage *, PageCount> pages() const;
    void setFileControlsVisible(bool loadSide, bool saveSide);

    // The serial link as the shutdown needs it.
    void closePort();
    void destroyToolTip();

    // The controller's port vanished: the link has closed it already. The page shows it at once; the
    // not-connected state and the one message follow when no run holds the link any longer.
    void watchForLostPort();
    void portLost(const QString &reason);
    void showPortLost();

    // What the pages ask of the window (wizard::PageHost). A run on the link (search and read, transfers,
    // resets, the bus pages' transfers, the zone re-read) holds the link for its whole length; a quit
    // asked for meanwhile is asked at once without holding the run up, and a Yes stops the run and closes
    // the window as it ends (runs::closeAfterRun).
    [[nodiscard]] bool runOnLink(const std::function<void()> &run) override;
    [[nodiscard]] bool exchangeOnLink(const std::function<void()> &exchange) override;
    [[nodiscard]] QList<QWidget *> atHandDuringRuns() const;
    [[nodiscard]] bool &suppressEvents() override { return SuppressEvents; }
    [[nodiscard]] bool &suppressValueEvents() override { return SuppressValueEvents; }
    [[nodiscard]] bool programEnded() const override { return m_ended; }
    void autoSave() override;
    void showLamp(bool connected) override;
    void showLanguageMenu(QPoint at) override;
    void refillPages() override;

    void askQuitDuringRun();
    void takeQuitAnswer(int answer);
    // A run or a single exchange of the window on the link, through the gate.
    [[nodiscard]] bool goOnLink(const std::function<void()> &run, runs::Run::Course course);

    qint16 NavIndex = 0;
    HeaderStrip *m_header = nullptr;
    wizard::WindowFrame m_frame;
    wizard::WelcomePage *m_welcome = nullptr;
    wizard::ConnectionPage *m_connection = nullptr;
    // The window's balloon tip; made when first needed.
    std::unique_ptr<CBalloonToolTip> m_toolTip;
    QStackedLayout *m_pages = nullptr;
    QHash<QString, QObject *> m_controls;
    QList<QPointer<QWidget>> m_tabSequence;
    std::function<QSize()> m_screenSize;
    bool m_ended = false;
    // From the quit question to the end of the program: further close requests are ignored.
    bool m_shuttingDown = false;
    // Watches the open port for a device that vanished while nothing is sent.
    QTimer *m_portWatch = nullptr;
    QString m_portLostReason;
    bool m_portLostPending = false;

    wizard::RoomZonePage *m_roomZone = nullptr;
    // EIB/KNX bus pages and the group-address overview.
    wizard::BusGroupPage *m_busGroups = nullptr;
    wizard::BusObjectPage *m_busObjects = nullptr;
    wizard::OverviewPage *m_overview = nullptr;

    // Project files and recent files, file description, service dialog, welcome page, help and links.
public:
    void cmdNew_Click();
    void cmdLoadSave_Click(int Index);
    void cmdRecentFileList_Click();
    void mnuRecentFileList_Click(int Index);
    void CmdFileInfo_Click();
    void AddRecentFile(const QString &path);
    void lblRS232Connection_DblClick();
    void CmdHelp_Click();

private:
    void connectFileAndWelcomeHandlers();
    // False, after one box with the reason and the message of that number, when the file was refused.
    [[nodiscard]] bool loadProjectFile(const QString &path, int notLoadedMessage);
    void showLoadedProject(const QString &path);
    void showFileInCaption(const QString &path);

    QPointer<QWidget> m_fileInfo;
};
