/*
 * Finds the program's own folder from a fixed order of sources and builds the other lookups on it:
 * dataFilePath() tries that folder before the installed data folder, and writableProgramFolder()
 * falls back from it to the per-user data location.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

// A function-local static, built on first use; an empty text means no override is set.
QString &overriddenFolder() {
    static QString folder;
    return folder;
}

bool isWritableFolder(const QString &folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

} // namespace

void setProgramFolder(const QString &folder) {
    overriddenFolder() = folder;
}

QString programFolder() {
    // An override set in code wins over the environment variable, which wins over the executable's
    // folder.
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    const QString fromEnvironment = qEnvironmentVariable("TOLVEX_PROGRAM_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object there is no executable's folder to ask for, so the working
    // folder serves instead.
    return QDir::currentPath();
}

// Found from the executable, so that an installed tree finds its data under whatever prefix it went to.
QString installedDataFolder() {
    // Without an application object the build-time path is used as it stands; otherwise the
    // relative path is resolved against the executable's folder and cleaned of ".." parts.
    if (!QCoreApplication::instance())
        return QStringLiteral(TOLVEX_INSTALLED_DATA_DIR);
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TOLVEX_DATA_DIR_FROM_PROGRAM)));
}

QString dataFilePath(const QString &name) {
    const QString beside = QDir(programFolder()).filePath(name);
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = QDir(installedDataFolder()).filePath(name);
    if (QFileInfo::exists(installed))
        return installed;
    return beside;
}

QString writableProgramFolder() {
    const QString folder = programFolder();
    if (isWritableFolder(folder))
        return folder;
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Creates the per-user folder with any missing parents, so that writing into it can start at
    // once.
    QDir().mkpath(perUser);
    return perUser;
}

} // namespace platform
