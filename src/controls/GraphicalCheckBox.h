#pragma once

#include <QCheckBox>
#include <QSvgRenderer>

// A check box drawn as a picture button: a button face that stays pressed in while the box is set, with
// the picture of its state and, when it has one, its caption beside the picture. A click anywhere on the
// face, or Space, changes the state. A box without a caption is named by its tooltip, in the language the
// tooltip is in.
class GraphicalCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit GraphicalCheckBox(QWidget *parent = nullptr);

    // The SVG pictures of the cleared and the set state, drawn at their own size in every pixel density.
    void setPictures(const QString &cleared, const QString &set);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QSize pictureSize() const;

    QSvgRenderer m_cleared;
    QSvgRenderer m_set;
};
