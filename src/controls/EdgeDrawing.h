#pragma once

#include <QPalette>

class QPainter;

// The classic 3-D edges the controls draw around their frames and tab heads, in palette colours.
namespace edge {

// Border kinds; a style combines an outer and an inner one.
constexpr int BDR_RAISEDOUTER = 0x1;
constexpr int BDR_SUNKENOUTER = 0x2;
constexpr int BDR_RAISEDINNER = 0x4;
constexpr int BDR_SUNKENINNER = 0x8;
constexpr int EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr int EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;

// Which sides of the rectangle get the edge.
constexpr int BF_LEFT = 0x1;
constexpr int BF_TOP = 0x2;
constexpr int BF_RIGHT = 0x4;
constexpr int BF_BOTTOM = 0x8;
constexpr int BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;

// Right and bottom are exclusive, as in the rectangles the controls compute. The outer border lies on
// the rectangle's own rows and columns, the inner one just inside it.
void drawEdge(QPainter &painter, int left, int top, int right, int bottom, int edgeStyle, int sides,
              const QPalette &palette);

} // namespace edge
