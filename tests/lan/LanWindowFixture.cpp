/*
 * Drives the LAN window through Qt Test as a user would. Each test starts from the project's
 * default data, open builds a new window and waits until it is active, and the helpers find
 * controls by name and send real mouse and key events to them.
 */
#include "LanWindowFixture.h"

#include "project/ProjectDefaults.h"

#include <QLineEdit>
#include <QTest>

void LanWindowFixture::SetUp() {
    project::SetDefaultData();
}

void LanWindowFixture::TearDown() {
    m_window.reset();
}

void LanWindowFixture::open() {
    m_window = std::make_unique<frmLAN>();
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

void LanWindowFixture::close() {
    m_window->close();
}

void LanWindowFixture::click(const char *name, int index) {
    auto *pressed = control<QPushButton>(name, index);
    ASSERT_NE(pressed, nullptr);
    ASSERT_TRUE(pressed->isEnabled()) << name;
    QTest::mouseClick(pressed, Qt::LeftButton);
}

void LanWindowFixture::type(QWidget *target, const QString &text) {
    auto *list = qobject_cast<QComboBox *>(target);
    QWidget *editor = list ? list->lineEdit() : target;
    editor->setFocus();
    QTest::keyClicks(editor, text);
}

void LanWindowFixture::retype(QWidget *target, const QString &text) {
    auto *list = qobject_cast<QComboBox *>(target);
    QWidget *editor = list ? list->lineEdit() : target;
    editor->setFocus();
    // Ctrl+A selects the whole text first, so the typed keys replace it instead of being added to
    // it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
}

void LanWindowFixture::screenshot(const QString &name) {
    m_window->grab().save(QStringLiteral("/tmp/tolvex-lan-%1.png").arg(name));
}
