#pragma once

#include <QLabel>

// A one-line label that, when its room is too small, shows the start of its text followed by "…"
// instead of a cut-off piece of it.
class ElidingLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
