#include "controls/ProgramLook.h"
#include "mainwindow/frmWizard.h"
#include "platform/ProgramFolder.h"
#include "platform/WidgetBoxes.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The files the program ships and looks for beside itself, then in the installed data folder.
const char *const shippedFiles[] = {"Language.dat", "EIBFunc01.qld", "EIBFunc02.qld", "help_de.htm",
                                    "help_en.htm"};

// Where each shipped file is found, one "name: path" line each ("missing" for none); 1 when one is
// missing. Needs no display, so an installation can be checked from a shell.
int listDataFiles() {
    QTextStream out(stdout);
    int result = 0;
    for (const char *name : shippedFiles) {
        const QString path = platform::dataFilePath(QLatin1String(name));
        const bool found = QFileInfo::exists(path);
        out << name << ": " << (found ? path : QStringLiteral("missing")) << Qt::endl;
        if (!found)
            result = 1;
    }
    return result;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc == 2 && QByteArrayView(argv[1]) == "--data-files") {
        QCoreApplication app(argc, argv);
        return listDataFiles();
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvex"));
    QApplication::setApplicationVersion(QStringLiteral(TOLVEX_VERSION));
    controls::setUpProgramLook(app);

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
