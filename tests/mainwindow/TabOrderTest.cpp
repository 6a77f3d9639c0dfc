#include "WizardFixture.h"

#include "controls/RegisterTab.h"
#include "platform/ControlLookup.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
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

// The control that the user reaches when the focus is on one of its parts (the edit field of a list, a
// view's viewport).
QWidget *controlOf(QWidget *focused) {
    QWidget *control = focused;
    for (QWidget *outer = focused->parentWidget(); outer && !outer->isWindow(); outer = outer->parentWidget())
        if (qobject_cast<QComboBox *>(outer) || qobject_cast<QAbstractScrollArea *>(outer) ||
            qobject_cast<QAbstractSpinBox *>(outer))
            control = outer;
    return control;
}

bool isTabStop(const QWidget &widget) {
    return widget.isVisible() && widget.isEnabled() && (widget.focusPolicy() & Qt::TabFocus);
}

// The focus stops that Tab visits from the window's first control until it comes round again.
QList<QWidget *> tabCycle(QWidget &window) {
    QApplication::setActiveWindow(&window);
    QWidget *first = nullptr;
    for (QWidget *next = window.nextInFocusChain(); next != &window && !first;
         next = next->nextInFocusChain())
        if (isTabStop(*next))
            first = next;
    if (!first)
        return {};
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget *> cycle{controlOf(QApplication::focusWidget())};
    // A window has far fewer stops; more presses would mean that Tab never comes round.
    for (int press = 0; press < 500; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget() ? controlOf(QApplication::focusWidget()) : nullptr;
        if (!now || cycle.contains(now))
            break;
        cycle << now;
    }
    return cycle;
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
