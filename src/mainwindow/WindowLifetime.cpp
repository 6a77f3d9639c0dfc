#include "mainwindow/WindowLifetime.h"

#include <QWidget>

namespace wizard {

// The connection belongs to the window as well: a window that closes first takes it with it, so that each
// opening does not leave one more behind on the main window.
void closeWith(QObject &mainWindow, QWidget *window) {
    QObject::connect(&mainWindow, &QObject::destroyed, window, [window] { delete window; });
}

} // namespace wizard
