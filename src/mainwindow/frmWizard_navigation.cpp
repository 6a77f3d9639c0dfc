#include "mainwindow/BusGroupPage.h"
#include "mainwindow/BusObjectPage.h"
#include "mainwindow/ConnectionPage.h"
#include "mainwindow/HeaderStrip.h"
#include "mainwindow/OverviewPage.h"
#include "mainwindow/RoomZonePage.h"
#include "mainwindow/WelcomePage.h"
#include "mainwindow/WizardControls.h"
#include "mainwindow/frmWizard.h"

#include "link/modRS232.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>

namespace {

using modLanguage::LanguageText;

constexpr int LastPage = frmWizard::PageCount - 1;
// The titles of the pages after the welcome page, which has none.
constexpr int pageTitles[LastPage] = {msg::PageConnection, msg::PageRoom, msg::PageBusGroups,
                                      msg::PageBusValues, msg::PageBusOverview};

const QPoint welcomeSeparator{0, 66};
const QPoint connectionSeparator{0, 42};
const QPoint pageSeparator{-6, 42};

QList<QWidget *> fileButtons(const wizard::WindowFrame &frame) {
    return {frame.cmdNew, frame.cmdLoadSave[0], frame.cmdRecentFileList, frame.cmdLoadSave[1],
            frame.CmdFileInfo};
}

// Tab reads the window as its user does: the help button at the top right of the header, the page, then
// the bottom bar from left to right, the file buttons before the navigation.
QList<QWidget *> readingOrder(const wizard::WindowFrame &frame, const wizard::WizardPage &page) {
    QList<QWidget *> order{frame.CmdHelp};
    order << page.tabOrder() << fileButtons(frame);
    wizard::appendAll(order, frame.cmdNavi);
    return order;
}

} // namespace

void frmWizard::cmdNavi_Click(int Index) {
    // Quit asks before anything of the page changes: while the question waits, the window behind it looks as
    // it did, and a No leaves it so.
    if (Index == 2) {
        (void)close();
        return;
    }
    setCursor(Qt::WaitCursor);
    const int oldPage = NavIndex;
    QPushButton *back = m_frame.cmdNavi[0];
    QPushButton *next = m_frame.cmdNavi[1];
    // Back and Next take the keys to the new page (focusPageStart). On the way they would be handed along the
    // window as the page in view is hidden and the button pressed disabled, and a screen reader would
    // announce every control they pass.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    back->setEnabled(false);
    next->setEnabled(false);
    setFileControlsVisible(false, false);

    if (Index == 0)
        --NavIndex;
    else
        ++NavIndex;
    // Next on the overview starts the round again at the connection page, not at the welcome page.
    if (NavIndex == PageCount && oldPage == LastPage)
        NavIndex = 1;

    if (NavIndex <= 0) {
        NavIndex = 0;
        back->setEnabled(false);
        next->setText(LanguageText[msg::Next]);
    } else if (NavIndex == LastPage) {
        back->setEnabled(true);
        next->setText(LanguageText[msg::ToStart]);
    } else {
        back->setEnabled(true);
        next->setText(LanguageText[msg::Next]);
    }
    ShowPage(NavIndex);
    next->setEnabled(true);
    unsetCursor();
    // The keys go on where the new page begins, not on the bottom bar the page was changed from.
    if (NavIndex != oldPage)
        focusPageStart();
}

void frmWizard::ShowPage(int page) {
    m_pages->setCurrentIndex(page);
    showHeaderFor(page);
    showFileControlsFor(page);
    for (wizard::WizardPage *each : pages())
        each->showPortState(modRS232::PortIsOpen());
    SetPageTabOrder(page);
}

void frmWizard::showHeaderFor(int page) {
    QLabel *logo = m_frame.ImgLogo;
    QLabel *banner = m_frame.imgBanner;
    QLabel *caption1 = m_frame.lblCaption1;
    QLabel *caption2 = m_frame.lblCaption2;
    if (page == 0) {
        logo->show();
        m_header->moveSeparator(welcomeSeparator);
        banner->hide();
        caption1->hide();
        caption2->hide();
        return;
    }
    caption1->setText(LanguageText[msg::Page] + QLatin1Char(' ') + QString::number(page + 1));
    caption2->setText(LanguageText[pageTitles[page - 1]]);
    if (page == LastPage)
        m_overview->FillEIBKNXList();
    logo->hide();
    m_header->moveSeparator(page == 1 ? connectionSeparator : pageSeparator);
    banner->show();
    caption1->show();
    caption2->show();
}

void frmWizard::showFileControlsFor(int page) {
    setFileControlsVisible(page == 1, page >= 1);
}

void frmWizard::setFileControlsVisible(bool loadSide, bool saveSide) {
    m_frame.lblFileOption->setVisible(loadSide);
    m_frame.cmdNew->setVisible(loadSide);
    m_frame.cmdRecentFileList->setVisible(loadSide);
    m_frame.cmdLoadSave[0]->setVisible(loadSide);
    m_frame.cmdLoadSave[1]->setVisible(saveSide);
    m_frame.CmdFileInfo->setVisible(saveSide);
}

// The window's controls in reading order lead the tab sequence; every other control (those of the hidden
// pages) keeps its place relative to the others.
void frmWizard::SetPageTabOrder(int page) {
    QList<QPointer<QWidget>> sequence;
    for (QWidget *widget : readingOrder(m_frame, *pages()[page]))
        sequence << widget;
    for (const QPointer<QWidget> &widget : std::as_const(m_tabSequence)) {
        if (widget && !sequence.contains(widget))
            sequence << widget;
    }
    m_tabSequence = sequence;
    for (qsizetype position = 1; position < m_tabSequence.size(); ++position)
        QWidget::setTabOrder(m_tabSequence[position - 1], m_tabSequence[position]);
}

// The window takes the keyboard back from the box that asked, whether or not the desktop gives it back, and
// the focus frame shows where the keys act: the window may become active only after the focus was set,
// and the focus then arrives as the window's own, which shows no frame.
void frmWizard::focusPageStart() {
    for (QWidget *control : pages()[NavIndex]->tabOrder()) {
        if (control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)) {
            activateWindow();
            control->setFocus(Qt::ShortcutFocusReason);
            setAttribute(Qt::WA_KeyboardFocusChange);
            return;
        }
    }
}

void frmWizard::SetHandCursors() {
    QList<QWidget *> controls = fileButtons(m_frame);
    controls << m_frame.CmdHelp;
    wizard::appendAll(controls, m_frame.cmdNavi);
    for (const wizard::WizardPage *page : pages())
        controls << page->handCursorControls();
    for (QWidget *widget : std::as_const(controls))
        widget->setCursor(Qt::PointingHandCursor);
}

std::array<wizard::WizardPage *, frmWizard::PageCount> frmWizard::pages() const {
    return {m_welcome, m_connection, m_roomZone, m_busGroups, m_busObjects, m_overview};
}
