#pragma once

#include <QByteArrayView>
#include <QString>

namespace modFile {

// Replaces the content of the file at the path with the bytes. They go to a new file beside it that takes
// the path's place only once every byte is on disk, so the old file stays whole when anything fails; it
// keeps the old file's permissions, and its owner and group as far as the user may set them. A symbolic
// link stays and the file it names gets the bytes. Where the folder takes no new file, the file is written
// in place. On failure, error names the reason. The writing runs aside (platform::RunAside): the window
// keeps answering, takes no user input, and the link takes no exchange until the result is there.
[[nodiscard]] bool replaceFileContent(const QString &path, QByteArrayView bytes, QString &error);

// True when a normal file matches the path: folders and hidden files are not found, wildcards (* ?) in
// the file name match, "\" counts as a folder separator.
[[nodiscard]] bool FileExists(const QString &path);

// Why the file at the path cannot be read, in the current language: it is not a regular file (a folder, a
// pipe, a device), it may not be read, or the system's own reason. Empty when it opens for reading, and
// when nothing is there: callers that look for a file report a missing one in their own words.
[[nodiscard]] QString readProblem(const QString &path);

// Deletes the file, read-only or not; true when no file is there afterwards (also when there was none).
[[nodiscard]] bool KillFile(const QString &path);

// Replaces the file's content with the text as single-byte characters, nothing added, as
// replaceFileContent does; false, with the reason in errorText when given, when it could not be written.
[[nodiscard]] bool WriteTextFile(const QString &path, const QString &content, QString *errorText = nullptr);

// The part after the last "/" or "\"; a path of blanks (or an empty one) comes back unchanged.
[[nodiscard]] QString GetFileName(const QString &path);

} // namespace modFile

namespace modDatatable {

// The folder and the file name with one "/" between them.
[[nodiscard]] QString JoinPath(const QString &folder, const QString &file);

} // namespace modDatatable
