#pragma once

#include <QList>

class QLabel;
class QToolButton;
class QWidget;

namespace wizard {

// The controls of the welcome page (MainPic(0)) that the page's code works with.
struct WelcomePageControls {
    // Hidden sources of the pictures painted onto the page, at their own places.
    QLabel *PicQLV = nullptr;
    QLabel *PicGermany = nullptr;
    QLabel *PicStemp = nullptr;
    QLabel *PicIso = nullptr;
    QLabel *PicGermanyMini = nullptr;
    // The small map that shows the large one while it is held down.
    QLabel *PicGermanyShow = nullptr;
    QLabel *lblWeb = nullptr;
    QLabel *lblEmail = nullptr;
    // The flag that opens the language menu: a button, so that the keyboard and screen readers reach it.
    QToolButton *imgFlag = nullptr;
    QLabel *lblVersionInfo = nullptr;
};

// Places the page's controls on its panel in the state the window opens in.
WelcomePageControls buildWelcomePage(QWidget &page);

// The page's controls in the order the Tab key reaches them, after the window's file buttons.
[[nodiscard]] QList<QWidget *> tabOrder(const WelcomePageControls &page);

} // namespace wizard
