#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The program's SVG pictures as pixmaps, drawn for the screen's pixel density so that they stay sharp at
// 200 %.
namespace controls {

// The picture's own size, as its file gives it; an empty size for a file that holds no picture.
[[nodiscard]] QSize svgSize(const QString &file);

// The whole picture stretched over size (its own size when size is not valid) on a transparent pixmap
// with pixelRatio device pixels to each of its pixels.
[[nodiscard]] QPixmap svgPicture(const QString &file, qreal pixelRatio, QSize size = {});

} // namespace controls
