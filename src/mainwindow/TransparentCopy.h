#pragma once

#include <QColor>

class QImage;

namespace modHelp {

// The pure green that the program's pictures use as their transparent ground.
inline const QColor TransparentKey{0, 255, 0};

// Copies the source rectangle (srcX, srcY, width, height) onto the destination at (destX, destY), in
// pixels: every source pixel of exactly the key colour leaves the destination pixel as it was, every
// other replaces it. What falls outside either image is skipped.
void DrawTransparent(QImage &destination, int destX, int destY, const QImage &source, int srcX, int srcY,
                     int width, int height, const QColor &keyColour);

} // namespace modHelp
