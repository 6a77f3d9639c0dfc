/*
 * Implements the fader. Setters store a property, emit PropertyChanged and redraw. DrawFader
 * paints the whole control into the off-screen m_surface and DrawPicAtValue adds the knob, while
 * paintEvent only copies that surface to the screen. resizeStep derives the track lengths from the
 * size, and OneIncrement turns them into pixels per value for both drawing and valueFromPosition.
 * A left press sets the value and starts the timer; timer ticks, keys and the release go through
 * reportIfChanged, which emits ScrollingSlowEvent only when the value differs from
 * m_lastReportedValue.
 */
#include "controls/Fader.h"

#include "controls/FaderAccessible.h"
#include "controls/FaderKnobs.h"
#include "controls/ModalStack.h"
#include "controls/OleColor.h"
#include "controls/PropertyBag.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Matches the left-button bit of buttonCode, so a drag with a second button also held (left and
// right give 3) leaves the value alone.
constexpr int leftButton = 1;

// Encodes buttons as bits, left 1, right 2, middle 4, so left and middle held together give 5.
int buttonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

// The same bit scheme for modifiers: Shift 1, Ctrl 2, Alt 4, so Ctrl+Shift gives 3.
int shiftCode(Qt::KeyboardModifiers modifiers) {
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

// Halves go to the even neighbour.
double roundEven(double value) {
    // Depends on the default floating-point rounding mode, ties to even: 2.5 gives 2 and 3.5 gives
    // 4.
    return std::nearbyint(value);
}

// Guards each conversion to qint16: NaN, infinities and values outside -32768..32767 are refused,
// and the caller keeps its old value.
bool fitsValue(double value) {
    return std::isfinite(value) && value >= std::numeric_limits<qint16>::min() &&
           value <= std::numeric_limits<qint16>::max();
}

// A line between two points, drawn as the filled rectangle that includes both.
void block(QPainter &painter, int x1, int y1, int x2, int y2, const QColor &colour) {
    // A QRect built from two corners includes both, so (9,2)-(12,2) fills four pixels in one row.
    painter.fillRect(
        QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
        colour);
}

} // namespace

// applyThickness fixes the short side before resize(sizeHint()) so the size is not cut, and
// resizeStep computes the track lengths and draws the surface before anything asks for them.
Fader::Fader(QWidget *parent) : QWidget(parent), m_faderTimer(this) {
    // paintEvent covers the whole widget with the surface, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // MouseMove reaches the host even with no button held; only a left-button drag changes the
    // value.
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    controls::installFaderAccessibility();
    m_faderTimer.setObjectName(QStringLiteral("FaderTimer"));
    m_faderTimer.setInterval(m_slowEventInterval);
    connect(&m_faderTimer, &QTimer::timeout, this, &Fader::onTimerTick);
    applyThickness();
    resize(sizeHint());
    resizeStep();
}

QSize Fader::sizeHint() const {
    return vertical() ? QSize(thickness, 200) : QSize(200, thickness);
}

// Vertical, small knob, height 200, Max 100: track 190, so (190 - 1) / 100 = 1.89 pixels per step.
// Max 0 returns 0 rather than dividing by zero.
double Fader::OneIncrement() const {
    if (m_max == 0)
        return 0;
    if (vertical())
        return (bigKnob() ? m_vTrackLength - 22.0 : m_vTrackLength - 1.0) / m_max;
    return (bigKnob() ? m_hTrackLength - 2.0 : m_hTrackLength + 4.0) / m_max;
}

void Fader::setMax(int NewMax) {
    m_max = NewMax;
    emit PropertyChanged(QStringLiteral("Max"));
}

// After the host writes a value (it shows a zone's level, or puts back one the controller refused), the
// user's next value is reported whatever was reported before: a step back to a value refused, or sent for
// another zone, must go out again, and a release that leaves the host's value reports that one.
void Fader::setValue(int NewValue) {
    emit PropertyChanged(QStringLiteral("Value"));
    if (fitsValue(NewValue))
        m_value = qint16(NewValue);
    // DrawFader also clamps m_value, so setValue(150) with Max 100 leaves Value at 100.
    DrawFader();
    m_lastReportedValue = NothingReported;
    controls::announceFaderValue(*this);
}

bool Fader::setValueByUser(int NewValue) {
    if (!runs::reachable(*this))
        return false;
    // max(0, m_max) keeps std::clamp's bounds ordered when Max is negative.
    m_value = qint16(std::clamp(NewValue, 0, std::max(0, m_max)));
    DrawFader();
    controls::announceFaderValue(*this);
    emit Scrolling();
    // Unlike a drag, each accepted value is reported at once; a repeat of the last reported value
    // emits nothing.
    reportIfChanged();
    return true;
}

int Fader::PageStep() const {
    // Max 100 gives 10; Max 25 gives 2.5, rounded to the even 2; Max 5 gives 0.5, rounded to 0 and
    // raised to 1.
    return std::max(1, int(roundEven(m_max / 10.0)));
}

void Fader::setStyle(int NewStyle) {
    m_style = NewStyle;
    emit PropertyChanged(QStringLiteral("Style"));
    // applyThickness moves the fixed side and resizeStep recomputes the lengths for the new
    // orientation.
    applyThickness();
    resizeStep();
}

void Fader::setHalfMark(bool NewHalfMark) {
    m_halfMark = NewHalfMark;
    emit PropertyChanged(QStringLiteral("HalfMark"));
    DrawFader();
}

void Fader::setHalfMarkColor(quint32 NewHalfMarkColor) {
    m_halfMarkColor = NewHalfMarkColor;
    emit PropertyChanged(QStringLiteral("HalfMarkColor"));
    DrawFader();
}

void Fader::setBackColor(quint32 NewBackColor) {
    m_backColor = NewBackColor;
    emit PropertyChanged(QStringLiteral("BackColor"));
    DrawFader();
}

void Fader::setTickMarks(bool NewTickMarks) {
    m_tickMarks = NewTickMarks;
    emit PropertyChanged(QStringLiteral("TickMarks"));
    DrawFader();
}

void Fader::setTickMarkCnt(int NewTickMarkCnt) {
    m_tickMarkCnt = NewTickMarkCnt;
    emit PropertyChanged(QStringLiteral("TickMarkCnt"));
    DrawFader();
}

void Fader::setButSz(int NewButSz) {
    m_butSz = NewButSz;
    emit PropertyChanged(QStringLiteral("ButSz"));
    // The track length depends on the knob, so the geometry follows at once.
    resizeStep();
}

void Fader::setFaderColor(int NewFaderColor) {
    m_faderColor = NewFaderColor;
    emit PropertyChanged(QStringLiteral("FaderColor"));
    if (NewFaderColor >= 0 && NewFaderColor < FaderKnobs::colourCount)
        m_pictureColour = NewFaderColor;
    DrawFader();
}

void Fader::setSlowEventInterval(int NewValue) {
    emit PropertyChanged(QStringLiteral("SlowEventInterval"));
    m_slowEventInterval = qint16(NewValue);
    // A negative interval runs the timer at 0 ms; ScrollingSlowEvent reports this clamped
    // interval.
    m_faderTimer.setInterval(std::max(0, m_slowEventInterval));
}

void Fader::ReadProperties(const PropertyBag &bag) {
    // Max is read first so that setValue's redraw clamps Value against the saved Max: a saved
    // Value of 150 with Max 200 would otherwise be cut to the default 100.
    setMax(bag.ReadProperty(QStringLiteral("Max"), 100).toInt());
    setValue(bag.ReadProperty(QStringLiteral("Value"), 0).toInt());
    setStyle(bag.ReadProperty(QStringLiteral("Style"), 0).toInt());
    setHalfMark(bag.ReadProperty(QStringLiteral("HalfMark"), false).toBool());
    setHalfMarkColor(bag.ReadProperty(QStringLiteral("HalfMarkColor"), 255u).toUInt());
    setBackColor(bag.ReadProperty(QStringLiteral("BackColor"), 0xC0C0C0u).toUInt());
    setTickMarks(bag.ReadProperty(QStringLiteral("TickMarks"), true).toBool());
    setTickMarkCnt(bag.ReadProperty(QStringLiteral("TickMarkCnt"), 5).toInt());
    setButSz(bag.ReadProperty(QStringLiteral("ButSz"), 0).toInt());
    setFaderColor(bag.ReadProperty(QStringLiteral("FaderColor"), m_faderColor).toInt());
    setSlowEventInterval(bag.ReadProperty(QStringLiteral("SlowEventInterval"), 250).toInt());
}

void Fader::WriteProperties(PropertyBag &bag) const {
    bag.WriteProperty(QStringLiteral("Max"), m_max, 100);
    bag.WriteProperty(QStringLiteral("Value"), int(m_value), 0);
    bag.WriteProperty(QStringLiteral("Style"), m_style, 0);
    bag.WriteProperty(QStringLiteral("HalfMark"), m_halfMark, false);
    bag.WriteProperty(QStringLiteral("HalfMarkColor"), m_halfMarkColor, 255u);
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, 0xC0C0C0u);
    bag.WriteProperty(QStringLiteral("TickMarks"), m_tickMarks, true);
    bag.WriteProperty(QStringLiteral("TickMarkCnt"), m_tickMarkCnt, 5);
    bag.WriteProperty(QStringLiteral("ButSz"), m_butSz, 0);
    bag.WriteProperty(QStringLiteral("FaderColor"), m_faderColor, 0);
    bag.WriteProperty(QStringLiteral("SlowEventInterval"), m_slowEventInterval, 250);
}

// The long side's limits are released first: otherwise a vertical fader turned horizontal would
// keep its fixed width of 22.
void Fader::applyThickness() {
    if (vertical()) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        setFixedWidth(thickness);
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(thickness);
    }
}

// Vertical, height 200, small knob: track 190, full length 199. Only the current orientation's
// pair is updated.
void Fader::resizeStep() {
    if (vertical()) {
        m_vTrackLength = height() - (bigKnob() ? 30 : 10);
        m_vFullLength = height() - 1;
    } else {
        m_hTrackLength = width() - (bigKnob() ? 30 : 15);
        m_hFullLength = width() - 1;
    }
    DrawFader();
}

void Fader::resizeEvent(QResizeEvent *) {
    resizeStep();
}

void Fader::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange)
        DrawFader();
    QWidget::changeEvent(event);
}

// Only a change in knob size, colour, orientation or pixel ratio renders the artwork again.
QImage Fader::knobPicture() const {
    const Qt::Orientation orientation = vertical() ? Qt::Vertical : Qt::Horizontal;
    const qreal ratio = devicePixelRatioF();
    const QString key =
        QStringLiteral("%1/%2/%3/%4").arg(bigKnob()).arg(m_pictureColour).arg(orientation).arg(ratio);
    if (key != m_knobCacheKey) {
        m_knobCache = bigKnob() ? FaderKnobs::bigKnob(m_pictureColour, orientation, ratio)
                                : FaderKnobs::smallKnob(orientation, ratio);
        m_knobCacheKey = key;
    }
    return m_knobCache;
}

// Works in device pixels, at least 1 x 1: 22 x 200 at ratio 1.5 gives 33 x 300. A new pixmap is
// made only when size or ratio changed, so DrawPicAtValue draws over DrawFader's work.
void Fader::prepareSurface() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1));
    if (m_surface.size() == pixels && qFuzzyCompare(m_surface.devicePixelRatio(), ratio))
        return;
    m_surface = QPixmap(pixels);
    m_surface.setDevicePixelRatio(ratio);
}

// Vertical, small knob, height 200, Max 100, value 40: (100 - 40) * 1.89 = 113.4, rounded to 113,
// plus 1 gives the corner (1, 114). Nothing is erased, so moving the knob needs a full DrawFader.
void Fader::DrawPicAtValue(int &tValue) {
    if (tValue > m_max)
        tValue = m_max;
    if (tValue < 0)
        tValue = 0;

    const double step = OneIncrement();
    QPoint corner;
    if (vertical())
        corner = QPoint(1, int(roundEven((m_max - tValue) * step)) + (bigKnob() ? 0 : 1));
    else if (bigKnob())
        corner = QPoint(int(roundEven(tValue * step)), 1);
    else
        corner = QPoint(int(roundEven(tValue * step + 1)), 1);

    prepareSurface();
    QPainter painter(&m_surface);
    painter.drawImage(corner, knobPicture());
    update();
}

// The knob is drawn last so it lies on the groove. The painter's scope ends before DrawPicAtValue
// opens its own on the same pixmap, as a device takes one painter at a time.
void Fader::DrawFader() {
    prepareSurface();
    const QPalette &pal = palette();
    {
        QPainter painter(&m_surface);
        const QColor back = oleColorToQColor(m_backColor, pal);
        painter.fillRect(rect(), back.isValid() ? back : oleColorToQColor(SysColor::ButtonFace, pal));

        const QColor shadow = oleColorToQColor(SysColor::DarkShadow3D, pal);
        const QColor highlight = oleColorToQColor(SysColor::ButtonHighlight, pal);
        const int fullLength = vertical() ? m_vFullLength : m_hFullLength;

        // A spacing of 0 or less would never advance the loop. Full length 199 and spacing 5 give
        // marks at 3, 8 … 193: 39 marks.
        if (m_tickMarks && m_tickMarkCnt > 0) {
            for (int c = 3; c <= fullLength - 3; c += m_tickMarkCnt) {
                if (vertical())
                    block(painter, 5, c + 1, 16, c + 1, shadow);
                else
                    block(painter, c + 1, 6, c + 1, 16, Qt::black);
            }
        }

        if (m_halfMark) {
            // A line two pixels wide on the centre: the row (column) before the rounded centre and the
            // centre itself.
            QColor mark = oleColorToQColor(m_halfMarkColor, pal);
            if (!mark.isValid())
                mark = Qt::red;
            // Full length 199: 99.5 rounds to the even 100, so rows 99 and 100 are marked.
            const int centre = int(roundEven(fullLength / 2.0));
            if (vertical())
                block(painter, 1, centre - 1, 22, centre, mark);
            else
                block(painter, centre - 1, 1, centre, 22, mark);
        }

        if (vertical()) {
            block(painter, 9, 2, 12, 2, shadow);
            block(painter, 9, 2, 9, m_vFullLength - 3, shadow);
            block(painter, 12, 3, 12, m_vFullLength - 3, highlight);
            block(painter, 10, 3, 11, m_vFullLength - 3, shadow);
        } else {
            block(painter, 4, 10, m_hFullLength - 4, 11, shadow);
            block(painter, 4, 12, m_hFullLength - 4, 12, highlight);
        }
    }

    // Writing back keeps Value within range after each redraw, for instance after Max was lowered
    // below it.
    int shown = m_value;
    DrawPicAtValue(shown);
    m_value = qint16(shown);
}

void Fader::paintEvent(QPaintEvent *) {
    if (!qFuzzyCompare(m_surface.devicePixelRatio(), devicePixelRatioF()))
        DrawFader(); // moved to a screen of another scale: draw anew, crisp

    QPainter painter(this);
    painter.drawPixmap(0, 0, m_surface);
    if (hasFocus()) {
        // Over the drawing, not on it, so the surface stays as the control drew it.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// Inverts DrawPicAtValue. Vertical, small knob, height 200, Max 100, y = 100: (100 - 5) / 1.89 =
// 50.26, and 100 - 50.26 rounds to 50. No clamp here: y = 0 gives 103, which the caller's
// DrawFader cuts to 100. With Max 0 the quotient is infinite or NaN and fitsValue keeps the old
// value.
void Fader::valueFromPosition(double x, double y) {
    const double offset = bigKnob() ? 15 : 5;
    const double step = OneIncrement();
    // The quotient is kept in single precision.
    const float a = float(((vertical() ? y : x) - offset) / step);
    const double value = vertical() ? roundEven(m_max - double(a)) : roundEven(m_max - (m_max - double(a)));
    if (fitsValue(value))
        m_value = qint16(value);
}

void Fader::reportIfChanged() {
    // After setValue, NothingReported never matches a redrawn value, which is at least 0, so the
    // next call emits.
    if (m_value == m_lastReportedValue)
        return;
    m_lastReportedValue = m_value;
    emit ScrollingSlowEvent(m_value, m_faderTimer.interval());
}

// During a drag, ticks report the latest position at most once per interval.
void Fader::onTimerTick() {
    reportIfChanged();
}

void Fader::mousePressEvent(QMouseEvent *event) {
    const QPointF at = event->position();
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), float(at.x()), float(at.y()));
    // button() is the one button that caused this press, so a left press counts even with the
    // right held; the move handler uses buttons() instead.
    if (buttonCode(event->button()) != leftButton)
        return;
    valueFromPosition(at.x(), at.y());
    DrawFader();
    emit Scrolling();
    reportIfChanged();
    m_faderTimer.start();
}

void Fader::mouseMoveEvent(QMouseEvent *event) {
    const QPointF at = event->position();
    const int buttons = buttonCode(event->buttons());
    emit MouseMove(buttons, shiftCode(event->modifiers()), float(at.x()), float(at.y()));
    if (buttons != leftButton)
        return;
    valueFromPosition(at.x(), at.y());
    DrawFader();
    emit Scrolling();
}

void Fader::keyPressEvent(QKeyEvent *event) {
    // Up and Right go towards Max whichever way the fader lies, as the knob does when the value grows.
    int target = m_value;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        target = m_value + 1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        target = m_value - 1;
        break;
    case Qt::Key_PageUp:
        target = m_value + PageStep();
        break;
    case Qt::Key_PageDown:
        target = m_value - PageStep();
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = m_max;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Taken even at an end, so that the key does not go on to the page around the fader.
    event->accept();
    // setValueByUser clamps, so Down at 0 stays at 0.
    setValueByUser(target);
}

void Fader::mouseReleaseEvent(QMouseEvent *event) {
    // Stopped before the last report so no tick follows the release; the report sends any position
    // the timer had not yet sent.
    m_faderTimer.stop();
    reportIfChanged();
    const QPointF at = event->position();
    emit MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), float(at.x()), float(at.y()));
}
