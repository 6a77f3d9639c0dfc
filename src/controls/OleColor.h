#pragma once

#include <QColor>
#include <QPalette>

// The controls keep colours as 32-bit values: a plain RGB value with red in the low byte, or, with the
// top bit set, a reference to a system colour whose index stands in the low byte.
namespace SysColor {
constexpr quint32 Window = 0x80000005;
constexpr quint32 WindowText = 0x80000008;
constexpr quint32 Highlight = 0x8000000D;
constexpr quint32 HighlightText = 0x8000000E;
constexpr quint32 ButtonFace = 0x8000000F;
constexpr quint32 ButtonShadow = 0x80000010;
constexpr quint32 GrayText = 0x80000011;
constexpr quint32 ButtonText = 0x80000012;
constexpr quint32 ButtonHighlight = 0x80000014;
constexpr quint32 DarkShadow3D = 0x80000015;
constexpr quint32 Light3D = 0x80000016;
constexpr quint32 InfoText = 0x80000017;
constexpr quint32 InfoBackground = 0x80000018;
} // namespace SysColor

// System colours come from the palette, so the controls follow the desktop's colour scheme. A value that
// names no colour (an unknown system index, or a top byte other than 0 and 0x80) gives an invalid QColor;
// the caller then uses its own default colour.
QColor oleColorToQColor(quint32 value, const QPalette &palette);
