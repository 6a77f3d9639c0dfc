/*
 * Drives the main window's bus pages the way a user would: it moves between pages with the cmdNavi
 * buttons, clicks buttons, picks combo entries and reads the page's list widgets, all found by
 * object name through the inherited control lookup. TearDown closes the serial port before the
 * base teardown runs, so a port opened by openPortTo is closed when the test ends.
 */
#include "BusPagesFixture.h"

#include "link/modRS232.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

void BusPagesFixture::showPage(int page) {
    // Each pass clicks cmdNavi index 1 to move forward when the current page is below the target,
    // and index 0 to move back otherwise. The assertion ends the loop if a click leaves the page
    // unchanged, so a dead button cannot make it spin forever.
    while (window().currentPage() != page) {
        const int before = window().currentPage();
        click(QStringLiteral("cmdNavi"), before < page ? 1 : 0);
        ASSERT_NE(window().currentPage(), before);
    }
}

void BusPagesFixture::openPortTo(const QString &portName) {
    QString parity = QStringLiteral("N");
    // Opens the port at 9600 baud with no parity and fails the test at once if it cannot be
    // opened.
    ASSERT_TRUE(modRS232::OpenPort(portName, QStringLiteral("9600"), parity));
}

void BusPagesFixture::TearDown() {
    // The port is closed before the base teardown, so it is already closed when the window is
    // taken down.
    modRS232::ClosePort();
    WizardFixture::TearDown();
}

void BusPagesFixture::click(const QString &name, int index) {
    QTest::mouseClick(control<QPushButton>(name, index), Qt::LeftButton);
}

void BusPagesFixture::choose(const QString &combo, int index, int entry) {
    control<QComboBox>(combo, index)->setCurrentIndex(entry);
}

QListWidget &BusPagesFixture::groupList() {
    return *control<QListWidget>(QStringLiteral("listQLVFuncGroupActiv"));
}

QComboBox &BusPagesFixture::groupChoice() {
    return *control<QComboBox>(QStringLiteral("cmbQLVFunc"));
}

QListWidget &BusPagesFixture::objectList() {
    return *control<QListWidget>(QStringLiteral("listQLVFunc"));
}

QListWidget &BusPagesFixture::changedList() {
    return *control<QListWidget>(QStringLiteral("listQLVModified"));
}

QStringList BusPagesFixture::textsOf(const QListWidget &list) {
    QStringList texts;
    // Row order is kept, so callers can compare the whole list, order included.
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

bool BusPagesFixture::shown(const QString &name, int index) {
    // isVisibleTo asks whether the widget would be visible once the window is shown, so the answer
    // does not depend on whether the window itself is on screen.
    return control<QWidget>(name, index)->isVisibleTo(&window());
}

void BusPagesFixture::pickObject(int group, int object) {
    // The object list is searched only after the group has been set, and rows are matched by their
    // Qt::UserRole number, not by row position or text.
    groupChoice().setCurrentIndex(group);
    for (int row = 0; row < objectList().count(); ++row) {
        if (objectList().item(row)->data(Qt::UserRole).toInt() == object) {
            objectList().setCurrentRow(row);
            return;
        }
    }
    // Reached only when no row carries the number. The failure is non-fatal, so the test goes on
    // to report whatever else differs.
    ADD_FAILURE() << "object " << object << " is not in group " << group;
}
