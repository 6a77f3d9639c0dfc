#pragma once

#include "link/ComponentMarks.h"
#include "platform/ControlLookup.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

class CBalloonToolTip;
class QComboBox;
class QStackedLayout;
class HeaderStrip;

// The program's main window: a wizard of six pages (MainPic(0) to MainPic(5)) under a header strip and
// above a bottom bar with the file controls, the connection lamps and the navigation buttons. The program
// starts in Form_Load and ends in Form_Unload. Every control keeps the name (and array index) that the
// form texts and the other parts of the program use to reach it.
class frmWizard : public QMainWindow, public ComponentMarks {
    Q_OBJECT

public:
    static constexpr int PageCount = 6;
    static constexpr int RecentFileCount = 10;

    explicit frmWizard(QWidget *parent = nullptr);
    ~frmWizard() override;

    // The start-up sequence. False when the user chose to quit at the screen-size question: the program
    // then ends without showing the window.
    [[nodiscard]] bool Form_Load();
    // The shutdown sequence; sets Cancel to 1 when the user keeps the window open.
    void Form_Unload(qint16 &Cancel);

    // A control of this window by name and, for an element of a control array, index.
    [[nodiscard]] QObject *control(const QString &name, int index = platform::NoIndex) const;
    template <class Control>
    [[nodiscard]] Control *controlAs(const QString &name, int index = platform::NoIndex) const {
        return qobject_cast<Control *>(control(name, index));
    }

    [[nodiscard]] int currentPage() const { return NavIndex; }

    // Where the screen size comes from; tests replace it to play a small screen.
    void setScreenSizeSource(std::function<QSize()> source) { m_screenSize = std::move(source); }

    // The hardware component list of the connection page, as the system query marks it.
    void SetComponentMark(int element, bool present) override;

    // Entry points that other parts of the program call by name.
    void SetDefaultData();
    void FillComPortList(QComboBox &list);
    void PaintWelcomePage();
    void RefreshRecentFileMenu();
    void InitFuncTable();
    void listQLVFuncGroupActiv_Click();
    void cmbQLVFunc_Click();
    void FillEIBKNXList();
    // Refill the room/zone page and the bus pages after the record was replaced.
    void FillTabCtrl();
    void FillCtrl();
    // Writes the whole record to the connected controller.
    void TransferAllData();

    // Handlers, reachable by name as the controls call them.
    void cmdNavi_Click(int Index);
    void imgFlag_Click();
    void mnuLanguageList_Click(int Index);
    void cmdEditExpanded_Click();
    void cmdEditZEBBus_Click();
    void cmdEditLAN_Click();
    void cmdSearchCom_Click();
    void cmdSearchStopCOM_Click();
    void cmdPortClose_Click();
    void Combo5_Click();

    // Form flags shared by the pages' handlers (16-bit truth values, -1 true, 0 false).
    qint16 SuppressEvents = 0;
    qint16 SuppressValueEvents = 0;
    qint16 StopTransfer = 0;

    std::array<QString, RecentFileCount> RecentFiles;

    // Transfer-all, factory reset and zone reset of the connection page.
    void cmdQLVRefreshAll_Click();
    void cmdQLVRefreshStop_Click();
    void CmdFactory_Click();
    void cmdReset_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    QWidget *buildBottomBar();
    void buildMenus();
    void buildHiddenHolders();
    void indexControls();
    void connectHandlers();
    void recordDesignTabOrder();

    void SetLanguageMenu();
    void showLogoForLanguage();
    void setupZoneTabs();
    void showVersion();
    void readRecentFiles();
    void writeRecentFiles();
    [[nodiscard]] bool screenTooSmallAndUserQuits();
    void fillSerialLists();
    void fillComponentList();
    void setComponentPicture(int element, bool present);
    void checkLastExit();
    void endProgram();

    void ShowPage(int page);
    void showHeaderFor(int page);
    void showFileControlsFor(int page);
    void showBusTransferStateFor(bool portOpen);
    void SetPageTabOrder(int page);
    void SetHandCursors();
    void setFileControlsVisible(bool loadSide, bool saveSide);

    // The serial link as the shutdown and the port list need it.
    [[nodiscard]] bool portIsOpen() const;
    void markNoPortOpen();
    void sendModeFlagsBack();
    void closePort();
    [[nodiscard]] int portMaxBaud(const QString &port) const;
    void autoSave();
    void destroyToolTip();
    void openIRControlWindow();
    void openLanWindow();

    // The connection to the controller and what the page shows of it.
    void connectAndReadAll();
    void connectWithoutReading();
    [[nodiscard]] bool openFoundPort();
    void readIRVersion();
    void showSearching();
    [[nodiscard]] QString searchForController();
    void setConnectedState();
    void setSearchFailedState();
    void showControllerWorkAvailable(bool available);
    void showRefreshAllLook(bool available);
    void showLamp(bool connected);
    void lockSecondaryWindows(bool locked);
    void setControlsEnabled(std::initializer_list<const char *> names, bool enabled);
    void finishLinkRun();

    // The transfer-all command on an open port, or after searching for the controller.
    void transferWithOpenPort();
    void searchThenTransfer();

    qint16 NavIndex = 0;
    HeaderStrip *m_header = nullptr;
    // The window's balloon tip; made when first needed.
    std::unique_ptr<CBalloonToolTip> m_toolTip;
    QStackedLayout *m_pages = nullptr;
    QHash<QString, QObject *> m_controls;
    QList<QPointer<QWidget>> m_tabSequence;
    std::function<QSize()> m_screenSize;
    bool m_ended = false;
    // A search, connection or transfer is running; a quit asked for meanwhile waits until it has ended.
    bool m_linkRun = false;
    bool m_closeAfterLinkRun = false;
};
