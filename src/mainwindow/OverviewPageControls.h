#pragma once

#include <QList>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace wizard {

// The controls of the overview page (page 5) that its code works with.
struct OverviewPageControls {
    QPlainTextEdit *txtEIBList = nullptr;
    QPushButton *cmdEIBListSave = nullptr;
    QPushButton *cmdPrintEIBList = nullptr;
};

// Places the page's controls on its panel in the state the window opens in.
OverviewPageControls buildOverviewPage(QWidget &page);

// The page's controls in the order the Tab key reaches them, after the window's file buttons. A control
// left out is reached last, after the controls of the other pages.
[[nodiscard]] QList<QWidget *> tabOrder(const OverviewPageControls &page);

} // namespace wizard
