/*
 * Drives RegisterTab, a strip of up to 25 tab heads numbered from 1 and drawn over a framed page,
 * through its setters, mouse, keys, focus and property bag, and checks both the stored state and
 * the painted pixels. Most tests build a fresh strip with makeStrip and measure captions with
 * widthOf and lineHeight, so pixel positions follow the font rather than fixed numbers. Drawing
 * checks take a shot of the widget and compare pixels with the colour constants. Selection changes
 * are watched through a QSignalSpy on TabClick, which records how often it fires and with which
 * index.
 */
#include "ControlTestSupport.h"

#include "controls/PropertyBag.h"
#include "controls/RegisterTab.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using controls_test::shot;

namespace {

// Pixels are compared with these by exact value, so each must equal what the strip paints for that
// role under controls_test::distinctPalette; one mismatch fails every drawing test.
const QRgb face = qRgb(0xC0, 0xC0, 0xC0);
const QRgb light3D = qRgb(0xE0, 0xE0, 0xE0);
const QRgb highlight = qRgb(0xFF, 0xFF, 0xFF);
const QRgb darkShadow = qRgb(0x10, 0x10, 0x10);
const QRgb buttonText = qRgb(0x00, 0x00, 0xA0);
const QRgb grayText = qRgb(0xA0, 0x00, 0x00);

// A strip of three tabs "Input", "Output 1", "Output 2", shown, with tab 1 selected.
std::unique_ptr<RegisterTab> makeStrip(int count = 3) {
    auto tab = std::make_unique<RegisterTab>();
    tab->setPalette(controls_test::distinctPalette());
    // 400 by 120 puts the frame's far edges at column 399 and row 119, which the drawing tests
    // read.
    tab->resize(400, 120);
    tab->setTabCount(count);
    const QStringList captions{"Input", "Output 1", "Output 2"};
    // Only the first min(count, 3) tabs get a caption, so count 0 sets none and a full strip
    // leaves tabs 4 and up at their two-blank default.
    for (int i = 1; i <= std::min<int>(count, captions.size()); ++i)
        tab->SetTabCaption(i, captions[i - 1]);
    tab->show();
    return tab;
}

// Callers pass the caption padded with one blank on each side, as the strip stores it; an
// unselected head spans this width plus 10 columns.
int widthOf(const RegisterTab &tab, const QString &padded) {
    return QFontMetrics(tab.captionFont()).horizontalAdvance(padded);
}

// Head heights derive from this: an unselected head's lowest row is h + 6, a selected one's h + 8.
int lineHeight(const RegisterTab &tab) {
    return QFontMetrics(tab.captionFont()).height();
}

// Scans columns fromX to toX inclusive on one row for an exact match; an empty range gives false.
bool rowHolds(const QImage &image, int y, int fromX, int toX, QRgb colour) {
    for (int x = fromX; x <= toX; ++x)
        if (image.pixel(x, y) == colour)
            return true;
    return false;
}

// QRect::right() and bottom() are the last column and row inside, so exactly the rectangle's
// pixels are scanned.
bool areaHolds(const QImage &image, const QRect &area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        if (rowHolds(image, y, area.left(), area.right(), colour))
            return true;
    return false;
}

// Each case starts from a fresh strip with tab 3 selected, so CurrentTabIndex reading 1 shows that
// writing the count resets it; -3 clamps to 0, 30 to 25, and no TabClick fires, even for 0.
TEST(RegisterTabLayout, tabCountIsHeldWithinZeroTo25AndSelectsTheFirstTab) {
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {11, 11}, {25, 25}, {30, 25}};
    for (auto [written, stored] : cases) {
        const auto tab = makeStrip();
        tab->setCurrentTabIndex(3);
        QSignalSpy clicks(tab.get(), &RegisterTab::TabClick);
        tab->setTabCount(written);
        EXPECT_EQ(tab->TabCount(), stored) << written;
        EXPECT_EQ(tab->CurrentTabIndex(), 1) << written;
        EXPECT_EQ(clicks.count(), 0) << written;
    }
}

// Slot 20 lies past the count of 3 yet reads two blanks, so all 25 slots exist whatever the count;
// writes to 0 and 26 are dropped and those reads give an empty QString.
TEST(RegisterTabLayout, captionsAreStoredTrimmedWithOneBlankEachSide) {
    const auto tab = makeStrip();
    tab->SetTabCaption(3, QStringLiteral("Wort"));
    EXPECT_EQ(tab->GetTabCaption(3), QStringLiteral(" Wort "));
    tab->SetTabCaption(3, QStringLiteral("   Wort  "));
    EXPECT_EQ(tab->GetTabCaption(3), QStringLiteral(" Wort "));
    EXPECT_EQ(tab->GetTabCaption(1), QStringLiteral(" Input "));
    EXPECT_EQ(tab->GetTabCaption(20), QStringLiteral("  ")) << "an unused slot holds two blanks";

    tab->SetTabCaption(0, QStringLiteral("null"));
    tab->SetTabCaption(26, QStringLiteral("zu weit"));
    EXPECT_EQ(tab->GetTabCaption(0), QString());
    EXPECT_EQ(tab->GetTabCaption(26), QString());
}

// The widget's own tool tip follows the selected tab: tab 1 has none, so it stays empty until tab
// 2 is selected.
TEST(RegisterTabLayout, toolTipsAreStoredUnchangedAndTheSelectedTabsIsShown) {
    const auto tab = makeStrip();
    tab->SetTabToolTipText(2, QStringLiteral("  zweiter Reiter "));
    tab->SetTabToolTipText(26, QStringLiteral("nichts"));
    EXPECT_EQ(tab->GetTabToolTipText(2), QStringLiteral("  zweiter Reiter "));
    EXPECT_EQ(tab->GetTabToolTipText(26), QString());
    EXPECT_EQ(tab->toolTip(), QString());
    tab->setSelectTabIndex(2);
    EXPECT_EQ(tab->toolTip(), QStringLiteral("  zweiter Reiter "));
}

// Six tabs are needed before tab 5 can be selected; the caption write then returns the selection
// to 1 silently.
TEST(RegisterTabLayout, changingACaption_selectsTabOneWithoutEvent) {
    const auto tab = makeStrip();
    tab->setTabCount(6);
    tab->setCurrentTabIndex(5);
    QSignalSpy clicks(tab.get(), &RegisterTab::TabClick);
    tab->SetTabCaption(2, QStringLiteral("Neu"));
    EXPECT_EQ(tab->CurrentTabIndex(), 1);
    EXPECT_EQ(clicks.count(), 0);
}

// The spy is attached after setCurrentTabIndex(3), so only an event raised by show() would be
// counted.
TEST(RegisterTabLayout, showingTheStrip_laysItOutWithTabOneAndNoEvent) {
    RegisterTab tab;
    tab.setTabCount(3);
    tab.setCurrentTabIndex(3);
    QSignalSpy clicks(&tab, &RegisterTab::TabClick);
    tab.show();
    EXPECT_EQ(tab.CurrentTabIndex(), 1);
    EXPECT_EQ(clicks.count(), 0);
}

// setSelectTabIndex ignores an index above the count and never signals; setCurrentTabIndex clamps
// to 1..25 rather than to the count (30 gives 25 on three tabs) and fires TabClick exactly once
// per write, with the stored index.
TEST(RegisterTabSelection, writesOfTheSelection) {
    const auto tab = makeStrip();
    QSignalSpy clicks(tab.get(), &RegisterTab::TabClick);

    tab->setSelectTabIndex(5);
    EXPECT_EQ(tab->SelectTabIndex(), 1) << "above the count: ignored";
    tab->setSelectTabIndex(2);
    EXPECT_EQ(tab->SelectTabIndex(), 2);
    EXPECT_EQ(clicks.count(), 0);

    const std::pair<int, int> current[] = {{0, 1}, {30, 25}, {3, 3}, {-4, 1}};
    for (auto [written, selected] : current) {
        clicks.clear();
        tab->setCurrentTabIndex(written);
        EXPECT_EQ(tab->CurrentTabIndex(), selected) << written;
        ASSERT_EQ(clicks.count(), 1) << written;
        EXPECT_EQ(clicks.at(0).at(0).toInt(), selected) << written;
    }
}

// An unselected head covers columns left to left + w + 9 and rows 2 to h + 6; the selected head
// reaches two columns further each side and rows 0 to h + 8, and wins clicks where it overlaps.
// With w1 = 30, head 1 spans 2..41; selected, it spans 0..43, so column 43 picks 1 and 44 picks 2.
// A release outside every head keeps the selection yet still fires TabClick.
TEST(RegisterTabMouse, releaseSelectsTheTabWhoseHeadIsDrawnThereAndAlwaysRaisesTabClick) {
    const auto probe = makeStrip();
    const int w1 = widthOf(*probe, " Input ");
    const int w2 = widthOf(*probe, " Output 1 ");
    const int w3 = widthOf(*probe, " Output 2 ");
    const int h = lineHeight(*probe);
    // First and last column of each unselected head; the selected head reaches two columns further out.
    const int left1 = 2, right1 = left1 + w1 + 9;
    const int left2 = right1 + 1, right2 = left2 + w2 + 9;
    const int left3 = right2 + 1, right3 = left3 + w3 + 9;

    struct Case {
        const char *name;
        int selectedBefore;
        QPoint at;
        int selected;
    };
    const Case cases[] = {
        {"left edge of the selected head", 1, {0, 10}, 1},
        {"its right edge, over head 2", 1, {right1 + 2, 10}, 1},
        {"first column of head 2 beside it", 1, {right1 + 3, 10}, 2},
        {"right edge of head 2", 1, {right2, 10}, 2},
        {"left edge of head 3", 1, {left3, 10}, 3},
        {"right edge of head 3", 1, {right3, 10}, 3},
        {"right of the last head", 1, {right3 + 1, 10}, 1},
        {"top edge of head 3", 1, {left3 + 5, 2}, 3},
        {"above head 3", 1, {left3 + 5, 1}, 1},
        {"lowest row of head 3", 1, {left3 + 5, h + 6}, 3},
        {"below head 3, on the frame's edge", 1, {left3 + 5, h + 7}, 1},
        {"top row of the selected head", 1, {5, 0}, 1},
        {"lowest row of the selected head", 3, {left3 + 5, h + 8}, 3},
        {"below the selected head", 3, {left3 + 5, h + 9}, 3},
        {"left edge of head 1", 2, {left1, 10}, 1},
        {"left of head 1", 2, {left1 - 1, 10}, 2},
        {"head 1's last columns, under the selected head", 2, {right1, 10}, 2},
        {"head 1's last column beside the selected head", 2, {right1 - 2, 10}, 1},
        {"head 3's first column beside the selected head", 2, {left3 + 2, 10}, 3},
        {"head 3's first columns, under the selected head", 2, {left3 + 1, 10}, 2},
    };
    // A fresh strip per case keeps one case's selection out of the next.
    for (const Case &c : cases) {
        const auto tab = makeStrip();
        tab->setSelectTabIndex(c.selectedBefore);
        QSignalSpy clicks(tab.get(), &RegisterTab::TabClick);
        QTest::mouseClick(tab.get(), Qt::LeftButton, {}, c.at);
        EXPECT_EQ(tab->CurrentTabIndex(), c.selected) << c.name;
        ASSERT_EQ(clicks.count(), 1) << c.name;
        EXPECT_EQ(clicks.at(0).at(0).toInt(), c.selected) << c.name;
    }
}

TEST(RegisterTabMouse, everyHeadOfAFullStripTakesClicksOnItsOwnEdges) {
    const auto tab = makeStrip(RegisterTab::maxTabs);
    tab->resize(1600, 120);
    for (int k = 2; k <= RegisterTab::maxTabs; ++k)
        tab->SetTabCaption(k, QStringLiteral("T%1").arg(k));
    // Head 2's left column: head 1 starts at 2 and is w1 + 10 wide, the same as right1 + 1 above.
    int left = 2 + widthOf(*tab, " Input ") + 10;
    for (int k = 2; k <= RegisterTab::maxTabs; ++k) {
        // GetTabCaption returns the padded caption, so it is measured as stored; right is the
        // head's last column, inclusive.
        const int right = left + widthOf(*tab, tab->GetTabCaption(k)) + 9;
        for (int column : {left + 2, right - 2}) {
            // With tab 1 selected, its head reaches left + 1 at most for k = 2, so left + 2 lies
            // in head k alone.
            tab->setSelectTabIndex(1);
            QTest::mouseClick(tab.get(), Qt::LeftButton, {}, {column, 10});
            EXPECT_EQ(tab->CurrentTabIndex(), k) << "column " << column;
        }
        // Now selected: drawn over both neighbours' edges, it takes its own outermost columns.
        for (int column : {left - 2, right + 2}) {
            QTest::mouseClick(tab.get(), Qt::LeftButton, {}, {column, 10});
            EXPECT_EQ(tab->CurrentTabIndex(), k) << "column " << column;
        }
        // Heads abut: the next one begins in the column after this one's last.
        left = right + 1;
    }
}

TEST(RegisterTabMouse, anyButtonSelects) {
    const auto tab = makeStrip();
    QSignalSpy clicks(tab.get(), &RegisterTab::TabClick);
    // The centre of headArea(3) lies inside head 3 whatever the font, so no widths are measured
    // here.
    QTest::mouseClick(tab.get(), Qt::RightButton, {}, tab->headArea(3).center());
    EXPECT_EQ(tab->CurrentTabIndex(), 3);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(RegisterTabMouse, disabledStrip_takesNoClicks) {
    const auto tab = makeStrip();
    tab->setEnabled(false);
    QSignalSpy clicks(tab.get(), &RegisterTab::TabClick);
    QTest::mouseClick(tab.get(), Qt::LeftButton, {}, tab->headArea(2).center());
    EXPECT_EQ(tab->CurrentTabIndex(), 1);
    EXPECT_EQ(clicks.count(), 0);
}

// Left and Up step back, Right and Down forward, stopping at 1 and at the count without wrapping;
// Home does nothing. A key that moves nothing must fire nothing and leave the picture unchanged
// pixel for pixel.
TEST(RegisterTabKeys, arrowsMoveWithinTheTabsAndRaiseTabClickOnlyWhenMoved) {
    struct Case {
        int from;
        Qt::Key key;
        int to;
        bool raised;
    };
    const Case cases[] = {
        {1, Qt::Key_Left, 1, false},  {1, Qt::Key_Up, 1, false},  {1, Qt::Key_Right, 2, true},
        {2, Qt::Key_Up, 1, true},     {2, Qt::Key_Down, 3, true}, {3, Qt::Key_Down, 3, false},
        {3, Qt::Key_Right, 3, false}, {3, Qt::Key_Left, 2, true}, {2, Qt::Key_Home, 2, false},
    };
    for (const Case &c : cases) {
        const auto tab = makeStrip();
        tab->setSelectTabIndex(c.from);
        const QImage before = shot(*tab);
        QSignalSpy clicks(tab.get(), &RegisterTab::TabClick);
        QTest::keyClick(tab.get(), c.key);
        EXPECT_EQ(tab->CurrentTabIndex(), c.to) << c.from << " " << c.key;
        EXPECT_EQ(clicks.count(), c.raised ? 1 : 0) << c.from << " " << c.key;
        if (!c.raised)
            EXPECT_EQ(shot(*tab), before) << "nothing redrawn " << c.from << " " << c.key;
        else
            EXPECT_EQ(clicks.at(0).at(0).toInt(), c.to);
    }
}

TEST(RegisterTabDrawing, pageFrameAndHeadsSitWhereTheirEdgesBelong) {
    const auto tab = makeStrip();
    const QImage image = shot(*tab);
    const int w1 = widthOf(*tab, " Input ");
    const int w2 = widthOf(*tab, " Output 1 ");
    const int w3 = widthOf(*tab, " Output 2 ");
    const int h = lineHeight(*tab);

    // The frame's raised top edge, covered by the selected head 1 (columns 0 to w1 + 13).
    EXPECT_EQ(image.pixel(w1 + 30, 20), light3D);
    EXPECT_EQ(image.pixel(w1 + 30, 21), highlight);
    EXPECT_EQ(image.pixel(5, 20), face);
    EXPECT_EQ(image.pixel(5, 21), face);
    // Frame sides and bottom.
    EXPECT_EQ(image.pixel(0, 60), light3D);
    EXPECT_EQ(image.pixel(399, 60), darkShadow);
    EXPECT_EQ(image.pixel(200, 119), darkShadow);

    // Selected head 1: from column 0 to w1 + 13, down to row h + 8.
    EXPECT_EQ(image.pixel(0, 10), light3D);
    EXPECT_EQ(image.pixel(1, 10), highlight);
    EXPECT_EQ(image.pixel(w1 + 13, 10), darkShadow);
    EXPECT_EQ(image.pixel(w1 + 13, h + 8), darkShadow);

    // Unselected head 3: left at 2 + w1 + 10 + w2 + 10, right edge w3 + 10 further, bottom row h + 6.
    const int left3 = 2 + w1 + 10 + w2 + 10;
    // right3 is one past head 3's last column, unlike the inclusive right3 of the mouse tests,
    // hence darkShadow at right3 - 1.
    const int right3 = left3 + w3 + 10;
    EXPECT_EQ(image.pixel(left3, 10), light3D);
    EXPECT_EQ(image.pixel(left3 + 1, 10), highlight);
    EXPECT_EQ(image.pixel(left3 - 1, 10), darkShadow) << "head 2's right edge";
    EXPECT_EQ(image.pixel(right3 - 1, 10), darkShadow);
    EXPECT_EQ(image.pixel(left3 + 10, 2), light3D) << "top edge";
    EXPECT_EQ(image.pixel(left3 + 10, 1), face);
    EXPECT_EQ(image.pixel(right3 + 1, 10), face);
    // Rounded corners: the corner pixels are button face.
    EXPECT_EQ(image.pixel(left3, 2), face);
    EXPECT_EQ(image.pixel(right3 - 1, 2), face);
    // Captions start five pixels inside their head, at row 6.
    EXPECT_TRUE(areaHolds(image, QRect(left3 + 5, 6, w3, h), buttonText));
    EXPECT_FALSE(areaHolds(image, QRect(left3 + 2, 3, 3, h + 3), buttonText));
}

TEST(RegisterTabDrawing, noTabs_showOneSelectedHeadOfTwoBlanks) {
    const auto tab = makeStrip(0);
    EXPECT_EQ(tab->CurrentTabIndex(), 1);
    const QImage image = shot(*tab);
    // A count of 0 still draws one selected head of two blanks over columns 0 to width + 13; right
    // is one past it, and right + 2 at row 20 is back on the frame's top edge.
    const int right = widthOf(*tab, "  ") + 14;
    EXPECT_EQ(image.pixel(0, 10), light3D);
    EXPECT_EQ(image.pixel(right - 1, 10), darkShadow);
    EXPECT_EQ(image.pixel(right + 2, 20), light3D);
}

TEST(RegisterTabDrawing, raisedInnerBorder_drawsOneLineEdges) {
    // The cases share one strip and run in order, so 7 reading 1 may mean it is taken as 1 or that
    // the previous 1 stayed.
    const std::pair<int, int> cases[] = {{1, 1}, {7, 1}, {0, 0}};
    const auto tab = makeStrip();
    for (auto [written, read] : cases) {
        tab->setTabBorderStyle(written);
        EXPECT_EQ(tab->TabBorderStyle(), read) << written;
    }
    tab->setTabBorderStyle(1);
    const QImage image = shot(*tab);
    // Style 1 draws the top edge as a single highlight row at 20; row 21 is already face.
    EXPECT_EQ(image.pixel(300, 20), highlight);
    EXPECT_EQ(image.pixel(300, 21), face);
    EXPECT_EQ(image.pixel(399, 60), qRgb(0x80, 0x80, 0x80));
}

TEST(RegisterTabDrawing, disabledStrip_greysTheCaptionsAndKeepsTheSelection) {
    const auto tab = makeStrip();
    tab->setSelectTabIndex(2);
    // Columns 0 to 299 from row 6 cover all three captions.
    const QRect captions(0, 6, 300, lineHeight(*tab));
    EXPECT_TRUE(areaHolds(shot(*tab), captions, buttonText));

    tab->setEnabled(false);
    const QImage disabled = shot(*tab);
    EXPECT_EQ(tab->CurrentTabIndex(), 2);
    EXPECT_TRUE(areaHolds(disabled, captions, grayText));
    EXPECT_FALSE(areaHolds(disabled, captions, buttonText));

    tab->setEnabled(true);
    EXPECT_TRUE(areaHolds(shot(*tab), captions, buttonText));
}

TEST(RegisterTabDrawing, focus_drawsADottedFrameInsideTheSelectedHead) {
    const auto tab = makeStrip();
    tab->setSelectTabIndex(2);
    // x is selected head 2's left column, two left of its unselected start at w1 + 12; the dotted
    // frame runs along row 4 inside it.
    const int x = widthOf(*tab, " Input ") + 10;
    const int right = x + widthOf(*tab, " Output 1 ") + 10;
    EXPECT_FALSE(rowHolds(shot(*tab), 4, x + 4, right - 1, buttonText));

    // Focus comes only to an active window, hence the wait before setFocus.
    tab->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tab.get()));
    tab->setFocus();
    ASSERT_TRUE(tab->hasFocus());
    const QImage focused = shot(*tab);
    EXPECT_TRUE(rowHolds(focused, 4, x + 4, right - 1, buttonText));
    EXPECT_FALSE(rowHolds(focused, 3, x + 4, right - 1, buttonText));

    tab->clearFocus();
    EXPECT_FALSE(rowHolds(shot(*tab), 4, x + 4, right - 1, buttonText));
}

TEST(RegisterTabDrawing, resize_keepsTheSelectionAndRaisesNothing) {
    const auto tab = makeStrip();
    tab->setSelectTabIndex(3);
    QSignalSpy clicks(tab.get(), &RegisterTab::TabClick);
    // The larger size moves the frame's right edge to column 499, where the final check looks.
    tab->resize(500, 150);
    EXPECT_EQ(tab->CurrentTabIndex(), 3);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(shot(*tab).pixel(499, 80), darkShadow) << "frame drawn at the new size";
}

TEST(RegisterTabProperties, bagHoldsBorderStyleAndEnabled) {
    RegisterTab tab;
    PropertyBag empty;
    // A strip at its defaults writes nothing into the bag.
    tab.WriteProperties(empty);
    EXPECT_TRUE(empty.values().isEmpty());

    tab.setTabBorderStyle(1);
    tab.setEnabled(false);
    PropertyBag saved;
    tab.WriteProperties(saved);
    // Each fallback passed here is the opposite of the written value, so these checks cannot pass
    // by falling back.
    EXPECT_EQ(saved.ReadProperty("BStyle", 0).toInt(), 1);
    EXPECT_FALSE(saved.ReadProperty("Enabled", true).toBool());

    RegisterTab loaded;
    loaded.ReadProperties(saved);
    EXPECT_EQ(loaded.TabBorderStyle(), 1);
    EXPECT_FALSE(loaded.isEnabled());

    PropertyBag odd;
    odd.WriteProperty("BStyle", 9, 0);
    // The odd bag holds no Enabled, so reading it enables the strip again, while the unknown
    // BStyle 9 leaves style 1.
    loaded.ReadProperties(odd);
    EXPECT_EQ(loaded.TabBorderStyle(), 1) << "an unknown style leaves the style";
    EXPECT_TRUE(loaded.isEnabled());
}

} // namespace
