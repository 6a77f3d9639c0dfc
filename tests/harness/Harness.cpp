#include "harness/Harness.h"

#include "link/Search.h"
#include "link/modRS232.h"
#include "platform/ProgramFolder.h"
#include "project/FunctionTable.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace harness {

namespace {

struct CaseEnvironment {
    QTemporaryDir root;
    platform::ScriptedBoxes boxes;
};

std::unique_ptr<CaseEnvironment> current;

QString makeFolder(const QString &name) {
    const QString path = QDir(current->root.path()).filePath(name);
    QDir().mkpath(path);
    return path;
}

template <typename Record> void resetToProgramStart(Record &record) {
    // Some records are far too big for the stack; the fresh copy lives on the heap.
    record = *std::make_unique<Record>();
}

// The program's global records as they are when it starts, whatever an earlier case of the same process
// left in them: a case passes alone, in a whole binary and in any order alike.
void resetGlobalRecords() {
    resetToProgramStart(project::ProjectHeader);
    resetToProgramStart(project::ProjectData);
    resetToProgramStart(project::ObjectValue);
    resetToProgramStart(modDatatable::FunctionTable);
    modLanguage::LanguageText.fill(QString());
    modLanguage::LanguageID = 0;
    modLanguage::ErrorCauseText.clear();
    // A port the case left open is closed; a number that names no device any more belongs to someone else
    // now and is only forgotten.
    struct stat port {};
    if (modRS232::ComHandle != -1 && ::fstat(modRS232::ComHandle, &port) == 0 && S_ISCHR(port.st_mode))
        modRS232::ClosePort();
    modRS232::ComHandle = -1;
    modRS232::CommAbort = false;
    modSendcode::SearchAbort = false;
}

// A case that ended the program (QCoreApplication::exit while no exec() runs) leaves every later event
// loop, a modal dialog's too, returning at once; one pass through exec() clears that.
void clearPendingExit() {
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
    if (probe.exec() != -1)
        return;
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

class CaseListener final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override {
        resetGlobalRecords();
        clearPendingExit();
        current = std::make_unique<CaseEnvironment>();
        qputenv("XDG_CONFIG_HOME", makeFolder(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", makeFolder(QStringLiteral("data")).toLocal8Bit());
        platform::setProgramFolder(makeFolder(QStringLiteral("program")));
        makeFolder(QStringLiteral("scratch"));
        platform::setBoxHandler(&current->boxes);
    }

    void OnTestEnd(const ::testing::TestInfo &) override {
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

void install() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseListener);
}

} // namespace harness
