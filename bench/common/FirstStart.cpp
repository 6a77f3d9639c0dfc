/*
 * Sets a benchmark up as a new installation's first start. The constructor runs before the
 * application object and points the settings and data folders into a scratch folder.
 * setUpApplication then gives the application the program's look, box handler and program folder,
 * and showMainWindow loads and shows the window.
 */
#include "FirstStart.h"

#include "controls/ProgramLook.h"
#include "mainwindow/frmWizard.h"
#include "platform/Boxes.h"
#include "platform/ProgramFolder.h"

#include <QApplication>

namespace bench {

FirstStart::FirstStart() {
    // An empty or unset variable falls back to offscreen, so a platform named in the environment
    // is kept and the run can use a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", filePath(QStringLiteral("data")).toLocal8Bit());
}

void setUpApplication(const FirstStart &start, platform::BoxHandler &boxes) {
    QApplication::setApplicationName(QStringLiteral("Tolvex"));
    controls::setUpProgramLook(*qApp);
    platform::setBoxHandler(&boxes);
    platform::setProgramFolder(start.path());
}

bool showMainWindow(frmWizard &window) {
    window.setScreenSizeSource([] { return QSize(1280, 1024); });
    if (!window.Form_Load())
        return false;
    window.show();
    // Handles the events that showing posted before returning, so the window has been shown when
    // the caller goes on.
    QApplication::processEvents();
    return true;
}

} // namespace bench
