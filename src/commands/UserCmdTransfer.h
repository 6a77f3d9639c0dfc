#pragma once

#include <QString>

#include <vector>

class ProgressSink;

// Writing the 40 user commands of the project record to the controller: 80 halves of up to 14 bytes,
// then the four tables of outputs, waits, follow-up commands and their waits.
namespace usercmd {

inline constexpr int TransferLineCount = 84;

// The four 40-character table arguments, character i for command i + 1 with the code 48 + value. A
// stored value outside its list goes out as 0, the "none" the editor shows for it.
struct TableArguments {
    QString flags;
    QString timers;
    QString next;
    QString delays;
};
[[nodiscard]] TableArguments tableArguments();

// The four tables, in the order they are sent.
enum class Table { Outputs, Waits, FollowUps, FollowUpWaits };

// What the controller did not confirm.
struct Unconfirmed {
    int lines = 0;
    std::vector<int> commands; // numbers 1 to 40 of the commands with a half among them, ascending
    std::vector<Table> tables;
};

// Writes the autosave file, then sends every line whatever the answers; the progress goes from 0 to 43
// of 44 while the lines are sent.
[[nodiscard]] Unconfirmed TransferUserCommands(ProgressSink &progress);

} // namespace usercmd
