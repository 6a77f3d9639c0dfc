#pragma once

#include <QDialog>

// The placeholder window of the maker's own device bus: one label saying that the function is not there yet.
class frmZEBBus : public QDialog {
    Q_OBJECT

public:
    explicit frmZEBBus(QWidget *parent = nullptr);

private:
    void Form_Load();
};
