/*
 * Gives every gtest case a fresh environment: before each case a listener resets the program's
 * state, clears an exit left pending, and points the config and data folders, the program folder
 * and the box handler at a new temporary directory. When the case ends, it unsets them and removes
 * that directory. The accessors below read this per-case environment, so they only work while a
 * case runs.
 */
#include "harness/Harness.h"

#include "harness/GlobalState.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace harness {

namespace {

struct CaseEnvironment {
    QTemporaryDir root;
    platform::ScriptedBoxes boxes;
};

// Null outside a case; boxes() and scratchFolder() dereference it without checking.
std::unique_ptr<CaseEnvironment> current;
void (*resetMoreState)() = nullptr;

QString makeFolder(const QString &name) {
    const QString path = QDir(current->root.path()).filePath(name);
    QDir().mkpath(path);
    return path;
}

// A case that ended the program (QCoreApplication::exit while no exec() runs) leaves every later event
// loop, a modal dialog's too, returning at once; one pass through exec() clears that.
void clearPendingExit() {
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
    // A return of -1 means the loop refused to run because an exit is pending; otherwise the
    // single-shot ended it after one pass and nothing is pending.
    if (probe.exec() != -1)
        return;
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

class CaseListener final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override {
        resetCoreState();
        if (resetMoreState)
            resetMoreState();
        clearPendingExit();
        current = std::make_unique<CaseEnvironment>();
        // Settings and data paths that follow the XDG variables land in this case's folders.
        qputenv("XDG_CONFIG_HOME", makeFolder(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", makeFolder(QStringLiteral("data")).toLocal8Bit());
        platform::setProgramFolder(makeFolder(QStringLiteral("program")));
        makeFolder(QStringLiteral("scratch"));
        platform::setBoxHandler(&current->boxes);
    }

    void OnTestEnd(const ::testing::TestInfo &) override {
        // The handler is unset before the environment that owns the boxes is destroyed, so it
        // never points at freed boxes.
        platform::setBoxHandler(nullptr);
        platform::setProgramFolder({});
        current.reset();
    }
};

} // namespace

platform::ScriptedBoxes &boxes() {
    return current->boxes;
}

QString programFolder() {
    return platform::programFolder();
}

QString scratchFolder() {
    return QDir(current->root.path()).filePath(QStringLiteral("scratch"));
}

QString scratchPath(const QString &name) {
    return QDir(scratchFolder()).filePath(name);
}

QString binaryFolder() {
    return QStringLiteral(TOLVEX_BINARY_DIR);
}

bool chooseShippedLanguage(int language) {
    const QString name = QStringLiteral("Language.dat");
    // QFile::copy does not overwrite, so a Language.dat already in the program folder makes this
    // return false, and the setting is not saved.
    if (!QFile::copy(QDir(binaryFolder()).filePath(name), QDir(programFolder()).filePath(name)))
        return false;
    platform::SaveSetting(QStringLiteral("Language"), QStringLiteral("ID"), QString::number(language));
    return true;
}

void install(void (*resetMore)()) {
    // Google Test takes ownership of the listener. resetMore may be null, and then only the core
    // state is reset.
    resetMoreState = resetMore;
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseListener);
}

} // namespace harness
