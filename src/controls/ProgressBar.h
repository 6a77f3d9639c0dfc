#pragma once

#include <QWidget>

class PropertyBag;

// The program's progress bar, drawn by the control itself. Hosts show it, write Min and Max, then write
// Position step by step while a long run goes on. Every write of an unchanged value does nothing; a
// changed value is shown at once and reported through PropertyChanged under the member's name. Screen
// readers hear each new position of a shown bar (ProgressBarAccessible.h).
class ProgressBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(bool Smooth READ Smooth WRITE setSmooth)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int Position READ Position WRITE setPosition USER true)
    Q_PROPERTY(int Step READ Step WRITE setStep)

public:
    enum BorderStyles { NoBorder = 0, ThinSunken = 1, ClientEdge = 2 };

    explicit ProgressBar(QWidget *parent = nullptr);

    // 0 horizontal, 1 vertical; other values draw horizontally.
    int Orientation() const { return m_orientation; }
    void setOrientation(int eOrientation);
    int Min() const { return m_min; }
    void setMin(int lMin);
    int Max() const { return m_max; }
    void setMax(int lMax);
    bool Smooth() const { return m_smooth; }
    void setSmooth(bool bSmooth);
    // 0 no edge, 1 thin sunken edge round the bar, 2 sunken edge round the control; others draw as 0.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int eBorderStyle);
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 oNewBackColor);
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 oNewForeColor);
    int Position() const { return m_position; }
    void setPosition(int LPos);
    int Step() const { return m_step; }
    void setStep(int lStep);

    // Advances Position by Step; reports no changed property.
    void StepIt();

    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    // The rectangle the bar's background fills, inside the border.
    QRect barArea() const;
    // The part of barArea() that shows progress (empty when there is none).
    QRect filledArea() const;
    QColor shownBackColor() const;
    QColor shownForeColor() const;

    QSize sizeHint() const override;

signals:
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // True when the value changed.
    template <typename T> bool assign(T &member, T value, const char *name);
    bool vertical() const { return m_orientation == 1; }

    int m_orientation = 0;
    int m_min = 1;
    int m_max = 100;
    bool m_smooth = false;
    int m_borderStyle = 0;
    quint32 m_backColor = 0;
    quint32 m_foreColor = 0x8000000D;
    int m_position = 0;
    int m_step = 1;
};
