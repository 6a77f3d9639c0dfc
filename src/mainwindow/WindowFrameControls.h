#pragma once

#include <array>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

namespace wizard {

// The controls around the pages that the window's code works with: the header strip, the page panels,
// the bottom bar with the file controls, the lamp and the navigation, the pop-up menus, and the hidden
// holders of the logos.
struct WindowFrame {
    static constexpr int PageCount = 6;
    static constexpr int LanguageEntries = 5;
    static constexpr int RecentFileEntries = 5;

    QLabel *ImgLogo = nullptr;
    QLabel *imgBanner = nullptr;
    QLabel *lblCaption1 = nullptr;
    QLabel *lblCaption2 = nullptr;
    QPushButton *CmdHelp = nullptr;

    std::array<QWidget *, PageCount> MainPic{};

    QWidget *picOptions = nullptr;
    QLabel *lblFileOption = nullptr;
    QPushButton *cmdNew = nullptr;
    std::array<QPushButton *, 2> cmdLoadSave{}; // load, save
    QPushButton *cmdRecentFileList = nullptr;
    QPushButton *CmdFileInfo = nullptr;
    QLabel *shpRS232ConnectionLED = nullptr;
    QLabel *lblRS232Connection = nullptr;
    std::array<QPushButton *, 3> cmdNavi{}; // back, next, quit

    QMenu *mnuLanguage = nullptr;
    std::array<QAction *, LanguageEntries> mnuLanguageList{};
    QMenu *mnuRFileList = nullptr;
    std::array<QAction *, RecentFileEntries> mnuRecentFileList{};

    std::array<QLabel *, 2> imgLogoHold{}; // German, English
};

} // namespace wizard
