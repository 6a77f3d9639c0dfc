/*
 * Runs the GUI tests on Qt's offscreen platform unless QT_QPA_PLATFORM names another one. The
 * program's look is set up as at start-up, and resetWindowState is handed to the harness.
 */
#include "controls/ProgramLook.h"
#include "harness/GlobalState.h"
#include "harness/Harness.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvex"));
    // As the program does at start-up.
    controls::setUpProgramLook(app);
    harness::install(harness::resetWindowState);
    return RUN_ALL_TESTS();
}
