#pragma once

#include "mainwindow/BusValueSlots.h"

#include <QList>

#include <array>

class ProgressBar;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace wizard {

// The controls of the bus object page (page 4) that its code works with, as its layout made them: the bus
// objects by function group and the objects given values of their own.
struct BusObjectPageControls {
    static constexpr int EditMarks = 12;
    static constexpr int SwitchPictures = 5;

    QGroupBox *FrameFuncValue = nullptr;
    QComboBox *cmbQLVFunc = nullptr;
    QListWidget *listQLVFunc = nullptr;
    // The changed-object marks beside the first rows of listQLVFunc.
    std::array<QLabel *, EditMarks> imgQLVFuncEdit{};
    QLabel *lblFuncCaption2 = nullptr;
    QLabel *lblOptionValueStd2 = nullptr;
    QPushButton *cmdAddList = nullptr;
    QPushButton *cmdRemoveList = nullptr;
    QListWidget *listQLVModified = nullptr;

    QWidget *picHoldValue = nullptr;
    QLabel *lblFuncCaption = nullptr;
    QLabel *lblOptionValueStd = nullptr;
    QLabel *imSwitchShow = nullptr;
    std::array<QLabel *, BusValueSlots> lblOptionValue{};
    std::array<QFrame *, BusValueSlots> shpNewFuncValue{};
    std::array<QComboBox *, BusValueSlots> cmbOptionValue{};
    // The hidden holders of the switch pictures imSwitchShow shows.
    std::array<QLabel *, SwitchPictures> imgSwitch{};

    QPushButton *cmdRefreshFuncValue = nullptr;
    QLabel *lblQLVRefreshMod = nullptr;
    QLabel *imgRefreshFuncValue = nullptr;
    QLabel *imgRefreshFuncValue2 = nullptr;
    ProgressBar *PBarFuv = nullptr;
};

// Places the page's controls on its panel in the state the window opens in.
BusObjectPageControls buildBusObjectPage(QWidget &page);

// The page's controls in the order the Tab key reaches them, after the window's file buttons. A control
// left out is reached last, after the controls of the other pages.
[[nodiscard]] QList<QWidget *> tabOrder(const BusObjectPageControls &page);

} // namespace wizard
