#include "project/FileHelpers.h"

#include "platform/Encoding.h"
#include "platform/Events.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace modFile {

namespace {

QString withForwardSlashes(const QString &path) {
    return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool hasWildcard(const QString &name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

bool writeAll(int fd, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

bool writeFileAtomically(const QString &path, QByteArrayView bytes, QString &error) {
    const QString target = withForwardSlashes(path);
    const QFileInfo existing(target);
    if (existing.isDir()) {
        error = QStringLiteral("%1 is a folder").arg(target);
        return false;
    }
    QTemporaryFile temporary(target + QStringLiteral(".XXXXXX"));
    if (!temporary.open()) {
        error = temporary.errorString();
        return false;
    }
    // Written unbuffered and checked byte for byte: a buffered flush at the end can lose a failed write.
    const int fd = temporary.handle();
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        error = platform::systemErrorText(errno);
        return false;
    }
    const auto permissions = existing.exists() ? existing.permissions()
                                               : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadGroup | QFileDevice::ReadOther;
    temporary.setPermissions(permissions);
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        error = platform::systemErrorText(errno);
        return false;
    }
    temporary.setAutoRemove(false);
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

bool KillFile(const QString &path) {
    if (FileExists(path)) {
        const QString normalised = withForwardSlashes(path);
        QFile::setPermissions(normalised, QFile::permissions(normalised) | QFileDevice::WriteOwner);
        QFile::remove(normalised);
        platform::DoEvents();
    }
    return !FileExists(path);
}

bool WriteTextFile(const QString &path, const QString &content) {
    QString error;
    return writeFileAtomically(path, platform::toAnsi(content), error);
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
