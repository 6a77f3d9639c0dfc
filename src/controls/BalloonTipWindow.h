#pragma once

#include <QWidget>

// The window of a tip: an optional title line with a standard icon, then the text, in a plain box or a
// balloon whose stem points at the spot the tip belongs to.
class BalloonTipWindow final : public QWidget {
    Q_OBJECT

public:
    enum TitleIcon { NoIcon = 0, Information = 1, Warning = 2, Error = 3 };

    BalloonTipWindow(QWidget *owner, bool balloon);

    bool isBalloon() const { return m_balloon; }
    QString title() const { return m_title; }
    int titleIcon() const { return m_icon; }
    void setTitle(int icon, const QString &title);
    QString text() const { return m_text; }
    void setText(const QString &text);
    // An invalid colour stands for the desktop's tooltip colour.
    QColor textColour() const;
    void setTextColour(const QColor &colour);
    QColor backColour() const;
    void setBackColour(const QColor &colour);

    // Shows the tip for the anchor point (global): a balloon's stem tip, or a box's upper left corner;
    // centred puts the anchor at the middle of the tip's width.
    void popUpAt(const QPoint &anchor, bool centred);
    // Where the tip points (global), valid while it is shown.
    QPoint anchor() const { return m_anchor; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QSize bodySize() const;
    QRect bodyRect() const;
    int stemHeight() const;
    QPainterPath outline() const;

    bool m_balloon;
    int m_icon = NoIcon;
    QString m_title;
    QString m_text;
    QColor m_textColour;
    QColor m_backColour;
    QPoint m_anchor;
    int m_stemX = 0;
    bool m_stemBelow = false;
};
