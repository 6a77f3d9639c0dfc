#pragma once

#include <QByteArray>
#include <QString>

// Learning an IR code: the controller watches its IR receiver after "PIL" + the learn mode (1 normal,
// 2 difficult, 3 repeated, 4 difficult repeated) and sends what it received; "PIL5" ends learning.
namespace modIRControl {

// Puts the controller into learning, waits without a time limit until a code arrives or the run is asked to
// stop (runs::stopRequested: STOP, the window's close, a lost port), always ends learning, and returns the code in program form. Empty
// for a mode outside 1 to 4 (nothing sent), after STOP, without a port, for data that does not form a
// code, and when the controller refused either learn request (it is not waited for a code then).
[[nodiscard]] QByteArray LearnIRCode(int mode);

// The received bytes as exactly L bytes (L = byte 0) with the six-byte head L, checksum, 06, 00, FF, FF;
// the checksum is the sum of bytes 2 to L - 1 modulo 256. Empty when byte 2 is not 0, when fewer than L
// bytes came, and when L is below 6, which leaves no room for the head. The mode is not used.
[[nodiscard]] QByteArray NormalizeLearnedCode(const QByteArray &received, int mode);

// How learning a slot ended.
struct IRLearnResult {
    enum Outcome { Learned, NoCode, TooLong, Refused } outcome = NoCode;
    int codeLength = 0;     // bytes of the code that came
    QString refusedRequest; // the learn request the controller refused ("PIL" + mode, or "PIL5")
};

// Learns a code into the slot. Only a learned code that fits the slot's 230 bytes replaces the slot's
// code: after a failure, a longer code, a refused learn request or STOP the slot keeps the code it had.
[[nodiscard]] IRLearnResult LearnIRSlot(int slot, int mode);

// The description of a learn mode from the text table; empty for any other mode.
[[nodiscard]] QString GetLearnModeInfo(int mode);

} // namespace modIRControl
