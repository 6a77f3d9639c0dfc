#include "mainwindow/frmWizard.h"

#include "mainwindow/ConnectionPage.h"
#include "mainwindow/RoomZonePage.h"

#include "controls/BalloonTipWindow.h" // the tip object holds a pointer to its window
#include "controls/CBalloonToolTip.h"
#include "controls/RunGate.h"
#include "link/modRS232.h"
#include "project/ProjectDefaults.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

// The pictures are compiled into this library; a static library's resources need an explicit start.
static void initPictures() {
    Q_INIT_RESOURCE(pictures);
}

frmWizard::frmWizard(QWidget *parent) : QMainWindow(parent) {
    initPictures();
    setObjectName(QStringLiteral("frmWizard"));
    m_screenSize = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize();
    };
    buildWindow();
    indexControls();
    connectHandlers();
    connectFileAndWelcomeHandlers();
    recordDesignTabOrder();
    watchForLostPort();
}

frmWizard::~frmWizard() {
    modRS232::setPortLostHandler(nullptr);
}

QObject *frmWizard::control(const QString &name, int index) const {
    return m_controls.value(index == platform::NoIndex
                                ? name
                                : name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'));
}

// The tests look controls up by name again and again; one table built after the layout keeps each lookup
// from searching the whole object tree.
void frmWizard::indexControls() {
    m_controls.clear();
    const QList<QObject *> all = findChildren<QObject *>();
    for (QObject *object : all) {
        if (object->objectName().isEmpty())
            continue;
        const QVariant index = object->property(platform::ControlIndexProperty);
        const QString key = index.isValid() ? object->objectName() + QLatin1Char('(') +
                                                  QString::number(index.toInt()) + QLatin1Char(')')
                                            : object->objectName();
        m_controls.insert(key, object);
    }
}

void frmWizard::SetDefaultData() {
    project::SetDefaultData();
}

void frmWizard::refillPages() {
    FillTabCtrl();
    FillCtrl();
}

void frmWizard::FillTabCtrl() {
    m_roomZone->FillTabCtrl();
}

// The way to the service dialog, whatever the connection state.
void frmWizard::lblRS232Connection_DblClick() {
    m_connection->cmdService_Click();
}

void frmWizard::closeEvent(QCloseEvent *event) {
    if (m_ended) {
        event->accept();
        return;
    }
    event->ignore();
    if (m_shuttingDown)
        return;
    // Quit waits for a stop point: during a run the question comes at once, and the run is stopped, not cut.
    // One operation at a time, at one gate: so it does during any run, on the link or not (the LAN login or
    // search), and during a single exchange; a box that waited for its answer would hold them still.
    if (runs::going()) {
        askQuitDuringRun();
        return;
    }
    qint16 cancel = 0;
    Form_Unload(cancel);
    event->setAccepted(cancel == 0);
}

void frmWizard::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (QWindow *handle = windowHandle())
        handle->installEventFilter(this);
}

// The window system's close requests (close box, Alt+F4) reach the window handle first. While the quit
// question is open or the shutdown runs they must go no further: the toolkit takes a request that comes
// in during a close as granted and would end the program without the rest of the shutdown. Once the
// shutdown has ended, the window's own close goes the same way.
bool frmWizard::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Close && m_shuttingDown && !m_ended && watched == windowHandle()) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
