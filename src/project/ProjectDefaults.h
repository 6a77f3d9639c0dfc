#pragma once

// The reset to a new project. It belongs to the main window in the program's unit structure but uses
// nothing of it: the window calls it at start-up, for a new project and before loading a project file.
namespace project {

// Resets ProjectHeader, ProjectData and ObjectValue to the values of a new project. The object values
// come from the function table's defaults as loaded at the moment of the call. Spare and reserved members,
// the LAN dialog's last values, the mode flags and the infrared code bytes and bus tables keep what they
// hold (after a load: the loaded project's values).
void SetDefaultData();

// Sets every object's current values to the function table's defaults ([id][0] = id).
void ResetObjectValues();

} // namespace project
