#pragma once

#include "mainwindow/BusValueSlots.h"

#include <QList>

#include <array>

class ProgressBar;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QWidget;

namespace wizard {

// The controls of the bus group page (page 3) that its code works with, as its layout made them: group and
// physical address, the active function groups and the up/down groups' values.
struct BusGroupPageControls {
    static constexpr int SelectButtons = 3;
    static constexpr int Arrows = 2;

    QGroupBox *FrameGrpAdr = nullptr;
    QScrollBar *VSAdrArea = nullptr;
    QLineEdit *txtAdrArea = nullptr;
    QScrollBar *VSAdrLine = nullptr;
    QLineEdit *txtAdrLine = nullptr;
    QGroupBox *FramePhyAdr = nullptr;
    QScrollBar *VSAdrAreaPhy = nullptr;
    QLineEdit *txtAdrAreaPhy = nullptr;
    QScrollBar *VSAdrLinePhy = nullptr;
    QLineEdit *txtAdrLinePhy = nullptr;
    QScrollBar *VSAdrMemberPhy = nullptr;
    QLineEdit *txtAdrMemberPhy = nullptr;

    QGroupBox *FrameFuncGrp = nullptr;
    QListWidget *listQLVFuncGroupActiv = nullptr;
    QLabel *lblAdr1 = nullptr;
    // 0: all groups, 1: none, 2: not offered.
    std::array<QPushButton *, SelectButtons> cmdQLVFuncGroupActivSelect{};
    QPushButton *cmdUserCmdEdit = nullptr;

    // The values panel is the only element of its control array.
    std::array<QWidget *, 1> picHoldValue2{};
    QLabel *lblNewValueCaption = nullptr;
    // 0: the values can be edited, 1: they cannot.
    std::array<QLabel *, Arrows> imgArrow{};
    std::array<QLabel *, BusValueSlots> lblNewValue{};
    std::array<QFrame *, BusValueSlots> shpNewValue{};
    std::array<QComboBox *, BusValueSlots> cmbNewValue{};
    QLabel *lblNewValueStd = nullptr;

    QPushButton *cmdQLVRefreshFuncGrp = nullptr;
    QLabel *lblQLVRefreshFuncGrp = nullptr;
    QLabel *imgQLVRefreshFuncGrp = nullptr;
    QLabel *imgQLVRefreshFuncGrp2 = nullptr;
    ProgressBar *PBDUS = nullptr;
};

// Places the page's controls on its panel in the state the window opens in.
BusGroupPageControls buildBusGroupPage(QWidget &page);

// The page's controls in the order the Tab key reaches them, after the window's file buttons. A control
// left out is reached last, after the controls of the other pages.
[[nodiscard]] QList<QWidget *> tabOrder(const BusGroupPageControls &page);

} // namespace wizard
