#pragma once

#include <QColor>
#include <QPalette>

// The controls take colours as 32-bit values: plain RGB with red in the low byte, or, with the top bit
// set, a reference to a system colour whose index stands in the low byte. System colours resolve through
// the given palette, so they follow the desktop's theme.
QColor oleColorToQColor(quint32 value, const QPalette &palette);

namespace oleColor {
inline constexpr quint32 WindowBackground = 0x80000005;
inline constexpr quint32 WindowText = 0x80000008;
inline constexpr quint32 Highlight = 0x8000000D;
inline constexpr quint32 HighlightText = 0x8000000E;
inline constexpr quint32 ButtonFace = 0x8000000F;
inline constexpr quint32 ButtonShadow = 0x80000010;
inline constexpr quint32 DarkShadow3D = 0x80000015;
inline constexpr quint32 Light3D = 0x80000016;
} // namespace oleColor
