#pragma once

#include <Qt>

// Key events of the controls carry the desktop-neutral key numbers their hosts test (13 Enter, 38 Up,
// 40 Down, 65 'A', 112 F1, ...) and a shift mask (1 Shift, 2 Ctrl, 4 Alt).
namespace keyCodes {

inline constexpr int Enter = 13;
inline constexpr int Up = 38;
inline constexpr int Down = 40;

// The key number of a Qt key, 0 when the key has none.
int fromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The Qt key for a key number, Qt::Key_unknown when there is none.
int toQtKey(int keyCode);

int shiftMask(Qt::KeyboardModifiers modifiers);

} // namespace keyCodes
