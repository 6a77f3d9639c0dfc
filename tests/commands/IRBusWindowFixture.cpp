/*
 * Test fixture for the bus IR window, which runs on a record reset to its defaults before each
 * test. open replaces any earlier window with a new one, then waits until it is active, and close
 * or TearDown destroy it.
 */
#include "IRBusWindowFixture.h"

#include "project/ProjectDefaults.h"

#include <QTest>

void IRBusWindow::SetUp() {
    project::SetDefaultData();
}

void IRBusWindow::TearDown() {
    m_window.reset();
}

void IRBusWindow::open(int busType) {
    m_window = std::make_unique<frmIREIB>(busType);
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

void IRBusWindow::close() {
    m_window.reset();
}

void IRBusWindow::pick(int row, int index) {
    QComboBox &shown = *list(row);
    shown.setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's pick, so the
    // signal is sent by hand to reach the window's handler.
    emit shown.activated(index);
}

void IRBusWindow::showOutput(int output) {
    outputList()->setCurrentIndex(output - 1);
}

void IRBusWindow::screenshot(const QString &name) {
    m_window->grab().save(QStringLiteral("/tmp/tolvex-%1.png").arg(name));
}

QColor listBackground(const QComboBox &list) {
    return list.palette().color(QPalette::Button);
}

QColor listTextColour(const QComboBox &list) {
    return list.palette().color(QPalette::ButtonText);
}
