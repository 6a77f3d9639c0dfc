/*
 * Builds the wizard's main window in code and wires the handlers that need its widgets.
 * buildWindow stacks a header strip, the six pages in a QStackedLayout, a separator and the bottom
 * bar in one column, then adds the menus and the hidden logo holders. Each widget pointer is
 * stored in m_frame as it is made, and the handlers in the other files reach the controls through
 * those fields. connectHandlers and recordDesignTabOrder work on these widgets, so buildWindow has
 * to run before either of them.
 */
#include "mainwindow/BusGroupPage.h"
#include "mainwindow/BusObjectPage.h"
#include "mainwindow/CompactButton.h"
#include "mainwindow/ConnectionPage.h"
#include "mainwindow/HeaderStrip.h"
#include "mainwindow/OverviewPage.h"
#include "mainwindow/RoomZonePage.h"
#include "mainwindow/WelcomePage.h"
#include "mainwindow/WizardControls.h"
#include "mainwindow/frmWizard.h"

#include "controls/RunGate.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using platform::NoIndex;

// Number of entries in the set-option menu; they get indexes 0 to 6 under the shared name
// mnuSetAll.
constexpr int MenuSetAllItems = 7;
// Height of a picture button; its width is six pixels more, so each one is 36 by 30.
constexpr int PictureButtonSize = 30;
constexpr int FileButtonWidth = 64;
constexpr int NavigationButtonWidth = 90;

// The picture is loaded into a throwaway label with setPicture and its pixmap becomes the icon;
// the icon takes the picture's natural size while the button keeps its fixed size.
QPushButton *pictureButton(QWidget *parent, const QString &name, int index, const QString &file) {
    auto *button = wizard::make<QPushButton>(parent, name, index);
    QLabel probe;
    wizard::setPicture(probe, file);
    button->setIcon(QIcon(probe.pixmap()));
    button->setIconSize(wizard::naturalSize(file));
    button->setFixedSize(PictureButtonSize + 6, PictureButtonSize);
    return button;
}

// Every lamp starts with the disconnected picture; showLamp swaps it when a connection comes up or
// goes down.
QLabel *lamp(QWidget *parent, const QString &name) {
    return wizard::picture(parent, name, NoIndex, QStringLiteral("lamp-disconnected.svg"));
}

} // namespace

void frmWizard::buildWindow() {
    setWindowTitle(QStringLiteral("Tolvex"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/app-icon.svg")));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("picMain"));
    setCentralWidget(central);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header strip owns the logo, banner, captions and help button; m_frame only keeps
    // pointers to them, taken right after the strip is made.
    m_header = new HeaderStrip(central);
    column->addWidget(m_header);
    m_frame.ImgLogo = m_header->logo();
    m_frame.imgBanner = m_header->banner();
    m_frame.lblCaption1 = m_header->caption1();
    m_frame.lblCaption2 = m_header->caption2();
    m_frame.CmdHelp = m_header->helpButton();

    m_welcome = new wizard::WelcomePage(*this, central);
    m_connection = new wizard::ConnectionPage(*this, central);
    m_roomZone = new wizard::RoomZonePage(*this, central);
    m_busGroups = new wizard::BusGroupPage(*this, central);
    m_busObjects = new wizard::BusObjectPage(*this, central);
    m_overview = new wizard::OverviewPage(*this, central);
    // The pages are copied into MainPic in the order pages() returns and added to the stack in
    // that same order, so an index into MainPic is also the stack's index; std::copy needs MainPic
    // to have at least as many slots as pages() returns.
    const auto all = pages();
    std::copy(all.begin(), all.end(), m_frame.MainPic.begin());
    m_pages = new QStackedLayout;
    for (QWidget *panel : m_frame.MainPic)
        m_pages->addWidget(panel);
    // Stretch factor 1 gives the page stack all spare height, so the header and the bottom bar
    // keep their own heights when the window grows.
    column->addLayout(m_pages, 1);

    column->addWidget(wizard::separator(central, QStringLiteral("FrameButtom")));
    column->addWidget(buildBottomBar());

    buildMenus();
    buildHiddenHolders();
    resize(1000, 720);
}

// The bottom row runs left to right: the file label and buttons, a stretch, the lamp and
// connection labels, then the navigation buttons.
QWidget *frmWizard::buildBottomBar() {
    auto *bar = wizard::make<QWidget>(centralWidget(), QStringLiteral("picOptions"));
    auto *row = new QHBoxLayout(bar);
    // The bar holds all of its texts, the maker's name whole, on a screen 1024 pixels wide.
    row->setContentsMargins(8, 6, 8, 8);

    m_frame.picOptions = bar;
    m_frame.lblFileOption = wizard::make<QLabel>(bar, QStringLiteral("lblFileOption"));
    row->addWidget(m_frame.lblFileOption);
    m_frame.cmdNew =
        wizard::make<CompactButton>(bar, QStringLiteral("cmdNew"), NoIndex, QSize(FileButtonWidth, 0));
    row->addWidget(m_frame.cmdNew);
    // Load and save share the name cmdLoadSave with indexes 0 and 1; cmdLoadSave_Click treats
    // index 1 as save, so the two indexes must stay as they are.
    m_frame.cmdLoadSave[0] =
        wizard::make<CompactButton>(bar, QStringLiteral("cmdLoadSave"), 0, QSize(FileButtonWidth, 0));
    row->addWidget(m_frame.cmdLoadSave[0]);
    m_frame.cmdRecentFileList =
        pictureButton(bar, QStringLiteral("cmdRecentFileList"), NoIndex, QStringLiteral("recent-files.svg"));
    row->addWidget(m_frame.cmdRecentFileList);
    m_frame.cmdLoadSave[1] =
        wizard::make<CompactButton>(bar, QStringLiteral("cmdLoadSave"), 1, QSize(FileButtonWidth, 0));
    row->addWidget(m_frame.cmdLoadSave[1]);
    m_frame.CmdFileInfo =
        pictureButton(bar, QStringLiteral("CmdFileInfo"), NoIndex, QStringLiteral("file-info.svg"));
    row->addWidget(m_frame.CmdFileInfo);
    // The stretch takes the spare width and pushes the lamp, the labels and the navigation buttons
    // to the right edge.
    row->addStretch(1);

    m_frame.shpRS232ConnectionLED = lamp(bar, QStringLiteral("shpRS232ConnectionLED"));
    row->addWidget(m_frame.shpRS232ConnectionLED);
    m_frame.lblRS232Connection = wizard::make<QLabel>(bar, QStringLiteral("lblRS232Connection"));
    row->addWidget(m_frame.lblRS232Connection);
    row->addSpacing(8);
    // A framed, centred label at least 28 pixels wide; it is only placed in the row, and no
    // m_frame field points to it.
    auto *ip = wizard::make<QLabel>(bar, QStringLiteral("shpIPConnection"));
    ip->setFrameShape(QFrame::StyledPanel);
    ip->setAlignment(Qt::AlignCenter);
    ip->setMinimumWidth(28);
    row->addWidget(ip);
    auto *maker = wizard::make<QLabel>(bar, QStringLiteral("lblZebrint"));
    maker->setForegroundRole(QPalette::PlaceholderText);
    maker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(maker);
    row->addSpacing(8);

    auto &navigation = m_frame.cmdNavi;
    for (int index = 0; index < int(navigation.size()); ++index) {
        navigation[index] = wizard::make<CompactButton>(bar, QStringLiteral("cmdNavi"), index,
                                                        QSize(NavigationButtonWidth, 0));
        row->addWidget(navigation[index]);
    }
    // The first navigation button starts disabled, and the second starts as the default button,
    // drawn bold.
    navigation[0]->setEnabled(false);
    QFont bold = navigation[1]->font();
    bold.setBold(true);
    navigation[1]->setFont(bold);
    navigation[1]->setDefault(true);

    // Nothing of the file side is offered on the welcome page the window opens with.
    setFileControlsVisible(false, false);
    return bar;
}

// Three popup menus are parented to the window; only the language and recent-file menus are kept
// in m_frame, and the set-option menu keeps no pointer here.
void frmWizard::buildMenus() {
    auto *language = wizard::make<QMenu>(this, QStringLiteral("mnuLanguage"));
    m_frame.mnuLanguage = language;
    for (int entry = 0; entry < int(m_frame.mnuLanguageList.size()); ++entry) {
        m_frame.mnuLanguageList[entry] =
            wizard::make<QAction>(language, QStringLiteral("mnuLanguageList"), entry);
        language->addAction(m_frame.mnuLanguageList[entry]);
    }

    auto *recent = wizard::make<QMenu>(this, QStringLiteral("mnuRFileList"));
    m_frame.mnuRFileList = recent;
    // A file-info entry and a spacer come before the recent-file actions, so within the menu each
    // recent file sits two places after its index in mnuRecentFileList.
    recent->addAction(wizard::make<QAction>(recent, QStringLiteral("mnuFileinfo")));
    recent->addAction(wizard::make<QAction>(recent, QStringLiteral("mnuSpace01")));
    for (int entry = 0; entry < int(m_frame.mnuRecentFileList.size()); ++entry) {
        m_frame.mnuRecentFileList[entry] =
            wizard::make<QAction>(recent, QStringLiteral("mnuRecentFileList"), entry);
        recent->addAction(m_frame.mnuRecentFileList[entry]);
    }

    auto *setOption = wizard::make<QMenu>(this, QStringLiteral("mnuSetOption"));
    for (int entry = 0; entry < MenuSetAllItems; ++entry)
        setOption->addAction(wizard::make<QAction>(setOption, QStringLiteral("mnuSetAll"), entry));
}

// logos has two entries, so imgLogoHold must hold no more than two holders for logos[element] to
// stay in range; element 0 gets the first picture and element 1 the second.
void frmWizard::buildHiddenHolders() {
    const QString logos[] = {QStringLiteral("logo-de.svg"), QStringLiteral("logo-en.svg")};
    for (int element = 0; element < int(m_frame.imgLogoHold.size()); ++element) {
        QLabel *holder =
            wizard::picture(centralWidget(), QStringLiteral("imgLogoHold"), element, logos[element]);
        holder->hide();
        m_frame.imgLogoHold[element] = holder;
    }
}

// Connects the navigation buttons and language entries with their indexes captured, then the
// signals between the connection and room/zone pages.
void frmWizard::connectHandlers() {
    // The pages can be turned and the program left during a run; a language chosen meanwhile only asks for
    // the close that makes it take effect.
    for (int index = 0; index < int(m_frame.cmdNavi.size()); ++index) {
        runs::connectAtHand(m_frame.cmdNavi[index], &QPushButton::clicked, this,
                            [this, index] { cmdNavi_Click(index); });
    }
    for (int index = 0; index < int(m_frame.mnuLanguageList.size()); ++index) {
        runs::connectAtHand(m_frame.mnuLanguageList[index], &QAction::triggered, this,
                            [this, index] { mnuLanguageList_Click(index); });
    }
    // The room/zone page polls the controller only while one is connected, and shows the mode flags a
    // connection has read.
    connect(m_connection, &wizard::ConnectionPage::controllerConnected, m_roomZone,
            &wizard::RoomZonePage::setVideoPriorityPoll);
    connect(m_connection, &wizard::ConnectionPage::controllerOptionsRead, m_roomZone,
            &wizard::RoomZonePage::showControllerOptions);
}

// The window's design order of the tab sequence: the order in which the focus chain meets the controls.
void frmWizard::recordDesignTabOrder() {
    // Cleared first, so a second call records the chain afresh instead of appending to the old
    // one.
    m_tabSequence.clear();
    // Walks the focus chain from the widget after the window until it comes back to the window or
    // reaches null; only widgets whose focus policy includes Tab focus are kept, so click-only and
    // no-focus widgets are left out of the sequence.
    for (QWidget *widget = nextInFocusChain(); widget && widget != this;
         widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            m_tabSequence << widget;
    }
}
