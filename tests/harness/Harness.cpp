#include "harness/Harness.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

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

class CaseListener final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override {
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
