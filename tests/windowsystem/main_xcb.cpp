#include "XServer.h"

#ifdef TOLVEX_ACCESSIBILITY_BUS
#include "AccessibilityBus.h"
#endif

#include "controls/ProgramLook.h"
#include "harness/GlobalState.h"
#include "harness/Harness.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

// The window-system tests: the program's windows on Qt's xcb platform, on an X server of their own; the
// accessibility tests besides with a session bus and an accessibility bus of their own and accessibility on,
// as a screen reader's user has them.
int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    harness::XServer server;
    if (!server.running()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
#ifdef TOLVEX_ACCESSIBILITY_BUS
    // Before the application, whose accessibility bridge looks for the buses as it starts.
    harness::AccessibilityBus bus;
    if (!bus.running()) {
        std::fprintf(stderr, "the session and accessibility buses could not be started\n");
        return 1;
    }
#endif
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvex"));
    controls::setUpProgramLook(app);
    harness::install(harness::resetWindowState);
#ifdef TOLVEX_ACCESSIBILITY_BUS
    if (!harness::waitForAccessibility()) {
        std::fprintf(stderr, "accessibility did not come on\n");
        return 1;
    }
#endif
    return RUN_ALL_TESTS();
}
