/*
 * Helpers shared by the tests' simulated users. They list and name the program's windows and
 * controls, leave a window that opened, and map accessible elements and screen points to widgets
 * and clicks. Clicks go to the window handle, so they take the same path as input from the window
 * system.
 */
#include "harness/UserActions.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QVariant>
#include <QWindow>

#include <algorithm>

namespace harness {

QList<QWidget *> programWindows() {
    QList<QWidget *> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        // Pop-ups and menus have other window types and are left out.
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
            windows << window;
    }
    // Sorted by nameOf, so the order does not depend on the order in which Qt lists top-level
    // widgets.
    std::sort(windows.begin(), windows.end(),
              [](const QWidget *a, const QWidget *b) { return nameOf(*a) < nameOf(*b); });
    return windows;
}

QString nameOf(const QObject &control) {
    const QVariant index = control.property("index");
    const QString name = control.objectName().isEmpty()
                             ? QString::fromLatin1(control.metaObject()->className())
                             : control.objectName();
    return index.isValid() ? name + QLatin1Char('(') + index.toString() + QLatin1Char(')') : name;
}

QString describe(const QWidget &opened) {
    QString text = QString::fromLatin1(opened.metaObject()->className());
    if (!opened.windowTitle().isEmpty())
        text += QStringLiteral(" \"") + opened.windowTitle() + QLatin1Char('"');
    return text;
}

void leaveWithoutChoice(QWidget &opened) {
    // A list's pop-up is a window whose parent is the combo box. Hiding it through the box closes
    // it without taking an entry.
    if (auto *list = qobject_cast<QComboBox *>(opened.parentWidget()); list && opened.isWindow()) {
        list->hidePopup();
        return;
    }
    // Held in a QPointer because Escape may close and delete the window; the checks below then see
    // null.
    const QPointer<QWidget> open(&opened);
    QTest::keyClick(open, Qt::Key_Escape);
    if (!open || !open->isVisible())
        return;
    if (auto *dialog = qobject_cast<QDialog *>(open.data()))
        dialog->reject();
    else
        open->close();
}

int loopLevel() {
    return QThread::currentThread()->loopLevel();
}

QWidget *widgetOf(QAccessibleInterface &element) {
    // Walks up the accessible parents until one wraps a QWidget, and gives null when none does.
    for (QAccessibleInterface *at = &element; at; at = at->parent())
        if (auto *widget = qobject_cast<QWidget *>(at->object()))
            return widget;
    return nullptr;
}

bool isRow(const QAccessibleInterface &element) {
    const QAccessible::Role role = element.role();
    return role == QAccessible::Cell || role == QAccessible::ListItem || role == QAccessible::TreeItem;
}

void clickOnScreen(QWidget &window, QPoint onScreen, bool twice) {
    QWindow *handle = window.windowHandle();
    if (!handle)
        return;
    // The screen point is mapped into the window's own coordinates, which is where QTest delivers
    // a click on a window.
    const QPoint at = window.mapFromGlobal(onScreen);
    if (twice)
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace harness
