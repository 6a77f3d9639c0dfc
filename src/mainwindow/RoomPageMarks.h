#pragma once

#include <QColor>

class QFrame;

// The selection frames of the room/zone page: a coloured line around the chosen input or monitor button.
namespace wizard {

inline const QColor selectionGreen{0, 170, 0};
inline const QColor selectionRed{220, 0, 0};

// Draws the frame in the colour, or no frame; the button inside keeps its place either way, and is the
// chosen one of its row for screen readers while the frame is shown.
void setSelectionMark(QFrame &frame, bool shown, const QColor &colour);
[[nodiscard]] bool selectionMarkShown(const QFrame &frame);

} // namespace wizard
