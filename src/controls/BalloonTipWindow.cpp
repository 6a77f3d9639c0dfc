/*
 * Draws a tip window as either a plain box or a rounded balloon with a triangular stem, with an
 * optional bold title line carrying a standard message icon above the body text. bodySize measures
 * the title and text with the widget's font, and sizeHint adds the stem height, so every setter
 * resizes to the new hint and repaints. popUpAt places the window against a global anchor inside
 * the screen's available area. It also chooses whether the stem points up or down and where along
 * the width it sits, and bodyRect, outline and paintEvent read those two choices when drawing.
 */
#include "controls/BalloonTipWindow.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int iconSize = 16;
constexpr int balloonMargin = 8;
constexpr int boxMargin = 4;
constexpr int balloonStem = 10;
constexpr int balloonRadius = 6;
constexpr int stemInset = 16;
constexpr int titleGap = 4;

// Empty text gives an empty size, so it adds no height. Without a wrap flag only newlines break
// lines, and tabs are expanded just as paintEvent draws them.
QSize textSize(const QFont &font, const QString &text) {
    if (text.isEmpty())
        return {};
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::TextExpandTabs, text)
        .size();
}

QFont titleFont(QFont font) {
    font.setBold(true);
    return font;
}

// An icon in the 1 to 3 range makes a title line even when the title is empty.
bool hasTitleLine(int icon, const QString &title) {
    return !title.isEmpty() || (icon >= BalloonTipWindow::Information && icon <= BalloonTipWindow::Error);
}

} // namespace

BalloonTipWindow::BalloonTipWindow(QWidget *owner, bool balloon)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint), m_balloon(balloon) {
    // A translucent background lets the rounded corners and the area beside the stem show what
    // lies behind the window.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(QApplication::font("QTipLabel"));
}

void BalloonTipWindow::setTitle(int icon, const QString &title) {
    m_icon = icon;
    m_title = title;
    resize(sizeHint());
    update();
}

void BalloonTipWindow::setText(const QString &text) {
    m_text = text;
    resize(sizeHint());
    update();
}

QColor BalloonTipWindow::textColour() const {
    return m_textColour.isValid() ? m_textColour : palette().color(QPalette::ToolTipText);
}

void BalloonTipWindow::setTextColour(const QColor &colour) {
    m_textColour = colour;
    update();
}

QColor BalloonTipWindow::backColour() const {
    return m_backColour.isValid() ? m_backColour : palette().color(QPalette::ToolTipBase);
}

void BalloonTipWindow::setBackColour(const QColor &colour) {
    m_backColour = colour;
    update();
}

int BalloonTipWindow::stemHeight() const {
    return m_balloon ? balloonStem : 0;
}

// For example, a balloon with 100x14 text, a 60x15 title and the Warning icon gives width max(100,
// 60+16+4) = 100 and height 14 + max(15, 16) + 4 = 34. Adding twice the 8 margin gives 116x50, and
// sizeHint then adds the 10 stem for 116x60.
QSize BalloonTipWindow::bodySize() const {
    const int margin = m_balloon ? balloonMargin : boxMargin;
    const QSize body = textSize(font(), m_text);
    int width = body.width();
    int height = body.height();
    if (hasTitleLine(m_icon, m_title)) {
        const QSize title = textSize(titleFont(font()), m_title);
        const bool icon = m_icon >= Information && m_icon <= Error;
        width = std::max(width, title.width() + (icon ? iconSize + titleGap : 0));
        height += std::max(title.height(), icon ? iconSize : 0) + (m_text.isEmpty() ? 0 : titleGap);
    }
    return {width + 2 * margin, height + 2 * margin};
}

QSize BalloonTipWindow::sizeHint() const {
    return bodySize() + QSize(0, stemHeight());
}

QRect BalloonTipWindow::bodyRect() const {
    const QSize body = bodySize();
    // With the stem below, the body starts at the top. Otherwise it starts below the stem's
    // height.
    return QRect(QPoint(0, m_stemBelow ? 0 : stemHeight()), body);
}

void BalloonTipWindow::popUpAt(const QPoint &anchor, bool centred) {
    m_anchor = anchor;
    const QSize size = sizeHint();
    const QScreen *screen = QGuiApplication::screenAt(anchor);
    // Without a screen at the anchor, a large area centred on it is used, so the clamps below
    // barely move the tip.
    const QRect available =
        screen ? screen->availableGeometry() : QRect(anchor - QPoint(5000, 5000), QSize(10000, 10000));

    // This is the anchor's offset from the tip's left edge: half the width when centred, 16 for a
    // balloon so the stem sits in from the corner, and 0 so a box's corner sits on the anchor.
    const int wanted = centred ? size.width() / 2 : (m_balloon ? stemInset : 0);
    // The upper bound never falls below the lower, so a tip wider than the screen sits at its left
    // edge. For example, on a screen spanning x 0 to 1919, a 116-wide balloon anchored at x 1900
    // wants 1884 and is clamped to 1804.
    const int left = std::clamp(anchor.x() - wanted, available.left(),
                                std::max(available.left(), available.right() + 1 - size.width()));
    // Below the anchor, unless that leaves the screen: then above it, stem down.
    m_stemBelow = anchor.y() + size.height() > available.bottom() + 1;
    const int top = m_stemBelow ? anchor.y() - size.height() : anchor.y();
    // This keeps the stem clear of the rounded corners. Continuing the example, 1900 - 1804 = 96
    // lies within 11 to 105, so the stem stays under the anchor.
    m_stemX = std::clamp(anchor.x() - left, balloonRadius + balloonStem / 2,
                         size.width() - balloonRadius - balloonStem / 2);

    resize(size);
    move(left, top);
    show();
    raise();
    update();
}

QPainterPath BalloonTipWindow::outline() const {
    // The half-pixel inset puts the 1-pixel pen on pixel centres.
    const QRectF body = QRectF(bodyRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    if (!m_balloon) {
        path.addRect(body);
        return path;
    }
    path.addRoundedRect(body, balloonRadius, balloonRadius);
    QPainterPath stem;
    const qreal half = balloonStem / 2.0;
    if (m_stemBelow) {
        // The stem's base starts 1 pixel inside the body so the united paths overlap and merge
        // without a seam at the edge.
        stem.moveTo(m_stemX - half, body.bottom() - 1);
        stem.lineTo(m_stemX, height() - 0.5);
        stem.lineTo(m_stemX + half, body.bottom() - 1);
    } else {
        stem.moveTo(m_stemX - half, body.top() + 1);
        stem.lineTo(m_stemX, 0.5);
        stem.lineTo(m_stemX + half, body.top() + 1);
    }
    stem.closeSubpath();
    return path.united(stem);
}

void BalloonTipWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Only the balloon's curves are antialiased, so a box's edges stay sharp.
    painter.setRenderHint(QPainter::Antialiasing, m_balloon);
    QColor border = textColour();
    border.setAlpha(120);
    painter.setPen(QPen(border, 1));
    painter.setBrush(backColour());
    painter.drawPath(outline());
    painter.setRenderHint(QPainter::Antialiasing, false);

    const int margin = m_balloon ? balloonMargin : boxMargin;
    QRect content = bodyRect().adjusted(margin, margin, -margin, -margin);
    painter.setPen(textColour());
    if (hasTitleLine(m_icon, m_title)) {
        static constexpr QStyle::StandardPixmap icons[] = {
            QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical};
        int x = content.left();
        const QSize title = textSize(titleFont(font()), m_title);
        const int lineHeight =
            std::max(title.height(), m_icon >= Information && m_icon <= Error ? iconSize : 0);
        if (m_icon >= Information && m_icon <= Error) {
            // Information, Warning and Error (1 to 3) map to entries 0 to 2 of icons, a range the
            // check above guarantees.
            const QIcon icon = style()->standardIcon(icons[m_icon - 1], nullptr, this);
            icon.paint(&painter, QRect(x, content.top() + (lineHeight - iconSize) / 2, iconSize, iconSize));
            x += iconSize + titleGap;
        }
        painter.setFont(titleFont(font()));
        painter.drawText(QRect(x, content.top(), content.right() - x + 1, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, m_title);
        // The body text starts below the title line and the same gap that bodySize counts.
        content.setTop(content.top() + lineHeight + titleGap);
    }
    painter.setFont(font());
    painter.drawText(content, Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, m_text);
}

void BalloonTipWindow::changeEvent(QEvent *event) {
    // A new font changes every measured size, which happens for example when CBalloonToolTip sets
    // its TipFont.
    if (event->type() == QEvent::FontChange)
        resize(sizeHint());
    QWidget::changeEvent(event);
}
