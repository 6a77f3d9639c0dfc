/*
 * Runs a line edit through the desktop's standard editing shortcuts, sent with QTest as the key
 * sequences the platform binds to them, and checks the text and the clipboard after each one. It
 * stops at the first step that goes wrong and returns a gtest failure naming the box and what it
 * held. The steps build on each other: undo, redo and the second undo act on the cut made just
 * before them.
 */
#include "harness/EditingKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>

namespace harness {

namespace {

void press(QLineEdit &box, QKeySequence::StandardKey key) {
    QTest::keySequence(&box, QKeySequence(key));
}

} // namespace

::testing::AssertionResult editingKeysWork(QLineEdit &box) {
    const QString name = box.objectName();
    const QString original = box.text();
    if (original.isEmpty())
        return ::testing::AssertionFailure() << qPrintable(name) << " holds no text to edit";
    // Clearing the selection and the clipboard first means neither the select all nor the copy
    // check can pass on something left from before.
    box.setFocus(Qt::OtherFocusReason);
    box.deselect();
    QClipboard &clipboard = *QApplication::clipboard();
    clipboard.clear();

    press(box, QKeySequence::SelectAll);
    if (box.selectedText() != original)
        return ::testing::AssertionFailure() << "select all in " << qPrintable(name) << " selected \""
                                             << qPrintable(box.selectedText()) << "\"";
    press(box, QKeySequence::Copy);
    if (clipboard.text() != original)
        return ::testing::AssertionFailure()
               << "copy in " << qPrintable(name) << " gave \"" << qPrintable(clipboard.text()) << "\"";
    // Cleared again so that the check after cut sees only what cut put on the clipboard, not the
    // copy's text.
    clipboard.clear();
    // Selecting everything again makes cut take the whole text, so an empty box afterwards is the
    // expected result.
    press(box, QKeySequence::SelectAll);
    press(box, QKeySequence::Cut);
    if (!box.text().isEmpty() || clipboard.text() != original)
        return ::testing::AssertionFailure()
               << "cut in " << qPrintable(name) << " left \"" << qPrintable(box.text()) << "\" and put \""
               << qPrintable(clipboard.text()) << "\" on the clipboard";
    // Undo, redo and undo again check that the undo history holds the cut as one step, in both
    // directions.
    press(box, QKeySequence::Undo);
    if (box.text() != original)
        return ::testing::AssertionFailure()
               << "undo in " << qPrintable(name) << " gave \"" << qPrintable(box.text()) << "\"";
    press(box, QKeySequence::Redo);
    if (!box.text().isEmpty())
        return ::testing::AssertionFailure()
               << "redo in " << qPrintable(name) << " gave \"" << qPrintable(box.text()) << "\"";
    press(box, QKeySequence::Undo);
    if (box.text() != original)
        return ::testing::AssertionFailure()
               << "a second undo in " << qPrintable(name) << " gave \"" << qPrintable(box.text()) << "\"";
    return ::testing::AssertionSuccess();
}

} // namespace harness
