#pragma once

#include <QString>
#include <QStringList>

// What the user-command editor shows of the record's tables: the entries of its choice lists and the
// stored bytes of a command.
namespace usercmd {

// The wait lists name ten waits (index 0 none, 1 to 9 from 100 ms to 120 s), the follow-up list "none"
// and the 40 commands.
inline constexpr int WaitEntryCount = 10;
inline constexpr int FollowUpEntryCount = 41;

// Whether a stored index names an entry of a list with count entries. Out of range shows as none: a
// project file can hold anything, and such a value is shown as entry 0, never used as an index.
[[nodiscard]] constexpr bool inList(int value, int count) {
    return value >= 0 && value < count;
}

// The ten wait entries in the loaded language ("Keine Wartezeit", "Warte   1 sek", ...).
[[nodiscard]] QStringList waitListEntries();

// Entry n of the follow-up list: "Kein Befehl" for 0, else "UserCmd " + n in two digits + " - " + the
// trimmed description of command n.
[[nodiscard]] QString followUpEntry(int n);

// The bytes of table entry k (command k + 1) as the record holds them, trimmed; empty for an entry that
// was never written (it starts with a NUL).
[[nodiscard]] QString storedHexDigits(int k);

} // namespace usercmd
