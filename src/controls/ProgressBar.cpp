/*
 * Draws a progress bar and keeps its settings as members. Every setter goes through assign, which
 * ignores an unchanged value and otherwise repaints and emits PropertyChanged; a changed Position
 * is also announced to screen readers. ReadProperties and WriteProperties move the settings to and
 * from a PropertyBag with matching defaults. paintEvent fills the face, draws the edge, then fills
 * barArea() and draws filledArea() as one rectangle or as blocks.
 */
#include "controls/ProgressBar.h"

#include "controls/EdgeDrawing.h"
#include "controls/OleColor.h"
#include "controls/ProgressBarAccessible.h"
#include "controls/PropertyBag.h"

#include <QPainter>

namespace {

// Empty space between the border and the bar, and between two blocks of a block bar.
constexpr int barPadding = 1;
constexpr int blockGap = 2;

} // namespace

// The member defaults differ from the design defaults. ReadProperties changes Min from 1 to 0,
// BorderStyle from 0 to 1 and BackColor from 0 to ButtonFace through their setters, so those emit
// PropertyChanged before any slot can be connected.
ProgressBar::ProgressBar(QWidget *parent) : QWidget(parent) {
    // paintEvent fills the whole rectangle first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    controls::installProgressBarAccessibility();
    // A control placed on a window starts from its design, which here is the one of all defaults.
    ReadProperties(PropertyBag());
}

QSize ProgressBar::sizeHint() const {
    return vertical() ? QSize(20, 160) : QSize(160, 20);
}

// The value is compared with ==, so a write of the same value neither repaints nor emits a signal.
template <typename T> bool ProgressBar::assign(T &member, T value, const char *name) {
    if (member == value)
        return false;
    member = value;
    update();
    emit PropertyChanged(QString::fromLatin1(name));
    return true;
}

void ProgressBar::setOrientation(int eOrientation) {
    assign(m_orientation, eOrientation, "Orientation");
}

void ProgressBar::setMin(int lMin) {
    assign(m_min, lMin, "Min");
}

void ProgressBar::setMax(int lMax) {
    assign(m_max, lMax, "Max");
}

void ProgressBar::setSmooth(bool bSmooth) {
    assign(m_smooth, bSmooth, "Smooth");
}

void ProgressBar::setBorderStyle(int eBorderStyle) {
    assign(m_borderStyle, eBorderStyle, "BorderStyle");
}

void ProgressBar::setBackColor(quint32 oNewBackColor) {
    assign(m_backColor, oNewBackColor, "BackColor");
}

void ProgressBar::setForeColor(quint32 oNewForeColor) {
    assign(m_foreColor, oNewForeColor, "ForeColor");
}

void ProgressBar::setPosition(int LPos) {
    if (assign(m_position, LPos, "Position"))
        controls::announceProgressBarValue(*this);
}

void ProgressBar::setStep(int lStep) {
    assign(m_step, lStep, "Step");
}

// Position is not clamped and may pass Max or fall below Min; the drawing and the spoken
// percentage clamp it instead. The announcement is made even when Step is 0 and nothing moved.
void ProgressBar::StepIt() {
    m_position += m_step;
    update();
    controls::announceProgressBarValue(*this);
}

// Position is neither read here nor written below, so loading a design leaves it as it was.
void ProgressBar::ReadProperties(const PropertyBag &bag) {
    setSmooth(bag.ReadProperty(QStringLiteral("Smooth"), false).toBool());
    setOrientation(bag.ReadProperty(QStringLiteral("Orientation"), 0).toInt());
    // Always applied, even when the design holds the value the control already has.
    m_borderStyle = -1;
    setBorderStyle(bag.ReadProperty(QStringLiteral("BorderStyle"), 1).toInt());
    setForeColor(bag.ReadProperty(QStringLiteral("ForeColor"), SysColor::Highlight).toUInt());
    setBackColor(bag.ReadProperty(QStringLiteral("BackColor"), SysColor::ButtonFace).toUInt());
    setMin(bag.ReadProperty(QStringLiteral("Min"), 0).toInt());
    setMax(bag.ReadProperty(QStringLiteral("Max"), 100).toInt());
    setStep(bag.ReadProperty(QStringLiteral("Step"), 1).toInt());
}

void ProgressBar::WriteProperties(PropertyBag &bag) const {
    bag.WriteProperty(QStringLiteral("BorderStyle"), m_borderStyle, 1);
    bag.WriteProperty(QStringLiteral("Smooth"), m_smooth, false);
    bag.WriteProperty(QStringLiteral("Orientation"), m_orientation, 0);
    bag.WriteProperty(QStringLiteral("ForeColor"), m_foreColor, SysColor::Highlight);
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, SysColor::ButtonFace);
    bag.WriteProperty(QStringLiteral("Min"), m_min, 0);
    bag.WriteProperty(QStringLiteral("Max"), m_max, 100);
    bag.WriteProperty(QStringLiteral("Step"), m_step, 1);
}

QColor ProgressBar::shownBackColor() const {
    const QColor colour = oleColorToQColor(m_backColor, palette());
    // An invalid value, such as an unknown system index, falls back to ButtonFace.
    return colour.isValid() ? colour : oleColorToQColor(SysColor::ButtonFace, palette());
}

QColor ProgressBar::shownForeColor() const {
    const QColor colour = oleColorToQColor(m_foreColor, palette());
    return colour.isValid() ? colour : oleColorToQColor(SysColor::Highlight, palette());
}

QRect ProgressBar::barArea() const {
    QRect area = rect();
    // A client edge takes 2 pixels on each side and a thin sunken edge takes 1; any other style
    // takes none.
    if (m_borderStyle == ClientEdge)
        area.adjust(2, 2, -2, -2);
    else if (m_borderStyle == ThinSunken)
        area.adjust(1, 1, -1, -1);
    return area;
}

QRect ProgressBar::filledArea() const {
    const QRect track = barArea().adjusted(barPadding, barPadding, -barPadding, -barPadding);
    if (m_max <= m_min || track.isEmpty())
        return {};
    // The 64-bit maths keeps Max minus Min from overflowing int. For example, a 160×20 bar with a
    // thin edge has a 156×16 track; with Min 0, Max 100 and Position 50, its length is 156×50/100
    // = 78.
    const qint64 done = std::clamp<qint64>(qint64(m_position) - m_min, 0, qint64(m_max) - m_min);
    const qint64 range = qint64(m_max) - m_min;
    if (vertical()) {
        const int length = int(track.height() * done / range);
        // A vertical bar fills upward from the bottom of the track.
        return QRect(track.left(), track.bottom() + 1 - length, track.width(), length);
    }
    const int length = int(track.width() * done / range);
    return QRect(track.left(), track.top(), length, track.height());
}

void ProgressBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), oleColorToQColor(SysColor::ButtonFace, palette()));
    if (m_borderStyle == ClientEdge)
        edge::drawEdge(painter, 0, 0, width(), height(), edge::EDGE_SUNKEN, edge::BF_RECT, palette());
    else if (m_borderStyle == ThinSunken)
        edge::drawEdge(painter, 0, 0, width(), height(), edge::BDR_SUNKENOUTER, edge::BF_RECT, palette());

    const QRect area = barArea();
    painter.fillRect(area, shownBackColor());
    const QRect filled = filledArea();
    if (filled.isEmpty())
        return;
    if (m_smooth) {
        painter.fillRect(filled, shownForeColor());
        return;
    }

    // Blocks two thirds as long as the bar is thick; the last one may be cut by the filled length.
    painter.setClipRect(filled);
    const int thickness = vertical() ? filled.width() : filled.height();
    // The minimum of 2 keeps very thin bars drawing. With a thickness of 16, each block is 10
    // pixels with a 12-pixel step; a length of 78 starts blocks at 0, 12 and so on up to 72, and
    // the clip cuts the last block to 6 pixels.
    const int block = std::max(2, thickness * 2 / 3);
    const int length = vertical() ? filled.height() : filled.width();
    for (int start = 0; start < length; start += block + blockGap) {
        if (vertical())
            painter.fillRect(filled.left(), filled.bottom() + 1 - start - block, filled.width(), block,
                             shownForeColor());
        else
            painter.fillRect(filled.left() + start, filled.top(), block, filled.height(), shownForeColor());
    }
}
