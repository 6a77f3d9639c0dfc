/*
 * Tests CBalloonToolTip, which keeps tip settings and owns the BalloonTipWindow that CreateToolTip
 * makes for a host widget. The tests check the defaults, the creation and deletion of that window,
 * and which setters reach an existing window at once and which wait for the next creation. They
 * also check colours and font, and the two ways a tip shows: a hover tip with delay and visible
 * time, and a tracked tip shown only through Show. Host stands in for the pointer by sending enter
 * and leave events straight to a shown widget.
 */
#include "controls/BalloonTipWindow.h"
#include "controls/CBalloonToolTip.h"

#include <QEnterEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A 240 by 60 widget at (100, 100), shown so that it has screen coordinates the tip can be placed
// against.
struct Host {
    QWidget widget;
    Host() {
        widget.setGeometry(100, 100, 240, 60);
        widget.show();
    }
    void enter() {
        // The local point (10, 10) is mapped to global coordinates, so the event carries the
        // screen position a real pointer would.
        QEnterEvent event(QPointF(10, 10), QPointF(10, 10), widget.mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(&widget, &event);
    }
    void leave() {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&widget, &event);
    }
};

TEST(BalloonToolTip, newObjectHasTheDocumentedDefaultsAndNoWindow) {
    CBalloonToolTip tip;
    EXPECT_EQ(tip.VisibleTime(), 5000);
    EXPECT_EQ(tip.DelayTime(), 500);
    EXPECT_FALSE(tip.PopupOnDemand());
    EXPECT_EQ(tip.Style(), 0);
    EXPECT_EQ(tip.Icon(), 0);
    EXPECT_TRUE(tip.Title().isEmpty());
    EXPECT_TRUE(tip.TipText().isEmpty());
    EXPECT_FALSE(tip.Centered());
    EXPECT_EQ(tip.ForeColor(), 0u);
    EXPECT_EQ(tip.BackColor(), 0u);
    EXPECT_FALSE(tip.TipFont().has_value());
    EXPECT_EQ(tip.tipWindow(), nullptr);
}

// Destroy is called with no window, with one, and again after it; the QPointer turning null shows
// that the window object itself was deleted, not just forgotten.
TEST(BalloonToolTip, destroyWithoutWindowOrTwice_doesNothing) {
    Host host;
    CBalloonToolTip tip;
    tip.Destroy();
    ASSERT_TRUE(tip.CreateToolTip(&host.widget));
    QPointer<BalloonTipWindow> window = tip.tipWindow();
    ASSERT_FALSE(window.isNull());
    tip.Destroy();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(tip.tipWindow(), nullptr);
    tip.Destroy();
    EXPECT_EQ(tip.tipWindow(), nullptr);
}

// Only the tip's lifetime ends here; nothing calls Destroy, yet the window must be gone.
TEST(BalloonToolTip, endOfTheObject_removesItsWindow) {
    Host host;
    QPointer<BalloonTipWindow> window;
    {
        CBalloonToolTip tip;
        ASSERT_TRUE(tip.CreateToolTip(&host.widget));
        window = tip.tipWindow();
    }
    EXPECT_TRUE(window.isNull());
}

TEST(BalloonToolTip, createWithoutParent_reportsFailureAndHoldsNoWindow) {
    CBalloonToolTip tip;
    EXPECT_FALSE(tip.CreateToolTip(nullptr));
    EXPECT_EQ(tip.tipWindow(), nullptr);
}

TEST(BalloonToolTip, onlyStyleOneIsABalloon) {
    Host host;
    for (auto [style, balloon] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}}) {
        CBalloonToolTip tip;
        tip.setStyle(style);
        ASSERT_TRUE(tip.CreateToolTip(&host.widget));
        EXPECT_EQ(tip.tipWindow()->isBalloon(), balloon) << style;
    }
}

// The setter stores the style, but the window already made keeps its own. The second CreateToolTip
// deletes the first window and builds the new one from the stored settings.
TEST(BalloonToolTip, createReplacesTheEarlierWindowAndTakesTheCurrentSettings) {
    Host host;
    CBalloonToolTip tip;
    ASSERT_TRUE(tip.CreateToolTip(&host.widget));
    QPointer<BalloonTipWindow> first = tip.tipWindow();
    tip.setStyle(1);
    EXPECT_FALSE(tip.tipWindow()->isBalloon()) << "style waits for the next creation";
    ASSERT_TRUE(tip.CreateToolTip(&host.widget));
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(tip.tipWindow()->isBalloon());
}

// On an existing tip the title is sent together with the icon, so setTitle stays invisible until
// setIcon(1), which brings the Information icon.
TEST(BalloonToolTip, titleReachesAnExistingTipOnlyWithAnIcon) {
    Host host;
    CBalloonToolTip tip;
    ASSERT_TRUE(tip.CreateToolTip(&host.widget));
    tip.setTitle(QStringLiteral("Hinweis"));
    EXPECT_TRUE(tip.tipWindow()->title().isEmpty());
    tip.setIcon(1);
    EXPECT_EQ(tip.tipWindow()->title(), QStringLiteral("Hinweis"));
    EXPECT_EQ(tip.tipWindow()->titleIcon(), BalloonTipWindow::Information);

    CBalloonToolTip titled;
    titled.setTitle(QStringLiteral("Nur Titel"));
    ASSERT_TRUE(titled.CreateToolTip(&host.widget));
    EXPECT_EQ(titled.tipWindow()->title(), QStringLiteral("Nur Titel"))
        << "at creation a title alone is sent";
    EXPECT_EQ(titled.tipWindow()->titleIcon(), BalloonTipWindow::NoIcon);
}

TEST(BalloonToolTip, titleAndTextAreKeptApart) {
    Host host;
    CBalloonToolTip tip;
    tip.setTitle(QStringLiteral("Titel"));
    tip.setTipText(QStringLiteral("Text"));
    EXPECT_EQ(tip.Title(), QStringLiteral("Titel"));
    ASSERT_TRUE(tip.CreateToolTip(&host.widget));
    tip.setTipText(QStringLiteral("Neuer Text"));
    EXPECT_EQ(tip.tipWindow()->text(), QStringLiteral("Neuer Text"));
    EXPECT_EQ(tip.Title(), QStringLiteral("Titel"));
}

TEST(BalloonToolTip, coloursAndFont) {
    Host host;
    CBalloonToolTip tip;
    ASSERT_TRUE(tip.CreateToolTip(&host.widget));
    const QColor desktopText = tip.tipWindow()->palette().color(QPalette::ToolTipText);
    EXPECT_EQ(tip.tipWindow()->textColour(), desktopText) << "0 at creation keeps the desktop colour";
    // The value 0x0000FF shows as red, so its lowest byte is the red part.
    tip.setForeColor(0x0000FF);
    // This value maps to the palette's Base colour rather than to a literal colour.
    tip.setBackColor(0x80000005);
    EXPECT_EQ(tip.tipWindow()->textColour(), QColor(Qt::red));
    EXPECT_EQ(tip.tipWindow()->backColour(), tip.tipWindow()->palette().color(QPalette::Base));
    tip.setForeColor(0);
    EXPECT_EQ(tip.tipWindow()->textColour(), QColor(Qt::black)) << "a written 0 is black";

    QFont font(QStringLiteral("DejaVu Sans"), 14);
    tip.setTipFont(font);
    EXPECT_EQ(tip.tipWindow()->font().pointSize(), 14);
}

TEST(BalloonToolTip, hoverTip_popsUpAfterTheDelayAndGoesAfterTheVisibleTime) {
    Host host;
    CBalloonToolTip tip;
    tip.setTipText(QStringLiteral("Lautstärke"));
    tip.setDelayTime(40);
    // Long enough that a test held up by a busy machine still sees the tip while it shows.
    tip.setVisibleTime(1000);
    ASSERT_TRUE(tip.CreateToolTip(&host.widget));
    BalloonTipWindow *window = tip.tipWindow();

    // With a 40 ms delay the tip is still hidden right after entering, shows later, then hides by
    // itself once the visible time has passed.
    host.enter();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 10000));

    host.enter();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 10000));
    // Leaving hides the tip at once, without waiting for the visible time.
    host.leave();
    EXPECT_FALSE(window->isVisible());
}

TEST(BalloonToolTip, centredHoverTip_sitsCentredUnderTheTool) {
    Host host;
    CBalloonToolTip tip;
    tip.setTipText(QStringLiteral("Mitte"));
    tip.setCentered(true);
    tip.setDelayTime(0);
    ASSERT_TRUE(tip.CreateToolTip(&host.widget));
    host.enter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip.tipWindow()->isVisible(); }, 10000));
    // (120, 60) is the middle of the 240-wide widget at its bottom edge.
    const QPoint bottomCentre = host.widget.mapToGlobal(QPoint(120, 60));
    EXPECT_EQ(tip.tipWindow()->anchor(), bottomCentre);
    EXPECT_EQ(tip.tipWindow()->y(), bottomCentre.y());
    // The tip's horizontal middle may differ from the anchor by one pixel, since the width is
    // halved.
    EXPECT_NEAR(tip.tipWindow()->x() + tip.tipWindow()->width() / 2.0, bottomCentre.x(), 1.0);
}

TEST(BalloonToolTip, trackedTip_popsUpOnlyThroughShowAndStays) {
    struct Case {
        bool centred;
        bool balloon;
    };
    // The balloon case is only tried centred, because a non-centred balloon's x is not checked
    // below.
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        Host host;
        CBalloonToolTip tip;
        tip.setPopupOnDemand(true);
        tip.setCentered(c.centred);
        tip.setStyle(c.balloon ? 1 : 0);
        tip.setDelayTime(0);
        tip.setVisibleTime(30);
        tip.setTipText(QStringLiteral("Hier klicken"));
        ASSERT_TRUE(tip.CreateToolTip(&host.widget));
        EXPECT_TRUE(tip.isTracked());
        EXPECT_EQ(tip.isCenteredTip(), c.centred);

        host.enter();
        // Despite a delay of 0, the 20 ms wait brings no tip, since an on-demand tip ignores
        // hovering.
        QTest::qWait(20);
        EXPECT_FALSE(tip.tipWindow()->isVisible()) << "no hover tip";

        tip.Show(50, 20, &host.widget);
        BalloonTipWindow *window = tip.tipWindow();
        ASSERT_TRUE(window->isVisible());
        // Show takes coordinates local to the given widget; here they are mapped to screen
        // coordinates to compare with the tip's position.
        const QPoint point = host.widget.mapToGlobal(QPoint(50, 20));
        EXPECT_EQ(window->y(), point.y());
        if (c.centred) {
            EXPECT_NEAR(window->x() + window->width() / 2.0, point.x(), 1.0);
        } else if (!c.balloon) {
            EXPECT_EQ(window->pos(), point);
        }
        // 60 ms is twice the 30 ms visible time, so a tip that timed out would be hidden by now.
        QTest::qWait(60);
        EXPECT_TRUE(window->isVisible()) << "a tracked tip stays";
    }
}

// Show before any CreateToolTip must not create a window.
TEST(BalloonToolTip, showWithoutWindow_doesNothing) {
    CBalloonToolTip tip;
    tip.setPopupOnDemand(true);
    tip.Show(1, 2);
    EXPECT_EQ(tip.tipWindow(), nullptr);
}

} // namespace
