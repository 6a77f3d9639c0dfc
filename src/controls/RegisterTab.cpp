#include "controls/RegisterTab.h"

#include "controls/EdgeDrawing.h"
#include "controls/OleColor.h"
#include "controls/PropertyBag.h"
#include "controls/TabStripAccessible.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int frameTop = 20;
constexpr int headStripBottom = 25;
constexpr int captionTop = 6;
// The head geometry (frame at 20, captions at 6) is built around a caption line of 13 pixels.
constexpr int captionLineHeight = 13;
constexpr int twipsPerPixel = 15;

// The desktop's own family at 8 point, bold, shrunk only as far as needed to fit the caption line.
QFont makeCaptionFont(const QWidget *widget) {
    QFont font = QApplication::font(widget);
    font.setPointSize(8);
    font.setBold(true);
    int pixelSize = QFontInfo(font).pixelSize();
    while (QFontMetrics(font).height() > captionLineHeight && pixelSize > 6)
        font.setPixelSize(--pixelSize);
    return font;
}

QString padded(const QString &caption) {
    return QLatin1Char(' ') + caption.trimmed() + QLatin1Char(' ');
}

} // namespace

RegisterTab::RegisterTab(QWidget *parent) : QWidget(parent), m_edgeStyle(edge::EDGE_RAISED) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_font = makeCaptionFont(this);
    ReadProperties(PropertyBag());
    controls::installTabStripAccessibility();
}

QSize RegisterTab::sizeHint() const {
    return {4800 / twipsPerPixel, 3600 / twipsPerPixel};
}

void RegisterTab::setTabCount(int count) {
    m_tabCount = std::clamp(count, 0, maxTabs);
    LayoutTabs();
}

void RegisterTab::setSelectTabIndex(int index) {
    if (index < 1 || index > m_tabCount)
        return;
    DrawTabs(index - 1);
}

void RegisterTab::SetTabCaption(int Index, const QString &sCaption) {
    if (Index < 1 || Index > maxTabs)
        return;
    m_captions[Index] = sCaption;
    LayoutTabs();
}

QString RegisterTab::GetTabCaption(int Index) const {
    if (Index < 1 || Index > maxTabs)
        return {};
    return m_captions[Index];
}

void RegisterTab::SetTabToolTipText(int Index, const QString &sCaption) {
    if (Index < 1 || Index > maxTabs)
        return;
    m_toolTips[Index] = sCaption;
    LayoutTabs();
}

QString RegisterTab::GetTabToolTipText(int Index) const {
    if (Index < 1 || Index > maxTabs)
        return {};
    return m_toolTips[Index];
}

void RegisterTab::setCurrentTabIndex(int index) {
    DrawTabs(std::clamp(index, 1, maxTabs) - 1);
    emit TabClick(m_selected);
}

void RegisterTab::Refresh() {
    LayoutTabs();
}

int RegisterTab::TabBorderStyle() const {
    return m_edgeStyle == edge::BDR_RAISEDINNER ? 1 : 0;
}

void RegisterTab::setTabBorderStyle(int style) {
    if (style == 0)
        m_edgeStyle = edge::EDGE_RAISED;
    else if (style == 1)
        m_edgeStyle = edge::BDR_RAISEDINNER;
    LayoutTabs();
}

void RegisterTab::ReadProperties(const PropertyBag &bag) {
    const int style = bag.ReadProperty(QStringLiteral("BStyle"), 0).toInt();
    if (style == 0)
        m_edgeStyle = edge::EDGE_RAISED;
    else if (style == 1)
        m_edgeStyle = edge::BDR_RAISEDINNER;
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
}

void RegisterTab::WriteProperties(PropertyBag &bag) const {
    bag.WriteProperty(QStringLiteral("BStyle"), TabBorderStyle(), 0);
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabled(), true);
}

QRect RegisterTab::headArea(int tab) const {
    if (tab < 1 || tab > m_tabCount)
        return {};
    return tab == m_selected ? selectedHead(tab) : unselectedHead(tab);
}

int RegisterTab::captionWidth(int slot) const {
    return QFontMetrics(m_font).horizontalAdvance(m_captions[slot]);
}

int RegisterTab::captionHeight() const {
    return QFontMetrics(m_font).height();
}

int RegisterTab::headOffset(int tab) const {
    int x = 0;
    for (int m = 1; m < tab && m <= maxTabs; ++m)
        x += captionWidth(m) + 10;
    return x;
}

// Heads stand side by side from column 2, each its caption's width and 10 wide; neighbours touch.
QRect RegisterTab::unselectedHead(int tab) const {
    const int left = 2 + headOffset(tab);
    return QRect(left, 2, captionWidth(tab) + 10, captionHeight() + 5);
}

// Two pixels larger on the left, top and right, and two lower, so that it covers the frame's top edge.
QRect RegisterTab::selectedHead(int tab) const {
    return unselectedHead(tab).adjusted(-2, -2, 2, 2);
}

void RegisterTab::LayoutTabs() {
    m_font = makeCaptionFont(this);
    for (QString &caption : m_captions)
        caption = padded(caption);
    DrawTabs(0);
}

// The surface only grows: a strip whose page changes its height back and forth as the window shows and hides
// its parts draws on the one it has, where a new one each time (a megabyte and more for the zone strip) left
// the heap a little larger after every page turn.
void RegisterTab::prepareSurface() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1));
    const bool sameScale = qFuzzyCompare(m_surface.devicePixelRatio(), ratio);
    if (sameScale && m_surface.width() >= pixels.width() && m_surface.height() >= pixels.height())
        return;
    QPixmap surface(sameScale ? pixels.expandedTo(m_surface.size()) : pixels);
    surface.setDevicePixelRatio(ratio);
    surface.fill(oleColorToQColor(SysColor::ButtonFace, palette()));
    if (sameScale && !m_surface.isNull()) {
        QPainter painter(&surface);
        painter.drawPixmap(0, 0, m_surface);
    }
    m_surface = surface;
}

void RegisterTab::DrawTabs(int zeroBasedIndex) {
    const bool moved = m_selected != zeroBasedIndex + 1;
    m_selected = zeroBasedIndex + 1;
    prepareSurface();
    const QPalette &pal = palette();
    QPainter painter(&m_surface);
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    const QColor buttonFace = oleColorToQColor(SysColor::ButtonFace, pal);
    const int surfaceWidth = width();
    const int surfaceHeight = height();

    painter.fillRect(QRect(0, 0, surfaceWidth, headStripBottom + 1), buttonFace);
    edge::drawEdge(painter, 0, frameTop, surfaceWidth, surfaceHeight, m_edgeStyle, edge::BF_RECT, pal);

    painter.setPen(oleColorToQColor(isEnabled() ? SysColor::ButtonText : SysColor::GrayText, pal));
    const int headSides = edge::BF_LEFT | edge::BF_TOP | edge::BF_RIGHT;
    const auto drawHead = [&](const QRect &head, int tab) {
        const int right = head.x() + head.width();
        edge::drawEdge(painter, head.x(), head.y(), right, head.y() + head.height(), m_edgeStyle, headSides,
                       pal);
        DrawTabCorners(painter, head.x(), right, head.y());
        painter.drawText(QPoint(head.x() + 5, captionTop + metrics.ascent()), m_captions[tab]);
    };
    for (int i = 1; i <= m_tabCount; ++i)
        drawHead(unselectedHead(i), i);

    const int s = std::clamp(m_selected, 0, maxTabs);
    // The strip is known by the tab it shows.
    setAccessibleName(m_captions[s].trimmed());
    const QRect selected = selectedHead(s);
    painter.fillRect(selected, buttonFace);
    drawHead(selected, s);
    painter.end();

    setToolTip(m_toolTips[s]);
    update();
    if (moved)
        controls::announceSelectedTab(*this);
}

void RegisterTab::DrawTabCorners(QPainter &painter, int left, int right, int top) const {
    const QPalette &pal = palette();
    const QColor face = oleColorToQColor(SysColor::ButtonFace, pal);
    const QColor highlight = oleColorToQColor(SysColor::ButtonHighlight, pal);
    const QColor light = oleColorToQColor(SysColor::Light3D, pal);
    const auto dot = [&painter](int x, int y, const QColor &colour) { painter.fillRect(x, y, 1, 1, colour); };

    dot(left, top, face);
    dot(left + 2, top, face);
    dot(left, top + 2, face);
    dot(left + 1, top + 1, face);
    dot(left, top + 1, face);
    dot(left + 1, top, face);
    dot(left + 2, top + 2, highlight);
    dot(right - 1, top, face);
    dot(right - 1, top + 1, face);
    dot(right - 2, top, face);
    dot(right - 2, top + 1, light);
    dot(right - 1, top + 2, face);
    dot(right - 1, top + 3, face);
    dot(right - 2, top + 2, highlight);
}

QRect RegisterTab::focusRect() const {
    const int s = std::clamp(m_selected, 0, maxTabs);
    const int x = headOffset(s);
    const int left = x + 4;
    const int top = 4;
    const int right = x + captionWidth(s) + 10;
    const int bottom = captionHeight() + 7;
    return QRect(left, top, right - left, bottom - top);
}

void RegisterTab::paintEvent(QPaintEvent *) {
    const qreal ratio = devicePixelRatioF();
    if (!qFuzzyCompare(m_surface.devicePixelRatio(), ratio) && m_selected >= 1)
        DrawTabs(m_selected - 1); // moved to a screen of another scale: draw anew, crisp
    prepareSurface();

    QPainter painter(this);
    painter.drawPixmap(0, 0, m_surface);
    if (m_hasFocus && m_selected >= 1) {
        // Kept off the surface so that losing the focus leaves no trace on the drawing.
        const QRect r = focusRect();
        QPen pen(oleColorToQColor(SysColor::ButtonText, palette()), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void RegisterTab::resizeEvent(QResizeEvent *event) {
    prepareSurface();
    const QColor buttonFace = oleColorToQColor(SysColor::ButtonFace, palette());
    if (m_selected >= 1) {
        // The selection stays and no event is raised; the frame is drawn again at the new size.
        QPainter(&m_surface).fillRect(rect(), buttonFace);
        DrawTabs(m_selected - 1);
        return;
    }
    // What was drawn stays where it was; beyond the old size the strip shows its face.
    QPainter painter(&m_surface);
    painter.setClipRegion(QRegion(rect()) - QRegion(QRect(QPoint(0, 0), event->oldSize())));
    painter.fillRect(rect(), buttonFace);
}

void RegisterTab::showEvent(QShowEvent *event) {
    if (!event->spontaneous())
        LayoutTabs();
}

void RegisterTab::changeEvent(QEvent *event) {
    if (event->type() == QEvent::EnabledChange && m_selected >= 1)
        DrawTabs(m_selected - 1);
    else if (event->type() == QEvent::PaletteChange && m_selected >= 1)
        DrawTabs(m_selected - 1);
    QWidget::changeEvent(event);
}

void RegisterTab::SelectTabAtPoint(int x, int y) {
    if (const int tab = tabAt(QPoint(x, y)); tab >= 1)
        DrawTabs(tab - 1);
}

// A click belongs to the head drawn under it: first the selected head, which lies over its neighbours'
// edges, then the others. 0 when no head is there.
int RegisterTab::tabAt(QPoint at) const {
    if (headArea(m_selected).contains(at))
        return m_selected;
    for (int k = 1; k <= m_tabCount; ++k) {
        if (headArea(k).contains(at))
            return k;
    }
    return 0;
}

void RegisterTab::mouseReleaseEvent(QMouseEvent *event) {
    const QPointF at = event->position();
    SelectTabAtPoint(qRound(at.x()), qRound(at.y()));
    emit TabClick(m_selected);
}

void RegisterTab::moveSelection(int step) {
    const int wanted = m_selected + step;
    if (wanted < 1 || (step > 0 && wanted > m_tabCount))
        return;
    DrawTabs(wanted - 1);
    emit TabClick(m_selected);
}

void RegisterTab::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveSelection(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveSelection(+1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void RegisterTab::focusInEvent(QFocusEvent *event) {
    m_hasFocus = true;
    update();
    QWidget::focusInEvent(event);
    // The toolkit announces the strip as focused after this returns; the tab follows it.
    QMetaObject::invokeMethod(
        this, [this] { controls::announceFocusedTab(*this); }, Qt::QueuedConnection);
}

void RegisterTab::focusOutEvent(QFocusEvent *event) {
    m_hasFocus = false;
    update();
    QWidget::focusOutEvent(event);
}
