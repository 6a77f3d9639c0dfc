/*
 * Tests how TextListbox keeps its items, selection, scroll bar and rows in step. A table of cases
 * fills the list through the fixture, runs one operation and checks the stored captions,
 * ListCount, ListIndex, NewIndex, the scroll bar's range and value, and TopIndex. The fixed tests
 * cover insert, the full list, out-of-range item indexes, duplicate texts, scrolling to a
 * selection, the ranges of menu, header and picture indexes, Clear, and deferred refresh under
 * Autorefresh. Row widgets, the scroll bar and fill come from TextListboxTest.
 */
#include "TextListboxFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <functional>

namespace {

// One table row: scrollPosition is checked against both the scroll bar's value and TopIndex, so
// they must agree after the operation.
struct ListOperationCase {
    const char *name;
    int itemsBefore;
    std::function<void(TextListbox &)> operation;
    QStringList captionsAfter;
    int listIndex;
    int newIndex;
    int scrollMaximum;
    int scrollPosition;
};

// Builds the captions that fill is expected to leave, "Caption 0" to "Caption n-1", so a case can
// state its expected list by count.
QStringList captions(int n) {
    QStringList result;
    for (int i = 0; i < n; ++i)
        result << QStringLiteral("Caption %1").arg(i);
    return result;
}

// Takes the list by value, so each case edits its own copy of the captions.
QStringList withNewAt(QStringList list, int place) {
    list.insert(place, QStringLiteral("New"));
    return list;
}

QStringList without(QStringList list, int place) {
    list.removeAt(place);
    return list;
}

// The cases treat twelve rows as visible: the scroll maximum is ListCount minus 12 when positive,
// e.g. 13 items give 1 and 19 items give 7. A refused insert or ignored remove leaves ListIndex
// and NewIndex where fill put them, at the last item (2 for three items). RemoveItem moves
// ListIndex but not NewIndex, and only Clear sets NewIndex to -1.
const ListOperationCase listOperationCases[] = {
    {"appendToEmpty", 0, [](TextListbox &l) { l.Additem("New"); }, {"New"}, 0, 0, 0, 0},
    {"appendThirteenthScrollsItIntoTheBottomRow", 12, [](TextListbox &l) { l.Additem("New"); },
     withNewAt(captions(12), 12), 12, 12, 1, 1},
    {"insertAtFrontOfThree", 3, [](TextListbox &l) { l.Additem("New", {}, {}, {}, 0); },
     withNewAt(captions(3), 0), 0, 0, 0, 0},
    {"insertInFrontOfLastItem", 3, [](TextListbox &l) { l.Additem("New", {}, {}, {}, 2); },
     withNewAt(captions(3), 2), 2, 2, 0, 0},
    {"insertAtListCountAppends", 3, [](TextListbox &l) { l.Additem("New", {}, {}, {}, 3); },
     withNewAt(captions(3), 3), 3, 3, 0, 0},
    {"insertBeyondListCountIsRefused", 3, [](TextListbox &l) { l.Additem("New", {}, {}, {}, 4); },
     captions(3), 2, 2, 0, 0},
    {"indexBelowMinusOneIsRefused", 3, [](TextListbox &l) { l.Additem("New", {}, {}, {}, -2); }, captions(3),
     2, 2, 0, 0},
    {"removeFirstSelectsNewFirst", 3, [](TextListbox &l) { l.RemoveItem(0); }, without(captions(3), 0), 0, 2,
     0, 0},
    {"removeLastSelectsItemBefore", 3, [](TextListbox &l) { l.RemoveItem(2); }, without(captions(3), 2), 1, 2,
     0, 0},
    {"removeOnlyItemKeepsNewIndex", 1, [](TextListbox &l) { l.RemoveItem(0); }, {}, -1, 0, 0, 0},
    {"removeNegativeIndexIsIgnored", 3, [](TextListbox &l) { l.RemoveItem(-1); }, captions(3), 2, 2, 0, 0},
    {"removeAtListCountIsIgnored", 3, [](TextListbox &l) { l.RemoveItem(3); }, captions(3), 2, 2, 0, 0},
    {"removeFromLongListShrinksScrollRange", 20, [](TextListbox &l) { l.RemoveItem(19); },
     without(captions(20), 19), 18, 19, 7, 7},
    {"clearEmptiesEverything", 20, [](TextListbox &l) { l.Clear(); }, {}, -1, -1, 0, 0},
};

class TextListboxOperations : public TextListboxTest,
                              public ::testing::WithParamInterface<ListOperationCase> {};

} // namespace

// Captions are read back through Caption(i), so this checks the stored items rather than the row
// widgets.
TEST_P(TextListboxOperations, leavesTheListInTheExpectedState) {
    const ListOperationCase &c = GetParam();
    fill(c.itemsBefore);
    c.operation(*list);

    QStringList shown;
    for (int i = 0; i < list->ListCount(); ++i)
        shown << list->Caption(i);
    EXPECT_EQ(shown, c.captionsAfter);
    EXPECT_EQ(list->ListCount(), c.captionsAfter.size());
    EXPECT_EQ(list->ListIndex(), c.listIndex);
    EXPECT_EQ(list->NewIndex(), c.newIndex);
    EXPECT_EQ(scrollBar()->maximum(), c.scrollMaximum);
    EXPECT_EQ(scrollBar()->value(), c.scrollPosition);
    EXPECT_EQ(list->TopIndex(), c.scrollPosition);
}

// Each case's name becomes its test name, so names must stay unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(TextListbox, TextListboxOperations, ::testing::ValuesIn(listOperationCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Item 1 is given non-default values first, so the test can show that they move with it to index
// 2. The new item must then read the defaults: system colors, 0 data and picture, unlocked text.
TEST_F(TextListboxTest, insertedItemKeepsItsTextsAndItsNeighboursKeepTheirValues) {
    fill(3);
    list->setSecondTextForeColor(1, 0x000000FF);
    list->setCaption2BackColor(1, 0x0000FF00);
    list->setItemData(1, 77);
    list->setPictureID(1, 4);
    list->setMaxLength(1, 9);
    list->setTextLocked(1, true);

    // With these two flags the new item ends up with TextLocked false and SecondTextLocked true,
    // which the checks below rely on.
    list->Additem("New", "new text", "new second", "new caption2", 1, false, true);

    EXPECT_EQ(list->Caption(1), "New");
    EXPECT_EQ(list->Text(1), "new text");
    EXPECT_EQ(list->SecondText(1), "new second");
    EXPECT_EQ(list->Caption2(1), "new caption2");
    EXPECT_EQ(list->SecondTextForeColor(1), SysColor::WindowText);
    EXPECT_EQ(list->Caption2BackColor(1), SysColor::Window);
    EXPECT_EQ(list->ItemData(1), 0);
    EXPECT_EQ(list->PictureID(1), 0);
    EXPECT_FALSE(list->TextLocked(1));
    EXPECT_TRUE(list->SecondTextLocked(1));

    EXPECT_EQ(list->Caption(2), "Caption 1");
    EXPECT_EQ(list->SecondText(2), "Second 1");
    EXPECT_EQ(list->SecondTextForeColor(2), 0x000000FFu);
    EXPECT_EQ(list->Caption2BackColor(2), 0x0000FF00u);
    EXPECT_EQ(list->ItemData(2), 77);
    EXPECT_EQ(list->PictureID(2), 4);
    EXPECT_EQ(list->MaxLength(2), 9);
    EXPECT_TRUE(list->TextLocked(2));
}

// Autorefresh is off only to fill MaxListCount items without refreshing the rows on each add.
TEST_F(TextListboxTest, fullListRefusesAnotherItemWithoutChangingTheSelection) {
    list->setAutorefresh(false);
    for (int i = 0; i < TextListbox::MaxListCount; ++i)
        list->Additem(QString(), {}, {}, {}, -1, false, false, false);
    list->setListIndex(5);

    list->Additem("one too many");

    EXPECT_EQ(list->ListCount(), TextListbox::MaxListCount);
    EXPECT_EQ(list->ListIndex(), 5);
    // NewIndex still points at the last accepted item, not at the refused one.
    EXPECT_EQ(list->NewIndex(), TextListbox::MaxListCount - 1);
}

// Focus is moved to an outside line edit. If a write refreshed the rows, focus would no longer be
// on that edit, so focus is the sign that nothing was refreshed.
TEST_F(TextListboxTest, itemIndexOutsideTheListReadsEmptyAndIgnoresWrites) {
    fill(3);
    QLineEdit outside(window.get());
    outside.show();
    outside.setFocus();

    // -1, ListCount (3) and a far index must all read empty or 0 and ignore every write.
    for (const int index : {-1, 3, 1000}) {
        SCOPED_TRACE(index);
        list->setCaption(index, "x");
        list->setText(index, "x");
        list->setSecondText(index, "x");
        list->setTextBackColor(index, 0xFF);
        list->setPictureID(index, 3);
        list->setTextLocked(index, true);
        list->setItemData(index, 5);
        EXPECT_EQ(list->Caption(index), QString());
        EXPECT_EQ(list->Text(index), QString());
        EXPECT_EQ(list->List(index), QString());
        EXPECT_EQ(list->TextBackColor(index), 0u);
        EXPECT_EQ(list->PictureID(index), 0);
        EXPECT_FALSE(list->TextLocked(index));
        EXPECT_EQ(list->ItemData(index), 0);
        EXPECT_EQ(QApplication::focusWidget(), &outside) << "an ignored write must not refresh the rows";
    }
    EXPECT_EQ(list->ListCount(), 3);
}

// List and Text are one stored value: writing either one reads back through the other.
TEST_F(TextListboxTest, listAndTextAreOneValue) {
    fill(2);
    list->setList(0, "via list");
    EXPECT_EQ(list->Text(0), "via list");
    list->setText(1, "via text");
    EXPECT_EQ(list->List(1), "via text");
}

// Comparison trims outer blanks ("  abc " matches "abc") but keeps case and inner spaces. An index
// of -1 or at ListCount is false, and a lone item has nothing to match.
TEST_F(TextListboxTest, duplicateTestIgnoresOuterBlanksButNotLetterCase) {
    struct Case {
        QStringList texts;
        int index;
        bool duplicate;
    };
    const Case cases[] = {
        {{"abc", "  abc "}, 0, true}, {{"abc", "ABC"}, 0, false},          {{"abc", "a bc"}, 0, false},
        {{"abc"}, 0, false},          {{"x", "abc", "y", "abc"}, 3, true}, {{"abc", "abc"}, -1, false},
        {{"abc", "abc"}, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.texts.join('|').toStdString() + " @" + std::to_string(c.index));
        list->Clear();
        for (const QString &t : c.texts)
            list->Additem("c", {}, t, {}, -1, false, false, false);
        list->setAutorefresh(false);
        // Item texts go into both columns so that both tests see the same case.
        for (int i = 0; i < c.texts.size(); ++i)
            list->setText(i, c.texts[i]);
        // Autorefresh is switched back on, so the next case does not start with it off.
        list->setAutorefresh(true);
        EXPECT_EQ(list->IsDoubleEntryText(c.index), c.duplicate);
        EXPECT_EQ(list->IsDoubleEntrySecondText(c.index), c.duplicate);
    }
}

TEST_F(TextListboxTest, selectingAnItemScrollsItIntoView) {
    struct Case {
        int listIndex;
        int position;
        int highlightedRow;
    };
    // A selection below the rows shown scrolls until it sits in the bottom row, so the position is
    // index minus 11 (50 gives 39, 12 gives 1). Items already visible, 5 and 11 from the top,
    // leave the position at 0.
    const Case cases[] = {{50, 39, 11}, {5, 0, 5}, {95, 84, 11}, {11, 0, 11}, {12, 1, 11}};
    fill(96);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.listIndex);
        list->setListIndex(c.listIndex);
        EXPECT_EQ(list->ListIndex(), c.listIndex);
        EXPECT_EQ(scrollBar()->value(), c.position);
        EXPECT_EQ(list->TopIndex(), c.position);
        EXPECT_EQ(highlightedRows(), QList<int>{c.highlightedRow});
        // Selecting also moves keyboard focus to that row's text widget.
        EXPECT_EQ(QApplication::focusWidget(), text(c.highlightedRow));
    }
}

TEST_F(TextListboxTest, selectingSomethingOtherThanAnItemIsIgnored) {
    fill(96);
    list->setListIndex(50);
    // 96 equals ListCount, so it is out of range like 500, and -1 does not clear the selection
    // here.
    for (const int value : {500, 96, -1}) {
        SCOPED_TRACE(value);
        list->setListIndex(value);
        EXPECT_EQ(list->ListIndex(), 50);
        EXPECT_EQ(scrollBar()->value(), 39);
    }
}

// Menu captions take 0 to 127, header captions 0 to 5, and held pictures 0 to 15 with a non-null
// pixmap. Out-of-range writes are dropped and reads give empty or 0.
TEST_F(TextListboxTest, controlWideIndexesHaveTheirOwnRanges) {
    list->setMenuCaption(127, "last");
    list->setMenuCaption(128, "beyond");
    list->setMenuCaption(-1, "before");
    EXPECT_EQ(list->MenuCaption(127), "last");
    EXPECT_EQ(list->MenuCaption(128), QString());
    EXPECT_EQ(list->MenuCaption(-1), QString());

    list->setHeadCaption(5, "five");
    list->setHeadCaption(6, "six");
    list->setHeadCaptionBackColor(6, 0xFF);
    EXPECT_EQ(list->HeadCaption(5), "five");
    EXPECT_EQ(header(5)->text(), "five");
    EXPECT_EQ(list->HeadCaption(6), QString());
    EXPECT_EQ(list->HeadCaptionBackColor(6), 0u);
    EXPECT_EQ(list->HeadCaptionBackColor(0), SysColor::DarkShadow3D);

    QPixmap picture(5, 5);
    picture.fill(Qt::red);
    EXPECT_FALSE(list->setPictureHold(16, picture));
    EXPECT_FALSE(list->setPictureHold(-1, picture));
    EXPECT_FALSE(list->setPictureHold(0, QPixmap()));
    EXPECT_TRUE(list->setPictureHold(15, picture));

    list->MenuClear();
    EXPECT_EQ(list->MenuCaption(127), QString());
}

// Clear drops only the items: menu, header, flags and Autorefresh survive, and the rows are hidden
// at once.
TEST_F(TextListboxTest, clearKeepsTheControlSettings) {
    fill(5);
    list->setMenuCaption(3, "menu");
    list->setHeadCaption(1, "head");
    list->setEnabledMenu(true);
    list->setEnabledButton(true);
    list->setFlash(true);
    list->setAutorefresh(false);

    list->Clear();

    EXPECT_EQ(list->MenuCaption(3), "menu");
    EXPECT_EQ(list->HeadCaption(1), "head");
    EXPECT_TRUE(list->EnabledMenu());
    EXPECT_TRUE(list->EnabledButton());
    EXPECT_TRUE(list->Flash());
    EXPECT_FALSE(list->Autorefresh());
    for (int r = 0; r < TextListbox::VisibleRows; ++r)
        EXPECT_TRUE(caption(r)->isHidden()) << "Clear shows the empty list even without Autorefresh";
}

// After setListIndex(15), Additem appends item 20 and scrolls it into the bottom row, so the value
// becomes 21 - 12 = 9. The rows and TopIndex stay at 0 until Refresh.
TEST_F(TextListboxTest, withoutAutorefreshWritesAreStoredButRowsWaitForRefresh) {
    fill(20);
    list->setListIndex(3);
    list->setAutorefresh(false);

    list->setCaption(2, "changed");
    list->setListIndex(15);
    list->Additem("added");

    EXPECT_EQ(list->Caption(2), "changed");
    EXPECT_EQ(caption(2)->text(), "Caption 2");
    EXPECT_EQ(list->TopIndex(), 0) << "TopIndex follows the rows, not the scroll bar";
    EXPECT_EQ(scrollBar()->value(), 9);

    list->Refresh();
    EXPECT_EQ(list->TopIndex(), 9);
    // Row 11 is item 9 + 11 = 20, the appended one.
    EXPECT_EQ(caption(11)->text(), "added");
    EXPECT_FALSE(list->Autorefresh());
}

// The last item added ends in the bottom row: with 40 items the scroll bar stands at 28, so row r
// must be visible and show "Caption 28+r".
TEST_F(TextListboxTest, bulkFillWithoutAutorefreshShowsAllRowsAfterRefresh) {
    list->Clear();
    fill(40);
    EXPECT_EQ(scrollBar()->value(), 28);
    EXPECT_EQ(list->TopIndex(), 28);
    for (int r = 0; r < TextListbox::VisibleRows; ++r) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(image(r)->isHidden());
        EXPECT_FALSE(caption(r)->isHidden());
        EXPECT_FALSE(text(r)->isHidden());
        EXPECT_FALSE(text2(r)->isHidden());
        EXPECT_FALSE(caption2(r)->isHidden());
        EXPECT_EQ(caption(r)->text(), QStringLiteral("Caption %1").arg(28 + r));
    }
}
