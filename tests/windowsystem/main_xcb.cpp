#include "XServer.h"

#include "controls/ProgramLook.h"
#include "harness/GlobalState.h"
#include "harness/Harness.h"

#include <QApplication>

#include <gtest/gtest.h>

// The window-system tests: the program's windows on Qt's xcb platform, on an X server of their own.
int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    harness::XServer server;
    if (!server.running()) {
        fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvex"));
    controls::setUpProgramLook(app);
    harness::install(harness::resetWindowState);
    return RUN_ALL_TESTS();
}
