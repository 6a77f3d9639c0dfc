#pragma once

#include <QMainWindow>

// The program's main window.
class frmWizard : public QMainWindow {
    Q_OBJECT

public:
    explicit frmWizard(QWidget *parent = nullptr);
};
