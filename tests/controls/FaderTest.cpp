/*
 * Checks the Fader control from outside: its track geometry per style and knob size, the value set
 * by presses and drags, the order of its MouseDown, Scrolling, ScrollingSlowEvent and MouseUp
 * signals, the clamping of written values, the pixels it draws for ticks, centre mark, groove and
 * knob, and how it saves and reads its settings. Each test builds its own fader, most through
 * makeFader with the distinct palette so a drawn colour can be matched to a palette role, and it
 * inspects pictures with shot and containsAt.
 */
#include "ControlTestSupport.h"

#include "controls/Fader.h"
#include "controls/OleColor.h"
#include "controls/PropertyBag.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using controls_test::containsAt;
using controls_test::moveMouse;
using controls_test::shot;

namespace {

// makeFader treats style 0 as vertical and any other value as horizontal; length is the size along
// the track, and the size across it is always Fader::thickness.
struct Shape {
    int style;
    int butSz;
    int length;
    int max;
};

// A fader shown at the given shape, with the distinct palette.
std::unique_ptr<Fader> makeFader(const Shape &shape) {
    auto fader = std::make_unique<Fader>();
    fader->setPalette(controls_test::distinctPalette());
    fader->setStyle(shape.style);
    fader->setButSz(shape.butSz);
    fader->setMax(shape.max);
    if (shape.style == 0)
        fader->resize(Fader::thickness, shape.length);
    else
        fader->resize(shape.length, Fader::thickness);
    fader->show();
    return fader;
}

// Every event of the fader, in order, as text.
class EventLog {
public:
    explicit EventLog(Fader &fader) {
        const auto mouse = [this](const char *name) {
            // Each signal gets a handler that logs its name with the button only and ignores the
            // other arguments; the fader is the context object, so the connections end with it.
            return [this, name](int button, int, float, float) {
                m_events << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(button);
            };
        };
        QObject::connect(&fader, &Fader::MouseDown, &fader, mouse("MouseDown"));
        QObject::connect(&fader, &Fader::MouseUp, &fader, mouse("MouseUp"));
        QObject::connect(&fader, &Fader::Scrolling, &fader,
                         [this] { m_events << QStringLiteral("Scrolling"); });
        QObject::connect(&fader, &Fader::ScrollingSlowEvent, &fader, [this](int value, int interval) {
            m_events << QStringLiteral("Slow(%1,%2)").arg(value).arg(interval);
        });
    }
    // take hands back the events so far and empties the log, so each check sees only what the last
    // action raised; peek looks without emptying.
    QStringList take() { return std::exchange(m_events, {}); }
    [[nodiscard]] const QStringList &peek() const { return m_events; }

private:
    QStringList m_events;
};

TEST(FaderGeometry, trackLengthsAndStepFollowStyleKnobAndSize) {
    struct Case {
        const char *name;
        Shape shape;
        int trackLength;
        int fullLength;
        double increment;
    };
    // The full length is 199 in all four 200-pixel cases; the track is 170 with the big knob, and
    // 190 vertical or 185 horizontal with the small one.
    const Case cases[] = {
        {"vertical big", {0, 1, 200, 95}, 170, 199, 148.0 / 95},
        {"vertical small", {0, 0, 200, 100}, 190, 199, 189.0 / 100},
        {"horizontal big", {1, 1, 200, 80}, 170, 199, 2.1},
        {"horizontal small", {1, 0, 200, 100}, 185, 199, 189.0 / 100},
    };
    for (const Case &c : cases) {
        const auto fader = makeFader(c.shape);
        const bool vertical = c.shape.style == 0;
        EXPECT_EQ(vertical ? fader->VTrackLength() : fader->HTrackLength(), c.trackLength) << c.name;
        EXPECT_EQ(vertical ? fader->VFullLength() : fader->HFullLength(), c.fullLength) << c.name;
        EXPECT_DOUBLE_EQ(fader->OneIncrement(), c.increment) << c.name;
        EXPECT_EQ(vertical ? fader->width() : fader->height(), Fader::thickness) << c.name;
    }
}

TEST(FaderGeometry, styleWrite_turnsTheThicknessToTheOtherSide) {
    Fader fader;
    fader.resize(Fader::thickness, 200);
    fader.show();
    // After the switch to style 1, a resize to 240x60 snaps the height to Fader::thickness, and
    // the full length follows the new width: 240 - 1 = 239.
    fader.setStyle(1);
    fader.resize(240, 60);
    EXPECT_EQ(fader.size(), QSize(240, Fader::thickness));
    EXPECT_EQ(fader.HFullLength(), 239);
}

TEST(FaderGeometry, knobSizeWrite_recomputesTheTrackAtOnce) {
    const auto fader = makeFader({0, 0, 200, 100});
    // setButSz alone must update the track: the vertical 200-pixel track goes from 190 to 170 with
    // no resize.
    fader->setButSz(1);
    EXPECT_EQ(fader->VTrackLength(), 170);
}

TEST(FaderMouse, leftPress_setsValueFromPositionAndDrawsTheKnobThere) {
    struct Case {
        const char *name;
        Shape shape;
        QPoint press;
        int value;
        QPoint knob;
    };
    // Each case gives where the press lands, the value it yields and the upper left corner of the
    // knob then drawn; a vertical fader counts up towards its top, so y = 60 on the small one
    // gives 71, while x = 60 on the horizontal small one gives 29.
    const Case cases[] = {
        {"vertical big", {0, 1, 200, 95}, {11, 100}, 40, {1, 86}},
        {"horizontal big", {1, 1, 200, 80}, {100, 11}, 40, {84, 1}},
        {"vertical small", {0, 0, 200, 100}, {11, 60}, 71, {1, 56}},
        {"horizontal small", {1, 0, 200, 100}, {60, 11}, 29, {56, 1}},
    };
    for (const Case &c : cases) {
        const auto fader = makeFader(c.shape);
        QTest::mousePress(fader.get(), Qt::LeftButton, {}, c.press);
        EXPECT_EQ(fader->Value(), c.value) << c.name;
        const QImage image = shot(*fader);
        EXPECT_TRUE(containsAt(image, fader->knobPicture(), c.knob)) << c.name;
        const QPoint along = c.shape.style == 0 ? QPoint(0, 1) : QPoint(1, 0);
        // Finding no knob one pixel further along the track shows the knob sits exactly at the
        // expected corner rather than merely overlapping it.
        EXPECT_FALSE(containsAt(image, fader->knobPicture(), c.knob + along)) << c.name;
        QTest::mouseRelease(fader.get(), Qt::LeftButton, {}, c.press);
    }
}

TEST(FaderMouse, draggingBeyondEitherEnd_stopsAtZeroAndMax) {
    for (int style : {0, 1}) {
        const auto fader = makeFader({style, 1, 200, 95});
        // The drag goes to -80 and 400, far past both ends: the vertical fader gives Max 95 at its
        // top and 0 at its bottom, and the horizontal one does the reverse.
        const auto at = [style](int along) { return style == 0 ? QPoint(11, along) : QPoint(along, 11); };
        QTest::mousePress(fader.get(), Qt::LeftButton, {}, at(100));
        moveMouse(*fader, at(-80), Qt::LeftButton);
        EXPECT_EQ(fader->Value(), style == 0 ? 95 : 0) << style;
        moveMouse(*fader, at(400), Qt::LeftButton);
        EXPECT_EQ(fader->Value(), style == 0 ? 0 : 95) << style;
        QTest::mouseRelease(fader.get(), Qt::LeftButton, {}, at(400));
    }
}

TEST(FaderMouse, moveWithoutTheLeftButton_raisesMouseMoveOnly) {
    const auto fader = makeFader({0, 1, 200, 95});
    fader->setValue(20);
    QSignalSpy moves(fader.get(), &Fader::MouseMove);
    QSignalSpy scrolling(fader.get(), &Fader::Scrolling);
    moveMouse(*fader, {11, 50}, Qt::NoButton);
    // Neither a plain move nor one holding both buttons drags. MouseMove is raised for each, the
    // second reporting 3 for left plus right (1 and 2, as MouseDown(1) and MouseDown(2) in the
    // event log show), and Value stays at 20.
    moveMouse(*fader, {11, 60}, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(moves.count(), 2);
    EXPECT_EQ(moves.at(1).at(0).toInt(), 3);
    EXPECT_EQ(scrolling.count(), 0);
    EXPECT_EQ(fader->Value(), 20);
}

TEST(FaderEvents, clickSequences_reportEachChangedValueOnce) {
    const auto fader = makeFader({0, 1, 200, 95});
    EventLog log(*fader);

    // The first click moves the value from 0 to 40, so one Slow report with the 250 ms default
    // interval follows Scrolling, before MouseUp.
    QTest::mouseClick(fader.get(), Qt::LeftButton, {}, {11, 100});
    EXPECT_EQ(log.take(), (QStringList{"MouseDown(1)", "Scrolling", "Slow(40,250)", "MouseUp(1)"}));

    // The same spot again leaves the value at 40: Scrolling is still raised, but no Slow report
    // follows, since nothing changed after the last one.
    QTest::mouseClick(fader.get(), Qt::LeftButton, {}, {11, 100});
    EXPECT_EQ(log.take(), (QStringList{"MouseDown(1)", "Scrolling", "MouseUp(1)"}));

    // The host's write raises nothing; the next release reports the value it left.
    fader->setValue(10);
    EXPECT_TRUE(log.take().isEmpty());
    // A right click does not move the knob (no Scrolling), yet the release reports 10, the value
    // the host wrote, because the last value reported was 40.
    QTest::mouseClick(fader.get(), Qt::RightButton, {}, {11, 30});
    EXPECT_EQ(log.take(), (QStringList{"MouseDown(2)", "Slow(10,250)", "MouseUp(2)"}));
    EXPECT_EQ(fader->Value(), 10);
}

TEST(FaderEvents, dragging_reportsAtMostOncePerIntervalAndStopsTheTimerOnRelease) {
    const auto fader = makeFader({0, 1, 200, 95});
    fader->setSlowEventInterval(60);
    EventLog log(*fader);
    // The timer is looked up by its object name, so the test relies on the control naming it
    // FaderTimer.
    QTimer *timer = fader->findChild<QTimer *>(QStringLiteral("FaderTimer"));
    ASSERT_NE(timer, nullptr);

    QTest::mousePress(fader.get(), Qt::LeftButton, {}, {11, 100});
    EXPECT_TRUE(timer->isActive());
    for (int y : {90, 80, 70})
        moveMouse(*fader, {11, y}, Qt::LeftButton);
    const int dragged = fader->Value();
    // Only the press reports at once; the three quick moves each raise Scrolling but no Slow
    // report, because the interval has not run out yet.
    EXPECT_EQ(log.take(), (QStringList{"MouseDown(1)", "Scrolling", "Slow(40,60)", "Scrolling", "Scrolling",
                                       "Scrolling"}));

    // The timer's next tick reports the value the drag reached.
    EXPECT_TRUE(QTest::qWaitFor([&log] { return !log.peek().isEmpty(); }, 10000));
    EXPECT_EQ(log.take(), QStringList{QStringLiteral("Slow(%1,60)").arg(dragged)});

    moveMouse(*fader, {11, 40}, Qt::LeftButton);
    QTest::mouseRelease(fader.get(), Qt::LeftButton, {}, {11, 40});
    // Release stops the timer and reports the final value once more, after the Scrolling of the
    // last move.
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(log.take(),
              (QStringList{"Scrolling", QStringLiteral("Slow(%1,60)").arg(fader->Value()), "MouseUp(1)"}));
}

TEST(FaderEvents, defaultInterval_isTheSpecifiedQuarterSecond) {
    Fader fader;
    EXPECT_EQ(fader.SlowEventInterval(), 250);
    EXPECT_EQ(fader.findChild<QTimer *>(QStringLiteral("FaderTimer"))->interval(), 250);
}

TEST(FaderValue, writesAreClampedByTheRedrawAndOutOfRangeValuesRejected) {
    const auto fader = makeFader({0, 1, 200, 100});
    fader->setValue(80);
    fader->setMax(50);
    EXPECT_EQ(fader->Value(), 80) << "Max alone does not redraw";
    // A setter that redraws, setTickMarks here, clamps the stored 80 to the new Max of 50.
    fader->setTickMarks(true);
    EXPECT_EQ(fader->Value(), 50);

    // A write below zero is clamped to 0, while a far too large one, 40000, is ignored and the
    // earlier 30 stays.
    fader->setValue(-7);
    EXPECT_EQ(fader->Value(), 0);
    fader->setValue(30);
    fader->setValue(40000);
    EXPECT_EQ(fader->Value(), 30);
}

TEST(FaderValue, zeroMax_keepsValueAndKnobAtZero) {
    const auto fader = makeFader({0, 1, 200, 0});
    // With Max 0, any press gives 0, and the knob is drawn at the very top, row 0.
    QTest::mouseClick(fader.get(), Qt::LeftButton, {}, {11, 100});
    EXPECT_EQ(fader->Value(), 0);
    EXPECT_TRUE(containsAt(shot(*fader), fader->knobPicture(), {1, 0}));
}

TEST(FaderValue, drawPicAtValue_clampsTheCallersValueAndAddsAKnob) {
    const auto fader = makeFader({0, 1, 200, 95});
    fader->setValue(40);
    int wanted = 120;
    // DrawPicAtValue takes its argument by reference and writes back the clamped value, 120
    // becoming Max 95; it draws a second knob at the top without moving the first one at row 86 or
    // changing Value.
    fader->DrawPicAtValue(wanted);
    EXPECT_EQ(wanted, 95);
    const QImage image = shot(*fader);
    EXPECT_TRUE(containsAt(image, fader->knobPicture(), {1, 0}));
    EXPECT_TRUE(containsAt(image, fader->knobPicture(), {1, 86}));
    EXPECT_EQ(fader->Value(), 40);
}

TEST(FaderDrawing, tickMarks_everySpacingPixelsAndNoneForZeroOrLess) {
    struct Case {
        int spacing;
        QList<int> tickRows;
        QList<int> plainRows;
    };
    // Tick rows start at row 4 and repeat every spacing pixels (4 + 21·9 = 193), across columns 5
    // to 16; row 199, where the next tick for spacing 5 would fall, stays plain, and a spacing of
    // 0 or below draws none.
    const Case cases[] = {
        {5, {4, 9, 14, 194}, {5, 6, 7, 8, 199}},
        {21, {4, 25, 46, 193}, {9, 24, 26}},
        {0, {}, {4, 9, 25}},
        {-5, {}, {4, 9, 25}},
    };
    for (const Case &c : cases) {
        const auto fader = makeFader({0, 0, 200, 100});
        fader->setValue(50); // the knob on rows 95 to 103, clear of the rows looked at
        fader->setTickMarkCnt(c.spacing);
        const QImage image = shot(*fader);
        // The tick colour is whatever the 3D dark shadow system colour maps to in the fader's
        // palette.
        const QRgb tick = oleColorToQColor(SysColor::DarkShadow3D, fader->palette()).rgb();
        for (int row : c.tickRows) {
            EXPECT_EQ(image.pixel(5, row), tick) << c.spacing << " row " << row;
            EXPECT_EQ(image.pixel(16, row), tick) << c.spacing << " row " << row;
            EXPECT_NE(image.pixel(17, row), tick) << c.spacing << " row " << row;
        }
        for (int row : c.plainRows)
            EXPECT_NE(image.pixel(5, row), tick) << c.spacing << " row " << row;
    }
}

TEST(FaderDrawing, horizontalTicks_areBlackColumnsAcrossTheGroove) {
    const auto fader = makeFader({1, 0, 200, 100});
    fader->setValue(0);
    fader->setTickMarkCnt(10);
    const QImage image = shot(*fader);
    // With spacing 10, horizontal ticks fall on columns 24, 34, … 194 and run from row 6 to 16;
    // column 25, just after a tick, stays clear.
    for (int column : {24, 34, 194}) {
        EXPECT_EQ(image.pixel(column, 6), qRgb(0, 0, 0)) << column;
        EXPECT_EQ(image.pixel(column, 16), qRgb(0, 0, 0)) << column;
        EXPECT_NE(image.pixel(column, 17), qRgb(0, 0, 0)) << column;
    }
    EXPECT_NE(image.pixel(25, 6), qRgb(0, 0, 0));
}

TEST(FaderDrawing, centreMark_twoPixelsWideInItsColour) {
    struct Case {
        const char *name;
        Shape shape;
        QList<QPoint> marked;
        QList<QPoint> unmarked;
    };
    // The mark lies on rows or columns 99 and 100, the middle of a 200-pixel vertical and a
    // 201-pixel horizontal fader, and reaches across to 20; its neighbours 98 and 101 stay
    // unmarked.
    const Case cases[] = {
        {"vertical", {0, 0, 200, 100}, {{3, 99}, {3, 100}, {20, 100}}, {{3, 98}, {3, 101}}},
        {"horizontal", {1, 0, 201, 100}, {{99, 3}, {100, 3}, {100, 20}}, {{98, 3}, {101, 3}}},
    };
    for (const Case &c : cases) {
        const auto fader = makeFader(c.shape);
        fader->setTickMarks(false);
        // The knob goes to the end away from the centre: 100 sits at the top of a vertical fader,
        // and 0 at the left of a horizontal one.
        fader->setValue(c.shape.style == 0 ? 100 : 0);
        fader->setHalfMarkColor(0x00FF8000); // blue 0xFF, green 0x80
        fader->setHalfMark(true);
        const QImage image = shot(*fader);
        for (QPoint p : c.marked)
            EXPECT_EQ(image.pixel(p), qRgb(0x00, 0x80, 0xFF)) << c.name << " " << p.x() << "," << p.y();
        for (QPoint p : c.unmarked)
            EXPECT_NE(image.pixel(p), qRgb(0x00, 0x80, 0xFF)) << c.name << " " << p.x() << "," << p.y();
    }
}

TEST(FaderDrawing, groove_shadowAndHighlightWhereTheTrackRuns) {
    const auto fader = makeFader({0, 0, 200, 100});
    fader->setValue(50);
    fader->setTickMarks(false);
    fader->setBackColor(0x00404040);
    const QImage image = shot(*fader);
    const QRgb shadow = oleColorToQColor(SysColor::DarkShadow3D, fader->palette()).rgb();
    const QRgb highlight = oleColorToQColor(SysColor::ButtonHighlight, fader->palette()).rgb();
    const QRgb back = qRgb(0x40, 0x40, 0x40);
    // Across the groove, columns 10 and 11 are shadow and 12 highlight; the background 0x404040
    // shows on columns 8 and 13, and below row 196, where the groove ends.
    EXPECT_EQ(image.pixel(12, 2), shadow);
    EXPECT_EQ(image.pixel(9, 196), shadow);
    EXPECT_EQ(image.pixel(10, 150), shadow);
    EXPECT_EQ(image.pixel(11, 150), shadow);
    EXPECT_EQ(image.pixel(12, 150), highlight);
    EXPECT_EQ(image.pixel(9, 197), back);
    EXPECT_EQ(image.pixel(8, 150), back);
    EXPECT_EQ(image.pixel(13, 150), back);
}

TEST(FaderPictures, colourWithoutPicture_keepsThePicturesInUse) {
    const auto fader = makeFader({0, 1, 200, 95});
    fader->setFaderColor(2);
    const QImage amber = fader->knobPicture();
    // Colour 9 is stored but brings no picture, so the amber knob from colour 2 stays in use until
    // colour 3 replaces it.
    fader->setFaderColor(9);
    EXPECT_EQ(fader->FaderColor(), 9);
    EXPECT_EQ(fader->knobPicture(), amber);
    fader->setFaderColor(3);
    EXPECT_NE(fader->knobPicture(), amber);
}

TEST(FaderPictures, knobSizes_matchTheirKindAndOrientation) {
    struct Case {
        Shape shape;
        int colour;
        QSize size;
    };
    const Case cases[] = {
        {{0, 1, 200, 95}, 0, {20, 31}}, {{0, 1, 200, 95}, 7, {20, 30}}, {{1, 1, 200, 95}, 4, {31, 20}},
        {{1, 1, 200, 95}, 7, {30, 20}}, {{0, 0, 200, 95}, 0, {20, 9}},  {{1, 0, 200, 95}, 0, {9, 20}},
    };
    for (const Case &c : cases) {
        const auto fader = makeFader(c.shape);
        fader->setFaderColor(c.colour);
        const QImage picture = fader->knobPicture();
        // Sizes are compared in device-independent pixels by dividing by the device pixel ratio;
        // the corner pixel must be opaque whenever the picture has alpha.
        EXPECT_EQ(picture.size() / picture.devicePixelRatio(), c.size) << c.shape.style << c.colour;
        EXPECT_FALSE(picture.hasAlphaChannel() && picture.pixelColor(0, 0).alpha() < 255);
    }
}

TEST(FaderProperties, bagKeepsOnlyChangedSettingsAndReadsThemBack) {
    Fader source;
    source.setMax(30);
    source.setValue(15);
    source.setHalfMark(true);
    source.setTickMarkCnt(21);
    source.setButSz(1);
    source.setFaderColor(3);
    PropertyBag bag;
    // Only settings changed from the creation defaults get a key, so untouched ones such as
    // BackColor and SlowEventInterval are absent.
    source.WriteProperties(bag);
    EXPECT_EQ(bag.values().keys(),
              (QStringList{"ButSz", "FaderColor", "HalfMark", "Max", "TickMarkCnt", "Value"}));

    Fader target;
    target.setFaderColor(5);
    // Settings the bag lacks come out at their defaults on the target, while the bag's FaderColor
    // 3 replaces the target's 5.
    target.ReadProperties(bag);
    EXPECT_EQ(target.Max(), 30);
    EXPECT_EQ(target.Value(), 15);
    EXPECT_TRUE(target.HalfMark());
    EXPECT_EQ(target.TickMarkCnt(), 21);
    EXPECT_EQ(target.ButSz(), 1);
    EXPECT_EQ(target.FaderColor(), 3);
    EXPECT_EQ(target.SlowEventInterval(), 250);
    EXPECT_EQ(target.BackColor(), 0xC0C0C0u);

    PropertyBag withoutColour;
    Fader keeps;
    keeps.setFaderColor(5);
    keeps.ReadProperties(withoutColour);
    EXPECT_EQ(keeps.FaderColor(), 5) << "a missing colour keeps the current one";
}

TEST(FaderProperties, creationDefaults) {
    Fader fader;
    EXPECT_EQ(fader.Value(), 0);
    EXPECT_EQ(fader.Max(), 100);
    EXPECT_EQ(fader.Style(), 0);
    EXPECT_EQ(fader.ButSz(), 0);
    EXPECT_FALSE(fader.HalfMark());
    EXPECT_EQ(fader.HalfMarkColor(), 255u);
    EXPECT_EQ(fader.BackColor(), 0xC0C0C0u);
    EXPECT_TRUE(fader.TickMarks());
    EXPECT_EQ(fader.TickMarkCnt(), 5);
    EXPECT_EQ(fader.FaderColor(), 0);
}

} // namespace
