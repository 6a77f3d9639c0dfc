#pragma once

// The program's global state as it is when the program starts, whatever an earlier case of the same process
// left in it, so that a case passes alone, in a whole binary and in any order alike. The harness resets it
// before every case; fixtures set up only what differs from a fresh program.
namespace harness {

// What the libraries without windows keep: the project record and function table, the language table and
// Qt's own language, the serial link, the last IR code file import and the LAN module's values.
void resetCoreState();

// What windows keep between two openings (the learn outcome of each IR slot, the character table's result,
// the LAN search's results and choice) and the installed handlers of file dialogs and desktop opens. Reset
// by the window tests' main, which links the window libraries.
void resetWindowState();

} // namespace harness
