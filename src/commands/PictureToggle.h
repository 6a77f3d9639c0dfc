#pragma once

#include <QCheckBox>
#include <QPixmap>

// A check box drawn as a picture: one picture when unchecked, one when checked. Disabled, it shows its
// state faded with the third picture over it, so a flag that cannot be changed here still shows.
class PictureToggle : public QCheckBox {
    Q_OBJECT

public:
    explicit PictureToggle(QWidget *parent = nullptr);

    void setPictures(const QPixmap &unchecked, const QPixmap &checked, const QPixmap &locked);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QPixmap m_unchecked;
    QPixmap m_checked;
    QPixmap m_locked;
};
