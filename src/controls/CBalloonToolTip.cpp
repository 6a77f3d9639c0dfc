/*
 * Keeps the tip's settings and builds a BalloonTipWindow from them on each CreateToolTip, which
 * first destroys any earlier window. Destroy stops both timers, removes the event filter and
 * deletes the window. An untracked tip watches its parent: Enter starts the delay timer, whose
 * timeout pops the tip up and starts the visible timer, whose timeout hides it again. Leaving,
 * clicking, scrolling or hiding the parent hides the tip at once. A tracked tip appears only
 * through Show.
 */
#include "controls/CBalloonToolTip.h"

#include "controls/BalloonTipWindow.h"
#include "controls/OleColor.h"

#include <QCursor>
#include <QEvent>
#include <QWidget>

namespace {

// A hover tip sits this far below the pointer, clear of the cursor picture.
constexpr int cursorClearance = 20;

} // namespace

CBalloonToolTip::CBalloonToolTip(QObject *parent) : QObject(parent) {
    m_delayTimer.setSingleShot(true);
    m_visibleTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &CBalloonToolTip::popUpOverParent);
    connect(&m_visibleTimer, &QTimer::timeout, this, &CBalloonToolTip::hideTip);
}

CBalloonToolTip::~CBalloonToolTip() {
    Destroy();
}

void CBalloonToolTip::sendTitleIfComplete() {
    // Unlike CreateToolTip, which sends a title or an icon alone, a later change reaches the
    // window only once both a title and an icon are set.
    if (m_window && !m_title.isEmpty() && m_icon != 0)
        m_window->setTitle(m_icon, m_title);
}

void CBalloonToolTip::setIcon(int vData) {
    m_icon = vData;
    sendTitleIfComplete();
}

void CBalloonToolTip::setTitle(const QString &vData) {
    m_title = vData;
    sendTitleIfComplete();
}

void CBalloonToolTip::setTipFont(const QFont &vData) {
    m_tipFont = vData;
    if (m_window)
        m_window->setFont(vData);
}

void CBalloonToolTip::setForeColor(quint32 vData) {
    m_foreColor = vData;
    // Here 0 is converted and sent like any other value, whereas at creation it leaves the desktop
    // colour.
    if (m_window)
        m_window->setTextColour(oleColorToQColor(vData, m_window->palette()));
}

void CBalloonToolTip::setBackColor(quint32 vData) {
    m_backColor = vData;
    if (m_window)
        m_window->setBackColour(oleColorToQColor(vData, m_window->palette()));
}

void CBalloonToolTip::setTipText(const QString &vData) {
    m_tipText = vData;
    if (m_window)
        m_window->setText(vData);
}

bool CBalloonToolTip::CreateToolTip(QWidget *ParentHwnd) {
    // Destroying first means an earlier tip goes even when a null parent makes this return false.
    Destroy();
    if (!ParentHwnd)
        return false;
    m_parent = ParentHwnd;
    m_window = new BalloonTipWindow(ParentHwnd, m_style == Balloon);
    // Tracking and centring are fixed at this point, so later changes to PopupOnDemand or Centered
    // apply only to the next creation.
    m_tracked = m_popupOnDemand;
    m_centeredTip = m_centered;

    m_window->setText(m_tipText);
    if (!m_title.isEmpty() || m_icon != 0)
        m_window->setTitle(m_icon, m_title);
    if (m_foreColor != 0)
        m_window->setTextColour(oleColorToQColor(m_foreColor, m_window->palette()));
    if (m_backColor != 0)
        m_window->setBackColour(oleColorToQColor(m_backColor, m_window->palette()));
    if (m_tipFont)
        m_window->setFont(*m_tipFont);
    // Negative times become 0.
    m_delayTimer.setInterval(std::max(0, m_delayTime));
    m_visibleTimer.setInterval(std::max(0, m_visibleTime));

    if (!m_tracked)
        ParentHwnd->installEventFilter(this);
    return true;
}

void CBalloonToolTip::Destroy() {
    m_delayTimer.stop();
    m_visibleTimer.stop();
    if (m_parent)
        m_parent->removeEventFilter(this);
    m_parent = nullptr;
    // The window is a child of the parent, so if the parent is already gone the QPointer is null
    // and nothing is deleted twice.
    delete m_window.data();
    m_window = nullptr;
}

void CBalloonToolTip::Show(int X, int Y, QWidget *hWndClient) {
    if (!m_window || !m_tracked)
        return;
    const QPoint point(X, Y);
    // Without a client widget the point is taken as already global.
    m_window->popUpAt(hWndClient ? hWndClient->mapToGlobal(point) : point, m_centeredTip);
}

void CBalloonToolTip::popUpOverParent() {
    if (!m_window || !m_parent)
        return;
    // A centred tip points at the middle of the parent's bottom edge. Otherwise it points 20
    // pixels below the pointer.
    const QPoint anchor = m_centeredTip
                              ? m_parent->mapToGlobal(QPoint(m_parent->width() / 2, m_parent->height()))
                              : QCursor::pos() + QPoint(0, cursorClearance);
    m_window->popUpAt(anchor, m_centeredTip);
    m_visibleTimer.start();
}

void CBalloonToolTip::hideTip() {
    m_delayTimer.stop();
    m_visibleTimer.stop();
    if (m_window)
        m_window->hide();
}

bool CBalloonToolTip::eventFilter(QObject *watched, QEvent *event) {
    // After Destroy the parent is null, so any remaining events are ignored.
    if (watched == m_parent && !m_tracked) {
        switch (event->type()) {
        case QEvent::Enter:
            m_delayTimer.start();
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::Hide:
            hideTip();
            break;
        default:
            break;
        }
    }
    // The base returns false, so the parent still receives every event it watches.
    return QObject::eventFilter(watched, event);
}
