#include "mainwindow/CompactButton.h"
#include "mainwindow/HeaderStrip.h"
#include "mainwindow/WizardControls.h"
#include "mainwindow/WizardPages.h"
#include "mainwindow/frmWizard.h"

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

namespace {

using platform::NoIndex;

constexpr int MenuLanguages = 5;
constexpr int MenuRecentFiles = 5;
constexpr int MenuSetAllItems = 7;
constexpr int PictureButtonSize = 30;
constexpr int FileButtonWidth = 64;
constexpr int NavigationButtonWidth = 90;

QPushButton *pictureButton(QWidget *parent, const QString &name, int index, const QString &file) {
    auto *button = wizard::make<QPushButton>(parent, name, index);
    QLabel probe;
    wizard::setPicture(probe, file);
    button->setIcon(QIcon(probe.pixmap()));
    button->setIconSize(wizard::naturalSize(file));
    button->setFixedSize(PictureButtonSize + 6, PictureButtonSize);
    return button;
}

QLabel *lamp(QWidget *parent, const QString &name) {
    return wizard::picture(parent, name, NoIndex, QStringLiteral("lamp-disconnected.svg"));
}

// Clicks on a picture control (a label) reach the window as a plain callback.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject *parent, std::function<void()> onClick)
        : QObject(parent), m_onClick(std::move(onClick)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            m_onClick();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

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

    m_header = new HeaderStrip(central);
    column->addWidget(m_header);

    m_pages = new QStackedLayout;
    // Page by page: the panel MainPic(n) is made, laid out and stacked.
    const auto addPage = [this, central](const std::function<void(QWidget &)> &layOut) {
        auto *panel = wizard::make<QWidget>(central, QStringLiteral("MainPic"), m_pages->count());
        layOut(*panel);
        m_pages->addWidget(panel);
    };
    addPage(wizard::buildWelcomePage);
    addPage(wizard::buildConnectionPage);
    addPage([this](QWidget &panel) { m_roomZone = wizard::buildRoomZonePage(panel); });
    addPage([this](QWidget &panel) { m_busGroups = wizard::buildBusGroupPage(panel); });
    addPage([this](QWidget &panel) { m_busObjects = wizard::buildBusObjectPage(panel); });
    addPage([this](QWidget &panel) { m_overview = wizard::buildOverviewPage(panel); });
    column->addLayout(m_pages, 1);

    column->addWidget(wizard::separator(central, QStringLiteral("FrameButtom")));
    column->addWidget(buildBottomBar());

    buildMenus();
    buildHiddenHolders();
    resize(1000, 720);
}

QWidget *frmWizard::buildBottomBar() {
    auto *bar = wizard::make<QWidget>(centralWidget(), QStringLiteral("picOptions"));
    auto *row = new QHBoxLayout(bar);
    // The bar holds all of its texts, the maker's name whole, on a screen 1024 pixels wide.
    row->setContentsMargins(8, 6, 8, 8);

    row->addWidget(wizard::make<QLabel>(bar, QStringLiteral("lblFileOption")));
    row->addWidget(
        wizard::make<CompactButton>(bar, QStringLiteral("cmdNew"), NoIndex, QSize(FileButtonWidth, 0)));
    row->addWidget(
        wizard::make<CompactButton>(bar, QStringLiteral("cmdLoadSave"), 0, QSize(FileButtonWidth, 0)));
    row->addWidget(
        pictureButton(bar, QStringLiteral("cmdRecentFileList"), NoIndex, QStringLiteral("recent-files.svg")));
    row->addWidget(
        wizard::make<CompactButton>(bar, QStringLiteral("cmdLoadSave"), 1, QSize(FileButtonWidth, 0)));
    row->addWidget(
        pictureButton(bar, QStringLiteral("CmdFileInfo"), NoIndex, QStringLiteral("file-info.svg")));
    row->addStretch(1);

    row->addWidget(lamp(bar, QStringLiteral("shpRS232ConnectionLED")));
    row->addWidget(wizard::make<QLabel>(bar, QStringLiteral("lblRS232Connection")));
    row->addSpacing(8);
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

    QPushButton *navigation[3] = {};
    for (int index = 0; index < 3; ++index) {
        navigation[index] = wizard::make<CompactButton>(bar, QStringLiteral("cmdNavi"), index,
                                                        QSize(NavigationButtonWidth, 0));
        row->addWidget(navigation[index]);
    }
    navigation[0]->setEnabled(false);
    QFont bold = navigation[1]->font();
    bold.setBold(true);
    navigation[1]->setFont(bold);
    navigation[1]->setDefault(true);

    // Nothing of the file side is offered on the welcome page the window opens with.
    for (QWidget *fileControl : bar->findChildren<QWidget *>()) {
        const QString name = fileControl->objectName();
        if (name == QLatin1String("lblFileOption") || name == QLatin1String("cmdNew") ||
            name == QLatin1String("cmdLoadSave") || name == QLatin1String("cmdRecentFileList") ||
            name == QLatin1String("CmdFileInfo"))
            fileControl->hide();
    }
    return bar;
}

void frmWizard::buildMenus() {
    auto *language = wizard::make<QMenu>(this, QStringLiteral("mnuLanguage"));
    for (int entry = 0; entry < MenuLanguages; ++entry)
        language->addAction(wizard::make<QAction>(language, QStringLiteral("mnuLanguageList"), entry));

    auto *recent = wizard::make<QMenu>(this, QStringLiteral("mnuRFileList"));
    recent->addAction(wizard::make<QAction>(recent, QStringLiteral("mnuFileinfo")));
    recent->addAction(wizard::make<QAction>(recent, QStringLiteral("mnuSpace01")));
    for (int entry = 0; entry < MenuRecentFiles; ++entry)
        recent->addAction(wizard::make<QAction>(recent, QStringLiteral("mnuRecentFileList"), entry));

    auto *setOption = wizard::make<QMenu>(this, QStringLiteral("mnuSetOption"));
    for (int entry = 0; entry < MenuSetAllItems; ++entry)
        setOption->addAction(wizard::make<QAction>(setOption, QStringLiteral("mnuSetAll"), entry));
}

void frmWizard::buildHiddenHolders() {
    const QString logos[] = {QStringLiteral("logo-de.svg"), QStringLiteral("logo-en.svg")};
    for (int element = 0; element < 2; ++element) {
        QLabel *holder =
            wizard::picture(centralWidget(), QStringLiteral("imgLogoHold"), element, logos[element]);
        holder->hide();
    }
}

void frmWizard::connectHandlers() {
    for (int index = 0; index < 3; ++index) {
        connect(controlAs<QPushButton>(QStringLiteral("cmdNavi"), index), &QPushButton::clicked, this,
                [this, index] { cmdNavi_Click(index); });
    }
    for (int index = 0; index < MenuLanguages; ++index) {
        connect(controlAs<QAction>(QStringLiteral("mnuLanguageList"), index), &QAction::triggered, this,
                [this, index] { mnuLanguageList_Click(index); });
    }
    controlAs<QWidget>(QStringLiteral("imgFlag"))->installEventFilter(new ClickFilter(this, [this] {
        imgFlag_Click();
    }));
    connect(controlAs<QPushButton>(QStringLiteral("cmdEditExpanded")), &QPushButton::clicked, this,
            &frmWizard::cmdEditExpanded_Click);
    connect(controlAs<QPushButton>(QStringLiteral("cmdEditZEBBus")), &QPushButton::clicked, this,
            &frmWizard::cmdEditZEBBus_Click);
    connect(controlAs<QPushButton>(QStringLiteral("cmdEditLAN")), &QPushButton::clicked, this,
            &frmWizard::cmdEditLAN_Click);
    connect(controlAs<QPushButton>(QStringLiteral("cmdSearchCom")), &QPushButton::clicked, this,
            &frmWizard::cmdSearchCom_Click);
    connect(controlAs<QPushButton>(QStringLiteral("cmdSearchStopCOM")), &QPushButton::clicked, this,
            &frmWizard::cmdSearchStopCOM_Click);
    connect(controlAs<QPushButton>(QStringLiteral("cmdPortClose")), &QPushButton::clicked, this,
            &frmWizard::cmdPortClose_Click);
    // Code that selects an entry raises the handler as a click does.
    connect(controlAs<QComboBox>(QStringLiteral("Combo5")), &QComboBox::currentIndexChanged, this,
            &frmWizard::Combo5_Click);
    connectRoomPage();
    connectBusPageHandlers();
    connect(controlAs<QPushButton>(QStringLiteral("cmdQLVRefreshAll")), &QPushButton::clicked, this,
            &frmWizard::cmdQLVRefreshAll_Click);
    connect(controlAs<QPushButton>(QStringLiteral("cmdQLVRefreshStop")), &QPushButton::clicked, this,
            &frmWizard::cmdQLVRefreshStop_Click);
    connect(controlAs<QPushButton>(QStringLiteral("CmdFactory")), &QPushButton::clicked, this,
            &frmWizard::CmdFactory_Click);
    connect(controlAs<QPushButton>(QStringLiteral("cmdReset")), &QPushButton::clicked, this,
            &frmWizard::cmdReset_Click);
}

// The window's design order of the tab sequence: the order in which the focus chain meets the controls.
void frmWizard::recordDesignTabOrder() {
    m_tabSequence.clear();
    for (QWidget *widget = nextInFocusChain(); widget && widget != this;
         widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            m_tabSequence << widget;
    }
}
