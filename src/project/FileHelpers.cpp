#include "project/FileHelpers.h"

#include "platform/Encoding.h"
#include "platform/Events.h"
#include "platform/SystemError.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

#include <cerrno>
#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

namespace modFile {

namespace {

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

std::optional<struct stat> statusOf(const QString &path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

bool isSameFile(int fd, const struct stat &other) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_dev == other.st_dev && status.st_ino == other.st_ino;
}

// The new file gets the old one's permissions from QSaveFile, but not its owner and group. Root may keep
// both, any user a group he belongs to; neither is a reason to fail the save.
void keepOwnerAndGroup(int fd, const struct stat &old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), old.st_gid);
}

std::optional<QByteArray> contentOf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// A write may take fewer bytes than it was given without an error; only the next one reports why.
bool writeEveryByte(QFileDevice &file, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return file.error() == QFileDevice::NoError;
}

// After a failed write in place: the old bytes back into the file, as far as that goes.
void putBack(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        (void)writeEveryByte(file, bytes);
}

// The new bytes to a file beside the target that then takes its place, or into the target itself where the
// folder takes no new file; the reason when that failed.
std::optional<QString> writeReplacement(const QString &target, QByteArrayView bytes) {
    const std::optional<struct stat> old = statusOf(target);
    // No half-written file: written in place, the old file is cut as soon as it is opened, so its bytes are
    // kept to be put back.
    const std::optional<QByteArray> oldBytes = old ? contentOf(target) : std::nullopt;
    QSaveFile file(target);
    file.setDirectWriteFallback(true);
    // Unbuffered, so that every failed write shows here: a buffered flush in commit() can lose one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const bool inPlace = old && isSameFile(file.handle(), *old);
    if (old && !inPlace)
        keepOwnerAndGroup(file.handle(), *old);
    if (!writeEveryByte(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        if (inPlace && oldBytes)
            putBack(target, *oldBytes);
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace

bool replaceFileContent(const QString &path, QByteArrayView bytes, QString &error) {
    const QString target = withForwardSlashes(path);
    if (QFileInfo(target).isDir()) {
        error = modLanguage::LanguageText[msg::IsAFolder].arg(target);
        return false;
    }
    // Waiting for the disk to take every byte (the sync in commit) can take from milliseconds to seconds; the
    // window answers meanwhile, and since it takes no input, the caller still has the result before anything
    // else the user asks for can start.
    std::optional<QString> failure;
    platform::RunAside([&] { failure = writeReplacement(target, bytes); });
    if (failure) {
        error = *failure;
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
    const bool written = replaceFileContent(path, platform::toAnsi(content), error);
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
