/*
 * Tests the file helpers and time-stamp formatting against a scratch folder from the harness.
 * FileExists, KillFile and WriteTextFile are driven with real files, read-only permissions and a
 * file size limit. GetFileName and JoinPath are checked as pure string functions with both
 * separator styles. The date tests fix the stamp's 14-digit layout and the point at which a
 * locale's short date gives way to a fixed form.
 */
#include "project/FileHelpers.h"
#include "project/TimeStamp.h"
#include "text/LanguageText.h"

#include "FileSizeLimit.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using modDatatable::JoinPath;
using modFile::FileExists;
using modFile::GetFileName;
using modFile::KillFile;
using modFile::WriteTextFile;

namespace {

// Open and write failures are not checked; a test that needs the file fails later at its own
// expectation.
QString makeFile(const QString &name, const QByteArray &content = "x") {
    const QString path = harness::scratchPath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

QByteArray contentOf(const QString &path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(FileHelpers, fileExists_findsOnlyNormalFiles) {
    const QString folder = harness::scratchFolder();
    makeFile("Haus.qlv");
    makeFile(".hidden.qlv");
    QDir(folder).mkdir("Projekte");
    struct Case {
        QString path;
        bool exists;
    };
    // A backslash counts as a separator and * and ? match; a hidden file, a folder, a trailing
    // separator and a blank path all count as no file.
    const Case cases[] = {
        {folder + "/Haus.qlv", true},
        {folder + "\\Haus.qlv", true},
        {folder + "/*.qlv", true},
        {folder + "/Ha?s.qlv", true},
        {folder + "/*.old", false},
        {folder + "/.hidden.qlv", false},
        {folder + "/Projekte", false},
        {folder + "/", false},
        {folder + "/Nichts.qlv", false},
        {folder + "/Nichts/Haus.qlv", false},
        {"", false},
        {"   ", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileExists(c.path), c.exists) << c.path.toStdString();
}

TEST(FileHelpers, killFile_removesEvenReadOnlyFilesAndSucceedsWithoutOne) {
    const QString path = makeFile("alt.qlv");
    // Only the owner may read the file; KillFile removes it anyway, and a path with no file counts
    // as success.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    EXPECT_TRUE(KillFile(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(KillFile(harness::scratchPath("nie-da.qlv")));
}

TEST(FileHelpers, writeTextFile_replacesAReadOnlyFileWithSingleByteCharacters) {
    // The old content is longer than the new, so a tail of old bytes would show if the file were
    // overwritten without being cut.
    const QString path = makeFile("Übersicht.txt", "old content that is longer");
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    ASSERT_TRUE(WriteTextFile(path, QStringLiteral("Grösse\r\n1/1/1")));
    EXPECT_EQ(contentOf(path), QByteArray("Gr\xF6sse\r\n1/1/1"));
}

TEST(FileHelpers, writeTextFile_failedWriteIsReportedAndKeepsTheOldFile) {
    const QString path = makeFile("keep.txt", "keep me");
    {
        const FileSizeLimit limit(100);
        EXPECT_FALSE(WriteTextFile(path, QString(1000, 'n')));
    }
    EXPECT_EQ(contentOf(path), "keep me");
    // Hidden entries are listed too, so no other file is left beside it, not even one whose name
    // starts with a dot.
    EXPECT_EQ(QDir(harness::scratchFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.txt"});
    // A path below a regular file and a path in a missing folder must both fail.
    EXPECT_FALSE(WriteTextFile(harness::scratchPath("keep.txt/inside.txt"), "new"));
    EXPECT_FALSE(WriteTextFile(harness::scratchPath("no-such-folder/file.txt"), "new"));
}

// The file holds one byte a character: a text the code page cannot hold whole is not written with a
// stand-in, and the reason names what it could not hold.
TEST(FileHelpers, writeTextFile_refusesATextTheCodePageCannotHoldAndKeepsTheOldFile) {
    // The reason is compared with a fixed German sentence, so the message set is chosen first.
    modLanguage::SetDefaultMessages(true);
    const QString path = makeFile("keep.txt", "keep me");
    QString reason;
    EXPECT_FALSE(WriteTextFile(path, QString::fromUtf8("Raum \u03A9 \u20AC"), &reason));
    EXPECT_EQ(contentOf(path), "keep me");
    // The euro sign has a byte in the code page, so only Ω is named, together with its code point.
    EXPECT_EQ(reason, QString::fromUtf8("Die Datei kann die Zeichen \u03A9 (U+03A9) nicht aufnehmen."));
}

TEST(FileHelpers, getFileName_takesThePartAfterTheLastSeparator) {
    struct Case {
        QString path;
        QString name;
    };
    // The last separator of either kind wins, so a\b.qlv gives b.qlv, and a trailing separator
    // leaves an empty name.
    const Case cases[] = {
        {"C:/Projekte/Haus.qlv", "Haus.qlv"},
        {"C:\\Projekte\\Haus.qlv", "Haus.qlv"},
        {"/home/user/a\\b.qlv", "b.qlv"},
        {"Haus.qlv", "Haus.qlv"},
        {"   ", "   "},
        {"", ""},
        {"/home/user/", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path.toStdString();
}

TEST(FileHelpers, joinPath_putsExactlyOneSeparatorBetween) {
    struct Case {
        QString folder;
        QString file;
        QString joined;
    };
    // A slash is added only when the folder does not already end in a separator of either kind; an
    // empty folder still gets one.
    const Case cases[] = {
        {"/opt/tolvex", "Language.dat", "/opt/tolvex/Language.dat"},
        {"/opt/tolvex/", "Language.dat", "/opt/tolvex/Language.dat"},
        {"C:\\Tolvex\\", "Autosave.qlv", "C:\\Tolvex\\Autosave.qlv"},
        {"", "Autosave.qlv", "/Autosave.qlv"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(JoinPath(c.folder, c.file), c.joined);
}

TEST(TimeStamp, everyPartIsPaddedWithLeadingZeros) {
    struct Case {
        QDateTime moment;
        QString stamp;
    };
    // Year 987 is padded to 0987, which keeps the stamp at 14 digits.
    const Case cases[] = {
        {QDateTime(QDate(2024, 1, 5), QTime(9, 3, 5)), "20240105090305"},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), "19991231235959"},
        {QDateTime(QDate(987, 6, 7), QTime(0, 0, 0)), "09870607000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modHelp::formatTimeStamp(c.moment), c.stamp);
    EXPECT_TRUE(QRegularExpression("^[0-9]{14}$").match(modHelp::GetTimeStamp()).hasMatch());
}

// The date goes into texts the program writes one byte a character: a locale whose short form the code page
// cannot hold gives way to a form it holds.
TEST(TimeStamp, shownDateTimeIsTheLocalesWhereTheCodePageHoldsIt) {
    const QDateTime moment(QDate(2024, 3, 5), QTime(15, 4));
    // For the last two locales the expected text is the fixed day.month.year hour:minute form,
    // here 05.03.2024 15:04.
    const struct {
        const char *locale;
        QString shown;
    } cases[] = {
        {"de_DE", QLocale("de_DE").toString(moment, QLocale::ShortFormat)},
        {"en_US", QLocale("en_US").toString(moment, QLocale::ShortFormat)},
        {"ko_KR", "05.03.2024 15:04"},
        {"ar_EG", "05.03.2024 15:04"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(modHelp::ShownDateTime(moment, QLocale(c.locale)), c.shown) << c.locale;
}
