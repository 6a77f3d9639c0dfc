/*
 * Fills the overview box with the bus overview text, stamped with the current date and time, and
 * saves or prints that text. Saving writes m_overview, the text as it was built. Printing draws
 * the box's text with QPainter, either on the printer that setPrinterSource supplies or on the
 * system's default printer. Each printer failure, from a missing printer to an unfinished job, is
 * reported in one message box titled with the printer-system text.
 */
#include "mainwindow/OverviewPage.h"

#include "mainwindow/BusOverview.h"

#include "controls/CtlDlgSndModul.h"
#include "controls/RunGate.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "project/FileHelpers.h"
#include "project/TimeStamp.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QDateTime>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace wizard {

namespace {

using modLanguage::LanguageText;

using platform::vbCrLf;
// Size of the printed text. Only the font family is taken from the box; its 9.75-point size is
// not.
constexpr int PrintPointSize = 8;

void reportPrinterError(const QString &description) {
    platform::MsgBox(description, platform::vbExclamation | platform::vbMsgBoxSetForeground,
                     LanguageText[msg::PrinterSystem]);
}

} // namespace

OverviewPage::OverviewPage(PageHost &host, QWidget *parent)
    : WizardPage(host, 5, parent), m_controls(buildOverviewPage(*this)) {
    runs::connect(m_controls.cmdEIBListSave, &QPushButton::clicked, this,
                  &OverviewPage::cmdEIBListSave_Click);
    runs::connect(m_controls.cmdPrintEIBList, &QPushButton::clicked, this,
                  &OverviewPage::cmdPrintEIBList_Click);
}

void OverviewPage::FillEIBKNXList() {
    QPlainTextEdit *box = m_controls.txtEIBList;
    box->clear();
    // The stored copy is what Save writes, whatever the box shows afterwards.
    m_overview = wizard::busOverviewText(modHelp::ShownDateTime(QDateTime::currentDateTime()));
    box->setPlainText(m_overview);
}

void OverviewPage::cmdEIBListSave_Click() {
    // The filter string holds a description and a pattern, each followed by a NUL character.
    const QChar nul(u'\0');
    const QString path = CtlDlgSndModul::ShowFileDialog(window(), 1, QStringLiteral("Textfile"),
                                                        QStringLiteral("Textfile (*.txt)") + nul +
                                                            QStringLiteral("*.txt") + nul,
                                                        QStringLiteral("*.txt"), QString());
    // An empty or blank path ends here, with nothing written and no message shown.
    if (path.trimmed().isEmpty())
        return;
    QString reason;
    // On failure, WriteTextFile fills reason, which the error box shows under the path.
    if (modFile::WriteTextFile(path, m_overview, &reason))
        platform::MsgBox(LanguageText[msg::OverviewSaved] + vbCrLf + path,
                         platform::vbInformation | platform::vbMsgBoxSetForeground);
    else
        platform::MsgBox(LanguageText[msg::OverviewNotSaved] + vbCrLf + path + vbCrLf + reason,
                         platform::vbCritical | platform::vbMsgBoxSetForeground);
}

void OverviewPage::cmdPrintEIBList_Click() {
    const int answer = platform::MsgBox(
        LanguageText[msg::AskPrintOverview],
        platform::vbYesNo | platform::vbQuestion | platform::vbMsgBoxSetForeground, LanguageText[msg::Print]);
    if (answer != platform::vbYes)
        return;
    // A printer source, when set, replaces the default printer and skips the printer check. The
    // QPrinter it returns is freed when this branch returns.
    if (m_printer) {
        const std::unique_ptr<QPrinter> printer = m_printer();
        printOverview(*printer);
        return;
    }
    // Without a default printer, QPrinterInfo returns a null entry; the user is told and nothing
    // prints.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        reportPrinterError(LanguageText[msg::NoPrinter]);
        return;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter());
    printOverview(printer);
}

// Line by line in the box's font at 8 points, a new page whenever the next line would not fit.
void OverviewPage::printOverview(QPrinter &printer) {
    QFont font(m_controls.txtEIBList->font().family(), PrintPointSize);
    font.setStyleHint(QFont::Monospace);
    // Each piece split at LF becomes one printed line. A line wider than the page is not wrapped.
    const QStringList lines = m_controls.txtEIBList->toPlainText().split(QLatin1Char('\n'));
    QPainter painter;
    if (!painter.begin(&printer)) {
        reportPrinterError(LanguageText[msg::PrintNotStarted]);
        return;
    }
    painter.setFont(font);
    // Both the metrics and the page height come from the painter, so they are in the same units.
    const QFontMetrics metrics = painter.fontMetrics();
    const int pageHeight = painter.viewport().height();
    int top = 0;
    for (const QString &line : lines) {
        // Example: with a line height of 10 and top at pageHeight - 5, the line would not fit, so
        // it goes to the top of a new page.
        if (top + metrics.height() > pageHeight) {
            // The painter is ended before the message so the job is closed first.
            if (!printer.newPage()) {
                painter.end();
                reportPrinterError(LanguageText[msg::PageNotStarted]);
                return;
            }
            top = 0;
        }
        // drawText takes the baseline, so adding the ascent puts the top of the line at top.
        painter.drawText(0, top + metrics.ascent(), line);
        top += metrics.lineSpacing();
    }
    // end() finishes the job; a false return means the job did not complete.
    if (!painter.end())
        reportPrinterError(LanguageText[msg::PrintNotFinished]);
}

} // namespace wizard
