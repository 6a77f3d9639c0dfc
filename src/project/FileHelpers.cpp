#include "project/FileHelpers.h"

#include "platform/Encoding.h"
#include "platform/Events.h"
#include "platform/SystemError.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <optional>

#include <cerrno>
#include <climits>
#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

namespace modFile {

namespace {

constexpr mode_t OwnerOnlyMode = 0600;
// Less the umask, as for every file the user makes.
constexpr mode_t NewFileMode = 0666;

QString reasonOf(int errorNumber) {
    if (errorNumber == EACCES || errorNumber == EPERM)
        return modLanguage::LanguageText[msg::NoReadPermission];
    return platform::systemErrorText(errorNumber);
}

QString withForwardSlashes(const QString &path) {
    return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool hasWildcard(const QString &name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

std::optional<struct stat> statusOf(const QByteArray &path) {
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// The path with its symbolic links followed to the file they name, also one that does not exist yet: the
// link stays and that file is replaced. Nothing for a chain of links that never ends.
std::optional<QString> fileNamedBy(const QString &path) {
    constexpr int deepestChain = 40;
    QFileInfo info(path);
    for (int depth = 0; info.isSymLink(); ++depth) {
        if (depth == deepestChain)
            return std::nullopt;
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

// The new file gets the old one's owner and group: root may keep both, any user a group he belongs to;
// neither is a reason to fail the save.
void keepOwnerAndGroup(int fd, const struct stat &old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), old.st_gid);
}

// A write may take fewer bytes than it was given without an error; only the next one tells why. False with
// errno set when not every byte went in.
bool writeEveryByte(int fd, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), size_t(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A file that takes no byte without an error is on a full disk.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes = bytes.sliced(written);
    }
    return true;
}

// The file's bytes, or nothing with errno set.
std::optional<QByteArray> contentOf(const QByteArray &path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray content;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            const int error = got < 0 ? errno : 0;
            ::close(fd);
            if (error != 0) {
                errno = error;
                return std::nullopt;
            }
            return content;
        }
        content.append(buffer.data(), got);
    }
}

// A name for the new file beside the target: the target's name with a dot and six random characters, the
// name cut where it would make the whole longer than the folder allows (a file whose name takes up the
// limit can be replaced as well), and never inside a character of several bytes.
QByteArray temporaryPath(const QByteArray &folder, const QByteArray &name) {
    static constexpr char characters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr qsizetype randomLength = 6;
    long longestName = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (longestName <= 0)
        longestName = NAME_MAX;
    qsizetype kept = std::min<qsizetype>(name.size(), qsizetype(longestName) - 1 - randomLength);
    while (kept > 0 && kept < name.size() && (quint8(name[kept]) & 0xC0) == 0x80)
        --kept;
    QByteArray path = folder + '/' + name.left(kept) + '.';
    for (qsizetype i = 0; i < randomLength; ++i)
        path += characters[QRandomGenerator::global()->bounded(int(sizeof characters) - 1)];
    return path;
}

// Creates a file of a new name beside the target; its descriptor and name, or -1 with errno set.
int createBeside(const QByteArray &target, mode_t mode, QByteArray &created) {
    const QFileInfo info(QFile::decodeName(target));
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        created = temporaryPath(folder, name);
        const int fd = ::open(created.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The new file's owner, group and permissions, set before any byte goes in; 0, or the error number.
int setOwnerAndReaders(int fd, const std::optional<struct stat> &old, FileReaders readers) {
    if (old)
        keepOwnerAndGroup(fd, *old);
    if (readers == FileReaders::OwnerOnly)
        return ::fchmod(fd, OwnerOnlyMode) == 0 ? 0 : errno;
    if (old)
        return ::fchmod(fd, old->st_mode & 0777) == 0 ? 0 : errno;
    return 0;
}

// The bytes into the new file created beside the target, which then takes the target's place; 0, or the
// error number. The new file is gone again when anything failed.
int replaceWith(int fd, const QByteArray &created, const QByteArray &target,
                const std::optional<struct stat> &old, QByteArrayView bytes, FileReaders readers) {
    int error = setOwnerAndReaders(fd, old, readers);
    if (error == 0 && (!writeEveryByte(fd, bytes) || ::fsync(fd) != 0))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(created.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(created.constData());
    return error;
}

// The bytes into the target itself, for a folder that takes no new file; 0, or the error number. Written in
// place, the old bytes are gone as soon as the file is cut, so they are read first and put back when the
// new ones do not all go in.
int replaceInPlace(const QByteArray &target, QByteArrayView bytes, FileReaders readers) {
    const std::optional<QByteArray> oldBytes = contentOf(target);
    if (!oldBytes)
        return errno;
    const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    if (readers == FileReaders::OwnerOnly && ::fchmod(fd, OwnerOnlyMode) != 0)
        error = errno;
    else if (::ftruncate(fd, 0) != 0)
        error = errno;
    else if (!writeEveryByte(fd, bytes) || ::fsync(fd) != 0) {
        error = errno;
        if (::lseek(fd, 0, SEEK_SET) == 0 && ::ftruncate(fd, 0) == 0)
            (void)writeEveryByte(fd, *oldBytes);
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// No half-written file: the new bytes go to a file beside the target that then takes its place, or into the
// target itself where the folder takes no new file; 0, or the error number of what failed.
int writeReplacement(const QString &path, QByteArrayView bytes, FileReaders readers) {
    const std::optional<QString> named = fileNamedBy(path);
    if (!named)
        return ELOOP;
    const QByteArray target = QFile::encodeName(*named);
    const std::optional<struct stat> old = statusOf(target);
    // Until its permissions are set, a new file that replaces another is its owner's alone.
    const mode_t createdMode = readers == FileReaders::OwnerOnly || old ? OwnerOnlyMode : NewFileMode;
    QByteArray created;
    const int fd = createBeside(target, createdMode, created);
    if (fd < 0) {
        const int error = errno;
        return error == EACCES && old ? replaceInPlace(target, bytes, readers) : error;
    }
    return replaceWith(fd, created, target, old, bytes, readers);
}

} // namespace

bool replaceFileContent(const QString &path, QByteArrayView bytes, FileReaders readers, QString &error) {
    const QString target = withForwardSlashes(path);
    if (QFileInfo(target).isDir()) {
        error = modLanguage::LanguageText[msg::IsAFolder].arg(target);
        return false;
    }
    // Waiting for the disk to take every byte (the sync) can take from milliseconds to seconds; the window
    // answers meanwhile, and since it takes no input, the caller still has the result before anything else
    // the user asks for can start.
    int failure = 0;
    platform::RunAside([&] { failure = writeReplacement(target, bytes, readers); });
    if (failure != 0) {
        error = platform::systemErrorText(failure);
        return false;
    }
    return true;
}

bool FileExists(const QString &path) {
    const QString normalised = withForwardSlashes(path);
    if (normalised.trimmed().isEmpty() || normalised.endsWith(QLatin1Char('/')))
        return false;
    const QFileInfo info(normalised);
    const QString name = info.fileName();
    if (hasWildcard(name)) {
        const QDir folder = info.dir();
        return !folder.entryList({name}, QDir::Files).isEmpty();
    }
    return info.isFile() && !info.isHidden();
}

QString readProblem(const QString &path) {
    const QByteArray target = QFile::encodeName(withForwardSlashes(path));
    struct stat status {};
    if (::stat(target.constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? QString() : reasonOf(errno);
    // Opening a pipe for reading would wait for a writer; a folder or a device holds no project.
    if (!S_ISREG(status.st_mode))
        return modLanguage::LanguageText[msg::NotRegularFile];
    const int handle = ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0)
        return reasonOf(errno);
    ::close(handle);
    return {};
}

bool KillFile(const QString &path) {
    if (FileExists(path)) {
        const QString normalised = withForwardSlashes(path);
        QFile::setPermissions(normalised, QFile::permissions(normalised) | QFileDevice::WriteOwner);
        QFile::remove(normalised);
        platform::DoEvents();
    }
    return !FileExists(path);
}

bool WriteTextFile(const QString &path, const QString &content, QString *errorText) {
    QString error;
    const std::optional<QByteArray> bytes = platform::toAnsi(content);
    if (!bytes)
        error = modLanguage::LanguageText[msg::FileCannotHold].arg(
            platform::namedCharacters(platform::notAnsi(content)));
    const bool written = bytes && replaceFileContent(path, *bytes, FileReaders::AsBefore, error);
    if (errorText)
        *errorText = error;
    return written;
}

QString GetFileName(const QString &path) {
    const QString backslashed = QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (backslashed.trimmed().isEmpty())
        return path;
    return backslashed.mid(backslashed.lastIndexOf(QLatin1Char('\\')) + 1);
}

} // namespace modFile

namespace modDatatable {

QString JoinPath(const QString &folder, const QString &file) {
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + file;
    return folder + QLatin1Char('/') + file;
}

} // namespace modDatatable
