/*
 * Checks that a line edit or a list box looks and acts read-only, by grabbing it as an image and
 * by clicking it. Each check returns a googletest assertion result whose failure message names the
 * control and what was seen. looksReadOnly runs the checks in a fixed order and returns the first
 * failure, so a later check runs only when the earlier ones pass. The click comes last because it
 * can move the focus or open a list, and either would change what a grab shows.
 */
#include "harness/ReadOnlyLook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace harness {

namespace {

::testing::AssertionResult showsWindowBackground(QWidget &control) {
    // Just inside the frame, above the text.
    const QColor shown = control.grab().toImage().pixelColor(4, 3);
    // Pixel (4,3) must equal the palette's Window colour exactly; any other colour there fails, an
    // entry field's base colour among them.
    const QColor window = control.palette().color(QPalette::Window);
    if (shown != window)
        return ::testing::AssertionFailure()
               << qPrintable(control.objectName()) << " shows " << qPrintable(shown.name())
               << " instead of the window's " << qPrintable(window.name());
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult clickLeavesTheFocus(QWidget &control) {
    const QString name = control.objectName();
    // A click in an inactive window would leave the focus where it is for any control, so the
    // check fails here rather than pass without meaning.
    if (!control.window()->isActiveWindow())
        return ::testing::AssertionFailure()
               << "the window of " << qPrintable(name) << " is not active, so a click would tell nothing";
    // Whatever held the focus before the click must still hold it afterwards.
    QWidget *before = QApplication::focusWidget();
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.rect().center());
    if (control.hasFocus())
        return ::testing::AssertionFailure() << qPrintable(name) << " takes the focus from a click";
    if (QApplication::focusWidget() != before)
        return ::testing::AssertionFailure() << "a click on " << qPrintable(name) << " moves the focus";
    return ::testing::AssertionSuccess();
}

// Where a list draws its drop-down button: the right end inside its frame, as wide as the box is high.
::testing::AssertionResult nothingWhereAButtonWouldBe(QComboBox &list) {
    const QImage picture = list.grab().toImage();
    const QColor window = list.palette().color(QPalette::Window);
    constexpr int frame = 3;
    // The strip runs from the width minus the height up to the width minus the 3-pixel frame. For
    // a box 100 wide and 22 high, x runs from 78 to 96 and y from 3 to 18.
    for (int x = list.width() - list.height(); x < list.width() - frame; ++x)
        for (int y = frame; y < list.height() - frame; ++y)
            if (picture.pixelColor(x, y) != window)
                return ::testing::AssertionFailure() << qPrintable(list.objectName()) << " draws "
                                                     << qPrintable(picture.pixelColor(x, y).name()) << " at "
                                                     << x << "," << y << " where a drop-down button would be";
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult looksReadOnly(QLineEdit &box) {
    if (!box.isReadOnly())
        return ::testing::AssertionFailure() << qPrintable(box.objectName()) << " takes typing";
    if (auto shown = showsWindowBackground(box); !shown)
        return shown;
    return clickLeavesTheFocus(box);
}

::testing::AssertionResult looksReadOnly(QComboBox &list) {
    // Only an editable list has a line edit, so a list without one passes this check.
    if (list.lineEdit() && !list.lineEdit()->isReadOnly())
        return ::testing::AssertionFailure() << qPrintable(list.objectName()) << " takes typing";
    if (auto shown = showsWindowBackground(list); !shown)
        return shown;
    if (auto blank = nothingWhereAButtonWouldBe(list); !blank)
        return blank;
    if (auto focus = clickLeavesTheFocus(list); !focus)
        return focus;
    // Checked after the click, so a list of entries that the click opened shows here as a visible
    // view.
    if (list.view()->isVisible())
        return ::testing::AssertionFailure()
               << "a click on " << qPrintable(list.objectName()) << " opens its entries";
    return ::testing::AssertionSuccess();
}

} // namespace harness
