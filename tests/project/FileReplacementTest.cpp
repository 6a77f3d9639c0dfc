/*
 * Tests how the program replaces a whole file through three writers: the project save, the
 * autosave and the text file writer. Each test runs writers from the Writer table against real
 * folders, then checks the content, any symbolic link, owner, group and permission bits, and that
 * no other file is left behind. ClosedFolder, FileModeMask and FileSizeLimit change folder rights,
 * the process umask and the file size limit only while they live. Project data is reset before
 * every test because two writers save it.
 */
#include "project/FileHelpers.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"

#include "FileSizeLimit.h"
#include "OrdinaryFileRights.h"
#include "harness/Harness.h"
#include "platform/SystemError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every writer puts these bytes into what it writes, so finding them shows that the new content
// arrived.
const QByteArray newVersion = "Neue Fassung";

// The three ways the program writes a whole file, each told to write newVersion.
struct Writer {
    // Shown in the trace, and also used as the name of a link's target file.
    const char *name;
    // Whether what it writes holds a password, so that nobody but the file's owner may read it.
    bool holdsPassword;
    // Where it writes: a file of the given folder, or the one place the autosave has.
    QString (*place)(const QString &folder);
    // Returns whether the write succeeded; the autosave writer ignores the path it is given.
    bool (*write)(const QString &path);
};

bool saveProject(const QString &path) {
    // The description is stored in the saved project, and that is how newVersion ends up in the
    // file's bytes.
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

// The lambdas capture nothing, so they convert to the plain function pointers that Writer holds.
const Writer projectFile{"project file", true, [](const QString &folder) { return folder + "/Haus.qlv"; },
                         saveProject};
const Writer autosave{"autosave", true, [](const QString &) { return modFile::AutoSavePath(); }, autoSave};
const Writer overview{"overview text", false, [](const QString &folder) { return folder + "/Übersicht.txt"; },
                      writeOverview};

QByteArray contentOf(const QString &path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, which no content check accepts.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

struct stat statusOf(const QString &path) {
    struct stat status {};
    // EXPECT rather than ASSERT: a failed stat is reported and the zeroed struct is returned. stat
    // follows a symbolic link to its target.
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << qPrintable(path);
    return status;
}

QString makeFolder(const QString &name) {
    const QString path = harness::scratchPath(name);
    // mkpath succeeds on an existing folder, so calls with the same name share one folder.
    QDir().mkpath(path);
    return path;
}

// A folder in which nobody may create a file, for as long as it lives.
class ClosedFolder {
public:
    explicit ClosedFolder(const QString &path) : m_path(path) {
        // Every write bit is dropped while read and search are kept: files inside can still be
        // opened and changed, but none can be created, removed or renamed.
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    // Gives the owner write access back, so the folder is writable again for whatever follows.
    ~ClosedFolder() { QFile::setPermissions(m_path, QFile::permissions(m_path) | QFileDevice::WriteOwner); }
    ClosedFolder(const ClosedFolder &) = delete;
    ClosedFolder &operator=(const ClosedFolder &) = delete;

private:
    QString m_path;
};

// The file mode mask of the process, for as long as it lives.
class FileModeMask {
public:
    // umask returns the mask it replaces, and the destructor puts that mask back.
    explicit FileModeMask(mode_t mask) : m_previous(::umask(mask)) {}
    ~FileModeMask() { ::umask(m_previous); }
    FileModeMask(const FileModeMask &) = delete;
    FileModeMask &operator=(const FileModeMask &) = delete;

private:
    mode_t m_previous;
};

mode_t permissionsOf(const QString &path) {
    // 07777 keeps the permission bits with setuid, setgid and sticky, and drops the file type
    // bits.
    return statusOf(path).st_mode & 07777;
}

// The longest file name the folder takes, in bytes.
qsizetype longestNameIn(const QString &folder) {
    // pathconf gives -1 when the limit cannot be read; the test that uses this asserts a value
    // above 16.
    return qsizetype(::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX));
}

// A name of exactly the given number of bytes that ends in the extension; made of "Ü" (two bytes each) and
// one "x" where the count needs it, or of "x" alone.
QString nameOfBytes(qsizetype bytes, const QString &extension, bool twoByteCharacters) {
    // The extension is ASCII, so its length in characters equals its length in bytes. For 255
    // bytes and .qlv the stem is 251: 125 Ü of two bytes each plus one x.
    const qsizetype stem = bytes - extension.size();
    if (!twoByteCharacters)
        return QString(stem, QLatin1Char('x')) + extension;
    return QString(stem / 2, QChar(u'Ü')) + QString(stem % 2, QLatin1Char('x')) + extension;
}

class FileReplacement : public testing::Test {
protected:
    // Each test starts from default project data, which saveProject and autoSave then change.
    void SetUp() override { project::SetDefaultData(); }
};

} // namespace

TEST_F(FileReplacement, writingThroughASymbolicLink_keepsTheLinkAndReplacesTheFileItNames) {
    // The writer must follow the link and replace the target's content, rather than put a new file
    // where the link is.
    for (const Writer &writer : {projectFile, autosave, overview}) {
        SCOPED_TRACE(writer.name);
        const QString place = writer.place(makeFolder(QStringLiteral("projects")));
        const QString target = makeFolder(QStringLiteral("shared")) + QStringLiteral("/") + writer.name;
        writeBytes(target, "old");
        // QFile::link does not overwrite an existing entry, so any earlier file at the place is
        // removed first.
        QFile::remove(place);
        ASSERT_TRUE(QFile::link(target, place));

        EXPECT_TRUE(writer.write(place));

        EXPECT_TRUE(QFileInfo(place).isSymLink());
        EXPECT_EQ(QFileInfo(place).symLinkTarget(), target);
        EXPECT_TRUE(contentOf(target).contains(newVersion));
    }
}

TEST_F(FileReplacement, replacedFile_keepsItsOwnerAndGroup_andItsPermissionsUnlessItHoldsAPassword) {
    constexpr uid_t otherOwner = 4321;
    constexpr gid_t otherGroup = 8765;
    for (const Writer &writer : {projectFile, autosave, overview}) {
        SCOPED_TRACE(writer.name);
        const QString place = writer.place(makeFolder(QStringLiteral("projects")));
        writeBytes(place, "old");
        // Handing a file to another owner needs root; without root the whole test is skipped, not
        // just this writer.
        if (::chown(QFile::encodeName(place).constData(), otherOwner, otherGroup) != 0)
            GTEST_SKIP() << "handing a file to another user needs root";
        ::chmod(QFile::encodeName(place).constData(), 0640);

        EXPECT_TRUE(writer.write(place));

        const struct stat status = statusOf(place);
        EXPECT_EQ(status.st_uid, otherOwner);
        EXPECT_EQ(status.st_gid, otherGroup);
        // The writers that hold a password narrow 0640 to 0600, while the text file keeps 0640.
        EXPECT_EQ(status.st_mode & 0777, writer.holdsPassword ? 0600u : 0640u);
        EXPECT_TRUE(contentOf(place).contains(newVersion));
    }
}

// The autosave is not among them: where the program's folder takes no file, it goes to the user's own.
TEST_F(FileReplacement, writableFileInAFolderThatTakesNoNewFile_isWrittenInPlace) {
    // No new file can be made beside the old one here, so the writer has to rewrite the existing
    // file.
    for (const Writer &writer : {projectFile, overview}) {
        SCOPED_TRACE(writer.name);
        const QString folder = makeFolder(QStringLiteral("closed-") + writer.name);
        const QString place = writer.place(folder);
        writeBytes(place, "old");
        const ClosedFolder closed(folder);
        const OrdinaryFileRights ordinary;

        EXPECT_TRUE(writer.write(place));

        EXPECT_TRUE(contentOf(place).contains(newVersion));
        // Only the original name is listed, hidden entries included, so nothing else was created.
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
        // Writing 1000 bytes against a 100-byte limit fails partway through; the old seven bytes
        // must be back afterwards and the error filled in.
        EXPECT_FALSE(
            modFile::replaceFileContent(path, QByteArray(1000, 'n'), modFile::FileReaders::AsBefore, error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contentOf(path), "keep me");
}

TEST_F(FileReplacement, fileThatCannotBeWrittenInAFolderThatTakesNoNewFile_isReportedAndKept) {
    const QString folder = makeFolder(QStringLiteral("closed"));
    const QString path = folder + QStringLiteral("/Haus.qlv");
    writeBytes(path, "old");
    // With the file read-only as well as the folder closed, no way of writing it is left.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const ClosedFolder closed(folder);
    const OrdinaryFileRights ordinary;
    QString error;

    EXPECT_FALSE(modFile::SaveProject(path, &error));

    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contentOf(path), "old");
}

TEST_F(FileReplacement, fileHoldingAPassword_isReadableByItsOwnerOnly_whateverTheOldFileAllowed) {
    // With umask 022 a newly created file gets 0644, which is the mode expected for a new text
    // file.
    const FileModeMask usualMask(022);
    for (const Writer &writer : {projectFile, autosave, overview}) {
        SCOPED_TRACE(writer.name);
        const QString place = writer.place(makeFolder(QStringLiteral("projects")));
        QFile::remove(place);
        EXPECT_TRUE(writer.write(place));
        EXPECT_EQ(permissionsOf(place), writer.holdsPassword ? 0600u : 0644u) << "a new file";

        ::chmod(QFile::encodeName(place).constData(), 0666);
        EXPECT_TRUE(writer.write(place));
        EXPECT_EQ(permissionsOf(place), writer.holdsPassword ? 0600u : 0666u) << "a file anyone may read";
    }
    // Written in place, the file itself gets no wider than its owner before the password goes in.
    const QString folder = makeFolder(QStringLiteral("closed"));
    const QString place = projectFile.place(folder);
    writeBytes(place, "old");
    ::chmod(QFile::encodeName(place).constData(), 0644);
    const ClosedFolder closed(folder);
    const OrdinaryFileRights ordinary;
    EXPECT_TRUE(projectFile.write(place));
    EXPECT_EQ(permissionsOf(place), 0600u) << "written in place";
    EXPECT_TRUE(contentOf(place).contains(newVersion));
}

// The new file beside it must fit the folder's limit on names however long the file's own name is.
TEST_F(FileReplacement, fileWhoseNameTakesUpTheNameLimit_isReplacedAndNothingElseStays) {
    const QString folder = makeFolder(QStringLiteral("long"));
    // Every byte length from limit - 8 up to the limit is tried, once in ASCII and once mostly in
    // two-byte Ü, so a limit counted in characters rather than bytes would show.
    const qsizetype limit = longestNameIn(folder);
    ASSERT_GT(limit, 16);
    for (const Writer &writer : {projectFile, overview}) {
        const QString extension = QFileInfo(writer.place(folder)).suffix().prepend(QLatin1Char('.'));
        for (const bool twoByteCharacters : {false, true}) {
            for (qsizetype bytes = limit - 8; bytes <= limit; ++bytes) {
                const QString name = nameOfBytes(bytes, extension, twoByteCharacters);
                SCOPED_TRACE(QStringLiteral("%1, a name of %2 bytes%3")
                                 .arg(QLatin1String(writer.name))
                                 .arg(bytes)
                                 .arg(twoByteCharacters ? QStringLiteral(" with Ü") : QString())
                                 .toStdString());
                // Checks that the name has the intended byte count once encoded for the file
                // system; if it does not, this case stops.
                ASSERT_EQ(QFile::encodeName(name).size(), bytes);
                const QString place = folder + QLatin1Char('/') + name;
                writeBytes(place, "old");

                EXPECT_TRUE(writer.write(place));

                EXPECT_TRUE(contentOf(place).contains(newVersion));
                EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
                // Removed so that the next name finds the folder empty and the listing check
                // holds.
                QFile::remove(place);
            }
        }
    }
}

TEST_F(FileReplacement, failedSave_namesItsReasonInWords_andKeepsTheOldFile) {
    const QString folder = makeFolder(QStringLiteral("reasons"));
    const QString kept = folder + QStringLiteral("/Haus.qlv");
    const QString readOnlyFolder = makeFolder(QStringLiteral("read-only"));
    const QString readOnlyFile = readOnlyFolder + QStringLiteral("/Haus.qlv");
    writeBytes(readOnlyFile, "old");
    QFile::setPermissions(readOnlyFile, QFileDevice::ReadOwner);
    const struct {
        const char *name;
        QString path;
        bool full;
        // reason is the errno value whose system text the error must equal, for example ENOENT for
        // the missing folder.
        int reason;
    } cases[] = {
        {"a name one byte over the limit",
         nameOfBytes(longestNameIn(folder) + 1, QStringLiteral(".qlv"), false)
             .prepend(folder + QLatin1Char('/')),
         false, ENAMETOOLONG},
        {"a folder that is not there", folder + QStringLiteral("/kein/Haus.qlv"), false, ENOENT},
        {"a file that may grow no further, as on a full disk", kept, true, EFBIG},
        {"a read-only file in a folder that takes no new file", readOnlyFile, false, EACCES},
    };
    // This is the folder's only file, and the final listing check expects it alone.
    writeBytes(kept, "old");
    // Closing the folder of the read-only file leaves no way to write that file, which gives
    // EACCES.
    const ClosedFolder closed(readOnlyFolder);
    const OrdinaryFileRights ordinary;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        {
            const std::optional<FileSizeLimit> limit =
                c.full ? std::make_optional<FileSizeLimit>(1000) : std::nullopt;
            EXPECT_FALSE(modFile::SaveProject(c.path, &error));
        }
        EXPECT_EQ(error, platform::systemErrorText(c.reason));
        EXPECT_FALSE(error.isEmpty());
        // Rules out an unknown-error text, whether or not it is capitalised.
        EXPECT_FALSE(error.contains(QLatin1String("nknown"))) << qPrintable(error);
    }
    EXPECT_EQ(contentOf(kept), "old");
    EXPECT_EQ(contentOf(readOnlyFile), "old");
    // None of the failed saves left a file behind in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Haus.qlv"});
}
