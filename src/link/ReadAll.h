#pragma once

#include <QStringList>

class ComponentMarks;
class ProgressSink;

// The fixed sequences of controller commands: everything read after connecting, the zones re-read after a
// preset recall, and all zones and inputs set back to their reset values.
namespace modSendcode {

// A run on the link ends here without another box: the user chose to quit (runs::quitRequested), or the port's
// device vanished (modRS232::PortGone; the loss is reported once, by the window that shows the connection).
[[nodiscard]] bool RunCutShort();

// A box of a run's own (what failed, that it stopped, how it ended), shown only when the run was not cut
// short: after a quit or with the port gone, the run says nothing more. Every run that talks to the
// controller shows its boxes through here, so a lost port ends each of them with the one lost-connection
// message alone.
void RunMsgBox(const QString &text, int style);

struct ReadAllOutcome {
    // False when another exchange held the link: nothing was sent.
    bool started = false;
    // The controller's mode flags are the record's now, and the echo flags were switched on. Without it,
    // nothing may write mode flags to this controller in this connection: its own were never read.
    bool modeFlagsRead = false;
};

// Reads the system information (marking the components when marks is given), the mode flags, the zones'
// inputs, mutes, priorities and audio levels, monitor source, input gains, front light, the EIB/KNX side
// and the 40 user commands into the project record, showing its way on progress (positions 0 to 97 of
// 0 to 102; hidden at the end). Every step that could not be read whole (the mode flags and the front light
// among them) keeps what the record held, is reported, and the sequence goes on; a user command whose
// halves could not both be read whole keeps its old text. Mode flags that could not be read are not written
// either: the echo flags stay as the controller has them, and the failure says so. The sequence ends at
// once, without another box, when RunCutShort().
ReadAllOutcome ReadAllSettings(ProgressSink &progress, ComponentMarks *marks);

// Reads the controller's mode flags into the record and, when they were read, switches its echo flags on for
// the connection (the bar, when given, shows the switch). A flag read that failed is reported, saying that
// the controller keeps its flags: none may be written to it in this connection. A refused switch is reported
// too. True when the flags were read.
bool ReadModeFlagsForConnection(ProgressSink *progress);

// Re-reads the zones' inputs, mutes, priorities and audio levels; a failed step is reported and the
// sequence goes on, until RunCutShort(). The names of the steps that failed (none when all were read).
[[nodiscard]] QStringList GetAllZoneSettings();

// Sets every zone and input to the reset values; nothing is stored. The replies need not confirm, but the
// requests the controller refused are given back (it goes on with the others, as each stands alone). Ends
// at once when RunCutShort().
[[nodiscard]] QStringList ResetZonesToDefault();

} // namespace modSendcode
