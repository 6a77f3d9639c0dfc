#pragma once

#include <QString>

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

// Writes the autosave file, then sends every line whatever the answers; the progress goes from 0 to 43
// of 44 while the lines are sent. The number of lines the controller did not confirm.
[[nodiscard]] int TransferUserCommands(ProgressSink &progress);

} // namespace usercmd
