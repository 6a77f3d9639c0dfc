#pragma once

#include <QPushButton>
#include <QSize>

// A push button of a fixed small size, such as the "+" and "-" of a fader or the choices of a row of
// numbered buttons, that grows only when its caption needs more room in the current font. The style's
// usual least width of a button with a caption does not apply.
class CompactButton : public QPushButton {
    Q_OBJECT

public:
    CompactButton(QSize least, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QSize m_least;
};
