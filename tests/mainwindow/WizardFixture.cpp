/*
 * Starts the main window for tests the way the program does: the function tables are copied from
 * the build folder beside the program, the screen size is injected, the load routine runs, and the
 * window is shown only when that routine says to go on. The fixture also writes the language file
 * the start-up reads, builds each secondary window over the main window, and sends close requests
 * the way the window system does. start must run before window() or secondaryWindows(), and
 * TearDown destroys the main window so that each test begins with a new one.
 */
#include "WizardFixture.h"

#include "harness/Harness.h"

#include "commands/frmAscCode.h"
#include "commands/frmIRControl.h"
#include "commands/frmIREIB.h"
#include "commands/frmUserCmd.h"
#include "lan/frmLAN.h"
#include "lan/frmSearchLAN.h"
#include "mainwindow/frmFileInfo.h"
#include "mainwindow/frmService.h"
#include "mainwindow/frmZEBBus.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <QWindow>

namespace {

// The function tables are installed beside the program; without them start-up warns and uses its
// built-in copies.
void putFunctionTablesBesideTheProgram() {
    // QFile::copy does not overwrite a file that already exists, and its result is ignored, so a
    // table already beside the program stays as it is.
    for (const char *table : {"EIBFunc01.qld", "EIBFunc02.qld"}) {
        const QString name = QLatin1String(table);
        QFile::copy(QDir(harness::binaryFolder()).filePath(name),
                    QDir(harness::programFolder()).filePath(name));
    }
}

} // namespace

void windowSystemClose(QWidget &window) {
    QCloseEvent request;
    // The event goes to the QWindow rather than to the widget, so it takes the close-box path
    // instead of QWidget::close(); the widget needs a native window for windowHandle() to give
    // one.
    QCoreApplication::sendEvent(window.windowHandle(), &request);
}

bool WizardFixture::start(QSize screen) {
    putFunctionTablesBesideTheProgram();
    m_window = std::make_unique<frmWizard>();
    // The size is captured by value, so the window gets the same size each time it asks.
    m_window->setScreenSizeSource([screen] { return screen; });
    // When Form_Load refuses, the window is kept unshown until TearDown, so the test can still
    // inspect it.
    const bool goesOn = m_window->Form_Load();
    if (goesOn)
        m_window->show();
    return goesOn;
}

void WizardFixture::writeLanguageFile(const QStringList &lines) {
    // WriteOnly truncates any earlier file; if opening fails, ASSERT_TRUE returns from this
    // function only.
    QFile file(QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each line is written in Latin-1 and ended with CR LF.
    for (const QString &line : lines)
        file.write(line.toLatin1() + "\r\n");
}

std::vector<std::unique_ptr<QWidget>> WizardFixture::secondaryWindows() {
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<frmUserCmd>(&window()));
    windows.push_back(std::make_unique<frmAscCode>(&window()));
    windows.push_back(std::make_unique<frmIRControl>(&window()));
    // frmIREIB is built twice, with 0 and with 1, so both variants are checked.
    windows.push_back(std::make_unique<frmIREIB>(0, &window()));
    windows.push_back(std::make_unique<frmIREIB>(1, &window()));
    windows.push_back(std::make_unique<frmLAN>(&window()));
    windows.push_back(std::make_unique<frmSearchLAN>(&window()));
    // These two get no parent. The windows that do have the main window as parent, so the caller
    // must drop the vector before TearDown; otherwise the main window deletes them first.
    windows.push_back(std::make_unique<frmService>());
    windows.push_back(std::make_unique<frmFileInfo>());
    windows.push_back(std::make_unique<frmZEBBus>(&window()));
    return windows;
}

void WizardFixture::TearDown() {
    m_window.reset();
}
