#include "mainwindow/HelpAndContact.h"
#include "mainwindow/PaintedSurface.h"
#include "mainwindow/TransparentCopy.h"
#include "mainwindow/frmWizard.h"
#include "text/LanguageText.h"
#include "text/MakerData.h"
#include "text/MessageIds.h"

#include <QLabel>
#include <QPainter>

namespace {

using modLanguage::LanguageText;

constexpr int MapAreaMargin = 30;

const QStringList PagePictures = {QStringLiteral("PicQLV"), QStringLiteral("PicStemp"),
                                  QStringLiteral("PicIso"), QStringLiteral("PicGermany")};

// Draws the whole of the picture box's picture onto the surface at the given place, green transparent.
void drawPicture(PaintedSurface &surface, const QLabel &source, QPoint at) {
    const QImage picture = source.pixmap().toImage();
    const qreal ratio = surface.pixelRatio();
    modHelp::DrawTransparent(surface.image(), qRound(at.x() * ratio), qRound(at.y() * ratio), picture, 0, 0,
                             picture.width(), picture.height(), modHelp::TransparentKey);
}

} // namespace

void frmWizard::PaintWelcomePage() {
    auto *page = controlAs<QWidget>(QStringLiteral("MainPic"), 0);
    auto *mapShow = controlAs<QLabel>(QStringLiteral("PicGermanyShow"));
    if (!m_welcomeSurface) {
        // Room for every picture and for the cleared area beside the map.
        QRect drawn;
        for (const QString &name : PagePictures)
            drawn |= controlAs<QWidget>(name)->geometry();
        m_welcomeSurface =
            new PaintedSurface(*page, QSize(drawn.right() + 1 + MapAreaMargin, drawn.bottom() + 1));
        m_mapSurface = new PaintedSurface(*mapShow);
    }
    drawOnWelcomePage(QStringLiteral("PicQLV"));
    drawOnWelcomePage(QStringLiteral("PicStemp"));
    drawPicture(*m_mapSurface, *controlAs<QLabel>(QStringLiteral("PicGermanyMini")), QPoint(0, 0));
    drawOnWelcomePage(QStringLiteral("PicIso"));
    m_mapSurface->repaint();
    m_welcomeSurface->repaint();
}

void frmWizard::drawOnWelcomePage(const QString &source) {
    const auto *picture = controlAs<QLabel>(source);
    drawPicture(*m_welcomeSurface, *picture, picture->pos());
}

// The controller picture and the large map share one place; the area from the page's corner to the far
// edges of the map (and a margin beside it) is cleared, so no part of the other picture stays. The stamp
// and badge below it are not touched.
void frmWizard::fillMapArea() {
    const QWidget *page = controlAs<QWidget>(QStringLiteral("MainPic"), 0);
    const QRect map = controlAs<QWidget>(QStringLiteral("PicGermany"))->geometry();
    QPainter painter(&m_welcomeSurface->image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(0, 0, map.right() + 1 + MapAreaMargin, map.bottom() + 1),
                     page->palette().color(page->backgroundRole()));
}

void frmWizard::PicGermanyShow_MouseDown() {
    if (!m_welcomeSurface)
        return; // the page is not painted yet
    fillMapArea();
    drawOnWelcomePage(QStringLiteral("PicGermany"));
    m_welcomeSurface->repaint();
}

void frmWizard::PicGermanyShow_MouseUp() {
    if (!m_welcomeSurface)
        return; // the page is not painted yet
    fillMapArea();
    drawOnWelcomePage(QStringLiteral("PicQLV"));
    m_welcomeSurface->repaint();
}

void frmWizard::CmdHelp_Click() {
    modHelp::ShowHelpFile();
}

// The tips name the maker as its company label does.
void frmWizard::showContactTips() {
    const QString company = maker::companyName();
    controlAs<QLabel>(QStringLiteral("lblWeb"))->setToolTip(LanguageText[msg::WebPageTip].arg(company));
    controlAs<QLabel>(QStringLiteral("lblEmail"))->setToolTip(LanguageText[msg::MailTip].arg(company));
}

void frmWizard::lblWeb_Click() {
    modHelp::OpenHomepage();
}

void frmWizard::lblEmail_Click() {
    modHelp::OpenMailTo();
}
