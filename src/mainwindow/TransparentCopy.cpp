/*
 * Copies a rectangle of one image onto another, keeping the destination pixel wherever the source
 * pixel is exactly the key colour; both images are worked on as premultiplied ARGB so each pixel
 * compares and copies as one 32-bit word.
 */
#include "mainwindow/TransparentCopy.h"

#include <QImage>

#include <algorithm>

namespace modHelp {

void DrawTransparent(QImage &destination, int destX, int destY, const QImage &source, int srcX, int srcY,
                     int width, int height, const QColor &keyColour) {
    if (destination.format() != QImage::Format_ARGB32_Premultiplied)
        destination.convertTo(QImage::Format_ARGB32_Premultiplied);
    const QImage from = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The key is opaque, and an opaque pixel is unchanged by premultiplying, so it still matches
    // source pixels of the key colour.
    const QRgb key = keyColour.rgb();
    // The rows and columns that lie inside both images.
    const int left = std::max({0, -srcX, -destX});
    const int top = std::max({0, -srcY, -destY});
    // For example, width 10, a source 8 wide and srcX 3 give right = 5, copying source columns 3
    // to 7.
    const int right = std::min({width, from.width() - srcX, destination.width() - destX});
    const int bottom = std::min({height, from.height() - srcY, destination.height() - destY});
    for (int y = top; y < bottom; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(from.constScanLine(srcY + y));
        auto *out = reinterpret_cast<QRgb *>(destination.scanLine(destY + y));
        for (int x = left; x < right; ++x) {
            const QRgb pixel = in[srcX + x];
            if (pixel != key)
                out[destX + x] = pixel;
        }
    }
}

} // namespace modHelp
