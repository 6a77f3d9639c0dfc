// Prints how long the program takes from its start to the shown main window, on the offscreen platform
// with a fresh settings folder, as the first start of a new installation sees it.
#include "FirstStart.h"
#include "mainwindow/frmWizard.h"
#include "platform/ScriptedBoxes.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv) {
    const bench::FirstStart start;

    QElapsedTimer timer;
    timer.start();
    QApplication app(argc, argv);
    platform::ScriptedBoxes boxes;
    bench::setUpApplication(start, boxes);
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
