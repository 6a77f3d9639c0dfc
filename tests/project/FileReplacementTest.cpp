#include "project/FileHelpers.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"

#include "FileSizeLimit.h"
#include "OrdinaryFileRights.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray newVersion = "Neue Fassung";

// The three ways the program writes a whole file, each told to write newVersion.
struct Writer {
    const char *name;
    // Where it writes: a file of the given folder, or the one place the autosave has.
    QString (*place)(const QString &folder);
    bool (*write)(const QString &path);
};

bool saveProject(const QString &path) {
    project::ProjectData.FileDescription = QString::fromLatin1(newVersion);
    return modFile::SaveProject(path);
}

bool autoSave(const QString &) {
    project::ProjectData.FileDescription = QString::fromLatin1(newVersion);
    return modFile::AutoSave();
}

bool writeOverview(const QString &path) {
    return modFile::WriteTextFile(path, QString::fromLatin1(newVersion));
}

const Writer projectFile{"project file", [](const QString &folder) { return folder + "/Haus.qlv"; },
                         saveProject};
const Writer autosave{"autosave", [](const QString &) { return modFile::AutoSavePath(); }, autoSave};
const Writer overview{"overview text", [](const QString &folder) { return folder + "/Übersicht.txt"; },
                      writeOverview};

QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

struct stat statusOf(const QString &path) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << qPrintable(path);
    return status;
}

QString makeFolder(const QString &name) {
    const QString path = harness::scratchPath(name);
    QDir().mkpath(path);
    return path;
}

// A folder in which nobody may create a file, for as long as it lives.
class ClosedFolder {
public:
    explicit ClosedFolder(const QString &path) : m_path(path) {
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    ~ClosedFolder() { QFile::setPermissions(m_path, QFile::permissions(m_path) | QFileDevice::WriteOwner); }
    ClosedFolder(const ClosedFolder &) = delete;
    ClosedFolder &operator=(const ClosedFolder &) = delete;

private:
    QString m_path;
};

class FileReplacement : public testing::Test {
protected:
    void SetUp() override { project::SetDefaultData(); }
};

} // namespace

TEST_F(FileReplacement, writingThroughASymbolicLink_keepsTheLinkAndReplacesTheFileItNames) {
    for (const Writer &writer : {projectFile, autosave, overview}) {
        SCOPED_TRACE(writer.name);
        const QString place = writer.place(makeFolder(QStringLiteral("projects")));
        const QString target = makeFolder(QStringLiteral("shared")) + QStringLiteral("/") + writer.name;
        writeBytes(target, "old");
        QFile::remove(place);
        ASSERT_TRUE(QFile::link(target, place));

        EXPECT_TRUE(writer.write(place));

        EXPECT_TRUE(QFileInfo(place).isSymLink());
        EXPECT_EQ(QFileInfo(place).symLinkTarget(), target);
        EXPECT_TRUE(contentOf(target).contains(newVersion));
    }
}

TEST_F(FileReplacement, replacedFile_keepsItsOwnerGroupAndPermissions) {
    constexpr uid_t otherOwner = 4321;
    constexpr gid_t otherGroup = 8765;
    for (const Writer &writer : {projectFile, autosave, overview}) {
        SCOPED_TRACE(writer.name);
        const QString place = writer.place(makeFolder(QStringLiteral("projects")));
        writeBytes(place, "old");
        if (::chown(QFile::encodeName(place).constData(), otherOwner, otherGroup) != 0)
            GTEST_SKIP() << "handing a file to another user needs root";
        ::chmod(QFile::encodeName(place).constData(), 0640);

        EXPECT_TRUE(writer.write(place));

        const struct stat status = statusOf(place);
        EXPECT_EQ(status.st_uid, otherOwner);
        EXPECT_EQ(status.st_gid, otherGroup);
        EXPECT_EQ(status.st_mode & 0777, 0640u);
        EXPECT_TRUE(contentOf(place).contains(newVersion));
    }
}

// The autosave is not among them: where the program's folder takes no file, it goes to the user's own.
TEST_F(FileReplacement, writableFileInAFolderThatTakesNoNewFile_isWrittenInPlace) {
    for (const Writer &writer : {projectFile, overview}) {
        SCOPED_TRACE(writer.name);
        const QString folder = makeFolder(QStringLiteral("closed-") + writer.name);
        const QString place = writer.place(folder);
        writeBytes(place, "old");
        const ClosedFolder closed(folder);
        const OrdinaryFileRights ordinary;

        EXPECT_TRUE(writer.write(place));

        EXPECT_TRUE(contentOf(place).contains(newVersion));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(place).fileName()});
    }
}

TEST_F(FileReplacement, failedWriteInPlace_isReportedAndPutsTheOldBytesBack) {
    const QString folder = makeFolder(QStringLiteral("closed"));
    const QString path = folder + QStringLiteral("/Übersicht.txt");
    writeBytes(path, "keep me");
    const ClosedFolder closed(folder);
    const OrdinaryFileRights ordinary;
    QString error;
    {
        const FileSizeLimit limit(100);
        EXPECT_FALSE(modFile::replaceFileContent(path, QByteArray(1000, 'n'), error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contentOf(path), "keep me");
}

TEST_F(FileReplacement, fileThatCannotBeWrittenInAFolderThatTakesNoNewFile_isReportedAndKept) {
    const QString folder = makeFolder(QStringLiteral("closed"));
    const QString path = folder + QStringLiteral("/Haus.qlv");
    writeBytes(path, "old");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const ClosedFolder closed(folder);
    const OrdinaryFileRights ordinary;
    QString error;

    EXPECT_FALSE(modFile::SaveProject(path, &error));

    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contentOf(path), "old");
}
