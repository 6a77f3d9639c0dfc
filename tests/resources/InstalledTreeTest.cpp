/*
 * Installs the build tree into a scratch prefix with CMake, then starts the installed program from
 * that prefix with --data-files and checks that it reports each data file at its path under
 * share/tolvex. The run helper merges stdout and stderr, waits up to two minutes, and turns a
 * timeout or a crash into exit code -1, so the assertions fail with the captured output attached.
 */
#include "harness/Harness.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The defaults, -1 and no text, are what run returns when the child does not finish in time.
struct Finished {
    int exitCode = -1;
    QString output;
};

Finished run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The installed program must find its files on its own, not through a folder the tests point at.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("TOLVEX_PROGRAM_DIR"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    // The exit code counts only after a normal exit; a crashed child also reports -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

} // namespace

TEST(InstalledTree, programUnderAnyPrefixFindsTheLanguageFileFunctionTablesAndHelpPages) {
    const QString prefix = harness::scratchPath(QStringLiteral("prefix"));
    const Finished install = run(
        QStringLiteral(TOLVEX_CMAKE_COMMAND),
        {QStringLiteral("--install"), QStringLiteral(TOLVEX_BUILD_DIR), QStringLiteral("--prefix"), prefix});
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();

    const Finished listing =
        run(QDir(prefix).filePath(QStringLiteral("bin/tolvex")), {QStringLiteral("--data-files")});

    EXPECT_EQ(listing.exitCode, 0) << listing.output.toStdString();
    const QString dataFolder = QDir(prefix).filePath(QStringLiteral("share/tolvex"));
    // For Language.dat the expected line is "Language.dat: <prefix>/share/tolvex/Language.dat" and
    // a newline; %1 fills both places.
    for (const char *name : {"Language.dat", "EIBFunc01.qld", "EIBFunc02.qld", "help_de.htm", "help_en.htm"})
        EXPECT_TRUE(
            listing.output.contains(QStringLiteral("%1: %2/%1\n").arg(QLatin1String(name), dataFolder)))
            << name << "\n"
            << listing.output.toStdString();
}
