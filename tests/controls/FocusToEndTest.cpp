/*
 * Checks that modHelp::FocusToEnd gives a widget the keyboard focus and puts its cursor where the
 * End key would, behind the whole text of a one-line entry box and at the end of the current line
 * of a multi-line box.
 */
#include "controls/FocusToEnd.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

// The user-command editor moves the user on to the next entry box with the cursor behind its text.
TEST(FocusToEnd, entryBoxGetsTheFocusAndItsCursorStandsBehindTheText) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(QStringLiteral("41 42"), &window);
    auto *second = new QLineEdit(QStringLiteral("0D 0A 1B"), &window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    // A widget only reports focus inside the active window, so the test waits for activation
    // rather than fail on a window that is still coming up.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    // With focus and cursor both elsewhere, the call has to move them; "0D 0A 1B" has 8
    // characters, so the cursor is expected at 8.
    second->setCursorPosition(0);

    modHelp::FocusToEnd(second);

    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(second->cursorPosition(), second->text().size());
    EXPECT_EQ(second->text(), QStringLiteral("0D 0A 1B")) << "the key press types nothing";
}

TEST(FocusToEnd, multiLineBoxEndsAtTheEndOfTheCurrentLineAsTheEndKeyDoes) {
    QPlainTextEdit box(QStringLiteral("first line\nsecond"));
    box.show();
    QTextCursor start = box.textCursor();
    start.setPosition(0);
    // From position 0, End stops after "first line" at 10, not at 17, the end of the whole text.
    box.setTextCursor(start);

    modHelp::FocusToEnd(&box);

    EXPECT_EQ(box.textCursor().position(), QStringLiteral("first line").size());
}
