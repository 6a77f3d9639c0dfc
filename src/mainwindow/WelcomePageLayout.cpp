#include "mainwindow/WizardControls.h"
#include "mainwindow/WizardPages.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace wizard {

namespace {

constexpr int Left = 24;
constexpr int Top = 24;
constexpr int InfoLeft = 480;

QLabel *hiddenSource(QWidget &page, const QString &name, const QString &file, QPoint at) {
    QLabel *source = picture(&page, name, platform::NoIndex, file);
    source->move(at);
    source->hide();
    return source;
}

QLabel *link(QWidget &page, const QString &name, int top) {
    auto *label = make<QLabel>(&page, name);
    QFont font = label->font();
    font.setPointSizeF(9.75);
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    setTextColour(*label, QColor(0, 0, 192));
    label->setGeometry(InfoLeft, top, 320, label->sizeHint().height());
    return label;
}

} // namespace

void buildWelcomePage(QWidget &page) {
    // The pictures are painted onto the page from these hidden sources, at the sources' own places.
    hiddenSource(page, QStringLiteral("PicQLV"), QStringLiteral("welcome-controller.svg"), {Left, Top});
    hiddenSource(page, QStringLiteral("PicGermany"), QStringLiteral("welcome-map.svg"), {Left, Top});
    hiddenSource(page, QStringLiteral("PicStemp"), QStringLiteral("welcome-stamp.svg"), {Left, Top + 300});
    hiddenSource(page, QStringLiteral("PicIso"), QStringLiteral("welcome-badge.svg"),
                 {Left + 170, Top + 308});
    hiddenSource(page, QStringLiteral("PicGermanyMini"), QStringLiteral("welcome-map-small.svg"), {0, 0});

    auto *mapShow = make<QLabel>(&page, QStringLiteral("PicGermanyShow"));
    mapShow->setGeometry(InfoLeft + 330, Top, 80, 100);
    mapShow->setCursor(Qt::PointingHandCursor);

    auto *address = make<QPlainTextEdit>(&page, QStringLiteral("txtInfoAdress"));
    address->setReadOnly(true);
    address->setFrameShape(QFrame::NoFrame);
    address->setFocusPolicy(Qt::NoFocus);
    address->setBackgroundRole(QPalette::Button);
    address->viewport()->setBackgroundRole(QPalette::Button);
    address->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    address->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont addressFont = address->font();
    addressFont.setPointSizeF(9.75);
    addressFont.setBold(true);
    address->setFont(addressFont);
    address->setGeometry(InfoLeft, Top, 320, 11 * address->fontMetrics().lineSpacing());

    const int linksTop = address->geometry().bottom() + 12;
    QLabel *web = link(page, QStringLiteral("lblWeb"), linksTop);
    link(page, QStringLiteral("lblEmail"), web->geometry().bottom() + 6);

    const int flagTop = web->geometry().bottom() + 48;
    QLabel *flag =
        picture(&page, QStringLiteral("imgFlag"), platform::NoIndex, QStringLiteral("language.svg"));
    flag->move(InfoLeft, flagTop);
    flag->setToolTip(QStringLiteral("Sprache/Language"));
    auto *flagLabel = make<QLabel>(&page, QStringLiteral("lblFlag"));
    flagLabel->setText(QStringLiteral("Sprache Language"));
    flagLabel->setGeometry(QRect(QPoint(InfoLeft, flag->geometry().bottom() + 4),
                                 flagLabel->sizeHint().expandedTo(QSize(200, 0))));

    auto *version = make<QLabel>(&page, QStringLiteral("lblVersionInfo"));
    version->setGeometry(InfoLeft, flagLabel->geometry().bottom() + 24, 320, version->sizeHint().height());
}

} // namespace wizard
