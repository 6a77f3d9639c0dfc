/*
 * Sets up and tears down the user-command editor tests. Each test starts from the default project
 * record and opens the editor only when it calls open, which waits until the window is active. The
 * online variant also opens the serial port to the simulated controller at 9600 baud, no parity,
 * and closes it after the window is gone.
 */
#include "UserCmdFixture.h"

#include "link/modRS232.h"
#include "project/ProjectDefaults.h"

#include <QScrollBar>
#include <QTest>

void UserCmdFixture::SetUp() {
    project::SetDefaultData();
}

void UserCmdFixture::TearDown() {
    m_window.reset();
}

void UserCmdFixture::open() {
    m_window = std::make_unique<frmUserCmd>();
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

void UserCmdFixture::pick(QComboBox &list, int index) {
    list.setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, the signal of a user's pick, so it is emitted
    // here to run the handlers a click on the list would run.
    emit list.activated(index);
}

void UserCmdFixture::showPage(int page) {
    control<QScrollBar>("VScroll1")->setValue(page);
}

void UserCmdFixture::screenshot(const QString &name) {
    m_window->grab().save(QStringLiteral("/tmp/tolvex-%1.png").arg(name));
}

void UserCmdOnline::SetUp() {
    UserCmdFixture::SetUp();
    ASSERT_TRUE(m_controller.isRunning());
    QString parity = QStringLiteral("None");
    ASSERT_TRUE(modRS232::OpenPort(m_controller.portName(), QStringLiteral("9600"), parity));
}

void UserCmdOnline::TearDown() {
    // The base TearDown destroys the window before the port is closed.
    UserCmdFixture::TearDown();
    modRS232::ClosePort();
}

QColor listColour(const QComboBox &list) {
    return list.palette().color(QPalette::Button);
}
