#pragma once

#include <QScrollBar>

// A vertical scroll bar with its largest value at the top, as an address part counts upwards: the up arrow,
// a click in the track above the knob, the Up key and the wheel turned up all raise the value.
class UpwardScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit UpwardScrollBar(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void turnMouseStep(int action);

    bool m_mouseHeld = false;
};
