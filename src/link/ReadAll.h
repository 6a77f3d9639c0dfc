#pragma once

class ComponentMarks;
class ProgressSink;

// The fixed sequences of controller commands: everything read after connecting, the zones re-read after a
// preset recall, and all zones and inputs set back to their reset values.
namespace modSendcode {

// Reads the system information (marking the components when marks is given), the mode flags, the zones'
// inputs, mutes, priorities and audio levels, monitor source, input gains, front light, the EIB/KNX side
// and the 40 user commands into the project record, showing its way on progress (positions 0 to 97 of
// 0 to 102; hidden at the end). Every step that could not be read whole (the mode flags and the front light
// among them) keeps what the record held, is reported, and the sequence goes on; a user command whose
// halves could not both be read whole keeps its old text. False only when another exchange holds the
// link, and then nothing was sent.
bool ReadAllSettings(ProgressSink &progress, ComponentMarks *marks);

// Re-reads the zones' inputs, mutes, priorities and audio levels; a failed step is reported and the
// sequence goes on.
void GetAllZoneSettings();

// Sets every zone and input to the reset values; the replies are not looked at and nothing is stored.
void ResetZonesToDefault();

} // namespace modSendcode
