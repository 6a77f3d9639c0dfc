/*
 * Checks what the list shows without input: the row parts for no item, one item or many, and how
 * an item's colours, locks, length limits, images and flash reach its row. Each test fills the
 * fixture's list, changes item properties and reads the row widgets back by object name and row
 * number. Rows are reused as the list scrolls, so several tests check that a row shows the item
 * now at its position and keeps nothing from the item before, including what it tells a screen
 * reader.
 */
#include "TextListboxFixture.h"

#include "controls/OleColor.h"
#include "controls/RunGate.h"
#include "controls/TextListboxHelpers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// A square of the list's image size in one colour, so the colour read at the centre of a row's
// image tells which picture the row shows.
QPixmap filled(const QColor &colour) {
    QPixmap picture(TextListbox::ImageSize, TextListbox::ImageSize);
    picture.fill(colour);
    return picture;
}

// A text of the given character that is as wide as possible without exceeding room pixels.
QString textNoWiderThan(const QFontMetrics &metrics, int room) {
    // Starts empty and adds one 'i' at a time while the longer text still fits; if a single 'i' is
    // already wider than room, the result stays empty.
    QString text;
    while (metrics.horizontalAdvance(text + u'i') <= room)
        text += u'i';
    return text;
}

} // namespace

// Before any item, every row part is hidden and the scroll bar is disabled; the first Additem
// shows row 0, selects it and puts the keys into its first box, while row 1 stays hidden.
TEST_F(TextListboxTest, emptyListHidesEveryRowAndTheFirstItemAppearsSelected) {
    for (int r = 0; r < TextListbox::VisibleRows; ++r) {
        EXPECT_TRUE(caption(r)->isHidden());
        EXPECT_TRUE(text(r)->isHidden());
        EXPECT_TRUE(image(r)->isHidden());
        EXPECT_TRUE(buttonHold(r)->isHidden());
    }
    EXPECT_FALSE(scrollBar()->isEnabled());

    list->Additem("first", "one", "two", "cap2");

    EXPECT_FALSE(caption(0)->isHidden());
    EXPECT_EQ(caption(0)->text(), "first");
    EXPECT_EQ(text(0)->text(), "one");
    EXPECT_EQ(text2(0)->text(), "two");
    EXPECT_EQ(caption2(0)->text(), "cap2");
    EXPECT_EQ(highlightedRows(), QList<int>{0});
    EXPECT_EQ(QApplication::focusWidget(), text(0));
    EXPECT_TRUE(scrollBar()->isEnabled());
    EXPECT_TRUE(caption(1)->isHidden());
}

TEST_F(TextListboxTest, rowShowsTheItemsColoursLocksAndLengthLimits) {
    fill(3);
    // Colours are given with red in the lowest byte: 0x000000FF reads back as QColor(255, 0, 0)
    // and 0x00FF0000 as QColor(0, 0, 255).
    list->setTextForeColor(1, 0x000000FF);
    list->setTextBackColor(1, 0x0000FF00);
    list->setSecondTextBackColor(1, 0x00FF0000);
    list->setCaption2ForeColor(1, 0x00808080);
    list->setCaptionBackColor(1, 0x00FFFF00);
    list->setSecondTextLocked(1, true);
    // Item 1's text is "Text 1", six characters, so a limit of 4 is raised to 6 when the row shows
    // it, as the check below expects.
    list->setMaxLength(1, 4);
    list->Refresh();

    EXPECT_EQ(text(1)->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(text(1)->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(text2(1)->palette().color(QPalette::Base), QColor(0, 0, 255));
    EXPECT_EQ(caption2(1)->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_EQ(caption(1)->palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_TRUE(text2(1)->isReadOnly());
    EXPECT_FALSE(text(1)->isReadOnly());
    EXPECT_EQ(text(1)->maxLength(), 6) << "a limit below the item's text grows to the text";

    list->setListIndex(1);
    EXPECT_EQ(caption(1)->palette().color(QPalette::Window), list->palette().color(QPalette::Highlight))
        << "the selected caption shows the highlight instead of its own colours";
    EXPECT_EQ(text(1)->palette().color(QPalette::Base), QColor(0, 255, 0))
        << "only the caption marks the selection";
}

// With 30 items, selecting item 23 puts item 12 at the top, so row 0 is reused for item 12; item
// 0's 3-character limit must not carry over and cut item 12's longer text.
TEST_F(TextListboxTest, shortLimitOfOneItemNeverCutsTheTextOfTheNextItemInTheRow) {
    fill(30);
    list->setText(0, "abcdef");
    list->setText(12, "another long text shown later");
    list->setMaxLength(0, 3);
    list->setListIndex(0);
    EXPECT_EQ(text(0)->text(), "abcdef");

    list->setListIndex(23);
    ASSERT_EQ(list->TopIndex(), 12);
    EXPECT_EQ(text(0)->text(), "another long text shown later");
    EXPECT_EQ(list->Text(12), "another long text shown later");
}

// Autorefresh is off while the padded texts are set; selecting item 2 then shows it, and only a
// shown text is trimmed, in the box and in the stored item alike.
TEST_F(TextListboxTest, outerBlanksAreRemovedWhenAnItemIsShown) {
    fill(20);
    list->setAutorefresh(false);
    list->setText(2, "  padded  ");
    list->setSecondText(19, " far ");
    list->setAutorefresh(true);
    list->setListIndex(2);

    EXPECT_EQ(text(2)->text(), "padded");
    EXPECT_EQ(list->Text(2), "padded");
    EXPECT_EQ(list->SecondText(19), " far ") << "an item that was never shown keeps its blanks";
}

// fill(5) leaves item 4 selected, so its row is the one that gets the menu button and the four row
// buttons once setEnabledButton refreshes.
TEST_F(TextListboxTest, menuAndRowButtonsAppearOnTheSelectedRowOnly) {
    fill(5);
    list->setEnabledMenu(true);
    EXPECT_TRUE(menuButton(4)->isHidden()) << "EnabledMenu waits for the next refresh";
    list->setEnabledButton(true);
    EXPECT_FALSE(menuButton(4)->isHidden());
    for (int b = 1; b <= 4; ++b)
        EXPECT_FALSE(rowButton(4, b)->isHidden());

    // Turning both off does not hide the buttons already shown; they go when the selection moves,
    // here to item 2, whose row does not get them either.
    list->setEnabledMenu(false);
    list->setEnabledButton(false);
    EXPECT_FALSE(menuButton(4)->isHidden()) << "clearing leaves them until another row is selected";
    EXPECT_FALSE(rowButton(4, 1)->isHidden());

    list->setListIndex(2);
    EXPECT_TRUE(menuButton(4)->isHidden());
    EXPECT_TRUE(rowButton(4, 1)->isHidden());
    EXPECT_TRUE(menuButton(2)->isHidden());
    EXPECT_TRUE(rowButton(2, 1)->isHidden());
}

// A list that scrolls along during a run (the IR read shows each slot as it comes) leaves its held row boxes
// held: a box the list shows again is one it already had enabled, so nothing frees it only for the hold to
// disable it again, which a screen reader would hear for every box at every step.
TEST_F(TextListboxTest, aScrollDuringARunLeavesTheRowBoxesHeld) {
    fill(40);
    // Counts every EnabledChange a row box receives and returns false, so the events still reach
    // the boxes.
    struct EnabledChanges final : QObject {
        bool eventFilter(QObject *, QEvent *event) override {
            count += event->type() == QEvent::EnabledChange ? 1 : 0;
            return false;
        }
        int count = 0;
    } changes;
    QWidget running;
    running.show();
    {
        // While run lives the row boxes are held disabled, as the first assertion shows; once it
        // leaves scope at the closing brace they are enabled again.
        const runs::Run run(running);
        ASSERT_FALSE(text(0)->isEnabled());
        for (int r = 0; r < TextListbox::VisibleRows; ++r) {
            text(r)->installEventFilter(&changes);
            text2(r)->installEventFilter(&changes);
        }
        for (int item = 0; item < 40; ++item)
            list->setListIndex(item);
        ASSERT_EQ(caption(TextListbox::VisibleRows - 1)->text(), "Caption 39") << "the list scrolled along";
        EXPECT_EQ(changes.count, 0);
    }
    EXPECT_TRUE(text(0)->isEnabled());
}

// A scroll moves every row to another item. The buttons of the selected row, which show, are named after
// its item; the hidden buttons of the other rows keep what they were told: a change is news to a screen
// reader, and renamed at every step of a long read, a dozen rows' hidden buttons kept it busy with what
// nobody sees. A header names every row's buttons, and a row's buttons are named anew when it is
// selected.
TEST_F(TextListboxTest, aScrollNamesTheShownButtonsOnly) {
    fill(40);
    list->setEnabledMenu(true);
    list->setEnabledButton(true);
    list->setHeadCaption(4, "Mode");
    list->setHeadCaption(5, "Send");
    const int bottom = TextListbox::VisibleRows - 1;
    list->setListIndex(bottom);
    // Collects the accessible names and descriptions of the buttons of every row above the bottom
    // one, which stay hidden while the bottom row is selected.
    const auto hiddenButtonTexts = [&] {
        QStringList texts;
        for (int r = 0; r < bottom; ++r) {
            texts << menuButton(r)->accessibleName();
            for (int b = 1; b <= 4; ++b)
                texts << rowButton(r, b)->accessibleName() << rowButton(r, b)->accessibleDescription();
        }
        return texts;
    };
    const QStringList before = hiddenButtonTexts();
    for (int item = bottom + 1; item < 40; ++item)
        list->setListIndex(item);

    ASSERT_EQ(caption(bottom)->text(), "Caption 39") << "the list scrolled along";
    EXPECT_EQ(hiddenButtonTexts(), before);
    // The menu button's name joins the item's caption, header 4 and the second caption; row button
    // 2 takes header 5 and its number as its name and the item's caption as its description.
    EXPECT_EQ(menuButton(bottom)->accessibleName(), "Caption 39 Mode: Caption2 39");
    EXPECT_EQ(rowButton(bottom, 2)->accessibleName(), "Send 2");
    EXPECT_EQ(rowButton(bottom, 2)->accessibleDescription(), "Caption 39");

    // Row 0's buttons were not renamed by the scroll, yet they carry header 5, since setting a
    // header names the buttons of every row.
    EXPECT_EQ(rowButton(0, 3)->accessibleName(), "Send 3") << "a hidden button is named by its header too";

    // Back at the top, on a row that was never selected, after its header changed.
    list->setHeadCaption(5, "Test");
    // After header 5 becomes "Test", selecting item 5 scrolls back to the top and names row 5's
    // buttons from both the new header and the item shown.
    list->setListIndex(5);
    ASSERT_EQ(caption(5)->text(), "Caption 5");
    EXPECT_EQ(menuButton(5)->accessibleName(), "Caption 5 Mode: Caption2 5");
    EXPECT_EQ(rowButton(5, 4)->accessibleName(), "Test 4");
    EXPECT_EQ(rowButton(5, 4)->accessibleDescription(), "Caption 5");
}

// The fitting texts are as wide as a caption's and a text box's room allow; adding "ii" makes them
// overflow, and only then does a cell get a tooltip holding its whole text. The second caption
// never gets one.
TEST_F(TextListboxTest, tooltipsShowTextsThatDoNotFit) {
    list->Additem("x");
    const QFontMetrics metrics(text(0)->font());
    const QString fittingCaption = textNoWiderThan(metrics, textListbox::captionTextRoom(*caption(0)));
    const QString fittingText = textNoWiderThan(metrics, textListbox::lineEditTextRoom(*text(0)));
    struct Case {
        QString caption;
        QString text;
        bool captionTip;
        bool textTip;
    };
    const Case cases[] = {
        {fittingCaption, fittingText, false, false},
        {fittingCaption + "ii", fittingText + "ii", true, true},
        {"short", "short", false, false},
    };
    for (const Case &c : cases) {
        list->Clear();
        list->Additem(c.caption, c.text, c.text);
        EXPECT_EQ(caption(0)->toolTip(), c.captionTip ? c.caption : QString()) << c.caption.size();
        EXPECT_EQ(text(0)->toolTip(), c.textTip ? c.text : QString()) << c.text.size();
        EXPECT_EQ(text2(0)->toolTip(), c.textTip ? c.text : QString());
        EXPECT_EQ(caption2(0)->toolTip(), QString());
    }
}

TEST_F(TextListboxTest, rowImageShowsTheItemsHoldImage) {
    fill(3);
    // setPictureHold stores a picture under id 2 and setPictureID makes item 1 show it; item 0 was
    // given no id, so its image is the transparent blank.
    ASSERT_TRUE(list->setPictureHold(2, filled(Qt::red)));
    list->setPictureID(1, 2);
    EXPECT_EQ(imageColour(1), QColor(Qt::red));
    EXPECT_EQ(imageColour(0).alpha(), 0);

    ASSERT_TRUE(list->setPictureHold(2, filled(Qt::blue)));
    EXPECT_EQ(imageColour(1), QColor(Qt::blue)) << "a new hold picture reaches the rows at once";

    list->setPictureID(1, 200);
    EXPECT_EQ(imageColour(1).alpha(), 0) << "an id without a hold image shows nothing";
}

TEST_F(TextListboxTest, flashingItemsBlinkTogetherEveryHalfSecondStartingBlank) {
    fill(20);
    list->setListIndex(0);
    ASSERT_TRUE(list->setPictureHold(1, filled(Qt::red)));
    for (int i = 0; i < 5; ++i)
        list->setPictureID(i, 1);
    // Items 3 and 4 flash and items 0 to 2 do not; all five show the red picture under id 1.
    list->setImageFlash(3, true);
    list->setImageFlash(4, true);
    EXPECT_EQ(imageColour(3), QColor(Qt::red)) << "ImageFlash shows only from the next tick";

    // Waits for the next timeout of the list's flash timer, found by its object name, failing if
    // none comes within 20 flash intervals.
    const auto waitForTick = [this] {
        QSignalSpy ticks(list->findChild<QTimer *>("tmrEvent"), &QTimer::timeout);
        ASSERT_TRUE(ticks.wait(20 * TextListbox::FlashIntervalMs));
    };
    list->setFlash(true);
    // The first tick after setFlash(true) blanks both flashing items together and the next shows
    // them again, while item 2, which does not flash, stays red.
    waitForTick();
    EXPECT_EQ(imageColour(3).alpha(), 0);
    EXPECT_EQ(imageColour(4).alpha(), 0);
    EXPECT_EQ(imageColour(2), QColor(Qt::red));
    waitForTick();
    EXPECT_EQ(imageColour(3), QColor(Qt::red));
    EXPECT_EQ(imageColour(4), QColor(Qt::red));
    waitForTick();
    EXPECT_EQ(imageColour(3).alpha(), 0);

    // Stopping the flash stops the timer but leaves item 3 blank until a Refresh draws it again.
    list->setFlash(false);
    EXPECT_FALSE(list->findChild<QTimer *>("tmrEvent")->isActive());
    EXPECT_EQ(imageColour(3).alpha(), 0) << "a stopped timer leaves the image as the last tick set it";
    list->Refresh();
    EXPECT_EQ(imageColour(3), QColor(Qt::red));
}

TEST_F(TextListboxTest, listBackColourPaintsTheGridLines) {
    // The background defaults to the button shadow system colour and is painted into the panel
    // named picControl, whose Window colour shows the value set, red in the lowest byte.
    EXPECT_EQ(list->ListBackColor(), SysColor::ButtonShadow);
    list->setListBackColor(0x000000FF);
    EXPECT_EQ(list->ListBackColor(), 0x000000FFu);
    const QWidget *panel = list->findChild<QWidget *>("picControl");
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(TextListboxTest, rowsGrowWithTheFontSoTextIsNeverClipped) {
    QFont large = list->font();
    // Doubling the point size must make a row's box at least one line of the new font high and
    // space rows at least that far apart; the size hint grows to at least 13 such lines.
    large.setPointSizeF(large.pointSizeF() * 2);
    list->setFont(large);
    list->Additem("big", "big");
    const int needed = QFontMetrics(large).height();
    EXPECT_GE(text(0)->height(), needed);
    EXPECT_GE(caption(1)->y(), caption(0)->y() + needed);
    EXPECT_GE(list->sizeHint().height(), 13 * needed);
}
