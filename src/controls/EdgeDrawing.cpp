/*
 * Draws a classic 3-D edge as up to two one-pixel rings, outer then inner. Each ring pulls the
 * rectangle in on the sides it drew. Ring colours are system colour values that are turned into
 * palette colours only when drawn.
 */
#include "controls/EdgeDrawing.h"

#include "controls/OleColor.h"

#include <QPainter>

namespace edge {

namespace {

// Holds system colour values, not QColors; drawEdge converts them against the palette.
struct Ring {
    quint32 topLeft;
    quint32 bottomRight;
};

void drawRing(QPainter &painter, int left, int top, int right, int bottom, int sides, const QColor &topLeft,
              const QColor &bottomRight) {
    // Top and left first, so the far corners take the bottom-right colour.
    if (sides & BF_TOP)
        painter.fillRect(left, top, right - left, 1, topLeft);
    if (sides & BF_LEFT)
        painter.fillRect(left, top, 1, bottom - top, topLeft);
    if (sides & BF_BOTTOM)
        painter.fillRect(left, bottom - 1, right - left, 1, bottomRight);
    if (sides & BF_RIGHT)
        painter.fillRect(right - 1, top, 1, bottom - top, bottomRight);
}

} // namespace

void drawEdge(QPainter &painter, int left, int top, int right, int bottom, int edgeStyle, int sides,
              const QPalette &palette) {
    const auto colour = [&palette](quint32 value) { return oleColorToQColor(value, palette); };
    Ring rings[2];
    int count = 0;
    // If a style sets both the raised and sunken outer bits, raised wins; the inner pair works the
    // same way.
    if (edgeStyle & BDR_RAISEDOUTER)
        rings[count++] = {SysColor::Light3D, SysColor::DarkShadow3D};
    else if (edgeStyle & BDR_SUNKENOUTER)
        rings[count++] = {SysColor::ButtonShadow, SysColor::ButtonHighlight};
    if (edgeStyle & BDR_RAISEDINNER)
        rings[count++] = {SysColor::ButtonHighlight, SysColor::ButtonShadow};
    else if (edgeStyle & BDR_SUNKENINNER)
        rings[count++] = {SysColor::DarkShadow3D, SysColor::Light3D};

    for (int i = 0; i < count; ++i) {
        // The rectangle can close up before the inner ring. With left 0 and right 1 on both sides,
        // the first ring leaves left 1 and right 0, so the second ring is skipped.
        if (right - left <= 0 || bottom - top <= 0)
            return;
        drawRing(painter, left, top, right, bottom, sides, colour(rings[i].topLeft),
                 colour(rings[i].bottomRight));
        // Only the sides that were drawn move in, so the inner ring lies on the rectangle's own
        // row or column where the outer one left a side out.
        if (sides & BF_LEFT)
            ++left;
        if (sides & BF_TOP)
            ++top;
        if (sides & BF_RIGHT)
            --right;
        if (sides & BF_BOTTOM)
            --bottom;
    }
}

} // namespace edge
