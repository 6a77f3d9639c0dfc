#pragma once

#include <QByteArrayView>
#include <QString>

namespace modFile {

// Who may read a file once replaceFileContent has written it.
enum class FileReaders {
    // Those the old file allowed; a new file gets the usual permissions (0666 less the umask).
    AsBefore,
    // Its owner alone (0600), whatever the old file allowed: the file holds a password.
    OwnerOnly,
};

// Replaces the content of the file at the path with the bytes. They go to a new file beside it that takes
// the path's place only once every byte is on disk, so the old file stays whole when anything fails; its
// name fits the file system's limit also beside a file whose own name takes up that limit. The file keeps
// the old one's owner and group as far as the user may set them, and its permissions as readers says. A
// symbolic link stays and the file it names gets the bytes. Where the folder takes no new file, the file
// is written in place and gets its old bytes back when that fails. On failure, error names the reason in
// words. The writing runs aside (platform::RunAside): the window keeps answering, takes no user input, and
// the link takes no exchange until the result is there.
[[nodiscard]] bool replaceFileContent(const QString &path, QByteArrayView bytes, FileReaders readers,
                                      QString &error);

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
// replaceFileContent does; false, with the reason in errorText when given, when it could not be written. A
// text with a character the code page cannot hold is not written: the file stays as it was, and the reason
// names the characters.
[[nodiscard]] bool WriteTextFile(const QString &path, const QString &content, QString *errorText = nullptr);

// The part after the last "/" or "\"; a path of blanks (or an empty one) comes back unchanged.
[[nodiscard]] QString GetFileName(const QString &path);

} // namespace modFile

namespace modDatatable {

// The folder and the file name with one "/" between them.
[[nodiscard]] QString JoinPath(const QString &folder, const QString &file);

} // namespace modDatatable
