/*
 * Tests of the byte entry in the user command form. Each row has an ASCII box and a HEX box that
 * show the same bytes; typing in one rebuilds the other and stores the row's hex digits in the
 * project's KNX record. The fixture opens the form on that record, and helpers such as ascii, hex,
 * rs232, info and control pick a row's widgets. harness::boxes lists the message boxes that were
 * shown. The cases check the shown texts, the caret, the stored digits, the RS232 flag an edit
 * sets, typing limits, Enter navigation and the code table opened from a row's button.
 */
#include "UserCmdFixture.h"

#include "commands/frmAscCode.h"
#include "harness/Harness.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// Expected text of the zero-byte warning, compared whole, so the CR LF line ends are part of it.
const QString message550 = QStringLiteral(
    "Sie haben einen in HEX eingebenen Befehl im ASCII Format geändert.\r\n"
    "Alle HEX 00 Werte wurden in HEX 7C umgewandelt, diese können nicht in ASCII angezeigt werden.\r\n"
    "Bitte änderen Sie diese entsprechend.\r\n"
    "TIP: Geben Sie Hexwerte immer nach Asciiwerte ein");

// As the record reads it: bytes never written (NULs) are as empty as blanks, and stay so while unedited.
QString storedHex(int k) {
    return UserCmdFixture::knx().UserCmdHex[k].withoutPadding();
}

// A key as the user types it: pressed and released on the box.
void type(QWidget *box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(box, key, modifiers);
}

} // namespace

// The RS232 flag follows the ASCII text. It is switched on when bytes remain after the edit, and
// switched off when row 1's text is deleted to nothing, although it was on before.
TEST_F(UserCmdFixture, typingInTheAsciiBox_rebuildsTheBytesAndSwitchesRS232) {
    // Row 1 starts as AB with RS232 on, so the deletion case can show the flag going off.
    knx().UserCmdHex[1] = QStringLiteral("4142");
    knx().UserCmdOutRS232[1] = project::FlagTrue;
    open();
    const struct {
        const char *name;
        int row;
        std::function<void(EntryBox *)> keys;
        const char *hexShown;
        const char *stored;
        bool rs232;
    } cases[] = {
        {"A then B into an empty row", 0, [](EntryBox *box) { QTest::keyClicks(box, QStringLiteral("AB")); },
         "41 42 ", "4142", true},
        {"everything deleted", 1,
         [](EntryBox *box) {
             box->end(false);
             type(box, Qt::Key_Backspace);
             type(box, Qt::Key_Backspace);
         },
         "", "", false},
        {"a character of the upper half", 2,
         [](EntryBox *box) {
             // ä has no Qt key of its own, so it is sent as text with Key_unknown; it becomes the
             // single byte E4.
             QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("ä"), {});
         },
         "E4 ", "E4", true},
        {"a bar typed is the byte 7C", 3, [](EntryBox *box) { QTest::keyClicks(box, QStringLiteral("|")); },
         "7C ", "7C", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.keys(ascii(c.row));
        // While the user types in the ASCII box, the HEX box shows each pair followed by a blank,
        // as in "41 42 ".
        EXPECT_EQ(hex(c.row)->text(), QString::fromLatin1(c.hexShown));
        EXPECT_EQ(storedHex(c.row), QString::fromLatin1(c.stored));
        EXPECT_EQ(rs232(c.row)->isChecked(), c.rs232);
        EXPECT_EQ(knx().UserCmdOutRS232[c.row], c.rs232 ? project::FlagTrue : project::FlagFalse);
    }
    // The HEX box must first get the focus and then lose it for its tidy-up to run; the second
    // setFocus takes the focus away.
    hex(0)->setFocus();
    ascii(1)->setFocus();
    EXPECT_EQ(hex(0)->text(), QStringLiteral("41 42")) << "leaving the HEX box drops the trailing blank";
}

// Each view is rebuilt from the other on every key; the box being typed in must keep its caret, or the
// next character lands at the end.
TEST_F(UserCmdFixture, editingInTheMiddleOfABox_keepsTheCaretWhereTheUserIs) {
    const auto typed = [](const char *keys) {
        return [keys](EntryBox *box) { QTest::keyClicks(box, QString::fromLatin1(keys)); };
    };
    const auto backspaces = [](int count) {
        return [count](EntryBox *box) {
            for (int i = 0; i < count; ++i)
                type(box, Qt::Key_Backspace);
        };
    };
    const struct {
        const char *name;
        const char *boxName;
        const char *stored;
        int caret;
        std::function<void(EntryBox *)> edit;
        const char *shown;
        int caretAfter;
        const char *storedAfter;
    } cases[] = {
        {"ASCII: B then X after the A of AC", "txtUserASC", "4143", 1, typed("BX"), "ABXC", 3, "41425843"},
        {"ASCII: the B of ABC deleted", "txtUserASC", "414243", 2, backspaces(1), "AC", 1, "4143"},
        {"HEX: a pair typed between two", "txtUserHEX", "4143", 3, typed("42 "), "41 42 43", 6, "414243"},
        {"HEX: lower case typed between two", "txtUserHEX", "4143", 3, typed("4a "), "41 4A 43", 6, "414A43"},
        {"HEX: the middle pair deleted", "txtUserHEX", "414243", 5, backspaces(3), "41 43", 2, "4143"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the whole record so each case starts with only its own stored digits.
        project::ProjectData.KnxSettings = {};
        knx().UserCmdHex[0] = QString::fromLatin1(c.stored);
        open();
        EntryBox *box = control<EntryBox>(c.boxName, 0);
        box->setFocus();
        // The caret counts characters of the shown text. In HEX "41 43", position 3 is just before
        // 43; in ASCII "AC", position 1 is just after A.
        box->setCursorPosition(c.caret);
        c.edit(box);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        // The caret moves only by what was typed or deleted. "42 " typed at 3 ends at 6. Three
        // Backspaces from 5 remove "42" and the blank before it, leaving the caret at 2.
        EXPECT_EQ(box->cursorPosition(), c.caretAfter);
        EXPECT_FALSE(box->hasSelectedText());
        EXPECT_EQ(storedHex(0), QString::fromLatin1(c.storedAfter));
    }
}

// 410042 shows as A|B, the zero byte appearing as a bar. Caret moves, Home, End, modifier keys
// alone and a shift selection change no text, so the zero byte stays, RS232 stays off and no box
// appears.
TEST_F(UserCmdFixture, keysThatDoNotEditTheAsciiText_keepZeroBytes) {
    knx().UserCmdHex[0] = QStringLiteral("410042");
    knx().UserCmdOutLAN[0] = project::FlagTrue;
    open();
    ASSERT_EQ(ascii(0)->text(), QStringLiteral("A|B"));
    const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home,
                            Qt::Key_End,  Qt::Key_Shift, Qt::Key_Control};
    for (Qt::Key key : keys)
        type(ascii(0), key);
    type(ascii(0), Qt::Key_Left, Qt::ShiftModifier);

    EXPECT_EQ(hex(0)->text(), QStringLiteral("41 00 42"));
    EXPECT_EQ(storedHex(0), QStringLiteral("410042"));
    EXPECT_FALSE(rs232(0)->isChecked());
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

// An edit rebuilds the bytes from the ASCII text, in which the zero byte was shown as a bar, so it
// comes back as 7C. A warning box appears for each editing key while a bar remains.
TEST_F(UserCmdFixture, editingAsciiTextWithZeroBytes_turnsThemInto7CAndSaysSo) {
    knx().UserCmdHex[0] = QStringLiteral("410042");
    open();
    ascii(0)->end(false);
    QTest::keyClicks(ascii(0), QStringLiteral("C"));

    EXPECT_EQ(hex(0)->text(), QStringLiteral("41 7C 42 43 "));
    EXPECT_EQ(storedHex(0), QStringLiteral("417C4243"));
    ASSERT_EQ(harness::boxes().shown().size(), 1);
    const auto &box = harness::boxes().shown().first();
    EXPECT_EQ(box.text, message550);
    EXPECT_EQ(box.title, QStringLiteral("Tolvex"));
    EXPECT_EQ(box.style, platform::vbExclamation | platform::vbMsgBoxSetForeground);

    type(ascii(0), Qt::Key_Left);
    EXPECT_EQ(harness::boxes().shown().size(), 1) << "a key that edits nothing asks nothing";
    type(ascii(0), Qt::Key_Backspace);
    EXPECT_EQ(harness::boxes().shown().size(), 2) << "a further edit while a bar remains";
}

// Letters other than a to f and punctuation are dropped, lower case is raised, and typed blanks
// are kept. RS232 is switched on even when the key leaves the box empty, as with g or Backspace.
TEST_F(UserCmdFixture, typingInTheHexBox_passesHexDigitsOnlyButAlwaysSwitchesRS232On) {
    const struct {
        const char *name;
        std::function<void(EntryBox *)> keys;
        const char *shown;
        const char *stored;
    } cases[] = {
        {"g", [](EntryBox *box) { QTest::keyClicks(box, QStringLiteral("g")); }, "", ""},
        {"comma", [](EntryBox *box) { QTest::keyClicks(box, QStringLiteral(",")); }, "", ""},
        {"lower-case b", [](EntryBox *box) { QTest::keyClicks(box, QStringLiteral("b")); }, "B", "B"},
        {"digits and a blank", [](EntryBox *box) { QTest::keyClicks(box, QStringLiteral("4a 3")); }, "4A 3",
         "4A3"},
        {"backspace", [](EntryBox *box) { type(box, Qt::Key_Backspace); }, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        project::ProjectData.KnxSettings = {};
        open();
        c.keys(hex(0));
        EXPECT_EQ(hex(0)->text(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(rs232(0)->isChecked());
        // Every key release in the HEX box stores the row, the switched-on output with it.
        EXPECT_EQ(storedHex(0), QString::fromLatin1(c.stored));
        EXPECT_EQ(knx().UserCmdOutRS232[0], project::FlagTrue);
    }
}

TEST_F(UserCmdFixture, hexText_isFilteredAndShownAsCharacters) {
    // 84 digits is the most the HEX box takes by typing, as the limits test shows.
    const QString digits84 = QStringLiteral("4142").repeated(21);
    const struct {
        const char *name;
        QString inserted;
        QString shown;
        QString ascii;
        QString afterLeaving;
    } cases[] = {
        {"pasted with letters and punctuation", QStringLiteral("zz41, 4x2!"), QStringLiteral("41 42"),
         QStringLiteral("AB"), QStringLiteral("41 42")},
        {"one digit", QStringLiteral("4"), QStringLiteral("4"), QString(), QStringLiteral("4")},
        {"three digits", QStringLiteral("414"), QStringLiteral("414"), QStringLiteral("A\x04"),
         QStringLiteral("41 4")},
        {"84 digits without blanks", digits84, digits84, QStringLiteral("AB").repeated(21),
         QStringLiteral("41 42").repeated(21).replace(QStringLiteral("4241"), QStringLiteral("42 41"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        project::ProjectData.KnxSettings = {};
        open();
        hex(0)->setFocus();
        // insert acts like a paste, and the text is filtered at once. With an odd count, the lone
        // last digit shows as a byte of its own: "414" gives A followed by the character 04.
        hex(0)->insert(c.inserted);
        EXPECT_EQ(hex(0)->text(), c.shown);
        EXPECT_EQ(ascii(0)->text(), QString(c.ascii).replace(QStringLiteral("\\x04"), QString(QChar(4))));
        // Leaving the box regroups the digits into pairs split by blanks: "414" becomes "41 4".
        // The 84 digits, typed without blanks, are split the same way.
        info(1)->setFocus();
        EXPECT_EQ(hex(0)->text(), c.afterLeaving);
    }
    EXPECT_EQ(knx().UserCmdHex[0].value(), QStringLiteral("4142").repeated(21)) << "84 digits fit the record";
}

// Length limits apply only to typing. A stored row of 84 digits shows all 42 of its characters in
// the ASCII box, yet typing there stops at 28. Descriptions stop at 64 characters and HEX at 84.
TEST_F(UserCmdFixture, typingLimits_holdForTheUserButNotForTextSetByCode) {
    const QString digits84 = QStringLiteral("4142").repeated(21);
    knx().UserCmdHex[0] = digits84;
    open();
    EXPECT_EQ(ascii(0)->text().size(), 42) << "shown whole although longer than 28";
    QTest::keyClicks(ascii(1), QStringLiteral("x").repeated(30));
    EXPECT_EQ(ascii(1)->text().size(), 28);
    QTest::keyClicks(info(1), QStringLiteral("y").repeated(70));
    EXPECT_EQ(info(1)->text().size(), 64);
    QTest::keyClicks(hex(2), QStringLiteral("1").repeated(90));
    EXPECT_EQ(hex(2)->text().size(), 84);

    ascii(0)->end(false);
    type(ascii(0), Qt::Key_Backspace);
    EXPECT_EQ(ascii(0)->text().size(), 41) << "a long text can still be shortened";
}

// Enter walks the row's boxes (description, ASCII, HEX), goes from HEX to the next row's
// description, and goes from the last row to the first row of the next page. Page 9 wraps to page
// 0.
TEST_F(UserCmdFixture, enter_walksThroughTheBoxesAndOnToTheNextPage) {
    for (int k = 0; k < project::UserCmdCount; ++k)
        knx().UserCmdInfo[k] = QStringLiteral("Befehl %1").arg(k + 1);
    open();
    const struct {
        int page;
        const char *from;
        int row;
        const char *to;
        int toRow;
        int pageAfter;
    } cases[] = {
        {0, "txtInfo", 0, "txtUserASC", 0, 0}, {0, "txtUserASC", 0, "txtUserHEX", 0, 0},
        {0, "txtUserHEX", 0, "txtInfo", 1, 0}, {0, "txtUserHEX", 3, "txtInfo", 0, 1},
        {9, "txtUserHEX", 3, "txtInfo", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + "(" + std::to_string(c.row) + ") on page " +
                     std::to_string(c.page));
        showPage(c.page);
        EntryBox *from = control<EntryBox>(c.from, c.row);
        from->setFocus();
        type(from, Qt::Key_Return);
        EntryBox *to = control<EntryBox>(c.to, c.toRow);
        EXPECT_EQ(QApplication::focusWidget(), to);
        // The box that gets the focus has its caret at the end and no selection, and the Enter
        // leaves no CR in the box it came from.
        EXPECT_EQ(to->cursorPosition(), to->text().size());
        EXPECT_FALSE(to->hasSelectedText());
        EXPECT_EQ(control<QScrollBar>("VScroll1")->value(), c.pageAfter);
        EXPECT_EQ(from->text().contains(QLatin1Char('\r')), false);
    }
    EXPECT_EQ(info(0)->text(), QStringLiteral("Befehl 1"));
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

// Caret positions 1, 4 and 7 lie inside the pairs 41, 42 and 43. A double click there moves the
// focus to the ASCII box and selects that pair's character.
TEST_F(UserCmdFixture, doubleClickOnAHexPair_selectsItsCharacter) {
    knx().UserCmdHex[0] = QStringLiteral("414243");
    open();
    const struct {
        int caret;
        int selected;
    } cases[] = {{1, 0}, {4, 1}, {7, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caret);
        hex(0)->setFocus();
        hex(0)->setCursorPosition(c.caret);
        // The caret rectangle gives the pixel place of the caret just set, so the double click
        // lands on the chosen pair.
        const QPoint at = hex(0)->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QTest::mouseDClick(hex(0), Qt::LeftButton, {}, at);
        EXPECT_EQ(QApplication::focusWidget(), ascii(0));
        EXPECT_EQ(ascii(0)->selectionStart(), c.selected);
        EXPECT_EQ(ascii(0)->selectedText(), QString(QChar(u'A' + c.selected)));
    }
}

namespace {

// Runs when the code table has opened: clicks its codes, then one of its buttons.
void answerCodeTable(QList<int> codes, int button) {
    // The table opens modally from the button click in the test, so the timer is armed beforehand;
    // its callback then runs while the table is the active modal widget.
    QTimer::singleShot(0, [codes, button] {
        auto *table = qobject_cast<frmAscCode *>(QApplication::activeModalWidget());
        ASSERT_NE(table, nullptr);
        auto *list = table->findChild<QListWidget *>(QStringLiteral("List1"));
        for (int code : codes) {
            QListWidgetItem *item = list->item(code);
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        }
        auto *pressed =
            qobject_cast<QPushButton *>(platform::findControl(*table, QStringLiteral("CmdHex"), button));
        QTest::mouseClick(pressed, Qt::LeftButton);
    });
}

} // namespace

// The cases run in order on one open form, so each starts from the previous result. Ok with no
// code clicked keeps 41 42, and Abbrechen discards the clicks. Ok with 13 and 10 replaces the
// bytes with 0D 0A and switches RS232 on. Kopieren only copies the clicked 30.
TEST_F(UserCmdFixture, codeTableButton_replacesTheBytesOnlyWithOk) {
    knx().UserCmdHex[0] = QStringLiteral("4142");
    open();
    const struct {
        const char *name;
        QList<int> codes;
        int button;
        const char *hexAfter;
        bool rs232After;
        const char *clipboard;
    } cases[] = {
        {"Ok without a click", {}, 2, "41 42", false, "before"},
        {"Abbrechen", {13, 10}, 0, "41 42", false, "before"},
        {"Ok", {13, 10}, 2, "0D 0A", true, "before"},
        {"Kopieren after an Ok", {48}, 1, "0D 0A", true, "30"},
    };
    QApplication::clipboard()->setText(QStringLiteral("before"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answerCodeTable(c.codes, c.button);
        QTest::mouseClick(control<QPushButton>("cmdAscHex", 0), Qt::LeftButton);
        EXPECT_EQ(hex(0)->text(), QString::fromLatin1(c.hexAfter));
        EXPECT_EQ(rs232(0)->isChecked(), c.rs232After);
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.clipboard));
    }
    EXPECT_EQ(storedHex(0), QStringLiteral("0D0A"));
    EXPECT_EQ(knx().UserCmdOutRS232[0], project::FlagTrue);
}
