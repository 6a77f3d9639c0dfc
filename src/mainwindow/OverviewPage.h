#pragma once

#include "mainwindow/OverviewPageControls.h"
#include "mainwindow/WizardPage.h"

#include <functional>
#include <memory>

class QPrinter;

namespace wizard {

// Page 5: the group-address overview, built anew each time the page is shown, saved as a text file or
// printed.
class OverviewPage : public WizardPage {
    Q_OBJECT

public:
    OverviewPage(PageHost &host, QWidget *parent);

    [[nodiscard]] const OverviewPageControls &controls() const { return m_controls; }
    [[nodiscard]] QList<QWidget *> tabOrder() const override { return wizard::tabOrder(m_controls); }
    // Saving and printing would write out a record that a read may have filled only in part.

    void FillEIBKNXList();
    void cmdEIBListSave_Click();
    void cmdPrintEIBList_Click();
    // Where the overview is printed: the default printer; tests print to a PDF file.
    void setPrinterSource(std::function<std::unique_ptr<QPrinter>()> source) {
        m_printer = std::move(source);
    }

private:
    void printOverview(QPrinter &printer);

    OverviewPageControls m_controls;
    // The text the box shows, as built: the file holds the record's bytes, which the box shows alike (a
    // no-break space as a blank, a lone CR or LF in a name as a line end).
    QString m_overview;
    std::function<std::unique_ptr<QPrinter>()> m_printer;
};

} // namespace wizard
