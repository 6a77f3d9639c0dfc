#include "harness/AccessibleEvents.h"
#include "harness/Harness.h"
#include "harness/UserActions.h"
#include "lifetime/WindowFlows.h"
#include "mainwindow/TransferFixture.h"

#include "controls/RunGate.h"
#include "platform/Boxes.h"
#include "platform/WidgetBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

// The roots of what a hold disabled, found from outside: disabled in an enabled parent, yet not of its own.
QList<QWidget *> heldControls() {
    QList<QWidget *> held;
    for (QWidget *window : QApplication::topLevelWidgets())
        for (QWidget *widget : window->findChildren<QWidget *>())
            if (!widget->isEnabled() && !widget->testAttribute(Qt::WA_ForceDisabled) && !widget->isWindow() &&
                widget->parentWidget()->isEnabled())
                held << widget;
    return held;
}

// What a screen reader heard of the controls' being enabled during a run of window, and what the run held.
struct HeardOfARun {
    QHash<const QObject *, QStringList> stateChanges;
    QList<QWidget *> held;
};

bool toldEnabledOrNot(const QString &event) {
    const QStringList changed = event.section(QStringLiteral(" = "), -1).split(QLatin1Char(','));
    return event.startsWith(QLatin1String("StateChanged ")) && changed.contains(QLatin1String("disabled"));
}

HeardOfARun heardOfARun(QWidget &window) {
    HeardOfARun result;
    harness::AccessibleEvents events;
    {
        const runs::Run run(window);
        result.held = heldControls();
    }
    for (qsizetype i = 0; i < events.heard().size(); ++i)
        if (toldEnabledOrNot(events.heard()[i]))
            result.stateChanges[events.sources()[i]] << events.heard()[i];
    return result;
}

// A part of the control, its list's popup included.
bool partOf(const QObject &object, const QWidget &control) {
    for (const QObject *each = &object; each; each = each->parent())
        if (each == &control)
            return true;
    return false;
}

// What a screen reader heard of a run that it should not have: a frame or label held that is no control, a
// control told more than twice (held and given back), and anything told of that the run did not hold.
QStringList faultsOf(const HeardOfARun &heard, const QString &window) {
    QStringList faults;
    for (const QWidget *held : heard.held)
        if (!runs::takesInput(*held))
            faults << window + QStringLiteral(": held, yet no control: ") + harness::nameOf(*held) +
                          QLatin1Char(' ') + QLatin1String(held->metaObject()->className());
    for (auto each = heard.stateChanges.cbegin(); each != heard.stateChanges.cend(); ++each) {
        const QObject *source = each.key();
        const bool inAHeldControl =
            source && std::any_of(heard.held.cbegin(), heard.held.cend(),
                                  [source](const QWidget *held) { return partOf(*source, *held); });
        if (!inAHeldControl)
            faults << window + QStringLiteral(": not held, yet heard: ") +
                          each.value().join(QStringLiteral("; "));
        else if (each.value().size() != 2)
            faults << window + QStringLiteral(": heard %1 times: ").arg(each.value().size()) +
                          each.value().join(QStringLiteral("; "));
    }
    return faults;
}

} // namespace

// In every window the user reaches, with the windows it was opened from behind it: a run's hold tells a
// screen reader of each control it holds twice, as it is held and as it is given back; of the labels,
// pictures and frames around the controls it tells nothing.
class HoldHeardTest : public TransferFixture, public ::testing::WithParamInterface<int> {};

TEST_P(HoldHeardTest, eachHeldControlIsHeardTwice_andNothingAroundIt) {
    startOnConnectionPage();
    connectWithoutReading();
    QStringList faults;
    if (GetParam() < 0) {
        faults = faultsOf(heardOfARun(window()), QStringLiteral("main window"));
    } else {
        const windowflows::Flow &flow = windowflows::everySecondaryWindow()[size_t(GetParam())];
        const QStringList opened =
            windowflows::openAndClose(flow, window(), harness::boxes(), [&](QWidget &each) {
                faults << faultsOf(heardOfARun(each), each.objectName());
            });
        ASSERT_EQ(opened, flow.windows);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// What a screen reader heard of the windows behind a real box asked over window, while the box stood and as
// it went, that it should not have: a control told disabled or enabled, a window frame given the focus. The
// windows behind and their parts are known before the box comes (the box's own are gone by the end).
QStringList heardBehindABox(QWidget &window, const QString &name) {
    QSet<const QObject *> behind;
    QSet<const QObject *> frames;
    for (QWidget *each : harness::programWindows()) {
        frames.insert(each);
        behind.insert(each);
        for (const QObject *part : each->findChildren<QObject *>())
            behind.insert(part);
    }
    platform::WidgetBoxes real;
    platform::setBoxHandler(&real);
    harness::AccessibleEvents events;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        answer.stop();
        // What the box's coming brought is heard by now.
        QTest::qWait(300);
        box->buttons().first()->click();
    });
    answer.start(20);
    window.activateWindow();
    (void)platform::MsgBox(QStringLiteral("Datei gespeichert"), platform::vbOKOnly | platform::vbInformation);
    // And what its going brought.
    QTest::qWait(300);
    platform::setBoxHandler(&harness::boxes());
    QStringList faults;
    for (qsizetype i = 0; i < events.heard().size(); ++i) {
        const QObject *source = events.sources()[i];
        const QString &event = events.heard()[i];
        if (!behind.contains(source))
            continue;
        if (toldEnabledOrNot(event) || (event.startsWith(QLatin1String("Focus ")) && frames.contains(source)))
            faults << name + QStringLiteral(": heard behind the box: ") + event;
    }
    return faults;
}

} // namespace

// In every window the user reaches, with the windows it was opened from behind it: a box over it is not heard
// in the windows behind. They are covered, not held: nothing there is told disabled or enabled, and no window
// frame takes the focus on the way.
TEST_P(HoldHeardTest, aBoxIsNotHeardInTheWindowsBehindIt) {
    startOnConnectionPage();
    connectWithoutReading();
    QStringList faults;
    if (GetParam() < 0) {
        faults = heardBehindABox(window(), QStringLiteral("main window"));
    } else {
        const windowflows::Flow &flow = windowflows::everySecondaryWindow()[size_t(GetParam())];
        int visited = 0;
        const QStringList opened =
            windowflows::openAndClose(flow, window(), harness::boxes(), [&](QWidget &each) {
                if (++visited == flow.windows.size() && !platform::boxWaits())
                    faults << heardBehindABox(each, each.objectName());
            });
        ASSERT_EQ(opened, flow.windows);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, HoldHeardTest,
                         ::testing::Range(-1, int(windowflows::everySecondaryWindow().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param < 0
                                        ? std::string("MainWindow")
                                        : std::string(
                                              windowflows::everySecondaryWindow()[size_t(info.param)].name);
                         });
