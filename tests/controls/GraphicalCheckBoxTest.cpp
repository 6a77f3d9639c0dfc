/*
 * Tests GraphicalCheckBox, a check box that shows one SVG picture while cleared and another while
 * set. The helpers write the two pictures to scratch files, build and show a box sized to its
 * hint, render it into an image at a chosen device pixel ratio, and count pixels of one exact
 * colour. The tests read state, caption placement, accessible name, sharpness and the disabled
 * look from those images and counts.
 */
#include "controls/GraphicalCheckBox.h"

#include "harness/Harness.h"

#include <QAccessible>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The cleared picture is red and the set picture blue, so a pixel count alone tells which picture
// is drawn.
const QRgb red = qRgb(255, 0, 0);
const QRgb blue = qRgb(0, 0, 255);

// A 16 x 16 picture: a square of one colour and, for the sharpness check, a stripe half a pixel wide.
QString pictureFile(const char *name, const char *colour) {
    const QString path = harness::scratchPath(QLatin1String(name));
    QFile file(path);
    // EXPECT rather than ASSERT, since the helper returns a value; a failed open is reported and
    // the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)") +
        R"(<rect x="2" y="2" width="8" height="12" fill=")" + colour + R"("/>)" +
        R"(<rect x="13" y="2" width="0.5" height="12" fill=")" + colour + R"("/></svg>)");
    return path;
}

std::unique_ptr<GraphicalCheckBox> makeBox(const QString &caption = {}) {
    auto box = std::make_unique<GraphicalCheckBox>();
    // Both picture files are written again under the same names on every call, so each box reads
    // fresh files.
    box->setPictures(pictureFile("cleared.svg", "#ff0000"), pictureFile("set.svg", "#0000ff"));
    box->setText(caption);
    box->resize(box->sizeHint());
    box->show();
    return box;
}

QImage drawn(QWidget &widget, qreal ratio = 1.0) {
    // The pixmap has ratio times as many pixels each way, and the device pixel ratio lets render
    // keep drawing in widget units, so at 2.0 each widget pixel covers 2 x 2 image pixels.
    QPixmap pixmap(widget.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    widget.render(&pixmap);
    return pixmap.toImage();
}

// Only exact matches count, so blended edge pixels of a picture are left out.
int countOf(const QImage &image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace

TEST(GraphicalCheckBox, showsThePictureOfItsStateOnAFaceThatIsPressedInWhileSet) {
    const auto box = makeBox();
    const QImage cleared = drawn(*box);
    // 8 * 12 = 96 is the area of the square; at least, because the box may draw further pixels in
    // the same colour.
    EXPECT_GE(countOf(cleared, red), 8 * 12);
    EXPECT_EQ(countOf(cleared, blue), 0);

    box->setChecked(true);
    const QImage set = drawn(*box);
    EXPECT_GE(countOf(set, blue), 8 * 12);
    EXPECT_EQ(countOf(set, red), 0);
    // The face itself looks different, not only the picture.
    EXPECT_NE(set.pixel(1, set.height() / 2), cleared.pixel(1, cleared.height() / 2));
}

TEST(GraphicalCheckBox, clickAnywhereOnTheFaceOrSpaceChangesTheState) {
    const auto box = makeBox(QStringLiteral("Audio Mute"));
    QSignalSpy toggled(box.get(), &QCheckBox::toggled);
    // Near the top-left corner, near the bottom-right corner and the centre; with a caption the
    // box is wide, so the corners lie well away from the picture.
    const QPoint corners[] = {{1, 1}, {box->width() - 2, box->height() - 2}, box->rect().center()};
    bool expected = false;
    for (const QPoint &at : corners) {
        QTest::mouseClick(box.get(), Qt::LeftButton, {}, at);
        // Each click flips the state, so after three clicks the box is set, the space key must
        // clear it, and toggled has fired four times.
        expected = !expected;
        EXPECT_EQ(box->isChecked(), expected) << at.x() << "," << at.y();
    }
    box->setFocus();
    QTest::keyClick(box.get(), Qt::Key_Space);
    EXPECT_EQ(box->isChecked(), !expected);
    EXPECT_EQ(toggled.count(), 4);
}

TEST(GraphicalCheckBox, captionStandsBesideThePictureAndNamesTheBox) {
    const auto plain = makeBox();
    const auto captioned = makeBox(QStringLiteral("Video Mute"));
    // The caption adds at least its own advance width to the hint of a box without one.
    EXPECT_GE(captioned->sizeHint().width(),
              plain->sizeHint().width() +
                  captioned->fontMetrics().horizontalAdvance(QStringLiteral("Video Mute")));
    const QImage image = drawn(*captioned);
    // Scans for the rightmost exactly red column and the leftmost column in the exact ButtonText
    // colour, and then requires the caption to start right of the picture.
    int rightmostRed = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == red)
                rightmostRed = std::max(rightmostRed, x);
    const QRgb text = captioned->palette().color(QPalette::ButtonText).rgb();
    int leftmostText = image.width();
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == text)
                leftmostText = std::min(leftmostText, x);
    EXPECT_GT(leftmostText, rightmostRed);

    // A tool reads the caption as the box's name and follows its checked state.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(captioned.get());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Video Mute"));
    captioned->setChecked(true);
    EXPECT_TRUE(accessible->state().checked);
}

// Half a pixel at 100 % is one whole pixel at 200 %: a picture drawn from its vectors at the screen's
// density shows it in full colour, a picture scaled up from 100 % would show it blended.
TEST(GraphicalCheckBox, pictureIsDrawnSharpAtTwoHundredPercent) {
    const auto box = makeBox();
    const QImage single = drawn(*box);
    const QImage doubled = drawn(*box, 2.0);
    // Rendering at 2.0 must double the image, otherwise the column counts below would compare
    // different scales.
    ASSERT_EQ(doubled.width(), 2 * single.width());
    // Columns that hold a run of at least ten fully red pixels.
    const auto fullRedColumns = [](const QImage &image) {
        int columns = 0;
        for (int x = 0; x < image.width(); ++x) {
            int run = 0, longest = 0;
            for (int y = 0; y < image.height(); ++y) {
                // Any pixel that is not exactly red ends the run; longest keeps the best run of
                // the column.
                run = image.pixel(x, y) == red ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            // Ten is below the 12-pixel height of the square and the stripe at 100 %, so a blended
            // column never qualifies while a solid one always does.
            columns += longest >= 10 ? 1 : 0;
        }
        return columns;
    };
    // At 100 % only the square's eight columns are fully red; at 200 % its sixteen and the stripe's one.
    EXPECT_EQ(fullRedColumns(single), 8);
    // 17 is the square's 8 columns doubled plus the stripe's half pixel, which at twice the
    // density becomes one whole, solidly red column.
    EXPECT_EQ(fullRedColumns(doubled), 17);
}

TEST(GraphicalCheckBox, disabledBoxShowsItsStateFaded) {
    const auto box = makeBox();
    box->setEnabled(false);
    const QImage image = drawn(*box);
    // No pixel keeps the full red of the enabled picture.
    EXPECT_EQ(countOf(image, red), 0);
    bool faded = false;
    for (int y = 0; y < image.height() && !faded; ++y)
        for (int x = 0; x < image.width() && !faded; ++x) {
            const QColor c(image.pixel(x, y));
            // Red must exceed green and blue by more than 60 each: a pale red such as (255, 160,
            // 160) passes, while a grey does not.
            faded = c.red() > c.green() + 60 && c.red() > c.blue() + 60;
        }
    EXPECT_TRUE(faded) << "the red picture is still there, only paler";
}
