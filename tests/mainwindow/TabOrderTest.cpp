#include "WizardFixture.h"

#include "controls/RegisterTab.h"
#include "controls/ScriptedFileDialogs.h"
#include "harness/Harness.h"
#include "harness/KeyboardAudit.h"
#include "harness/SimulatedController.h"
#include "lan/LanModule.h"
#include "lan/frmLAN.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/ControlLookup.h"
#include "platform/ScriptedBoxes.h"
#include "project/ProjectFile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

namespace {

// Rows and columns share a place only when they overlap by more than this: neighbours that touch at an
// edge, or a frame's border line, do not make a row.
constexpr int Overlap = 2;

QString nameOf(const QWidget &control) {
    const QVariant index = control.property(platform::ControlIndexProperty);
    const QString name = control.objectName().isEmpty()
                             ? QString::fromLatin1(control.metaObject()->className())
                             : control.objectName();
    return index.isValid() ? QStringLiteral("%1(%2)").arg(name).arg(index.toInt()) : name;
}

bool isTabStop(const QWidget &widget) {
    return widget.isVisible() && widget.isEnabled() && (widget.focusPolicy() & Qt::TabFocus);
}

QList<QWidget *> tabCycle(QWidget &window) {
    QApplication::setActiveWindow(&window);
    return harness::tabCycle(window);
}

// A tab strip is met at its heads; its pages are groups of their own.
QRect placeOf(const QWidget &widget, const QWidget &window, bool asStop) {
    QRect area = widget.rect();
    if (const auto *strip = qobject_cast<const RegisterTab *>(&widget); strip && asStop) {
        area = QRect();
        for (int tab = 1; tab <= strip->TabCount(); ++tab)
            area |= strip->headArea(tab);
    }
    return area.translated(widget.mapTo(&window, QPoint(0, 0)));
}

// The widget directly inside outer that holds control, or the control itself when it is outer.
const QWidget *groupIn(const QWidget &outer, const QWidget &control) {
    const QWidget *group = &control;
    while (group != &outer && group->parentWidget() != &outer)
        group = group->parentWidget();
    return group;
}

bool overlap(int firstStart, int firstEnd, int secondStart, int secondEnd) {
    return std::min(firstEnd, secondEnd) - std::max(firstStart, secondStart) > Overlap;
}

// A step goes against the reading order when it goes back to the left along a row or back up a column.
// The two stops are compared as the groups that hold them inside their nearest common frame: a frame is
// read whole before the next, so from the last control of a left column Tab may go up to the top of the
// next one, but from the page not up to the header, nor from a frame back into the one above it.
bool goesAgainstTheReadingOrder(const QWidget &from, const QWidget &to, const QWidget &window) {
    const QWidget *common = &from;
    while (common != &to && !common->isAncestorOf(&to))
        common = common->parentWidget();
    const QWidget *fromGroup = groupIn(*common, from);
    const QWidget *toGroup = groupIn(*common, to);
    const QRect a = placeOf(*fromGroup, window, fromGroup == &from);
    const QRect b = placeOf(*toGroup, window, toGroup == &to);
    const bool sameRow = overlap(a.top(), a.bottom(), b.top(), b.bottom());
    const bool sameColumn = overlap(a.left(), a.right(), b.left(), b.right());
    const bool leftward = sameRow && !sameColumn && b.left() < a.left();
    const bool upward = sameColumn && !sameRow && b.top() < a.top();
    return leftward || upward;
}

// The steps of the Tab cycle that go against the reading order, the step from the last stop back to the
// first included: in reading order that one alone goes back, to the top.
QStringList stepsBack(QWidget &window, const QString &where) {
    const QList<QWidget *> cycle = tabCycle(window);
    QStringList back;
    for (qsizetype step = 0; step < cycle.size(); ++step) {
        const QWidget &from = *cycle[step];
        const QWidget &to = *cycle[(step + 1) % cycle.size()];
        if (goesAgainstTheReadingOrder(from, to, window))
            back << QStringLiteral("%1: %2 -> %3").arg(where, nameOf(from), nameOf(to));
    }
    QStringList order;
    for (const QWidget *stop : cycle)
        order << nameOf(*stop);
    return back.size() > 1
               ? back << QStringLiteral("%1, Tab visits: %2").arg(where, order.join(QStringLiteral(", ")))
               : QStringList();
}

// The same on every tab of every tab strip of the window.
QStringList stepsBackOnEveryTab(QWidget &window, const QString &where) {
    QStringList back = stepsBack(window, where);
    for (RegisterTab *strip : window.findChildren<RegisterTab *>()) {
        if (!strip->isVisible())
            continue;
        const int shown = strip->CurrentTabIndex();
        for (int tab = 1; tab <= strip->TabCount(); ++tab) {
            strip->setCurrentTabIndex(tab);
            back << stepsBack(window, QStringLiteral("%1, tab %2").arg(where).arg(tab));
        }
        strip->setCurrentTabIndex(shown);
    }
    return back;
}

} // namespace

class TabOrderTest : public WizardFixture {};

// Tab reads every window as its user does, left to right and top to bottom: in the main window the help
// button at the top right, the page, then the bottom bar from its file buttons to Quit, on every page and
// tab; in every other window its controls the same way.
TEST_F(TabOrderTest, everyPageAndWindow_tabVisitsItsControlsInReadingOrder) {
    ASSERT_TRUE(start());
    QStringList back;
    for (int page = 0; page < frmWizard::PageCount; ++page) {
        if (page > 0)
            window().cmdNavi_Click(1);
        back << stepsBackOnEveryTab(window(), QStringLiteral("page %1").arg(page + 1));
    }
    for (const auto &secondary : secondaryWindows()) {
        secondary->show();
        back << stepsBackOnEveryTab(*secondary, secondary->objectName());
        secondary->hide();
    }
    EXPECT_TRUE(back.isEmpty()) << back.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TabOrderTest, mainWindow_helpLeadsThePageAndTheBottomBarEndsWithTheNavigation) {
    ASSERT_TRUE(start());
    window().cmdNavi_Click(1);
    const QList<QWidget *> cycle = tabCycle(window());
    ASSERT_FALSE(cycle.isEmpty());
    QStringList names;
    for (const QWidget *stop : cycle)
        names << nameOf(*stop);
    // Tab goes round: the window's first stop is the one where its reading begins.
    const qsizetype help = names.indexOf(QStringLiteral("CmdHelp"));
    ASSERT_GE(help, 0) << names.join(", ").toStdString();
    names = names.mid(help) + names.first(help);
    const QStringList bar{"cmdNew",      "cmdLoadSave(0)", "cmdRecentFileList", "cmdLoadSave(1)",
                          "CmdFileInfo", "cmdNavi(0)",     "cmdNavi(1)",        "cmdNavi(2)"};
    EXPECT_EQ(names.first(), QStringLiteral("CmdHelp")) << names.join(", ").toStdString();
    EXPECT_EQ(names.mid(names.size() - bar.size()), bar) << names.join(", ").toStdString();
    EXPECT_EQ(names.value(1), QStringLiteral("cmdSearchCom")) << "the page follows the help button";
}

namespace {

// The names of the stops Tab visits in the window, from its tab strip round to the last stop.
QStringList tabStops(QWidget &window) {
    QStringList names;
    for (const QWidget *stop : tabCycle(window))
        names << nameOf(*stop);
    return names;
}

// The names of those of the controls that are Tab stops now, in the order given.
QStringList enabledOf(QWidget &window, const QStringList &order) {
    QStringList stops;
    for (const QString &name : order) {
        const qsizetype open = name.indexOf(QLatin1Char('('));
        const int index = open < 0 ? platform::NoIndex : name.mid(open + 1).chopped(1).toInt();
        const auto *control = platform::findControl(window, open < 0 ? name : name.left(open), index);
        if (const auto *widget = qobject_cast<const QWidget *>(control); widget && isTabStop(*widget))
            stops << name;
    }
    return stops;
}

// Each tab of the LAN window as it reads, left to right and top to bottom: the factory values in their two
// columns, then "Defaults" and the write at the bottom right; the address row with Search, Login and Close,
// the login and the module's settings, then Save/Reboot and "Defaults" at the bottom.
const QStringList factoryTabOrder{"RegisterTab1",
                                  "txtFactoryUsername",
                                  "txtFactoryPassword",
                                  "txtFactoryPassword2",
                                  "chkFactoryPassword",
                                  "Combo5",
                                  "Combo1",
                                  "Combo2",
                                  "Combo3",
                                  "Combo4",
                                  "cmdStdValue",
                                  "cmdQLVLANFactory"};
const QStringList sessionTabOrder{
    "RegisterTab1", "txtVELK10IPAddress", "Command1",      "cmdVelk10(0)", "cmdVelk10(4)", "txtUserID",
    "txtPassword",  "txtPassword2",       "chkPassword",   "cboIPmode",    "cboIPaddress", "cboSubnetmask",
    "cboGateway",   "cboLocalport",       "cboInactivity", "cmdVelk10(1)", "cmdStdValue2"};

} // namespace

// The LAN window reads the same with a port open (the factory tab's buttons at hand), logged out and logged
// in to the module (the session's buttons at hand).
TEST_F(TabOrderTest, lanWindow_tabVisitsEachTabInReadingOrderInEveryState) {
    ASSERT_TRUE(start());
    harness::SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    QString parity = QStringLiteral("N");
    ASSERT_TRUE(modRS232::OpenPort(controller.portName(), QStringLiteral("9600"), parity));
    lansim::LanModule module{lansim::Options{}};
    QString error;
    ASSERT_TRUE(module.start(&error)) << error.toStdString();

    frmLAN lan(&window());
    lan.show();
    auto *tabs = qobject_cast<RegisterTab *>(platform::findControl(lan, QStringLiteral("RegisterTab1")));
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(qobject_cast<QPushButton *>(platform::findControl(lan, QStringLiteral("cmdQLVLANFactory")))
                    ->isEnabled());
    EXPECT_EQ(tabStops(lan), factoryTabOrder);

    tabs->setCurrentTabIndex(2);
    lan.pageTabs_TabClick(2);
    EXPECT_EQ(tabStops(lan), enabledOf(lan, sessionTabOrder)) << "logged out";

    qobject_cast<QLineEdit *>(platform::findControl(lan, QStringLiteral("txtVELK10IPAddress")))
        ->setText(QStringLiteral("127.0.0.1"));
    qobject_cast<QLineEdit *>(platform::findControl(lan, QStringLiteral("txtVELK10Port")))
        ->setText(QString::number(module.port()));
    auto *save = qobject_cast<QPushButton *>(platform::findControl(lan, QStringLiteral("cmdVelk10"), 1));
    lan.cmdVelk10_Click(0);
    // Far beyond a login on loopback; only tells a login that ends from one that never does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return save->isEnabled(); }, 20000)) << "no listing shown";
    const QStringList loggedIn = tabStops(lan);
    EXPECT_EQ(loggedIn, enabledOf(lan, sessionTabOrder)) << "logged in";
    EXPECT_TRUE(loggedIn.contains(QStringLiteral("cmdVelk10(1)")) && loggedIn.contains("cmdVelk10(4)"));

    lan.close();
    module.stop();
    modRS232::ClosePort();
}

// After "New" and after a project is loaded, the keyboard starts at the first control of the page in view,
// with its focus frame shown, whether the button was pressed by a key or clicked.
TEST_F(TabOrderTest, newAndLoad_putTheFocusOnThePagesFirstControlWithItsFrame) {
    ASSERT_TRUE(start());
    window().cmdNavi_Click(1);
    QApplication::setActiveWindow(&window());
    auto *first = control<QPushButton>(QStringLiteral("cmdSearchCom"));
    const auto focusFrameShown = [](QWidget *control) {
        QStyleOption option;
        option.initFrom(control);
        return control->hasFocus() && (option.state & QStyle::State_HasFocus) &&
               (option.state & QStyle::State_KeyboardFocusChange);
    };

    auto *newProject = control<QPushButton>(QStringLiteral("cmdNew"));
    // Without the frame that the page change showed, as a window has it that the pointer alone worked.
    window().setAttribute(Qt::WA_KeyboardFocusChange, false);
    newProject->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(focusFrameShown(newProject)) << "no key has moved the focus since";
    harness::boxes().answer(platform::vbYes);
    QTest::keyClick(newProject, Qt::Key_Space);
    ASSERT_EQ(harness::boxes().shown().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_TRUE(focusFrameShown(first));

    const QString path = harness::scratchPath(QStringLiteral("anlage.qlv"));
    ASSERT_TRUE(modFile::SaveProject(path));
    ScriptedFileDialogs dialogs;
    dialogs.answer(path);
    auto *load = control<QPushButton>(QStringLiteral("cmdLoadSave"), 0);
    QTest::mouseClick(load, Qt::LeftButton);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_TRUE(focusFrameShown(first));
}
