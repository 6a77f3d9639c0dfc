/*
 * Drives the list as a user does, by clicks, keys, typed, pasted and composed text, the row menu
 * and the scroll bar, and checks the events raised in order, the item selected, the scroll
 * position and where the keys go. Key helpers send each press and release to whichever widget has
 * the focus at that moment, since navigation keys move the focus in between. A row menu opens
 * while the click or key that opens it is still being handled, so answerNextMenu arms a timer
 * beforehand that finds the open menu and answers it. Table tests call freshList so each case
 * starts from a new, filled list.
 */
#include "TextListboxFixture.h"

#include "harness/Harness.h"
#include "text/LanguageText.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>
#include <map>

namespace {

// A key as the desktop delivers it into the given widget: the press to it once it has the focus, the
// release to wherever the focus is then (navigation keys move the focus in between).
void pressKey(QWidget *widget, Qt::Key key, const QString &character = {}) {
    // The press goes to the focus widget rather than to widget itself, so the key lands where a
    // real one would even if setFocus did not take.
    widget->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, character);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, character);
    // Read again after the press, the focus widget may by now be another row's box when Up, Down
    // or Enter moved it.
    QApplication::sendEvent(QApplication::focusWidget(), &release);
}

// A key pressed wherever the focus is now, its release going to wherever the focus is then.
void pressWhereTheFocusIs(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The modifiers go on both press and release, as Shift does for Backtab.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    // A menu that the press opened may leave the window without the focus when it closes.
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    if (QWidget *now = QApplication::focusWidget())
        QApplication::sendEvent(now, &release);
}

void typeText(QWidget *widget, const QString &characters) {
    // Qt numbers the keys of plain letters and the space bar by their upper-case character.
    for (const QChar c : characters)
        pressKey(widget, Qt::Key(c.toUpper().unicode()), QString(c));
}

struct MenuSeen {
    QStringList entries; // "Title (disabled)", "---", "One"
};

// Answers the next row menu as soon as it is open: records what it shows, then lets act close it.
void answerNextMenu(MenuSeen &seen, std::function<void(QMenu *)> act) {
    // On the heap because it must outlive this call: it polls every 5 ms until a menu is the
    // active pop-up, then stops and deletes itself.
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, act] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll->stop();
        poll->deleteLater();
        // Separators are logged as "---" and disabled entries get " (disabled)", so a test can
        // compare the whole menu as one list of strings.
        for (const QAction *action : menu->actions())
            seen.entries << (action->isSeparator()
                                 ? QStringLiteral("---")
                                 : action->text() + (action->isEnabled() ? "" : " (disabled)"));
        // act is expected to close the menu, by choosing an entry or pressing Esc.
        act(menu);
    });
    poll->start();
}

void choose(QMenu *menu, const QString &text) {
    for (QAction *action : menu->actions())
        if (action->text() == text) {
            // Clicks the centre of the entry's rectangle inside the menu, as a user would.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    ADD_FAILURE() << "menu has no entry " << text.toStdString();
    // A missing entry fails the test and closes the menu so the test can go on.
    menu->close();
}

} // namespace

// fill(12) selects item 11, then item 4 is selected before the log is cleared. A click on the
// selected row reports TextLeaving for its item once and later clicks there only Click; a click
// that moves the selection reports leaving the old item every time, which is why item 4 is
// reported twice. Item 7 shows both: reached from 6 it reports TextLeaving(6), clicked again
// TextLeaving(7), then only Click.
TEST_F(TextListboxTest, clicksReportLeavingOncePerItemAndWheneverTheSelectionMoves) {
    fill(12);
    list->setListIndex(4);
    takeEvents();
    struct Step {
        int row;
        QStringList events;
    };
    const Step steps[] = {
        {4, {"TextLeaving(4)", "Click"}}, {4, {"Click"}},
        {6, {"TextLeaving(4)", "Click"}}, {7, {"TextLeaving(6)", "Click"}},
        {7, {"TextLeaving(7)", "Click"}}, {7, {"Click"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.row);
        QTest::mouseClick(caption(step.row), Qt::LeftButton);
        EXPECT_EQ(takeEvents(), step.events);
        EXPECT_EQ(list->ListIndex(), step.row);
        EXPECT_EQ(highlightedRows(), QList<int>{step.row});
        EXPECT_EQ(QApplication::focusWidget(), text(step.row));
    }
}

// fill(12) leaves item 11 selected, so a click in row 3 first reports leaving item 11. A click in
// the second box reports TextLeaving2 and keeps the keys there; one on the second caption raises
// ClickCaption2 instead of Click; every other cell puts the keys into the row's first box.
TEST_F(TextListboxTest, eachCellOfARowSelectsItAndRaisesItsEvent) {
    struct Case {
        const char *cell;
        std::function<QWidget *(int)> widget;
        QStringList events;
        bool focusInSecondBox;
    };
    const Case cases[] = {
        {"caption", [this](int r) -> QWidget * { return caption(r); }, {"TextLeaving(11)", "Click"}, false},
        {"text", [this](int r) -> QWidget * { return text(r); }, {"TextLeaving(11)", "Click"}, false},
        {"text2", [this](int r) -> QWidget * { return text2(r); }, {"TextLeaving2(11)", "Click"}, true},
        {"caption2",
         [this](int r) -> QWidget * { return caption2(r); },
         {"TextLeaving(11)", "ClickCaption2"},
         false},
        {"buttonHold",
         [this](int r) -> QWidget * { return buttonHold(r); },
         {"TextLeaving(11)", "Click"},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell);
        freshList();
        fill(12);
        takeEvents();
        QTest::mouseClick(c.widget(3), Qt::LeftButton);
        EXPECT_EQ(takeEvents(), c.events);
        EXPECT_EQ(list->ListIndex(), 3);
        EXPECT_EQ(QApplication::focusWidget(), c.focusInSecondBox ? text2(3) : text(3));
    }
}

// Removing the last of 12 items with autorefresh off leaves row 11 showing it; clicks there raise
// nothing and the selection stays at item 10.
TEST_F(TextListboxTest, clickOnARowThatNoLongerHoldsAnItemChangesNothing) {
    fill(12);
    list->setAutorefresh(false);
    list->RemoveItem(11);
    takeEvents();
    ASSERT_FALSE(caption(11)->isHidden()) << "without a refresh the row still shows the removed item";

    QTest::mouseClick(caption(11), Qt::LeftButton);
    QTest::mouseClick(text(11), Qt::LeftButton);

    EXPECT_EQ(takeEvents(), QStringList());
    EXPECT_EQ(list->ListIndex(), 10);
}

// Selecting item 20 of 30 with autorefresh off sets the scroll bar to 9, yet the rows still show
// items from the top, as row 2's Caption 2 confirms; the click must select item 2, not item 11,
// which is row 2 at position 9.
TEST_F(TextListboxTest, clickOnARowAfterAnUnshownScrollSelectsTheItemTheRowShows) {
    fill(30);
    list->setListIndex(0);
    list->setAutorefresh(false);
    list->setListIndex(20);
    ASSERT_EQ(scrollBar()->value(), 9);
    ASSERT_EQ(caption(2)->text(), "Caption 2");
    list->setAutorefresh(true);

    QTest::mouseClick(caption(2), Qt::LeftButton);

    EXPECT_EQ(list->ListIndex(), 2);
}

// Each of four cells in different rows must give exactly one click event, Click or ClickCaption2,
// and one DblClick, with DblClick last.
TEST_F(TextListboxTest, doubleClickIsOneClickAndOneDoubleClick) {
    fill(12);
    for (QWidget *cell : std::initializer_list<QWidget *>{caption(3), text(4), text2(5), caption2(6)}) {
        SCOPED_TRACE(cell->objectName().toStdString());
        takeEvents();
        // The desktop delivers a double click as a click, then a press that is also the double click, then
        // a release.
        QTest::mouseClick(cell, Qt::LeftButton);
        QTest::mousePress(cell, Qt::LeftButton);
        QTest::mouseDClick(cell, Qt::LeftButton);
        QTest::mouseRelease(cell, Qt::LeftButton);
        const QStringList seen = takeEvents();
        EXPECT_EQ(seen.count("DblClick"), 1) << seen.join(' ').toStdString();
        EXPECT_EQ(seen.count("Click") + seen.count("ClickCaption2"), 1) << seen.join(' ').toStdString();
        EXPECT_EQ(seen.last(), "DblClick");
    }
}

// Item 9 is selected and its row shows the buttons. The first click on a button reports leaving
// item 9, then ClickCaption2 and the button's event for item 9; the second leaves out the leaving,
// as a row click does once it has been reported.
TEST_F(TextListboxTest, rowButtonsSelectTheirRowAndReportTheItem) {
    for (int number = 1; number <= 4; ++number) {
        SCOPED_TRACE(number);
        freshList();
        fill(12);
        list->setEnabledButton(true);
        list->setListIndex(9);
        takeEvents();
        const QString buttonEvent = QStringLiteral("Button%1Click(9)").arg(number);

        QTest::mouseClick(rowButton(9, number), Qt::LeftButton);
        EXPECT_EQ(takeEvents(), QStringList({"TextLeaving(9)", "ClickCaption2", buttonEvent}));
        QTest::mouseClick(rowButton(9, number), Qt::LeftButton);
        EXPECT_EQ(takeEvents(), QStringList({"ClickCaption2", buttonEvent}));
        EXPECT_EQ(QApplication::focusWidget(), rowButton(9, number)) << "the keys stay at the button pressed";
    }
}

// Each header label, numbered from 0, raises HeadCaptionClick with its number only, and the
// selection stays at item 4, where fill(5) left it.
TEST_F(TextListboxTest, headerClicksReportTheLabelAndChangeNothingElse) {
    fill(5);
    takeEvents();
    for (int k = 0; k < TextListbox::HeaderCount; ++k) {
        QTest::mouseClick(header(k), Qt::LeftButton);
        EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("HeadCaptionClick(%1)").arg(k)});
    }
    EXPECT_EQ(list->ListIndex(), 4);
}

// Each case fills a list, selects an item, may click a row, then sends one key to a box of row row
// and checks the events, the selection, the scroll position and the box the keys end in.
TEST_F(TextListboxTest, navigationKeysMoveTheSelectionThroughTheGrid) {
    struct Case {
        const char *name;
        int items;
        int selectFirst; // ListIndex set first, which scrolls by the selection rule
        int clickRow;    // then a click on this row's caption, -1 for none
        bool secondBox;
        int row;
        Qt::Key key;
        QStringList events;
        int listIndex;
        int position;
        bool focusInSecondBox;
        int focusRow;
    };
    // In upInTopRowScrolls, selecting item 16 of 96 puts item 5 at the top, the click on row 0
    // selects it, and Up selects item 4 and scrolls the top to 4 with the keys staying in row 0.
    // In downAtTheEndStays the top is 84 with item 95 selected; Down moves nothing but still
    // reports TextLeaving(95) and KeyUp for item 95.
    const Case cases[] = {
        {"upAtTheTopStays",
         96,
         0,
         -1,
         false,
         0,
         Qt::Key_Up,
         {"TextLeaving(0)", "KeyUp(38,0,0)"},
         0,
         0,
         false,
         0},
        {"upInTopRowScrolls",
         96,
         16,
         0,
         false,
         0,
         Qt::Key_Up,
         {"TextLeaving(5)", "Click", "KeyUp(38,0,4)"},
         4,
         4,
         false,
         0},
        {"downInBottomRowScrolls",
         96,
         11,
         -1,
         false,
         11,
         Qt::Key_Down,
         {"TextLeaving(11)", "Click", "KeyUp(40,0,12)"},
         12,
         1,
         false,
         11},
        {"downAtTheEndStays",
         96,
         95,
         -1,
         false,
         11,
         Qt::Key_Down,
         {"TextLeaving(95)", "KeyUp(40,0,95)"},
         95,
         84,
         false,
         11},
        {"downInMiddle",
         20,
         3,
         -1,
         false,
         3,
         Qt::Key_Down,
         {"TextLeaving(3)", "Click", "KeyUp(40,0,4)"},
         4,
         0,
         false,
         4},
        {"enterGoesToSecondBox",
         20,
         3,
         -1,
         false,
         3,
         Qt::Key_Return,
         {"TextLeaving(3)", "KeyUp2(13,0,3)"},
         3,
         0,
         true,
         3},
        {"downInSecondBoxStaysInSecondColumn",
         20,
         3,
         -1,
         true,
         3,
         Qt::Key_Down,
         {"TextLeaving2(3)", "Click2", "KeyUp2(40,0,4)"},
         4,
         0,
         true,
         4},
        {"upInSecondBoxStaysInSecondColumn",
         20,
         3,
         -1,
         true,
         3,
         Qt::Key_Up,
         {"TextLeaving2(3)", "Click2", "KeyUp2(38,0,2)"},
         2,
         0,
         true,
         2},
        {"enterInSecondBoxGoesToNextRow",
         20,
         3,
         -1,
         true,
         3,
         Qt::Key_Enter,
         {"TextLeaving2(3)", "Click2", "KeyUp(13,0,4)"},
         4,
         0,
         false,
         4},
        {"enterInSecondBoxOfLastItemStays",
         5,
         4,
         -1,
         true,
         4,
         Qt::Key_Return,
         {"TextLeaving2(4)", "KeyUp2(13,0,4)"},
         4,
         0,
         true,
         4},
    };
    // KeyUp reports the item selected after the key, with the code the case pairs with its key (38
    // for Up, 40 for Down, 13 for Return and Enter). Click or Click2 appears only when the
    // selection moved, and Enter in the second box goes down into the next row's first box, or
    // stays where there is no next item.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshList();
        fill(c.items);
        list->setListIndex(c.selectFirst);
        if (c.clickRow >= 0)
            QTest::mouseClick(caption(c.clickRow), Qt::LeftButton);
        takeEvents();
        QLineEdit *box = c.secondBox ? text2(c.row) : text(c.row);
        const QString before = box->text();

        // Up and Down carry no character; Return and Enter carry a carriage return, as a keyboard
        // sends it, which must not end up in the box.
        pressKey(box, c.key, c.key == Qt::Key_Up || c.key == Qt::Key_Down ? QString() : QStringLiteral("\r"));

        EXPECT_EQ(takeEvents(), c.events);
        EXPECT_EQ(list->ListIndex(), c.listIndex);
        EXPECT_EQ(scrollBar()->value(), c.position);
        EXPECT_EQ(list->TopIndex(), c.position);
        EXPECT_EQ(QApplication::focusWidget(), c.focusInSecondBox ? text2(c.focusRow) : text(c.focusRow));
        EXPECT_EQ(box->text().size(), before.size()) << "navigation keys put no character into a box";
    }
}

// Typing x into row 2 selects item 2 after leaving item 11, then raises KeyDown with the
// upper-case code 88, KeyPress with the character 120 and KeyUp, and the item's text takes the
// character; the same in the second box raises the events ending in 2.
TEST_F(TextListboxTest, typingRaisesKeyEventsAndStoresTheTextOnRelease) {
    fill(12);
    takeEvents();

    typeText(text(2), "x");
    EXPECT_EQ(takeEvents(), QStringList({"TextLeaving(11)", "Click", "KeyDown(88,0,2)", "KeyPress(120,2)",
                                         "KeyUp(88,0,2)"}));
    EXPECT_EQ(list->Text(2), "Text 2x");
    EXPECT_EQ(list->ListIndex(), 2) << "the row the focus is in is the selected one";
    EXPECT_EQ(highlightedRows(), QList<int>{2}) << "...and shows so";

    typeText(text2(5), "y");
    EXPECT_EQ(takeEvents(), QStringList({"TextLeaving2(2)", "Click2", "KeyDown2(89,0,5)", "KeyPress2(121,5)",
                                         "KeyUp2(89,0,5)"}));
    EXPECT_EQ(list->SecondText(5), "Second 5y");
}

// A trailing blank typed into the box is stored as it is until Refresh shows the item again and
// trims it.
TEST_F(TextListboxTest, trailingBlankStaysUntilTheItemIsShownAgain) {
    fill(12);
    typeText(text(2), " ");
    EXPECT_EQ(list->Text(2), "Text 2 ");
    list->Refresh();
    EXPECT_EQ(list->Text(2), "Text 2");
}

// Handlers drop a key by setting it to 0 and replace it by setting another value. With the cursor
// at 0, q is dropped and a becomes A, giving "AText 2"; Backspace is dropped instead of deleting
// the A; Delete becomes End and moves the cursor to the end, where z lands: "AText 2z".
TEST_F(TextListboxTest, keyHandlersCanDropOrReplaceKeysAndCharacters) {
    fill(12);
    QObject::connect(list, &TextListbox::KeyPress, [](int &ascii, int) {
        if (ascii == 'q')
            ascii = 0;
        else if (ascii == 'a')
            ascii = 'A';
    });
    QObject::connect(list, &TextListbox::KeyDown, [](int &code, int, int) {
        if (code == 8) // Backspace
            code = 0;
        else if (code == 46) // Delete becomes End
            code = 35;
    });
    text(2)->setCursorPosition(0);

    typeText(text(2), "qa");
    pressKey(text(2), Qt::Key_Backspace, QStringLiteral("\b"));
    pressKey(text(2), Qt::Key_Delete);
    typeText(text(2), "z");

    EXPECT_EQ(list->Text(2), "AText 2z");
}

// setCaption shows the rows again; the text pasted into row 2's box was stored as the item's text,
// so both keep it.
TEST_F(TextListboxTest, pastedTextIsKeptWhenTheRowsAreShownAgain) {
    fill(12);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    text(2)->selectAll();
    text(2)->paste();

    list->setCaption(0, "refresh");

    EXPECT_EQ(list->Text(2), "pasted");
    EXPECT_EQ(text(2)->text(), "pasted");
}

// The texts go to the controller, one Windows-1252 byte per character: a character the code page cannot
// hold is not taken, whichever way it comes into a box. The box and the item keep the text they held, and
// once the box shows it again a message names the characters the edit held; the texts the host sets are
// shown as they are.
TEST_F(TextListboxTest, editsWithCharactersOutsideTheCodePageAreNotTakenAndTheCharactersNamed) {
    // Each case edits a box of a fresh list in another way and must leave both the box and the
    // item as they were. The message naming the refused characters appears only once pending
    // events are processed; a refused character pasted twice is named once, and U+20AC, which the
    // code page holds, is not named.
    modLanguage::SetDefaultMessages(true);
    const QString omega = QString::fromUtf8("\u03A9");
    const QString television = QString::fromUtf8("\U0001F4FA");
    const QString omegaRefused =
        QString::fromUtf8("Das Zeichen \u03A9 (U+03A9) kann der QLV nicht speichern; "
                          "die Eingabe wurde nicht \u00FCbernommen.");
    const struct {
        const char *how;
        int row;
        bool second;
        std::function<void(QLineEdit *)> edit;
        QString refused;
    } cases[] = {
        {"typed", 2, false, [&](QLineEdit *box) { pressKey(box, Qt::Key_unknown, omega); }, omegaRefused},
        {"typed beyond 16 bits", 3, true, [&](QLineEdit *box) { pressKey(box, Qt::Key_unknown, television); },
         QString::fromUtf8("Das Zeichen \U0001F4FA (U+1F4FA) kann der QLV nicht speichern; die Eingabe wurde "
                           "nicht \u00FCbernommen.")},
        {"pasted", 4, true,
         [](QLineEdit *box) {
             QApplication::clipboard()->setText(QString::fromUtf8("\u4E2D \u20AC \u6587 \u4E2D"));
             box->setFocus(Qt::OtherFocusReason);
             box->paste();
         },
         QString::fromUtf8("Die Zeichen \u4E2D (U+4E2D), \u6587 (U+6587) kann der QLV nicht speichern; die "
                           "Eingabe wurde nicht \u00FCbernommen.")},
        {"composed by an input method", 5, false,
         [&](QLineEdit *box) {
             box->setFocus(Qt::OtherFocusReason);
             QInputMethodEvent composed;
             composed.setCommitString(QString::fromUtf8("\u20AC") + omega);
             QApplication::sendEvent(box, &composed);
         },
         omegaRefused},
        {"set by an accessibility tool", 6, false,
         [&](QLineEdit *box) {
             QAccessible::queryAccessibleInterface(box)->setText(QAccessible::Value, "TV " + omega);
         },
         omegaRefused},
        {"replaced by an accessibility tool", 7, true,
         [&](QLineEdit *box) {
             QAccessible::queryAccessibleInterface(box)->editableTextInterface()->replaceText(0, 2, omega);
         },
         omegaRefused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        freshList();
        fill(12);
        // Drops messages from earlier cases so only this case's message is compared.
        harness::boxes().clear();
        QLineEdit *box = c.second ? text2(c.row) : text(c.row);
        const QString before = box->text();
        c.edit(box);
        EXPECT_EQ(box->text(), before);
        EXPECT_EQ(c.second ? list->SecondText(c.row) : list->Text(c.row), before);
        EXPECT_EQ(harness::boxes().texts(), QStringList()) << "named only once the box shows its text";
        QCoreApplication::processEvents();
        EXPECT_EQ(harness::boxes().texts(), QStringList{c.refused});
    }

    // What the code page holds is taken, and the host's own texts are shown as they are, not refused.
    freshList();
    fill(12);
    harness::boxes().clear();
    typeText(text(2), QString::fromUtf8("\u00E4\u20AC"));
    list->setText(3, "NO" + omega);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->Text(2), QString::fromUtf8("Text 2\u00E4\u20AC"));
    EXPECT_EQ(text(3)->text(), "NO" + omega);
    EXPECT_EQ(harness::boxes().texts(), QStringList());
}

// Entry 0 is the title, shown disabled and followed by a separator; entries are trimmed and blank
// ones left out, so "  Three " shows as "Three" and a title of blanks gives neither title nor
// separator. AfterMenuShow reports the chosen index, 0 when Esc closes the menu, and index 127 can
// be set and chosen.
TEST_F(TextListboxTest, rowMenuShowsTheSetEntriesAndReportsTheChoice) {
    struct Case {
        const char *name;
        std::map<int, QString> captions;
        QStringList shown;
        QString choice; // empty: the menu is closed with Esc
        int menuIndex;
    };
    const Case cases[] = {
        {"titleAndTwoChoices",
         {{0, "Title"}, {1, "One"}, {3, "  Three "}},
         {"Title (disabled)", "---", "One", "Three"},
         "Three",
         3},
        {"escapeChoosesNothing",
         {{0, "Title"}, {1, "One"}, {3, "Three"}},
         {"Title (disabled)", "---", "One", "Three"},
         {},
         0},
        {"noTitle", {{0, "   "}, {127, "Last"}}, {"Last"}, "Last", 127},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshList();
        fill(12);
        list->setEnabledMenu(true);
        list->setListIndex(6);
        for (const auto &[index, text] : c.captions)
            list->setMenuCaption(index, text);
        takeEvents();

        MenuSeen seen;
        // Armed before the click, because the menu opens while the click is handled.
        answerNextMenu(seen, [&c](QMenu *menu) {
            if (c.choice.isEmpty())
                QTest::keyClick(menu, Qt::Key_Escape);
            else
                choose(menu, c.choice);
        });
        QTest::mouseClick(menuButton(6), Qt::LeftButton);

        EXPECT_EQ(seen.entries, c.shown);
        EXPECT_EQ(takeEvents(), QStringList({"TextLeaving(6)", "BeforeMenuShow(6)",
                                             QStringLiteral("AfterMenuShow(6,%1)").arg(c.menuIndex)}));
    }
}

// The menu button answers the keys of a button that opens a menu: Space, Return and Enter open the row's menu
// under the button (the pointer may be anywhere), the choice is reported as a click's is, and the keys stay
// at the button while the row shows the choice. Return and Enter go no further, to a button of the window.
TEST_F(TextListboxTest, menuButtonOpensTheMenuUnderItselfByKeysAndKeepsTheFocus) {
    fill(12);
    list->setEnabledMenu(true);
    list->setEnabledButton(true);
    list->setListIndex(6);
    list->setMenuCaption(0, "Title");
    list->setMenuCaption(1, "One");
    list->setMenuCaption(2, "Two");
    // Shows the chosen entry in the row's second caption, as a host would, so the menu button's
    // cell changes.
    QObject::connect(list, &TextListbox::AfterMenuShow, [this](int index, int choice) {
        if (choice > 0)
            list->setCaption2(index, list->MenuCaption(choice));
    });
    QToolButton *button = menuButton(6);
    // The menu must open under the button even though the pointer is not over it.
    ASSERT_FALSE(button->rect().contains(button->mapFromGlobal(QCursor::pos())))
        << "the pointer is elsewhere";

    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        // As a desktop leaves it when a pop-up menu closes.
        QApplication::setActiveWindow(window.get());
        button->setFocus(Qt::TabFocusReason);
        takeEvents();
        MenuSeen seen;
        QPoint shownAt;
        answerNextMenu(seen, [&shownAt](QMenu *menu) {
            shownAt = menu->pos();
            choose(menu, "Two");
        });
        pressWhereTheFocusIs(key);
        EXPECT_EQ(seen.entries, QStringList({"Title (disabled)", "---", "One", "Two"}));
        // The menu's top-left corner is at the button's bottom-left corner in screen coordinates.
        EXPECT_EQ(shownAt, button->mapToGlobal(QPoint(0, button->height())));
        // filter keeps only the entries containing "Menu", so other events the key raises stay out
        // of the comparison.
        EXPECT_EQ(takeEvents().filter(QStringLiteral("Menu")),
                  QStringList({"BeforeMenuShow(6)", "AfterMenuShow(6,2)"}));
        EXPECT_EQ(window->focusWidget(), button);
        // Puts the cell back to One so the next key's choice of Two is again a change.
        list->setCaption2(6, "One");
    }
}

// A screen reader learns the menu button as one that opens a menu, named by its row and column, with the
// choice its cell shows as its value and, since a button's value is not said on this platform, in its name.
TEST_F(TextListboxTest, menuButtonSaysTheChoiceItsCellShows) {
    // Header 4 names the menu column, so the name reads caption, header, colon, second caption;
    // setting the second caption renames the button at once.
    fill(12);
    list->setEnabledMenu(true);
    list->setHeadCaption(4, "Mode");
    list->setListIndex(6);
    list->setCaption2(6, "3 Repeated");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(menuButton(6));
    EXPECT_EQ(accessible->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("3 Repeated"));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Caption 6 Mode: 3 Repeated"));
    EXPECT_TRUE(
        accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    list->setCaption2(6, "1 Normal");
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Caption 6 Mode: 1 Normal"));
}

// Neither an empty menu nor one with only a title has an entry to choose: BeforeMenuShow is still
// raised, but no menu opens and no AfterMenuShow follows.
TEST_F(TextListboxTest, rowMenuWithoutChoicesIsNotShown) {
    for (const QString &title : {QString(), QStringLiteral("Only a title")}) {
        freshList();
        fill(12);
        list->setEnabledMenu(true);
        list->setListIndex(6);
        list->setMenuCaption(0, title);
        takeEvents();

        QTest::mouseClick(menuButton(6), Qt::LeftButton);

        EXPECT_EQ(takeEvents(), QStringList({"TextLeaving(6)", "BeforeMenuShow(6)"}));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

// The BeforeMenuShow handler writes entry 2 for the item; the menu, built after that event, shows
// it, and with no entry 0 it has no title.
TEST_F(TextListboxTest, entriesWrittenBeforeTheMenuShowsAppearInIt) {
    fill(12);
    list->setEnabledMenu(true);
    list->setListIndex(6);
    QObject::connect(list, &TextListbox::BeforeMenuShow, [this](int index) {
        list->setMenuCaption(2, QStringLiteral("For item %1").arg(index));
    });
    MenuSeen seen;
    answerNextMenu(seen, [](QMenu *menu) { choose(menu, "For item 6"); });

    QTest::mouseClick(menuButton(6), Qt::LeftButton);

    EXPECT_EQ(seen.entries, QStringList{"For item 6"});
    EXPECT_EQ(takeEvents().last(), "AfterMenuShow(6,2)");
}

// Down moves the selection from item 5 to 6 and raises Click while the key is still handled; the
// buttons of row 6 clicked then raise nothing, so the log holds only the key's events.
TEST_F(TextListboxTest, buttonsPressedWhileTheListIsUpdatingDoNothing) {
    fill(12);
    list->setEnabledMenu(true);
    list->setEnabledButton(true);
    list->setMenuCaption(1, "One");
    list->setListIndex(5);
    // The host reacts to the selection move of a key by pressing buttons of the new row; the key is still
    // being handled then.
    QObject::connect(list, &TextListbox::Click, [this] {
        menuButton(6)->click();
        rowButton(6, 1)->click();
    });
    takeEvents();

    pressKey(text(5), Qt::Key_Down);

    EXPECT_EQ(takeEvents(), QStringList({"TextLeaving(5)", "Click", "KeyUp(40,0,6)"}));
}

// fill(30) leaves item 29 selected and item 18 at the top; one step up moves the top to 17 without
// an event, and a drag of the slider to 5 moves the top to item 5 and raises a single Scroll.
TEST_F(TextListboxTest, scrollBarMovesTheRowsAndReportsDragging) {
    fill(30);
    takeEvents();

    scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(list->TopIndex(), 17);
    EXPECT_EQ(caption(0)->text(), "Caption 17");
    EXPECT_EQ(takeEvents(), QStringList());

    scrollBar()->setSliderDown(true);
    scrollBar()->setSliderPosition(5);
    scrollBar()->setSliderDown(false);
    EXPECT_EQ(list->TopIndex(), 5);
    EXPECT_EQ(caption(0)->text(), "Caption 5");
    EXPECT_TRUE(caption(0)->toolTip().isEmpty());
    EXPECT_EQ(takeEvents(), QStringList{"Scroll"});

    // A wheel turned over a row reaches the list through the row's parents, which pass it on.
    QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    EXPECT_GT(list->TopIndex(), 5) << "the wheel over the rows scrolls them";
}

// A line edit outside the list holds the focus first, so setFocus on the list moves it; the list
// passes it on to its scroll bar.
TEST_F(TextListboxTest, focusGivenToTheControlGoesToItsScrollBar) {
    fill(3);
    QLineEdit outside(window.get());
    outside.show();
    outside.setFocus();
    list->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), scrollBar());
}

// The keyboard reaches the list as one stop of its window's Tab sequence: Tab comes in at the selected row,
// Up and Down choose another, Tab goes on through that row's parts and out of the list, and the row chosen
// stays the selected one. While the selected item is scrolled out of sight, Tab comes in at the top row and
// selects it: the selected row is always the one the focus is in.
TEST_F(TextListboxTest, tabComesInAtTheSelectedRowAndTheRowChosenByKeysStaysSelected) {
    // A box after the list in the window's Tab order, where the keyboard starts and must end up
    // again.
    auto *after = new QLineEdit(window.get());
    after->setObjectName(QStringLiteral("after"));
    after->show();
    fill(30);
    list->setEnabledMenu(true);
    list->setEnabledButton(true);
    list->setListIndex(3);
    after->setFocus(Qt::OtherFocusReason);
    takeEvents();

    // From after, Tab goes round the window's chain into the list at item 3's row; two Downs then
    // select item 5.
    pressWhereTheFocusIs(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), text(3)) << "Tab comes round into the list at the selected row";
    pressWhereTheFocusIs(Qt::Key_Down);
    pressWhereTheFocusIs(Qt::Key_Down);
    EXPECT_EQ(list->ListIndex(), 5);
    EXPECT_EQ(highlightedRows(), QList<int>{5});

    QList<QWidget *> stops;
    // Presses Tab until the focus reaches after, at most 20 times, recording each stop.
    for (int press = 0; press < 20 && QApplication::focusWidget() != after; ++press) {
        stops << QApplication::focusWidget();
        pressWhereTheFocusIs(Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), after) << "Tab leaves the list";
    // The first stops are the parts of the selected row in Tab order: both boxes, the menu button
    // and the four row buttons.
    const QList<QWidget *> rowParts{text(5),         text2(5),        menuButton(5),  rowButton(5, 1),
                                    rowButton(5, 2), rowButton(5, 3), rowButton(5, 4)};
    EXPECT_EQ(stops.mid(0, rowParts.size()), rowParts) << "no other row is a stop on the way out";
    EXPECT_EQ(list->ListIndex(), 5);
    EXPECT_EQ(highlightedRows(), QList<int>{5});

    pressWhereTheFocusIs(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(list->ListIndex(), 5) << "Shift+Tab comes back into the same row";

    // Scrolling to the end puts item 18 at the top and item 5 out of sight; Tab then comes into
    // row 0, selects item 18 and reports leaving item 5, a Click and the Tab's KeyUp with code 9.
    scrollBar()->setValue(scrollBar()->maximum());
    ASSERT_EQ(list->TopIndex(), 18);
    after->setFocus(Qt::OtherFocusReason);
    takeEvents();
    pressWhereTheFocusIs(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), text(0));
    EXPECT_EQ(list->ListIndex(), 18) << "the row the focus came into";
    EXPECT_EQ(highlightedRows(), QList<int>{0});
    EXPECT_EQ(takeEvents(), QStringList({"TextLeaving(5)", "Click", "KeyUp(9,0,18)"}));
}
