#pragma once

#include <QString>

#include <optional>
#include <vector>

// The controller's other IR commands: the IR module's version, test sends and the erase of the IR memory
// (the model names of all slots: IRModelNames.h).
namespace modIRControl {

// Every slot number, ascending.
[[nodiscard]] std::vector<int> AllIRSlots();

// Asks for the version ("PIL0") only when the controller reported boards 15 and 16; stores it blank-padded
// in ControllerState.IRVersion and returns it unpadded, empty without those boards. The reply is what came
// within the one try and the pause of 500 ms after it. Nothing, with the version the record held kept,
// when the version was asked for and not read: no reply in that time, a refusal, a reply without the echo
// of the request or without "OK", or one that holds a second version line.
std::optional<QString> GetIRVersion();
// What GetIRVersion does with the controller's reply to "PIL0".
std::optional<QString> takeIRVersionReply(const QString &reply);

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

// Erases the controller's IR memory in 24 steps of 800 ms, the block progress bar counting them; not
// stoppable. Every step goes out whatever the replies, until the run is cut short (modSendcode::RunCutShort:
// the port gone); gives the slots (four per step) of the steps the controller did not confirm or never got,
// ascending, which it may still hold.
[[nodiscard]] std::vector<int> EraseIRMemory();

} // namespace modIRControl
