#include "harness/ReadOnlyLook.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace harness {

::testing::AssertionResult looksReadOnly(QLineEdit &box) {
    const QString name = box.objectName();
    if (!box.isReadOnly())
        return ::testing::AssertionFailure() << qPrintable(name) << " takes typing";
    // Just inside the frame, above the text.
    const QColor shown = box.grab().toImage().pixelColor(4, 3);
    const QColor window = box.palette().color(QPalette::Window);
    if (shown != window)
        return ::testing::AssertionFailure() << qPrintable(name) << " shows " << qPrintable(shown.name())
                                             << " instead of the window's " << qPrintable(window.name());
    if (!box.window()->isActiveWindow())
        return ::testing::AssertionFailure()
               << "the window of " << qPrintable(name) << " is not active, so a click would tell nothing";
    QWidget *before = QApplication::focusWidget();
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
    if (box.hasFocus())
        return ::testing::AssertionFailure() << qPrintable(name) << " takes the focus from a click";
    if (QApplication::focusWidget() != before)
        return ::testing::AssertionFailure() << "a click on " << qPrintable(name) << " moves the focus";
    return ::testing::AssertionSuccess();
}

} // namespace harness
