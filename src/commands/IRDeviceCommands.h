#pragma once

#include <QString>

#include <vector>

// The controller's other IR commands: the IR module's version, test sends, the model names of all slots
// and the erase of the IR memory.
namespace modIRControl {

// Asks for the version ("PIL0") only when the controller reported boards 15 and 16; stores it blank-padded
// in ControllerState.IRVersion and returns it unpadded (empty unless the reply begins with the echo of the
// request and holds "OK").
QString GetIRVersion();
// What GetIRVersion does with the controller's reply to "PIL0".
QString takeIRVersionReply(const QString &reply);

// How a test send went. Its reply is examined for a refusal only: a controller may confirm it otherwise
// than with "OK", or only once its IR output has sent the code.
enum class IRTestSend {
    NotSent, // an argument out of range, or another exchange holds the link
    Refused, // the controller answered with a refusal
    Sent,    // whatever else the controller answered, or nothing
};

// The controller sends slot's code on IR output 1 to 4 ("PIS").
[[nodiscard]] IRTestSend SendIRTest(int output, int slot);
// Sends bus IR command index 0 to 95 ("PISK"), (output - 1) * 24 + row in the bus IR command window.
[[nodiscard]] IRTestSend SendIRCommandKNX(int index);
[[nodiscard]] IRTestSend SendIRCommandZEBBus(int index);

// Reads the model names of all slots into IRCode(slot).Model from the two dumps "PXA06" and "PXA07". Each
// line goes to the slot its address names; a slot whose line is missing, damaged or came twice keeps its
// name. Gives the slots that kept their names, ascending: none when every name was read, all 96 when
// "PXA06" got no reply ("PXA07" is then not asked).
[[nodiscard]] std::vector<int> ReadIRModelNames();

// Where a model-name dump keeps its names: the names of `count` slots from `firstSlot`, one per line, the
// first on the line with address `firstLine`.
struct ModelNamePage {
    int firstLine;
    int firstSlot;
    int count;
};
// "PXA06" holds the module's settings on lines 00 to 1F, then the names of slots 0 to 63.
inline constexpr ModelNamePage FirstModelNamePage{0x20, 0, 64};
// "PXA07" holds the names of slots 64 to 95 on lines 00 to 1F.
inline constexpr ModelNamePage SecondModelNamePage{0x00, 64, 32};

// What ReadIRModelNames does with one dump: stores each of the page's names whose line came once with 16
// bytes and gives the page's slots whose names were not read, ascending. Lines outside the page carry
// nothing.
[[nodiscard]] std::vector<int> takeModelNameDump(const QString &reply, const ModelNamePage &page);

// Erases the controller's IR memory in 24 steps of 800 ms, ProgressBar2 counting them; not stoppable.
// Every step goes out whatever the replies; gives the slots (four per step) of the steps the controller
// did not confirm, ascending, which it may still hold.
[[nodiscard]] std::vector<int> EraseIRMemory();

} // namespace modIRControl
