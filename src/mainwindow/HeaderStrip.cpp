#include "mainwindow/HeaderStrip.h"

#include "mainwindow/WizardControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int BannerHeight = 42;
constexpr int HelpSize = 32;
constexpr int Margin = 8;
// The separator is wider than the window, so that a negative left still reaches the right edge.
constexpr int SeparatorOverhang = 12;

QFont boldFont(const QWidget &control, qreal pointSize = 0) {
    QFont font = control.font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

} // namespace

HeaderStrip::HeaderStrip(QWidget *parent)
    : QWidget(parent), m_logo(wizard::make<QLabel>(this, QStringLiteral("ImgLogo"))),
      m_banner(wizard::make<QLabel>(this, QStringLiteral("imgBanner"))),
      m_caption1(wizard::make<QLabel>(this, QStringLiteral("lblCaption1"))),
      m_caption2(wizard::make<QLabel>(this, QStringLiteral("lblCaption2"))),
      m_help(wizard::make<QPushButton>(this, QStringLiteral("CmdHelp"))),
      m_separator(wizard::separator(this, QStringLiteral("FrameTop"))) {
    setObjectName(QStringLiteral("picHeader"));
    setAutoFillBackground(true);

    m_logo->setFixedSize(wizard::naturalSize(QStringLiteral("logo-de.svg")));
    m_banner->setScaledContents(false);
    m_banner->hide();
    m_caption1->setFont(boldFont(*m_caption1));
    m_caption1->hide();
    m_caption2->hide();
    m_help->setFont(boldFont(*m_help, 13.5));
    m_help->setFixedSize(HelpSize, HelpSize);
    m_help->setFocusPolicy(Qt::TabFocus);

    m_banner->lower();
    moveSeparator(QPoint(0, 66));
}

void HeaderStrip::moveSeparator(QPoint topLeft) {
    m_separatorPlace = topLeft;
    placeControls();
}

// The banner keeps its height unless the two header lines need more, as with a large desktop font; the
// separator and everything under it then move down by as much.
int HeaderStrip::bannerHeight() const {
    const int captionsHeight = 2 + captionHeight(*m_caption1) + captionHeight(*m_caption2) + 2;
    return std::max(BannerHeight, captionsHeight);
}

int HeaderStrip::captionHeight(const QLabel &caption) {
    return caption.fontMetrics().height() + 2;
}

void HeaderStrip::showLogoPicture(const QString &file) {
    wizard::setPicture(*m_logo, file, m_logo->size());
}

void HeaderStrip::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeControls();
}

void HeaderStrip::placeControls() {
    const int w = width();
    const int banner = bannerHeight();
    // The logo of the welcome page stands alone; the other pages show the banner with the captions.
    const int separatorTop =
        m_logo->isHidden() ? m_separatorPlace.y() + banner - BannerHeight : m_separatorPlace.y();
    m_separator->move(m_separatorPlace.x(), separatorTop);
    setFixedHeight(separatorTop + m_separator->height());
    m_logo->move(Margin, (separatorTop - m_logo->height()) / 2);
    m_banner->setGeometry(0, 0, w, banner);
    if (w > 0)
        wizard::setPicture(*m_banner, QStringLiteral("banner.svg"), QSize(w, banner));
    const int textWidth = w / 2;
    m_caption1->setGeometry(2 * Margin, 2, textWidth, captionHeight(*m_caption1));
    const int caption2Top = std::max(BannerHeight / 2 - 1, m_caption1->geometry().bottom() + 1);
    m_caption2->setGeometry(2 * Margin, caption2Top, textWidth, captionHeight(*m_caption2));
    m_help->move(w - HelpSize - Margin, (banner - HelpSize) / 2);
    m_separator->resize(w + SeparatorOverhang, m_separator->height());
    m_separator->raise();
}
