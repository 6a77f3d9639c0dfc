#include "mainwindow/WelcomePage.h"

#include "mainwindow/HelpAndContact.h"
#include "mainwindow/PageHost.h"
#include "mainwindow/PaintedSurface.h"
#include "mainwindow/TransparentCopy.h"

#include "controls/RunGate.h"
#include "text/LanguageText.h"
#include "text/MakerData.h"
#include "text/MessageIds.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace wizard {

namespace {

using modLanguage::LanguageText;

constexpr int MapAreaMargin = 30;

// Draws the whole of the picture box's picture onto the surface at the given place, green transparent.
void drawPicture(PaintedSurface &surface, const QLabel &source, QPoint at) {
    const QImage picture = source.pixmap().toImage();
    const qreal ratio = surface.pixelRatio();
    modHelp::DrawTransparent(surface.image(), qRound(at.x() * ratio), qRound(at.y() * ratio), picture, 0, 0,
                             picture.width(), picture.height(), modHelp::TransparentKey);
}

} // namespace

WelcomePage::WelcomePage(PageHost &host, QWidget *parent)
    : WizardPage(host, 0, parent), m_controls(buildWelcomePage(*this)) {
    const struct {
        QWidget *control;
        QEvent::Type event;
        void (WelcomePage::*handler)();
    } mouseHandlers[] = {
        {m_controls.PicGermanyShow, QEvent::MouseButtonPress, &WelcomePage::PicGermanyShow_MouseDown},
        {m_controls.PicGermanyShow, QEvent::MouseButtonRelease, &WelcomePage::PicGermanyShow_MouseUp},
        {m_controls.lblWeb, QEvent::MouseButtonRelease, &WelcomePage::lblWeb_Click},
        {m_controls.lblEmail, QEvent::MouseButtonRelease, &WelcomePage::lblEmail_Click},
    };
    // The map, the maker's links and the language menu only show; they stay at hand during a run.
    for (const auto &entry : mouseHandlers)
        runs::onInputAtHand(*entry.control, entry.event,
                            [this, handler = entry.handler](QEvent *) { (this->*handler)(); });
    QToolButton *flag = m_controls.imgFlag;
    runs::connectAtHand(flag, &QToolButton::clicked, this, &WelcomePage::imgFlag_Click);
    // The button takes Space; Enter opens the menu too.
    runs::onInputAtHand(*flag, QEvent::KeyPress, [flag](QEvent *event) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            flag->click();
    });
}

QList<QWidget *> WelcomePage::atHandDuringRuns() const {
    return {m_controls.imgFlag};
}

// The flag keeps the default pointer.
QList<QWidget *> WelcomePage::handCursorControls() const {
    return {m_controls.lblWeb, m_controls.lblEmail};
}

void WelcomePage::PaintWelcomePage() {
    if (!m_welcomeSurface) {
        // Room for every picture and for the cleared area beside the map.
        QRect drawn;
        for (const QLabel *picture :
             {m_controls.PicQLV, m_controls.PicStemp, m_controls.PicIso, m_controls.PicGermany})
            drawn |= picture->geometry();
        m_welcomeSurface =
            new PaintedSurface(*this, QSize(drawn.right() + 1 + MapAreaMargin, drawn.bottom() + 1));
        m_mapSurface = new PaintedSurface(*m_controls.PicGermanyShow);
    }
    drawOnWelcomePage(*m_controls.PicQLV);
    drawOnWelcomePage(*m_controls.PicStemp);
    drawPicture(*m_mapSurface, *m_controls.PicGermanyMini, QPoint(0, 0));
    drawOnWelcomePage(*m_controls.PicIso);
    m_mapSurface->repaint();
    m_welcomeSurface->repaint();
}

void WelcomePage::drawOnWelcomePage(const QLabel &source) {
    drawPicture(*m_welcomeSurface, source, source.pos());
}

// The controller picture and the large map share one place; the area from the page's corner to the far
// edges of the map (and a margin beside it) is cleared, so no part of the other picture stays. The stamp
// and badge below it are not touched.
void WelcomePage::fillMapArea() {
    const QWidget *page = this;
    const QRect map = m_controls.PicGermany->geometry();
    QPainter painter(&m_welcomeSurface->image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(0, 0, map.right() + 1 + MapAreaMargin, map.bottom() + 1),
                     page->palette().color(page->backgroundRole()));
}

void WelcomePage::PicGermanyShow_MouseDown() {
    if (!m_welcomeSurface)
        return; // the page is not painted yet
    fillMapArea();
    drawOnWelcomePage(*m_controls.PicGermany);
    m_welcomeSurface->repaint();
}

void WelcomePage::PicGermanyShow_MouseUp() {
    if (!m_welcomeSurface)
        return; // the page is not painted yet
    fillMapArea();
    drawOnWelcomePage(*m_controls.PicQLV);
    m_welcomeSurface->repaint();
}

// A click opens the menu where the pointer is; a key, below the flag.
void WelcomePage::imgFlag_Click() {
    const QToolButton &flag = *m_controls.imgFlag;
    host().showLanguageMenu(flag.underMouse() ? QCursor::pos() : flag.mapToGlobal(QPoint(0, flag.height())));
}

void WelcomePage::showContactTips() {
    const QString company = maker::companyName();
    m_controls.lblWeb->setToolTip(LanguageText[msg::WebPageTip].arg(company));
    m_controls.lblEmail->setToolTip(LanguageText[msg::MailTip].arg(company));
}

void WelcomePage::lblWeb_Click() {
    modHelp::OpenHomepage();
}

void WelcomePage::lblEmail_Click() {
    modHelp::OpenMailTo();
}

void WelcomePage::showVersion() {
    m_controls.lblVersionInfo->setText(QStringLiteral("Version %1.%2.%3")
                                           .arg(TOLVEX_VERSION_MAJOR)
                                           .arg(TOLVEX_VERSION_MINOR)
                                           .arg(TOLVEX_VERSION_PATCH));
}

} // namespace wizard
