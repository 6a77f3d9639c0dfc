/*
 * Tests ProgressBar, a bar whose range, position, step, orientation, smoothness, border and
 * colours start from fixed design defaults and report each change by name. One helper builds a
 * shown 200 x 20 smooth bar in red on white; another measures it by counting exact red pixels
 * across the middle row, or the middle column when Orientation is 1. The tests cover the defaults,
 * change reports, the drawn length for ranges and border styles, the colour fallback, StepIt, and
 * saving to and loading from a PropertyBag, where only values that differ from the defaults are
 * kept.
 */
#include "ControlTestSupport.h"

#include "controls/OleColor.h"
#include "controls/ProgressBar.h"
#include "controls/PropertyBag.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using controls_test::shot;

namespace {

const QRgb red = qRgb(0xFF, 0, 0);
const QRgb white = qRgb(0xFF, 0xFF, 0xFF);

// A smooth red bar on white, 200 x 20, range 0..100.
std::unique_ptr<ProgressBar> makeBar() {
    auto bar = std::make_unique<ProgressBar>();
    bar->setPalette(controls_test::distinctPalette());
    bar->resize(200, 20);
    bar->setSmooth(true);
    // 0x0000FF has red in its low byte, so the bar is drawn in pure red.
    bar->setForeColor(0x0000FF);
    bar->setBackColor(0xFFFFFF);
    bar->show();
    return bar;
}

// How many pixels of the middle row (or column) show the bar's colour.
int shownLength(ProgressBar &bar) {
    const QImage image = shot(bar);
    int length = 0;
    // Orientation 1 is the vertical bar, measured down its middle column.
    if (bar.Orientation() == 1) {
        for (int y = 0; y < image.height(); ++y)
            length += image.pixel(image.width() / 2, y) == red;
    } else {
        for (int x = 0; x < image.width(); ++x)
            length += image.pixel(x, image.height() / 2) == red;
    }
    return length;
}

TEST(ProgressBarMembers, placedBarStartsFromTheDesignDefaults) {
    ProgressBar bar;
    EXPECT_EQ(bar.BorderStyle(), 1);
    EXPECT_FALSE(bar.Smooth());
    EXPECT_EQ(bar.Orientation(), 0);
    // The default colours are system references: highlight for the bar and button face for the
    // background.
    EXPECT_EQ(bar.ForeColor(), 0x8000000Du);
    EXPECT_EQ(bar.BackColor(), 0x8000000Fu);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.Step(), 1);
    EXPECT_EQ(bar.Position(), 0);
}

TEST(ProgressBarMembers, onlyAChangedValueIsTakenAndReportedUnderItsName) {
    struct Case {
        const char *name;
        std::function<void(ProgressBar &, int)> write;
        int value;
    };
    // Smooth is written as 0 because makeBar has already turned it on, so writing false is a real
    // change.
    const Case cases[] = {
        {"Position", [](ProgressBar &b, int v) { b.setPosition(v); }, 40},
        {"Min", [](ProgressBar &b, int v) { b.setMin(v); }, 1},
        {"Max", [](ProgressBar &b, int v) { b.setMax(v); }, 250},
        {"Step", [](ProgressBar &b, int v) { b.setStep(v); }, 5},
        {"Orientation", [](ProgressBar &b, int v) { b.setOrientation(v); }, 1},
        {"Smooth", [](ProgressBar &b, int v) { b.setSmooth(v != 0); }, 0},
        {"BorderStyle", [](ProgressBar &b, int v) { b.setBorderStyle(v); }, 2},
        {"BackColor", [](ProgressBar &b, int v) { b.setBackColor(quint32(v)); }, 0x123456},
        {"ForeColor", [](ProgressBar &b, int v) { b.setForeColor(quint32(v)); }, 0x654321},
    };
    for (const Case &c : cases) {
        const auto bar = makeBar();
        QSignalSpy changes(bar.get(), &ProgressBar::PropertyChanged);
        c.write(*bar, c.value);
        // Writing the same value again must not be reported, so exactly one change is expected.
        c.write(*bar, c.value);
        ASSERT_EQ(changes.count(), 1) << c.name;
        EXPECT_EQ(changes.at(0).at(0).toString(), QString::fromLatin1(c.name));
        // The Qt property system must read back the value under the same name that was reported.
        EXPECT_EQ(bar->property(c.name).toLongLong(), c.value) << c.name;
    }
}

TEST(ProgressBarDrawing, barLengthFollowsPositionWithinTheRange) {
    // Thin border (1) and one pixel of padding leave 196 pixels of track.
    struct Case {
        int min;
        int max;
        int position;
        int length;
    };
    // The length is position minus min over max minus min, times 196: 50 of 0..100 gives 98, and
    // 25 of 1..50 gives 24 / 49 * 196 = 96. Positions outside the range are held at its ends,
    // while an empty range (10..10) and a reversed one (50..0) draw nothing.
    const Case cases[] = {
        {0, 100, 0, 0},     {0, 100, 50, 98}, {0, 100, 100, 196}, {1, 50, 25, 96},
        {0, 100, 150, 196}, {0, 100, -20, 0}, {10, 10, 10, 0},    {50, 0, 20, 0},
    };
    for (const Case &c : cases) {
        const auto bar = makeBar();
        bar->setMin(c.min);
        bar->setMax(c.max);
        bar->setPosition(c.position);
        EXPECT_EQ(shownLength(*bar), c.length) << c.min << ".." << c.max << " at " << c.position;
    }
}

TEST(ProgressBarDrawing, verticalBarGrowsUpward) {
    const auto bar = makeBar();
    bar->resize(20, 200);
    bar->setOrientation(1);
    bar->setPosition(25);
    const QImage image = shot(*bar);
    // 25 of 100 is a quarter of the 196-pixel track, which makes 49.
    EXPECT_EQ(shownLength(*bar), 49);
    // Row 197 is the last row of the track, so a bar that grows upward fills it first, while row
    // 100 lies above the filled part.
    EXPECT_EQ(image.pixel(10, 197), red);
    EXPECT_EQ(image.pixel(10, 100), white);
}

TEST(ProgressBarDrawing, blockBarLeavesGapsSmoothBarDoesNot) {
    const auto bar = makeBar();
    bar->setPosition(100);
    EXPECT_EQ(shownLength(*bar), 196);
    bar->setSmooth(false);
    // Blocks leave gaps, so fewer than the full 196 pixels are red, but still more than half of
    // them.
    const int blocks = shownLength(*bar);
    EXPECT_LT(blocks, 196);
    EXPECT_GT(blocks, 196 / 2);
}

TEST(ProgressBarDrawing, borderStyles) {
    const QRgb sunkenOuterTop = qRgb(0x80, 0x80, 0x80);
    struct Case {
        int style;
        QRgb corner;
        int length;
    };
    const Case cases[] = {
        {0, white, 198}, {1, sunkenOuterTop, 196}, {2, sunkenOuterTop, 194}, {3, white, 198}};
    for (const Case &c : cases) {
        const auto bar = makeBar();
        bar->setBorderStyle(c.style);
        bar->setPosition(100);
        EXPECT_EQ(bar->BorderStyle(), c.style);
        EXPECT_EQ(shot(*bar).pixel(0, 0), c.corner) << c.style;
        EXPECT_EQ(shownLength(*bar), c.length) << c.style;
    }
}

TEST(ProgressBarDrawing, untranslatableColours_fallBackToTheDesktopDefaults) {
    const auto bar = makeBar();
    // Neither value can be translated, so the shown colours fall back to Highlight and Button, the
    // same colours the default ForeColor and BackColor refer to.
    bar->setForeColor(0x80000063);
    bar->setBackColor(0x01000005);
    EXPECT_EQ(bar->shownForeColor(), bar->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(bar->shownBackColor(), bar->palette().color(QPalette::Active, QPalette::Button));
    bar->setPosition(50);
    const QImage image = shot(*bar);
    // At position 50, x = 20 lies in the filled half and x = 180 in the empty half.
    EXPECT_EQ(image.pixel(20, 10), bar->shownForeColor().rgb());
    EXPECT_EQ(image.pixel(180, 10), bar->shownBackColor().rgb());
}

TEST(ProgressBarStep, stepItAdvancesThePositionByStepWithoutReporting) {
    const auto bar = makeBar();
    bar->setPosition(40);
    bar->setStep(10);
    QSignalSpy changes(bar.get(), &ProgressBar::PropertyChanged);
    // 40 + 10 + 10 = 60; stepping moves the position without sending PropertyChanged.
    bar->StepIt();
    bar->StepIt();
    EXPECT_EQ(bar->Position(), 60);
    EXPECT_EQ(changes.count(), 0);
    // 60 of 100 is 117.6 pixels of the 196-pixel track, and only 117 are drawn, so the length is
    // rounded down.
    EXPECT_EQ(shownLength(*bar), 117);
}

TEST(ProgressBarProperties, bagStoresOnlyWhatDiffersFromTheDefaults) {
    ProgressBar bar;
    PropertyBag defaults;
    bar.WriteProperties(defaults);
    // A bar left at its defaults writes nothing to the bag.
    EXPECT_TRUE(defaults.values().isEmpty());

    bar.setSmooth(true);
    bar.setMin(1);
    bar.setBorderStyle(0);
    PropertyBag design;
    bar.WriteProperties(design);
    // The stored names come back in alphabetical order, whatever order they were set in.
    EXPECT_EQ(design.values().keys(), (QStringList{"BorderStyle", "Min", "Smooth"}));

    ProgressBar loaded;
    QSignalSpy changes(&loaded, &ProgressBar::PropertyChanged);
    loaded.ReadProperties(design);
    EXPECT_TRUE(loaded.Smooth());
    EXPECT_EQ(loaded.Min(), 1);
    EXPECT_EQ(loaded.BorderStyle(), 0);
    QStringList names;
    for (const auto &change : changes)
        names << change.at(0).toString();
    // Loading reports Smooth, BorderStyle, Min in that order, which differs from the bag's
    // alphabetical order.
    EXPECT_EQ(names, (QStringList{"Smooth", "BorderStyle", "Min"})) << "the border is always applied";
}

} // namespace
