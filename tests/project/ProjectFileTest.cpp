/*
 * Saves and loads the project through modFile against real files in the scratch and program
 * folders. SaveProject must stamp version 3, the file length and a CRC32 over the body.
 * LoadProject must restore every member and report success in an information box, or refuse a
 * damaged, foreign or unreadable file with one error box and leave the in-memory project
 * unchanged. Saves made to fail with FileSizeLimit must leave the earlier file intact. The fixture
 * resets messages and project defaults before each test.
 */
#include "project/ProjectFile.h"
#include "project/CRC1632.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFileLayout.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"

#include "FileSizeLimit.h"
#include "OrdinaryFileRights.h"
#include "harness/Harness.h"
#include "platform/Boxes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <sys/stat.h>

using namespace project;

namespace {

// The expected box styles combine the severity icon with the flag that brings the box to the
// front.
constexpr int ErrorBox = platform::vbCritical | platform::vbMsgBoxSetForeground;
constexpr int InfoBox = platform::vbInformation | platform::vbMsgBoxSetForeground;

// An unopened file reads as an empty array, so a missing file fails the size checks instead of
// stopping the test.
QByteArray contentOf(const QString &path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Changes members spread over the whole body, from the first zone to the IR codes and reserved
// bytes, so a load that skipped any block would compare unequal.
void fillProjectWithUserData() {
    ProjectData.Rooms[0].Name = QStringLiteral("Wohnzimmer");
    ProjectData.Rooms[9].Volume = 77;
    ProjectData.InputGain[2] = 12;
    ProjectData.KnxSettings.UserCmdHex[39] = QStringLiteral("0D0A");
    ProjectData.KnxSettings.ModifiedObject[3] = {67, 1, 0, 9, 8};
    ProjectData.LanProjectSettings.LanIP = QStringLiteral("010.000.000.009");
    ProjectData.IRCode[50].CodeLen = 230;
    ProjectData.IRCode[50].Code.fill(0xC3);
    ProjectData.ControllerState.IRVersion = QStringLiteral("IR 2.0");
    ProjectData.ReservedBlockA[17] = 0x42;
}

class ProjectFile : public testing::Test {
protected:
    void SetUp() override {
        modLanguage::SetDefaultMessages(true);
        SetDefaultData();
    }

    // Uses EXPECT_TRUE because gtest's fatal assertions work only in functions returning void.
    // Clearing the boxes after the save lets the caller count only what a later load shows.
    QString savedProject(const QString &name = QStringLiteral("Haus.qlv")) {
        const QString path = harness::scratchPath(name);
        EXPECT_TRUE(modFile::SaveProject(path));
        harness::boxes().clear();
        return path;
    }

    // Loads the file with a distinct project in memory and checks that a refusal leaves it untouched.
    void expectRefused(const QString &path, const QString &message, int style = ErrorBox) {
        SetDefaultData();
        ProjectData.Rooms[4].Name = QStringLiteral("must survive");
        ProjectHeader.Reserved = QStringLiteral("header survives");
        // The snapshots are taken after the marks are set, so equality afterwards shows that the
        // refused load changed nothing in memory.
        const ProjectDataRecord dataBefore = ProjectData;
        const ProjectHeaderRecord headerBefore = ProjectHeader;
        harness::boxes().clear();

        EXPECT_FALSE(modFile::LoadProject(path));

        EXPECT_TRUE(ProjectData == dataBefore);
        EXPECT_TRUE(ProjectHeader == headerBefore);
        const auto &shown = harness::boxes().shown();
        // An empty message means the refusal must be silent.
        if (message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty());
            return;
        }
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, message);
        EXPECT_EQ(shown[0].style, style);
        EXPECT_EQ(shown[0].title, "Laden");
    }
};

} // namespace

TEST_F(ProjectFile, save_writesHeaderWithLengthAndBodyCrc) {
    const QString path = savedProject();
    const QByteArray file = contentOf(path);
    // The file is 50732 bytes, the 48-byte header plus the body. Version 3 is written even though
    // SetDefaultData set 1, and the header record in memory is updated to match.
    ASSERT_EQ(file.size(), 50732);
    EXPECT_EQ(file.left(4), "ZQLV");
    EXPECT_EQ(qFromLittleEndian<qint32>(file.constData() + 4), 3);
    EXPECT_EQ(qFromLittleEndian<qint16>(file.constData() + 8), 48);
    EXPECT_EQ(qFromLittleEndian<qint32>(file.constData() + 10), 50732);
    EXPECT_EQ(file.mid(14, 14), ProjectHeader.TimeStamp.value().toLatin1());
    // The CRC covers every byte from offset 48 to the end. Crc32File started at 49 must give the
    // same value, so its start position is one-based.
    EXPECT_EQ(qFromLittleEndian<qint32>(file.constData() + 28), CRC1632().crc32Bytes(file.mid(48)));
    // The reserved header characters are written as NUL bytes.
    EXPECT_EQ(file.mid(32, 16), QByteArray(16, '\0'));
    EXPECT_EQ(CRC1632().Crc32File(path, 49), qFromLittleEndian<qint32>(file.constData() + 28));
    EXPECT_EQ(ProjectHeader.Version, 3);
    EXPECT_EQ(ProjectHeader.FileLength, 50732);
}

TEST_F(ProjectFile, saveThenLoad_restoresEveryMemberAndReportsThePath) {
    fillProjectWithUserData();
    const QString path = savedProject();
    const ProjectDataRecord saved = ProjectData;
    const ProjectHeaderRecord savedHeader = ProjectHeader;

    SetDefaultData();
    ASSERT_TRUE(modFile::LoadProject(path));

    // The whole records must compare equal, including the header's time stamp and CRC as read back
    // from the file.
    EXPECT_TRUE(ProjectData == saved);
    EXPECT_TRUE(ProjectHeader == savedHeader);
    const auto &shown = harness::boxes().shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, "Datei geladen !\r\n" + path);
    EXPECT_EQ(shown[0].style, InfoBox);
    EXPECT_EQ(shown[0].title, "Laden");
}

TEST_F(ProjectFile, loadWithDescription_showsItBelowThePath) {
    ProjectData.FileDescription = QStringLiteral("  Haus Meier, Erdgeschoss  ");
    const QString path = savedProject();
    SetDefaultData();
    ASSERT_TRUE(modFile::LoadProject(path));
    ASSERT_EQ(harness::boxes().shown().size(), 1);
    // The description is shown with its leading and trailing blanks trimmed, after a blank line
    // and its own heading.
    EXPECT_EQ(harness::boxes().shown()[0].text,
              "Datei geladen !\r\n" + path + "\r\n\r\nDateibeschreibung:\r\nHaus Meier, Erdgeschoss\r\n...");
}

TEST_F(ProjectFile, load_refusesBadFilesWithTheirMessageAndKeepsTheProject) {
    const QByteArray good = contentOf(savedProject());
    // Writes a changed copy of a good save under a new name. withMatchingCrc recomputes the CRC
    // from offset 48 so that only the size is wrong.
    const auto variant = [&](const QString &name, auto change) {
        QByteArray bytes = good;
        change(bytes);
        const QString path = harness::scratchPath(name);
        writeBytes(path, bytes);
        return path;
    };
    const auto setInt32 = [](QByteArray &bytes, int offset, qint32 value) {
        qToLittleEndian(value, bytes.data() + offset);
    };
    const auto withMatchingCrc = [&](QByteArray &bytes) {
        setInt32(bytes, 28, CRC1632().crc32Bytes(QByteArrayView(bytes).sliced(48)));
    };

    const QString missing = harness::scratchPath("Fehlt.qlv");
    const QString tiny = variant("tiny.qlv", [](QByteArray &b) { b.truncate(40); });
    const QString headerOnly = variant("header.qlv", [](QByteArray &b) { b.truncate(48); });
    const QString truncated = variant("truncated.qlv", [](QByteArray &b) { b.truncate(30000); });
    const QString flippedBody =
        variant("flipped.qlv", [](QByteArray &b) { b[20000] = char(b[20000] ^ 0x10); });
    const QString flippedLast = variant("last.qlv", [](QByteArray &b) { b[50731] = char(b[50731] ^ 0x01); });
    const QString shortButConsistent = variant("short.qlv", [&](QByteArray &b) {
        b.truncate(30000);
        withMatchingCrc(b);
    });
    const QString wrongMagic = variant("magic.qlv", [](QByteArray &b) { b[0] = 'X'; });
    const QString text =
        variant("text.qlv", [](QByteArray &b) { b = "just some text, long enough to pass 48 bytes."; });

    const QString crcMismatch = QStringLiteral("Daten stimmen nicht !");
    // These cases fix the order of the checks. Under 48 bytes fails on size, as for tiny and for
    // the 45-character text. A file of 48 bytes or a truncated body fails the CRC first. A
    // shortened file whose CRC matches then fails on size. Magic and version lie outside the CRC
    // and are checked on whole files.
    expectRefused(missing, "Datei nicht gefunden !\r\n" + missing);
    expectRefused(tiny, "Dateigr\u00F6sse stimmt nicht !\r\n" + tiny);
    expectRefused(headerOnly, crcMismatch);
    expectRefused(truncated, crcMismatch);
    expectRefused(flippedBody, crcMismatch);
    expectRefused(flippedLast, crcMismatch);
    expectRefused(shortButConsistent, "Dateigr\u00F6sse stimmt nicht !\r\n" + shortButConsistent);
    const QString otherVersion =
        QStringLiteral("Die Datei ist in einer alten oder unbekannten Version !\r\n");
    expectRefused(wrongMagic, otherVersion + wrongMagic);
    expectRefused(text, "Dateigr\u00F6sse stimmt nicht !\r\n" + text);
    // Only version 3 is accepted. Lower, higher and negative versions all get the same message.
    for (qint32 version : {1, 2, 4, -1}) {
        const QString path =
            variant(QStringLiteral("v%1.qlv").arg(version), [&](QByteArray &b) { setInt32(b, 4, version); });
        expectRefused(path, otherVersion + path);
    }
}

// Something is at the path, but it cannot be read: the message names the reason instead of "not found".
TEST_F(ProjectFile, load_namesWhyAFileThatIsThereCannotBeRead) {
    const QString fifo = harness::scratchPath(QStringLiteral("pipe.qlv"));
    // A FIFO, a folder and a file its owner may only write all exist at their paths but cannot be
    // read as a project.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString locked = savedProject(QStringLiteral("locked.qlv"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    const QString folder = harness::scratchPath(QStringLiteral("folder.qlv"));
    ASSERT_TRUE(QDir().mkpath(folder));

    const QString cannotRead = QStringLiteral("Die Datei kann nicht gelesen werden:\r\n");
    const QString notAFile = QStringLiteral(
        "Das ist keine gew\u00F6hnliche Datei (sondern ein Ordner, eine Pipe oder ein Ger\u00E4t).");
    // Created after the files so that their setup keeps full rights. While it lives, a run as root
    // cannot bypass the missing read permission, which the locked case depends on.
    const OrdinaryFileRights ordinary;
    expectRefused(fifo, cannotRead + fifo + "\r\n" + notAFile);
    expectRefused(folder, cannotRead + folder + "\r\n" + notAFile);
    expectRefused(locked, cannotRead + locked + "\r\nKeine Berechtigung zum Lesen.");
}

TEST_F(ProjectFile, load_ignoresHeaderFieldsOutsideTheChecksAndBytesAfterTheBody) {
    fillProjectWithUserData();
    const QByteArray good = contentOf(savedProject());
    const ProjectDataRecord saved = ProjectData;
    // The offsets fall in the header length, file length, time stamp and reserved fields. Load
    // checks none of these, so each changed file still yields the saved data.
    for (int offset : {8, 12, 20, 27, 32, 47}) {
        QByteArray bytes = good;
        bytes[offset] = char(bytes[offset] ^ 0x5A);
        const QString path = harness::scratchPath(QStringLiteral("h%1.qlv").arg(offset));
        writeBytes(path, bytes);
        SetDefaultData();
        EXPECT_TRUE(modFile::LoadProject(path)) << "offset " << offset;
        EXPECT_TRUE(ProjectData == saved);
    }
    // Extra bytes after the body are accepted once the CRC, which runs to the end of the file,
    // includes them.
    QByteArray longer = good + QByteArray("trailing bytes");
    qToLittleEndian(CRC1632().crc32Bytes(QByteArrayView(longer).sliced(48)), longer.data() + 28);
    const QString path = harness::scratchPath("longer.qlv");
    writeBytes(path, longer);
    SetDefaultData();
    EXPECT_TRUE(modFile::LoadProject(path));
    EXPECT_TRUE(ProjectData == saved);
}

TEST_F(ProjectFile, failedSave_isReportedAndLeavesTheOldFileWhole) {
    const QString path = savedProject();
    const QByteArray before = contentOf(path);
    ProjectData.Rooms[0].Name = QStringLiteral("changed");
    QString error;
    {
        // While the limit object lives, the save is expected to fail. Afterwards the old file must
        // be byte-identical and no leftover file may remain, hidden ones included.
        const FileSizeLimit limit(20000);
        EXPECT_FALSE(modFile::SaveProject(path, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contentOf(path), before);
    EXPECT_EQ(QDir(harness::scratchFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Haus.qlv"});
    // A path inside a missing folder also fails to save.
    EXPECT_FALSE(modFile::SaveProject(harness::scratchPath("kein/Ordner.qlv")));
}

TEST_F(ProjectFile, save_removesAnOutdatedBackupButNeverTheFileItself) {
    // A stale backup with the project's base name and .old is deleted when the project is saved. A
    // project whose own name ends in .old, in either case, must still be written whole.
    const QString backup = harness::scratchPath("Haus.old");
    writeBytes(backup, "old backup");
    savedProject("Haus.qlv");
    EXPECT_FALSE(QFile::exists(backup));

    const QString odd = savedProject("Projekt.old");
    EXPECT_EQ(contentOf(odd).size(), 50732);
    const QString upper = savedProject("PROJEKT.OLD");
    EXPECT_EQ(contentOf(upper).size(), 50732);
}

TEST_F(ProjectFile, autoSave_writesAutosaveBesideTheProgramAndReplacesItOnlyWhenWhole) {
    const QString path = QDir(harness::programFolder()).filePath("Autosave.qlv");
    // The autosave goes to Autosave.qlv in the program folder, not the scratch folder.
    EXPECT_EQ(modFile::AutoSavePath(), path);
    ProjectData.Rooms[1].Name = QStringLiteral("first");
    ASSERT_TRUE(modFile::AutoSave());
    const QByteArray first = contentOf(path);
    ASSERT_EQ(first.size(), 50732);

    ProjectData.Rooms[1].Name = QStringLiteral("second");
    harness::boxes().clear();
    {
        // The failed autosave keeps the previous copy and shows one warning. Its text is the fixed
        // head naming the path followed by a reason, so it must be longer than the head.
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(modFile::AutoSave());
    }
    EXPECT_EQ(contentOf(path), first);
    // The user learns that the safety copy they may count on was not written, and why.
    ASSERT_EQ(harness::boxes().shown().size(), 1);
    const QString head =
        QStringLiteral("Die Sicherungsdatei %1 konnte nicht geschrieben werden:\r\n").arg(path);
    EXPECT_TRUE(harness::boxes().shown()[0].text.startsWith(head))
        << harness::boxes().shown()[0].text.toStdString();
    EXPECT_GT(harness::boxes().shown()[0].text.size(), head.size());
    EXPECT_EQ(platform::iconOf(harness::boxes().shown()[0].style), platform::vbExclamation);
    harness::boxes().clear();

    // Without the limit the autosave succeeds, and the file loads like any project and holds the
    // newer zone name.
    ASSERT_TRUE(modFile::AutoSave());
    SetDefaultData();
    ASSERT_TRUE(modFile::LoadProject(path));
    EXPECT_EQ(ProjectData.Rooms[1].Name.withoutPadding(), "second");
}
