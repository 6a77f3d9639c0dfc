#pragma once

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

// The four values an object or an up/down group has.
inline constexpr int BusValueSlots = 4;

// The controls of the bus pages that the window's code works with, as the pages' layouts made them.

// Page 3: group and physical address, the active function groups and the up/down groups' values.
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

// Page 4: the bus objects by function group and the objects given values of their own.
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

} // namespace wizard
