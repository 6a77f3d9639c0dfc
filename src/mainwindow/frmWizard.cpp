#include "mainwindow/frmWizard.h"

frmWizard::frmWizard(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmWizard"));
    setWindowTitle(QStringLiteral("Tolvex"));
    resize(1024, 740);
}
