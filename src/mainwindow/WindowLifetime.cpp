#include "mainwindow/WindowLifetime.h"

#include <QPointer>
#include <QWidget>

namespace wizard {

void closeWith(QObject &mainWindow, QWidget *window) {
    QObject::connect(&mainWindow, &QObject::destroyed,
                     [window = QPointer<QWidget>(window)] { delete window; });
}

} // namespace wizard
