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

// What a read of the model names gives: the slots that kept their names, ascending (none when every name
// was read), and whether the replies left open which slots the names of "PXA07" belong to.
struct ModelNamesRead {
    std::vector<int> unread;
    bool splitUnknown = false;
};

// Reads the model names of all slots into IRCode(slot).Model from the two dumps "PXA06" and "PXA07"; all
// 96 slots stay unread when "PXA06" got no reply ("PXA07" is then not asked).
[[nodiscard]] ModelNamesRead ReadIRModelNames();

// What ReadIRModelNames does with the two replies (the second empty when it got none). "PXA06" holds the
// IR module's settings on lines 00 to 1F and from line 20 on the names from slot 0; "PXA07" holds the
// names that follow, from its line 00. How the 96 names divide between the two differs from controller to
// controller: it follows from each page's highest line address. Each name goes to the slot its line's
// address names; a slot whose line is missing, damaged or came twice keeps its name. When the two pages
// disagree about the split, the names of "PXA07" are not taken, and when they contradict each other (a
// line address beyond its page) none.
[[nodiscard]] ModelNamesRead takeModelNameDumps(const QString &first, const QString &second);

// Erases the controller's IR memory in 24 steps of 800 ms, ProgressBar2 counting them; not stoppable.
// Every step goes out whatever the replies; gives the slots (four per step) of the steps the controller
// did not confirm, ascending, which it may still hold.
[[nodiscard]] std::vector<int> EraseIRMemory();

} // namespace modIRControl
