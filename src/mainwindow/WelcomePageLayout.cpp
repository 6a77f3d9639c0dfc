#include "mainwindow/WelcomePageControls.h"
#include "mainwindow/WizardControls.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace wizard {

namespace {

constexpr int Left = 24;
constexpr int Top = 24;
constexpr int InfoLeft = 480;
// Room around the flag's picture for the frame that shows the focus.
constexpr int FlagMargin = 4;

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

// The globe, flat until the pointer or the focus is on it. Its caption, which the form texts give, is not
// shown but names it to screen readers; the tip speaks both languages, for a user who cannot read the
// current one.
QToolButton *languageFlag(QWidget &page) {
    const QString file = QStringLiteral("language.svg");
    auto *flag = make<QToolButton>(&page, QStringLiteral("imgFlag"));
    flag->setToolButtonStyle(Qt::ToolButtonIconOnly);
    flag->setAutoRaise(true);
    flag->setIcon(QIcon(QStringLiteral(":/pictures/") + file));
    flag->setIconSize(naturalSize(file));
    flag->setFixedSize(naturalSize(file) + QSize(FlagMargin, FlagMargin) * 2);
    flag->setToolTip(QStringLiteral("Sprache/Language"));
    // The style's own focus mark on a flat button is too faint to find the flag by.
    flag->setStyleSheet(
        QStringLiteral("QToolButton:focus { border: 2px solid palette(highlight); border-radius: 3px; }"));
    return flag;
}

} // namespace

WelcomePageControls buildWelcomePage(QWidget &page) {
    WelcomePageControls controls;
    // The pictures are painted onto the page from these hidden sources, at the sources' own places.
    controls.PicQLV =
        hiddenSource(page, QStringLiteral("PicQLV"), QStringLiteral("welcome-controller.svg"), {Left, Top});
    controls.PicGermany =
        hiddenSource(page, QStringLiteral("PicGermany"), QStringLiteral("welcome-map.svg"), {Left, Top});
    controls.PicStemp = hiddenSource(page, QStringLiteral("PicStemp"), QStringLiteral("welcome-stamp.svg"),
                                     {Left, Top + 300});
    controls.PicIso = hiddenSource(page, QStringLiteral("PicIso"), QStringLiteral("welcome-badge.svg"),
                                   {Left + 170, Top + 308});
    controls.PicGermanyMini =
        hiddenSource(page, QStringLiteral("PicGermanyMini"), QStringLiteral("welcome-map-small.svg"), {0, 0});

    controls.PicGermanyShow = make<QLabel>(&page, QStringLiteral("PicGermanyShow"));
    controls.PicGermanyShow->setGeometry(InfoLeft + 330, Top, 80, 100);
    controls.PicGermanyShow->setCursor(Qt::PointingHandCursor);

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
    controls.lblWeb = link(page, QStringLiteral("lblWeb"), linksTop);
    controls.lblEmail = link(page, QStringLiteral("lblEmail"), controls.lblWeb->geometry().bottom() + 6);

    const int flagTop = controls.lblWeb->geometry().bottom() + 48;
    QToolButton *flag = languageFlag(page);
    // The globe itself lines up with the texts; its margin lies outside them.
    flag->move(InfoLeft - FlagMargin, flagTop - FlagMargin);
    controls.imgFlag = flag;
    auto *flagLabel = make<QLabel>(&page, QStringLiteral("lblFlag"));
    flagLabel->setText(QStringLiteral("Sprache Language"));
    flagLabel->setGeometry(QRect(QPoint(InfoLeft, flag->geometry().bottom() - FlagMargin + 4),
                                 flagLabel->sizeHint().expandedTo(QSize(200, 0))));

    auto *version = make<QLabel>(&page, QStringLiteral("lblVersionInfo"));
    version->setGeometry(InfoLeft, flagLabel->geometry().bottom() + 24, 320, version->sizeHint().height());
    controls.lblVersionInfo = version;
    return controls;
}

QList<QWidget *> tabOrder(const WelcomePageControls &page) {
    return {page.imgFlag};
}

} // namespace wizard
