/*
 * Translates between Qt's key values and the key numbers and shift mask that key events carry.
 * fromQtKey and toQtKey check the same ranges in the same order. Digits and letters pass through,
 * since their Qt values already equal their characters' codes. Keypad digits and function keys
 * move by fixed offsets. Every other key is found in one table that both directions scan.
 */
#include "controls/KeyCodes.h"

#include <array>
#include <utility>

namespace keyCodes {

namespace {

// Scanned from the top both ways: where two Qt keys share a number (Tab and Backtab, Return and
// Enter), toQtKey gives back the one listed first.
constexpr std::array<std::pair<int, int>, 40> namedKeys{{
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},
    {Qt::Key_Minus, 109},
    {Qt::Key_Slash, 111},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Period, 190},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Print, 44},
    {Qt::Key_Menu, 93},
}};

constexpr int firstFunctionKeyCode = 112;
// Keypad digits lie 48 above the plain ones: keypad 5, Qt value 53, becomes 101, and toQtKey(101)
// gives 53 back.
constexpr int numpadDigitOffset = 96 - '0';

} // namespace

int fromQtKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return modifiers.testFlag(Qt::KeypadModifier) ? qtKey + numpadDigitOffset : qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    // F1 gives 112, F12 gives 123 and F24 gives 135; toQtKey takes back the same 24 numbers.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return firstFunctionKeyCode + (qtKey - Qt::Key_F1);
    for (const auto &[qt, code] : namedKeys)
        if (qt == qtKey)
            return code;
    return 0;
}

int toQtKey(int keyCode) {
    if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z'))
        return keyCode;
    if (keyCode >= '0' + numpadDigitOffset && keyCode <= '9' + numpadDigitOffset)
        return keyCode - numpadDigitOffset;
    if (keyCode >= firstFunctionKeyCode && keyCode < firstFunctionKeyCode + 24)
        return Qt::Key_F1 + (keyCode - firstFunctionKeyCode);
    for (const auto &[qt, code] : namedKeys)
        if (code == keyCode)
            return qt;
    return Qt::Key_unknown;
}

// Meta and any other modifier add nothing: Shift with Alt gives 1 | 4 = 5.
int shiftMask(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) | (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

} // namespace keyCodes
