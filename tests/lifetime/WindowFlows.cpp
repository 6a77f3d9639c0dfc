#include "WindowFlows.h"

#include "mainwindow/frmWizard.h"
#include "platform/ControlLookup.h"
#include "platform/ScriptedBoxes.h"
#include "platform/Settings.h"
#include "platform/WidgetBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <ostream>

namespace windowflows {

namespace {

using InWindow = std::function<void(QWidget &window)>;

const QString serviceCode = QStringLiteral("cycles");

QAbstractButton *button(const QObject &window, const char *name, int index = platform::NoIndex) {
    return qobject_cast<QAbstractButton *>(platform::findControl(window, QLatin1String(name), index));
}

QAbstractButton *mainButton(const frmWizard &main, const char *name) {
    return main.controlAs<QAbstractButton>(QLatin1String(name));
}

InWindow pressing(const char *name, int index = platform::NoIndex) {
    return [name, index](QWidget &window) {
        if (QAbstractButton *pressed = button(window, name, index))
            pressed->click();
    };
}

// As the screen shows it: painted whole, with everything that painting makes and keeps.
void letItPaint(QWidget &window) {
    (void)QTest::qWaitForWindowExposed(&window);
}

// Opens a modal window; once it is up and painted, shows it to visit, works in it and closes it. A window
// that never opens leaves nothing behind that could act later.
void openModal(const std::function<void()> &open, const Visit &visit, const InWindow &work,
               const InWindow &close) {
    QWidget *const alreadyOpen = QApplication::activeModalWidget();
    QTimer shown;
    shown.setSingleShot(true);
    QObject::connect(&shown, &QTimer::timeout, [&] {
        QWidget *window = QApplication::activeModalWidget();
        // The opener may serve events before its window is up, while it writes the autosave.
        if (!window || window == alreadyOpen) {
            shown.start(0);
            return;
        }
        letItPaint(*window);
        visit(*window);
        if (work)
            work(*window);
        close(*window);
    });
    shown.start(0);
    open();
}

QWidget *shownTopLevel(const char *name) {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == QLatin1String(name))
            return window;
    return nullptr;
}

// A window that deletes itself when closed is gone once the event loop has run its deletion; the user's
// next click comes after that. A visit may have closed it already.
void throughModeless(QWidget *window, const Visit &visit, const InWindow &close) {
    const QPointer<QWidget> open(window);
    if (open) {
        letItPaint(*open);
        visit(*open);
        if (open)
            close(*open);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's real message and input boxes for the length of a flow, in place of the scripted ones.
class RealBoxes {
public:
    explicit RealBoxes(platform::ScriptedBoxes &scripted) : m_scripted(scripted) {
        platform::setBoxHandler(&m_real);
    }
    ~RealBoxes() { platform::setBoxHandler(&m_scripted); }
    RealBoxes(const RealBoxes &) = delete;
    RealBoxes &operator=(const RealBoxes &) = delete;

private:
    platform::ScriptedBoxes &m_scripted;
    platform::WidgetBoxes m_real;
};

void doubleClickCom(frmWizard &main) {
    if (auto *com = main.controlAs<QWidget>(QStringLiteral("lblRS232Connection")))
        QTest::mouseDClick(com, Qt::LeftButton);
}

void userCommands(frmWizard &main, platform::ScriptedBoxes &, const Visit &visit) {
    throughModal(mainButton(main, "cmdUserCmdEdit"), visit, {}, pressing("Command1"));
}

void characterTable(frmWizard &main, platform::ScriptedBoxes &, const Visit &visit) {
    const InWindow openTable = [&visit](QWidget &editor) {
        throughModal(button(editor, "cmdAscHex", 0), visit, {}, pressing("CmdHex", 0));
    };
    throughModal(mainButton(main, "cmdUserCmdEdit"), visit, openTable, pressing("Command1"));
}

void irCodes(frmWizard &main, platform::ScriptedBoxes &, const Visit &visit) {
    throughModal(mainButton(main, "cmdEditExpanded"), visit, {}, pressing("cmdQuit"));
}

void irBusTable(frmWizard &main, const Visit &visit, const char *opener) {
    const InWindow openTable = [&visit, opener](QWidget &irWindow) {
        throughModal(button(irWindow, opener), visit, {}, pressing("cmdQuit"));
    };
    throughModal(mainButton(main, "cmdEditExpanded"), visit, openTable, pressing("cmdQuit"));
}

void knxIRTable(frmWizard &main, platform::ScriptedBoxes &, const Visit &visit) {
    irBusTable(main, visit, "cmdEIBIRCmd");
}

void makersBusIRTable(frmWizard &main, platform::ScriptedBoxes &, const Visit &visit) {
    irBusTable(main, visit, "cmdZEBBusIRCmd");
}

void lanModule(frmWizard &main, platform::ScriptedBoxes &, const Visit &visit) {
    throughModal(mainButton(main, "cmdEditLAN"), visit, {}, pressCloseBox);
}

void lanSearch(frmWizard &main, platform::ScriptedBoxes &, const Visit &visit) {
    const InWindow openSearch = [&visit](QWidget &lan) {
        throughModal(button(lan, "Command1"), visit, {}, pressCloseBox);
    };
    throughModal(mainButton(main, "cmdEditLAN"), visit, openSearch, pressCloseBox);
}

void busPlaceholder(frmWizard &main, platform::ScriptedBoxes &, const Visit &visit) {
    throughModal(mainButton(main, "cmdEditZEBBus"), visit, {}, pressCloseBox);
}

void fileInfo(frmWizard &main, platform::ScriptedBoxes &, const Visit &visit) {
    if (QAbstractButton *opener = mainButton(main, "CmdFileInfo"))
        opener->click();
    throughModeless(shownTopLevel("frmFileInfo"), visit, pressing("cmdCancel"));
}

// The service window is reached by a double-click on "COM" in the bottom bar and its code.
void service(frmWizard &main, platform::ScriptedBoxes &boxes, const Visit &visit) {
    platform::SaveSetting(QStringLiteral("Service"), QStringLiteral("AccessCode"), serviceCode);
    boxes.answerInput(serviceCode);
    doubleClickCom(main);
    throughModeless(shownTopLevel("frmService"), visit, pressCloseBox);
}

// The prompt for the service code, left with its close box.
void inputBox(frmWizard &main, platform::ScriptedBoxes &boxes, const Visit &visit) {
    const RealBoxes real(boxes);
    openModal([&main] { doubleClickCom(main); }, visit, {}, pressCloseBox);
}

// The box shown beside the windows, modal for none.
QWidget *shownMessageBox() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMessageBox *>(window))
            return window;
    return nullptr;
}

// The IR window's information, a box that leaves the window at hand while it waits for its OK.
void messageBox(frmWizard &main, platform::ScriptedBoxes &boxes, const Visit &visit) {
    const RealBoxes real(boxes);
    const InWindow showInfo = [&visit](QWidget &irWindow) {
        if (QAbstractButton *info = button(irWindow, "cmdInfo"))
            info->click();
        throughModeless(shownMessageBox(), visit, pressCloseBox);
    };
    throughModal(mainButton(main, "cmdEditExpanded"), visit, showInfo, pressing("cmdQuit"));
}

// The file dialog of "Load", left with its close box: nothing is loaded.
void projectFileDialog(frmWizard &main, platform::ScriptedBoxes &, const Visit &visit) {
    throughModal(main.controlAs<QAbstractButton>(QStringLiteral("cmdLoadSave"), 0), visit, {}, pressCloseBox);
}

} // namespace

void pressCloseBox(QWidget &window) {
    QCloseEvent request;
    QCoreApplication::sendEvent(window.windowHandle(), &request);
}

void throughModal(QAbstractButton *opener, const Visit &visit, const Visit &work, const Visit &close) {
    if (opener)
        openModal([opener] { opener->click(); }, visit, work, close);
}

void PrintTo(const Flow &flow, std::ostream *out) {
    *out << flow.name;
}

const std::vector<Flow> &everySecondaryWindow() {
    static const std::vector<Flow> flows = {
        {"UserCommandEditor", {"frmUserCmd"}, userCommands},
        {"CharacterTable", {"frmUserCmd", "frmAscCode"}, characterTable},
        {"IRCodeManager", {"frmIRControl"}, irCodes},
        {"KnxIRCommands", {"frmIRControl", "frmIREIB"}, knxIRTable},
        {"MakersBusIRCommands", {"frmIRControl", "frmIREIB"}, makersBusIRTable},
        {"LanModule", {"frmLAN"}, lanModule},
        {"LanSearch", {"frmLAN", "frmSearchLAN"}, lanSearch},
        {"BusPlaceholder", {"frmZEBBus"}, busPlaceholder},
        {"FileDescription", {"frmFileInfo"}, fileInfo},
        {"HardwareService", {"frmService"}, service},
        {"InputBox", {"QInputDialog"}, inputBox},
        {"MessageBox", {"frmIRControl", "QMessageBox"}, messageBox},
        {"ProjectFileDialog", {"QFileDialog"}, projectFileDialog},
    };
    return flows;
}

QStringList openAndClose(const Flow &flow, frmWizard &main, platform::ScriptedBoxes &boxes,
                         const Visit &visit) {
    QStringList opened;
    flow.run(main, boxes, [&](QWidget &window) {
        // The boxes and dialogs of Qt have no name of their own.
        opened << (window.objectName().isEmpty() ? QLatin1String(window.metaObject()->className())
                                                 : window.objectName());
        if (visit)
            visit(window);
    });
    return opened;
}

} // namespace windowflows
