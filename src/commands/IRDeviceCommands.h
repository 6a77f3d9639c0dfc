#pragma once

#include <QString>

// The controller's other IR commands: the IR module's version, test sends, the model names of all slots
// and the erase of the IR memory. Replies of the test sends and the erase are not evaluated.
namespace modIRControl {

// Asks for the version ("PIL0") only when the controller reported boards 15 and 16; stores it blank-padded
// in ControllerState.IRVersion and returns it unpadded (empty without an "OK" reply).
QString GetIRVersion();
// What GetIRVersion does with the controller's reply to "PIL0".
QString takeIRVersionReply(const QString &reply);

// The controller sends slot's code on IR output 1 to 4 ("PIS"); false without sending for an argument out
// of range, else true whatever the controller answered.
[[nodiscard]] bool SendIRTest(int output, int slot);
// Sends bus IR command index 0 to 95 ("PISK"), (output - 1) * 24 + row in the bus IR command window.
[[nodiscard]] bool SendIRCommandKNX(int index);
[[nodiscard]] bool SendIRCommandZEBBus(int index);

// Reads the model names of all slots into IRCode(slot).Model from the two dumps "PXA06" (whose first 32
// data lines are no names) and "PXA07". A damaged line leaves its slot's name as it was. False when a
// dump did not come or a line was damaged; every name read stays.
[[nodiscard]] bool ReadIRModelNames();

enum class ModelNameDump {
    Whole,   // every name line was read
    Damaged, // a line was damaged; its slot keeps its name
    Missing, // no reply, or one without a data line (a refusal or noise): no name changed
};
// What ReadIRModelNames does with one of its dumps: skips its first `skip` data lines, then stores one
// name per data line into slot `next` on, counting `next` up, until slot 95 has its name.
[[nodiscard]] ModelNameDump takeModelNameDump(const QString &reply, int skip, int &next);

// Erases the controller's IR memory in 24 steps of 800 ms, ProgressBar2 counting them; not stoppable.
void EraseIRMemory();

} // namespace modIRControl
