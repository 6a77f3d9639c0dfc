#include "mainwindow/frmWizard.h"
#include "platform/WidgetBoxes.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvex"));
    QApplication::setApplicationVersion(QStringLiteral(TOLVEX_VERSION));

    platform::WidgetBoxes boxes;
    platform::setBoxHandler(&boxes);

    int result = 0;
    {
        frmWizard window;
        if (window.Form_Load()) {
            window.show();
            result = app.exec();
        }
    }
    platform::setBoxHandler(nullptr);
    return result;
}
