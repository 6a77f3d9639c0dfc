/*
 * Checks the SVG pictures compiled into the Qt resources. Every picture under :/pictures must
 * load, must have a non-empty view box and must paint at least one pixel that is not fully
 * transparent. The set of names in the resources must also equal the .svg files in the source
 * pictures folder.
 */
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

QStringList listedPictures() {
    QStringList names;
    QDirIterator it(QStringLiteral(":/pictures"), {QStringLiteral("*.svg")}, QDir::Files);
    while (it.hasNext())
        names << it.next().section(QLatin1Char('/'), -1);
    // The list is sorted so that comparing it with the folder listing, which QDir sorts by name,
    // does not depend on the order of iteration.
    names.sort();
    return names;
}

bool drawsSomething(QSvgRenderer &renderer) {
    // expandedTo keeps the image at least 1x1, so an empty view box still gives a paintable image
    // instead of a null one.
    QImage image(renderer.viewBoxF().size().toSize().expandedTo({1, 1}), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

TEST(Pictures, everyListedPictureIsValidSvgWithAViewBoxAndDrawsSomething) {
    const QStringList names = listedPictures();
    ASSERT_FALSE(names.isEmpty()) << "the picture resources are not linked in";
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QSvgRenderer renderer(QStringLiteral(":/pictures/") + name);
        ASSERT_TRUE(renderer.isValid());
        EXPECT_FALSE(renderer.viewBoxF().isEmpty());
        EXPECT_TRUE(drawsSomething(renderer));
    }
}

TEST(Pictures, everyPictureInTheFolderIsListedInTheResourceFile) {
    const QStringList onDisk = QDir(QStringLiteral(TOLVEX_PICTURES_DIR))
                                   .entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    // Comparing the joined strings prints both full lists when a picture is on disk but missing
    // from the resources, or the other way round.
    EXPECT_EQ(listedPictures().join(QStringLiteral(", ")).toStdString(),
              onDisk.join(QStringLiteral(", ")).toStdString());
}
