#include "controls/SvgPicture.h"

#include "harness/Harness.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// A picture 4 x 2 in size: its left half red, its right half empty.
QString halfRedPicture() {
    const QString path = harness::scratchPath(QStringLiteral("half-red.svg"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2" viewBox="0 0 4 2">)"
               R"(<rect x="0" y="0" width="2" height="2" fill="#ff0000"/></svg>)");
    return path;
}

} // namespace

// A window shows a picture at its own size or stretched over its control, drawn on the screen's device
// pixels: the edge in the middle of the picture falls between two device pixels at every density.
TEST(SvgPicture, drawsTheWholePictureOverItsSizeOnTheDevicePixels) {
    const QString file = halfRedPicture();
    EXPECT_EQ(controls::svgSize(file), QSize(4, 2));
    const struct {
        QSize size;
        qreal ratio;
        QSize pixels;
    } cases[] = {{{}, 1.0, {4, 2}}, {{}, 2.0, {8, 4}}, {{40, 10}, 1.0, {40, 10}}, {{40, 10}, 1.5, {60, 15}}};
    for (const auto &c : cases) {
        const QPixmap picture = controls::svgPicture(file, c.ratio, c.size);
        const std::string shown = std::to_string(c.pixels.width()) + " pixels at " + std::to_string(c.ratio);
        EXPECT_EQ(picture.size(), c.pixels) << shown;
        EXPECT_EQ(picture.devicePixelRatio(), c.ratio) << shown;
        const QImage image = picture.toImage();
        const int middle = c.pixels.width() / 2;
        for (int y = 0; y < c.pixels.height(); ++y) {
            EXPECT_EQ(image.pixel(0, y), qRgb(255, 0, 0)) << shown;
            EXPECT_EQ(image.pixel(middle - 1, y), qRgb(255, 0, 0)) << shown;
            EXPECT_EQ(image.pixel(middle, y), qRgba(0, 0, 0, 0)) << shown;
            EXPECT_EQ(image.pixel(c.pixels.width() - 1, y), qRgba(0, 0, 0, 0)) << shown;
        }
    }
}
