#pragma once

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

} // namespace wizard
