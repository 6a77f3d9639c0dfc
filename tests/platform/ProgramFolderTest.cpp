/*
 * Checks where data files are looked up and where files are written. Both go beside the program,
 * in the folder the harness reports. Once the program folder is set to one that does not exist,
 * writes go to a per-user folder under XDG_DATA_HOME.
 */
#include "platform/ProgramFolder.h"
#include "harness/Harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace platform;

TEST(ProgramFolder, dataFileBesideTheProgramIsFoundFirst) {
    const QString beside = QDir(harness::programFolder()).filePath("Language.dat");
    // The path beside the program comes back both before the file exists and after it has been
    // created.
    EXPECT_EQ(dataFilePath("Language.dat"), beside) << "a missing file is named where it was expected";
    QFile file(beside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(dataFilePath("Language.dat"), beside);
}

TEST(ProgramFolder, writesGoBesideTheProgramWhenItsFolderIsWritable) {
    EXPECT_EQ(writableProgramFolder(), harness::programFolder());
}

TEST(ProgramFolder, unwritableProgramFolderSendsWritesToThePerUserDataFolder) {
    // A folder that cannot take files stands in for a read-only installation (root writes anywhere).
    setProgramFolder(harness::scratchPath("not-there"));
    const QString folder = writableProgramFolder();
    // Only the start of the path is fixed, since the folder below XDG_DATA_HOME is the code's to
    // choose; the call must also leave that folder in place.
    EXPECT_TRUE(folder.startsWith(qEnvironmentVariable("XDG_DATA_HOME"))) << folder.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
}
