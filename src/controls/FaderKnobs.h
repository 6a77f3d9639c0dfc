#pragma once

#include <QImage>

// The fader's knob pictures, rendered from the control's own artwork at the screen's pixel ratio.
// Horizontal knobs are the upright ones mirrored across the diagonal, so the light still falls from the
// upper left.
namespace FaderKnobs {

constexpr int colourCount = 8;

// The big knob in colour 0..7: 20 x 31 upright (colour 7: 20 x 30), the transpose when horizontal.
QSize bigKnobSize(int colour, Qt::Orientation orientation);
QImage bigKnob(int colour, Qt::Orientation orientation, qreal pixelRatio);

// The small knob: 20 x 9 upright, 9 x 20 horizontal.
QSize smallKnobSize(Qt::Orientation orientation);
QImage smallKnob(Qt::Orientation orientation, qreal pixelRatio);

} // namespace FaderKnobs
