#pragma once

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class PropertyBag;

// The program's slider: a vertical or horizontal track with tick marks, an optional centre mark, a groove
// and a knob, drawn on the control's own surface in pixels. The user sets Value (0..Max) by pressing and
// dragging with the left button, or from the keyboard: Up and Down (Right and Left) one step, Page Up and
// Page Down a larger step, Home and End to the ends. Scrolling fires on every press, drag step and key;
// ScrollingSlowEvent carries a changed value at the press, at most once per SlowEventInterval while
// dragging, at the release and at each key.
class Fader : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Value READ Value WRITE setValue USER true)
    Q_PROPERTY(int Style READ Style WRITE setStyle)
    Q_PROPERTY(bool HalfMark READ HalfMark WRITE setHalfMark)
    Q_PROPERTY(quint32 HalfMarkColor READ HalfMarkColor WRITE setHalfMarkColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(bool TickMarks READ TickMarks WRITE setTickMarks)
    Q_PROPERTY(int TickMarkCnt READ TickMarkCnt WRITE setTickMarkCnt)
    Q_PROPERTY(int ButSz READ ButSz WRITE setButSz)
    Q_PROPERTY(int FaderColor READ FaderColor WRITE setFaderColor)
    Q_PROPERTY(int SlowEventInterval READ SlowEventInterval WRITE setSlowEventInterval)

public:
    // The thickness every fader is held to: 335 twips.
    static constexpr int thickness = 22;

    explicit Fader(QWidget *parent = nullptr);

    // Pixels per value step along the track.
    double OneIncrement() const;
    // Clamps the caller's value to 0..Max and draws the knob there, over what is drawn already.
    void DrawPicAtValue(int &tValue);

    int Max() const { return m_max; }
    // Takes effect at the next redraw, which clamps Value.
    void setMax(int NewMax);
    int Value() const { return m_value; }
    // Raises no event and leaves the last reported value alone; a value outside 16 bits is not taken.
    void setValue(int NewValue);
    // A value the user sets without the mouse (a key, an assistive tool), kept within 0..Max: the host
    // hears of it as of a drag there. A disabled fader takes no input; false when it is not taken.
    bool setValueByUser(int NewValue);
    // The step of Page Up and Page Down: a tenth of the range, at least one.
    int PageStep() const;
    // 0 vertical (Value grows upward), any other value horizontal (Value grows to the right).
    int Style() const { return m_style; }
    void setStyle(int NewStyle);
    bool HalfMark() const { return m_halfMark; }
    void setHalfMark(bool NewHalfMark);
    quint32 HalfMarkColor() const { return m_halfMarkColor; }
    void setHalfMarkColor(quint32 NewHalfMarkColor);
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 NewBackColor);
    bool TickMarks() const { return m_tickMarks; }
    void setTickMarks(bool NewTickMarks);
    // Distance between tick marks in pixels; 0 or less draws none.
    int TickMarkCnt() const { return m_tickMarkCnt; }
    void setTickMarkCnt(int NewTickMarkCnt);
    // 0 small knob, any other value big knob.
    int ButSz() const { return m_butSz; }
    void setButSz(int NewButSz);
    // Big knob colour 0..7; another value is stored but keeps the pictures in use.
    int FaderColor() const { return m_faderColor; }
    void setFaderColor(int NewFaderColor);
    int SlowEventInterval() const { return m_slowEventInterval; }
    void setSlowEventInterval(int NewValue);

    int VTrackLength() const { return m_vTrackLength; }
    int VFullLength() const { return m_vFullLength; }
    int HTrackLength() const { return m_hTrackLength; }
    int HFullLength() const { return m_hFullLength; }

    // The knob picture drawn for the current style and knob size.
    QImage knobPicture() const;

    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    QSize sizeHint() const override;

signals:
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void ScrollingSlowEvent(int NewValue, int Interval);
    void Scrolling();
    // A design-time property changed (its name), so that a designer would save it.
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool vertical() const { return m_style == 0; }
    bool bigKnob() const { return m_butSz != 0; }
    void resizeStep();
    void applyThickness();
    void DrawFader();
    void valueFromPosition(double x, double y);
    void reportIfChanged();
    void onTimerTick();
    void prepareSurface();

    qint16 m_value = 0;
    int m_max = 100;
    int m_style = 0;
    int m_butSz = 0;
    bool m_halfMark = false;
    quint32 m_halfMarkColor = 255;
    quint32 m_backColor = 0xC0C0C0;
    bool m_tickMarks = true;
    int m_tickMarkCnt = 5;
    int m_faderColor = 0;
    int m_pictureColour = 0;
    int m_slowEventInterval = 250;
    static constexpr int NothingReported = -1;
    int m_lastReportedValue = NothingReported;
    int m_vTrackLength = 0;
    int m_vFullLength = 0;
    int m_hTrackLength = 0;
    int m_hFullLength = 0;
    QTimer m_faderTimer;
    QPixmap m_surface;
    // Rendering the artwork on every drag step would be wasted work; the key says what the cache holds.
    mutable QImage m_knobCache;
    mutable QString m_knobCacheKey;
};
