/*
 * Builds the overview page. One frame fills the page and holds a read-only, non-wrapping box in
 * the system's fixed-width font at 9.75 points, with the save and print buttons below it on the
 * right. The returned struct points to widgets owned by the page's widget tree. tabOrder lists the
 * box first, then save, then print.
 */
#include "mainwindow/OverviewPageControls.h"
#include "mainwindow/WizardControls.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace wizard {

OverviewPageControls buildOverviewPage(QWidget &page) {
    OverviewPageControls controls;
    auto *outer = new QVBoxLayout(&page);
    outer->setContentsMargins(16, 12, 16, 12);
    QGroupBox *box = frame(&page, QStringLiteral("Frame10"));
    // Stretch 1 gives the frame all the height the page offers.
    outer->addWidget(box, 1);
    auto *column = new QVBoxLayout(box);
    auto *overview = make<QPlainTextEdit>(box, QStringLiteral("txtEIBList"));
    overview->setReadOnly(true);
    // No wrapping keeps each line of the overview on one line on screen.
    overview->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont courier = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    courier.setPointSizeF(9.75);
    overview->setFont(courier);
    column->addWidget(overview, 1);
    controls.txtEIBList = overview;
    auto *buttons = new QHBoxLayout;
    // The stretch before the buttons pushes them to the right edge.
    buttons->addStretch(1);
    auto *save = make<QPushButton>(box, QStringLiteral("cmdEIBListSave"));
    save->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton));
    buttons->addWidget(save);
    controls.cmdEIBListSave = save;
    auto *print = make<QPushButton>(box, QStringLiteral("cmdPrintEIBList"));
    print->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    buttons->addWidget(print);
    controls.cmdPrintEIBList = print;
    column->addLayout(buttons);
    return controls;
}

QList<QWidget *> tabOrder(const OverviewPageControls &page) {
    return {page.txtEIBList, page.cmdEIBListSave, page.cmdPrintEIBList};
}

} // namespace wizard
