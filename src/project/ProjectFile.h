#pragma once

#include <QString>

// Project files (.qlv): ProjectHeader and ProjectData as one block of 50 732 bytes, the body protected by a
// CRC-32 in the header.
namespace modFile {

// Writes the project record to the path, stamping the header (version 3, time stamp, length, CRC), as
// modFile::replaceFileContent writes, readable by its owner only; false, with the reason in errorText when
// given, when it could not be written.
[[nodiscard]] bool SaveProject(const QString &path, QString *errorText = nullptr);

// Reads a project file into the project record when every check passes and tells the user the outcome.
// A rejected file leaves the record exactly as it was. With failure given, a refusal is not shown but its
// reason is put there (empty for a refusal without a reason of its own), for the caller's one box about it.
[[nodiscard]] bool LoadProject(const QString &path, QString *failure = nullptr);

// Where the autosave goes: Autosave.qlv beside the program, or in the per-user data folder when the
// program's folder is not writable.
[[nodiscard]] QString AutoSavePath();

// Saves the project record to the autosave file; the previous autosave stays until the new one is whole.
// A failure is told to the user (the safety copy they may count on is not there) and returns false.
bool AutoSave();

} // namespace modFile
