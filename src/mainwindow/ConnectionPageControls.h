#pragma once

#include <QList>

#include <array>

class ProgressBar;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace wizard {

// The controls of the connection page (MainPic(1)) that the page's code works with.
struct ConnectionPageControls {
    static constexpr int ComponentPictures = 17;

    // The serial port: search, close, and what the search found.
    QGroupBox *FrameRS232 = nullptr;
    QComboBox *portList = nullptr;
    QComboBox *baudList = nullptr;
    QComboBox *parityList = nullptr;
    QPushButton *cmdSearchCom = nullptr;
    QLabel *lblRunFind = nullptr;
    QPushButton *cmdSearchStopCOM = nullptr;
    QPushButton *cmdPortClose = nullptr;
    QPushButton *cmdQLVLAN = nullptr;
    QLabel *lblModulVersionView = nullptr;
    ProgressBar *PBReadQLV = nullptr;

    // The controller's new baud rate and its factory reset.
    QGroupBox *controllerFrame = nullptr;
    QComboBox *controllerBaudList = nullptr;
    QPushButton *CmdFactory = nullptr;
    QLabel *lblWait = nullptr;

    // The hardware components, the secondary windows and the audio/video reset.
    QListWidget *listQLVComponents = nullptr;
    std::array<QLabel *, ComponentPictures> imgQLVComponents{};
    std::array<QLabel *, 2> imgExist{}; // the absent and the present mark
    QLabel *lblInfo1 = nullptr;         // the absent mark's legend
    QLabel *lblInfo2 = nullptr;         // the present mark's legend
    QPushButton *cmdEditLAN = nullptr;
    QPushButton *cmdEditExpanded = nullptr;
    QPushButton *cmdEditZEBBus = nullptr;
    QPushButton *cmdService = nullptr;
    QPushButton *cmdReset = nullptr;

    // Transferring the whole record.
    QGroupBox *FrameTransfer = nullptr;
    QLabel *imgQLVRefreshAll = nullptr;
    QLabel *imgQLVRefreshAllDisabled = nullptr;
    QPushButton *cmdQLVRefreshAll = nullptr;
    QPushButton *cmdQLVRefreshStop = nullptr;
    QLabel *lblQLVRefreshAll = nullptr;
    ProgressBar *PBTransfer = nullptr;
    QLabel *lblTransferStatus = nullptr;
    QLabel *lblTransferWarn = nullptr;
};

// Places the page's controls on its panel in the state the window opens in.
ConnectionPageControls buildConnectionPage(QWidget &page);

// The page's controls in the order the Tab key reaches them, after the window's file buttons. A control
// left out is reached last, after the controls of the other pages.
[[nodiscard]] QList<QWidget *> tabOrder(const ConnectionPageControls &page);

} // namespace wizard
