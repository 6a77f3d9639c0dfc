// Prints how long the program takes from its start to the shown main window, on the offscreen platform
// with a fresh settings folder, as the first start of a new installation sees it.
#include "mainwindow/frmWizard.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedBoxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir scratch;
    qputenv("XDG_CONFIG_HOME", scratch.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")).toLocal8Bit());

    QElapsedTimer timer;
    timer.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvex"));
    platform::ScriptedBoxes boxes;
    platform::setBoxHandler(&boxes);
    platform::setProgramFolder(scratch.path());
    const double appReady = double(timer.nsecsElapsed()) / 1e6;

    frmWizard window;
    window.setScreenSizeSource([] { return QSize(1280, 1024); });
    const double built = double(timer.nsecsElapsed()) / 1e6;
    if (!window.Form_Load())
        return 1;
    const double loaded = double(timer.nsecsElapsed()) / 1e6;
    window.show();
    QApplication::processEvents();
    const double shown = double(timer.nsecsElapsed()) / 1e6;

    std::printf("application object       %8.1f ms\n", appReady);
    std::printf("window built             %8.1f ms\n", built);
    std::printf("start-up sequence done   %8.1f ms\n", loaded);
    std::printf("window shown and painted %8.1f ms  (expected under 500 ms)\n", shown);
    platform::setBoxHandler(nullptr);
    return 0;
}
