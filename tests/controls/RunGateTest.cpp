#include "controls/RunGate.h"

#include "harness/AccessibleUser.h"
#include "harness/Harness.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Events.h"
#include "text/LanguageText.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

const QString anotherRunGoing =
    QStringLiteral("Ein anderer Vorgang läuft gerade. Bitte warten Sie, bis er beendet ist.");

// A window with a button, a box and a bar, each connected through the gate to a handler that counts.
struct GatedWindow {
    QWidget window;
    QPushButton *button = new QPushButton(QStringLiteral("Start"));
    QLineEdit *box = new QLineEdit;
    QScrollBar *bar = new QScrollBar(Qt::Horizontal);
    int pressed = 0;
    int edited = 0;

    GatedWindow() {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(box);
        layout->addWidget(bar);
        runs::connect(button, &QPushButton::clicked, &window, [this] { ++pressed; });
        runs::connect(box, &QLineEdit::textChanged, &window, [this] { ++edited; });
        runs::connect(bar, &QScrollBar::valueChanged, &window, [this] { ++edited; });
        window.show();
    }
};

// Runs input from an event that a pause of the run serves, as a click, a tool or a timer brings it.
void duringAPause(const std::function<void()> &input) {
    QTimer::singleShot(0, input);
    platform::Sleep(50);
}

} // namespace

// What a pause of a run serves is input, refused: a press says once that another run goes, however often it
// comes; a text or value that reaches a disabled control says nothing. The run's own code passes.
TEST(RunGate, inputServedDuringARunIsRefused_theRunsOwnCodePasses) {
    modLanguage::SetDefaultMessages(true);
    GatedWindow other;
    QWidget running;
    running.show();
    {
        const runs::Run run(running);
        ASSERT_TRUE(run.acquired());
        EXPECT_TRUE(runs::going());

        other.box->setText(QStringLiteral("by the run"));
        EXPECT_EQ(other.edited, 1) << "the run's own code";

        // Presses made on the button just before the run began click only now, while the run pauses.
        duringAPause([&] {
            emit other.button->clicked();
            emit other.button->clicked();
        });
        duringAPause([&] {
            QAccessible::queryAccessibleInterface(other.box)->setText(QAccessible::Value,
                                                                      QStringLiteral("7"));
            other.bar->setValue(30);
        });

        EXPECT_EQ(other.pressed, 0);
        EXPECT_EQ(other.edited, 1);
        EXPECT_TRUE(run.refusedInput());
    }
    EXPECT_EQ(harness::boxes().texts(), QStringList{anotherRunGoing}) << "once, for the presses alone";
    EXPECT_FALSE(runs::going());
    other.button->click();
    EXPECT_EQ(other.pressed, 1);
}

// The other windows' parts are disabled for the run, so a tool sees them so and finds no action; each part
// that was disabled of its own stays so afterwards, the others and the focus come back.
TEST(RunGate, otherWindowsAreDisabledForTheRunAndComeBackAsTheyWere) {
    GatedWindow other;
    other.bar->setEnabled(false);
    other.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other.window));
    other.box->setFocus();
    QWidget running;
    running.show();
    {
        const runs::Run run(running);
        EXPECT_FALSE(other.button->isEnabled());
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(other.button);
        EXPECT_TRUE(button->state().disabled);
        EXPECT_TRUE(button->actionInterface()->actionNames().isEmpty());
        EXPECT_TRUE(running.isEnabled());
    }
    EXPECT_TRUE(other.button->isEnabled());
    EXPECT_TRUE(other.box->isEnabled());
    EXPECT_FALSE(other.bar->isEnabled());
    EXPECT_EQ(other.window.focusWidget(), other.box);
}

// A run holds the controls, not the frames and panels they lie in: a label beside a held button keeps its
// state, and so does the frame, while a picture that is pressed through the gate is a control. A control
// made in a frame during the run is held as it shows; each has its own state back afterwards.
TEST(RunGate, aRunHoldsTheControlsNotWhatIsAroundThem_andAControlMadeMeanwhile) {
    QWidget other;
    auto *layout = new QVBoxLayout(&other);
    auto *frame = new QWidget;
    auto *frameLayout = new QVBoxLayout(frame);
    auto *caption = new QLabel(QStringLiteral("Eingang"));
    auto *inFrame = new QPushButton(QStringLiteral("1"));
    auto *picture = new QLabel(QStringLiteral("Bild"));
    int picturePresses = 0;
    runs::onInput(*picture, QEvent::MouseButtonPress, [&](QEvent *) { ++picturePresses; });
    for (QWidget *each : std::initializer_list<QWidget *>{caption, inFrame, picture})
        frameLayout->addWidget(each);
    layout->addWidget(frame);
    other.show();
    QWidget running;
    running.show();
    QPointer<QPushButton> madeMeanwhile;
    {
        const runs::Run run(running);
        EXPECT_FALSE(inFrame->isEnabled());
        EXPECT_FALSE(picture->isEnabled()) << "pressed through the gate";
        EXPECT_TRUE(frame->isEnabled()) << "it only holds";
        EXPECT_TRUE(caption->isEnabled()) << "it only shows";

        madeMeanwhile = new QPushButton(QStringLiteral("2"));
        frameLayout->addWidget(madeMeanwhile);
        madeMeanwhile->show();
        EXPECT_FALSE(madeMeanwhile->isEnabled()) << "held as it shows";
        EXPECT_FALSE(harness::AccessibleUser::press(*madeMeanwhile));
    }
    EXPECT_TRUE(inFrame->isEnabled());
    EXPECT_TRUE(picture->isEnabled());
    ASSERT_TRUE(madeMeanwhile);
    EXPECT_TRUE(madeMeanwhile->isEnabled());
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_EQ(picturePresses, 1);
}

// A text that reaches a disabled control of a window set aside is put back: nothing reads it later.
TEST(RunGate, windowSetAsideKeepsWhatItShows) {
    GatedWindow other;
    other.box->setText(QStringLiteral("shown"));
    QWidget running;
    running.show();
    {
        const runs::Run run(running);
        duringAPause([&] {
            QAccessible::queryAccessibleInterface(other.box)->setText(QAccessible::Value,
                                                                      QStringLiteral("7"));
        });
    }
    EXPECT_EQ(other.box->text(), QStringLiteral("shown"));
}

// One run at a time: a second is refused while one goes; a run that goes on in events has no code of its
// own that asks the gate.
TEST(RunGate, oneRunAtATime_andARunInEventsOwnsNoCode) {
    GatedWindow window;
    QWidget first;
    first.show();
    {
        const runs::Run run(first, runs::Run::Course::InEvents);
        ASSERT_TRUE(run.acquired());
        const runs::Run second(window.window);
        EXPECT_FALSE(second.acquired());
        window.box->setText(QStringLiteral("code"));
        EXPECT_EQ(window.edited, 0);
    }
    const runs::Run again(window.window);
    EXPECT_TRUE(again.acquired());
}

// No run: input to an enabled control passes, to a disabled one not, without a word.
TEST(RunGate, withoutARun_disabledControlsTakeNoInput) {
    GatedWindow window;
    window.box->setText(QStringLiteral("typed"));
    EXPECT_EQ(window.edited, 1);
    window.box->setEnabled(false);
    QAccessible::queryAccessibleInterface(window.box)->setText(QAccessible::Value, QStringLiteral("7"));
    EXPECT_EQ(window.edited, 1);
    EXPECT_TRUE(harness::boxes().texts().isEmpty());
}

// The running window is held as the others are, but for what the run leaves at hand and what only shows. Its
// code keeps setting its controls' own states meanwhile: what it enables stays held until the end, what it
// disables stays disabled after it, and the control that had the focus has it again.
TEST(RunGate, theRunningWindowIsHeldButWhatItLeavesAtHand_andItsControlsTakeTheirOwnStatesAfterIt) {
    QWidget running;
    auto *layout = new QVBoxLayout(&running);
    auto *start = new QPushButton(QStringLiteral("Start"));
    auto *offUntilTheRunEnds = new QPushButton(QStringLiteral("Next"));
    auto *box = new QLineEdit;
    auto *status = new QLabel(QStringLiteral("Reading"));
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    auto *stop = new QPushButton(QStringLiteral("Stop"));
    auto *besideStop = new QPushButton(QStringLiteral("Other"));
    rowLayout->addWidget(stop);
    rowLayout->addWidget(besideStop);
    // A list of results to pick from, and a tab strip (here a plain frame) whose pages are its parts.
    auto *results = new QListWidget;
    auto *tabs = new QWidget;
    auto *onATab = new QPushButton(QStringLiteral("On a tab"), tabs);
    for (QWidget *each :
         std::initializer_list<QWidget *>{start, offUntilTheRunEnds, box, status, row, results, tabs})
        layout->addWidget(each);
    offUntilTheRunEnds->setEnabled(false);
    running.show();
    running.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&running));
    start->setFocus();
    {
        const runs::Run run(running, {stop, results, tabs});
        ASSERT_TRUE(run.acquired());
        EXPECT_TRUE(stop->isEnabled());
        EXPECT_TRUE(results->verticalScrollBar()->isEnabled()) << "a list at hand scrolls";
        EXPECT_TRUE(tabs->isEnabled());
        EXPECT_FALSE(onATab->isEnabled()) << "the pages of a tab strip at hand are held";
        EXPECT_TRUE(status->isEnabled()) << "it only shows";
        for (QWidget *held : std::initializer_list<QWidget *>{start, box, besideStop})
            EXPECT_FALSE(held->isEnabled()) << qPrintable(held->metaObject()->className());
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(start)->actionInterface()->actionNames().isEmpty());

        // The run's own code: what it enables waits for the end, what it disables is disabled for good.
        offUntilTheRunEnds->setEnabled(true);
        box->setEnabled(false);
        row->setEnabled(false);
        row->setEnabled(true);
        EXPECT_FALSE(offUntilTheRunEnds->isEnabled());
        EXPECT_FALSE(besideStop->isEnabled()) << "a parent enabled again does not free it";
        EXPECT_TRUE(stop->isEnabled());
    }
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(offUntilTheRunEnds->isEnabled());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(besideStop->isEnabled());
    EXPECT_EQ(running.focusWidget(), start);
    EXPECT_EQ(QApplication::focusWidget(), start) << "a key typed now lands in it";
}

// A control that the run leaves disabled cannot take the focus back: the next one of its window takes it.
TEST(RunGate, theFocusGoesToTheNextControlWhenItsOwnIsDisabledByTheRun) {
    QWidget running;
    auto *layout = new QVBoxLayout(&running);
    auto *search = new QPushButton(QStringLiteral("Search"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    layout->addWidget(search);
    layout->addWidget(close);
    running.show();
    running.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&running));
    search->setFocus();
    {
        const runs::Run run(running);
        search->setEnabled(false); // connected: no search any more
    }
    EXPECT_EQ(QApplication::focusWidget(), close);
}

// A run that the run's own code begins (a step that is a run of its own elsewhere) is part of the run that
// goes: it neither holds anew nor gives back early. Begun from an event served meanwhile, it is refused.
TEST(RunGate, aRunTheRunsOwnCodeBegins_isPartOfTheRunThatGoes) {
    modLanguage::SetDefaultMessages(true);
    GatedWindow window;
    {
        const runs::Run outer(window.window);
        {
            const runs::Run inner(window.window);
            EXPECT_TRUE(inner.acquired());
        }
        EXPECT_TRUE(runs::going());
        EXPECT_FALSE(window.button->isEnabled()) << "the outer run still holds it";
        bool acquiredFromAnEvent = true;
        duringAPause([&] { acquiredFromAnEvent = runs::Run(window.window).acquired(); });
        EXPECT_FALSE(acquiredFromAnEvent);
        EXPECT_TRUE(runs::goingIn(*window.box));
    }
    EXPECT_TRUE(window.button->isEnabled());
    EXPECT_FALSE(runs::goingIn(window.window));
}

// A single exchange on the link is an operation too: while it waits for its reply nothing else starts, and
// a press says why.
TEST(RunGate, whileAnExchangeHoldsTheLink_noRunStartsAndAPressIsRefused) {
    modLanguage::SetDefaultMessages(true);
    GatedWindow window;
    {
        const modRS232::LinkBusyGuard exchange;
        ASSERT_TRUE(exchange.acquired());
        EXPECT_TRUE(runs::going());
        EXPECT_FALSE(runs::Run(window.window).acquired());
        duringAPause([&] { emit window.button->clicked(); });
        EXPECT_EQ(window.pressed, 0);
    }
    EXPECT_FALSE(runs::going());
    EXPECT_EQ(harness::boxes().texts(), QStringList(2, anotherRunGoing)) << "for the run and for the press";
}

// A window set aside keeps its multi-line text, its list's row and its check marks as well.
TEST(RunGate, windowSetAsideKeepsItsTextsListRowsAndCheckMarks) {
    QWidget other;
    auto *layout = new QVBoxLayout(&other);
    auto *text = new QPlainTextEdit(QStringLiteral("description"));
    auto *list = new QListWidget;
    for (const char *entry : {"a", "b", "c"}) {
        auto *item = new QListWidgetItem(QString::fromLatin1(entry), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    list->setCurrentRow(0);
    layout->addWidget(text);
    layout->addWidget(list);
    other.show();
    QWidget running;
    running.show();
    {
        const runs::Run run(running);
        duringAPause([&] {
            QAccessible::queryAccessibleInterface(text)->editableTextInterface()->replaceText(
                0, int(text->toPlainText().size()), QStringLiteral("7"));
            list->setCurrentRow(2);
            list->item(1)->setCheckState(Qt::Checked);
        });
        EXPECT_EQ(text->toPlainText(), QStringLiteral("description"));
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
        // The run's own code changes them.
        list->setCurrentRow(1);
        list->item(2)->setCheckState(Qt::Checked);
    }
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
}

// A dialog is a window of its own, whatever window owns it: when it runs, the window behind it is set aside
// but the dialog's boxes take what the run's code sets, in events too.
TEST(RunGate, aDialogThatRunsIsNotKeptWithTheWindowThatOwnsIt) {
    QWidget owner;
    owner.show();
    QDialog dialog(&owner);
    auto *box = new QLineEdit(&dialog);
    dialog.show();
    {
        const runs::Run login(dialog, runs::Run::Course::InEvents);
        duringAPause([&] { box->setText(QStringLiteral("from the listing")); });
    }
    EXPECT_EQ(box->text(), QStringLiteral("from the listing"));
}

// A label's double-click watched through the gate is a press: refused during a run with the one message, and
// taken without a run.
TEST(RunGate, aMouseHookThroughTheGate_isRefusedDuringARunAsAPress) {
    modLanguage::SetDefaultMessages(true);
    QWidget window;
    auto *lamp = new QLabel(QStringLiteral("COM"), &window);
    int opened = 0;
    runs::onInput(*lamp, QEvent::MouseButtonDblClick, [&opened](QEvent *) { ++opened; });
    window.show();
    const auto doubleClick = [lamp] {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), lamp->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lamp, &event);
    };
    QWidget running;
    {
        const runs::Run run(running);
        duringAPause(doubleClick);
    }
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(harness::boxes().texts(), QStringList{anotherRunGoing});
    doubleClick();
    EXPECT_EQ(opened, 1);
}

namespace {

// A picture whose double-click asks a question is covered by the box it asks, and hears the double-click
// once: nothing puts a filter on it meanwhile that would hand it the same click again.
TEST(RunGate, aDoubleClickThatAsksAQuestion_isHeardOnce) {
    QWidget window;
    auto *lamp = new QLabel(QStringLiteral("COM"), &window);
    int asked = 0;
    bool coveredByTheBox = false;
    runs::onInput(*lamp, QEvent::MouseButtonDblClick, [&asked](QEvent *) {
        ++asked;
        (void)platform::MsgBox(QStringLiteral("Service"));
    });
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        coveredByTheBox = runs::covered(*lamp) && lamp->isEnabled();
        return int(platform::vbOK);
    });
    window.show();
    QTest::mouseDClick(lamp, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(coveredByTheBox);
    EXPECT_FALSE(runs::covered(*lamp));
}

// Counts the focus each control of a window takes: a run that walks the focus through the window makes a
// screen reader say every control it passes.
class FocusTaken : public QObject {
public:
    explicit FocusTaken(QWidget &window) {
        for (QWidget *control : window.findChildren<QWidget *>())
            control->installEventFilter(this);
    }
    [[nodiscard]] QList<QObject *> takers() const { return m_takers; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::FocusIn)
            m_takers << watched;
        return false;
    }

private:
    QList<QObject *> m_takers;
};

struct RowOfButtons {
    QWidget window;
    QList<QPushButton *> buttons;
    QPushButton *stop = new QPushButton(QStringLiteral("Stop"));

    RowOfButtons() {
        auto *layout = new QVBoxLayout(&window);
        for (int n = 0; n < 6; ++n) {
            buttons << new QPushButton(QStringLiteral("Button %1").arg(n));
            layout->addWidget(buttons.last());
        }
        layout->addWidget(stop);
        window.show();
        window.activateWindow();
    }
};

} // namespace

// Holding never walks the focus through the window: it waits on the control the run keeps it on (its Stop),
// or on the window, and comes back to the control that had it; no other control takes it on the way.
TEST(RunGate, aRunParksTheFocusWhereItStays_andNoControlOnTheWayTakesIt) {
    for (const bool withStop : {true, false}) {
        SCOPED_TRACE(withStop);
        RowOfButtons running;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&running.window));
        running.buttons[1]->setFocus();
        const FocusTaken taken(running.window);
        {
            const runs::Run run(running.window, {running.stop}, withStop ? running.stop : nullptr);
            ASSERT_TRUE(run.acquired());
            EXPECT_EQ(QApplication::focusWidget(), withStop ? running.stop : &running.window);
        }
        EXPECT_EQ(QApplication::focusWidget(), running.buttons[1]);
        const QList<QObject *> expected = withStop ? QList<QObject *>{running.stop, running.buttons[1]}
                                                   : QList<QObject *>{running.buttons[1]};
        EXPECT_EQ(taken.takers(), expected);
    }
}

// A single exchange holds no control and moves no focus. The user's input that comes meanwhile is not
// refused: it waits its turn and acts once the exchange has ended, presses each in their order, a value that
// changed several times once, with the value the control shows last.
TEST(RunGate, aSingleExchangeHoldsNothing_leavesTheFocus_andTheInputMeanwhileWaitsItsTurn) {
    modLanguage::SetDefaultMessages(true);
    GatedWindow window;
    window.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window));
    window.button->setFocus();
    QList<int> valuesTaken;
    runs::connect(window.bar, &QScrollBar::valueChanged, &window.window,
                  [&valuesTaken](int value) { valuesTaken << value; });
    {
        const runs::Run exchange(window.window, runs::Run::Course::Exchange);
        ASSERT_TRUE(exchange.acquired());
        EXPECT_TRUE(modRS232::LinkBusy()) << "it holds the link";
        EXPECT_TRUE(window.button->isEnabled());
        EXPECT_TRUE(window.box->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), window.button);
        duringAPause([&] {
            emit window.button->clicked();
            for (int step = 1; step <= 5; ++step)
                window.bar->setValue(step);
            emit window.button->clicked();
        });
        EXPECT_EQ(window.pressed, 0) << "not while the exchange goes";
        EXPECT_TRUE(valuesTaken.isEmpty());
        EXPECT_EQ(window.bar->value(), 5) << "the bar shows what the user made of it";
    }
    EXPECT_EQ(QApplication::focusWidget(), window.button);
    QTRY_COMPARE_WITH_TIMEOUT(window.pressed, 2, 10000);
    EXPECT_EQ(valuesTaken, QList<int>{5}) << "once, with the value shown last";
    EXPECT_TRUE(harness::boxes().texts().isEmpty()) << "nothing refused";
}

// Input that waits its turn meets the gate again then: a run that began meanwhile refuses it as any other.
TEST(RunGate, inputThatWaitedForAnExchange_isRefusedWhenARunGoesAtItsTurn) {
    modLanguage::SetDefaultMessages(true);
    GatedWindow window;
    QWidget running;
    running.show();
    std::optional<runs::Run> run;
    {
        const runs::Run exchange(window.window, runs::Run::Course::Exchange);
        duringAPause([&] { emit window.button->clicked(); });
    }
    run.emplace(running);
    // The run pauses, as a run does, and the input's turn comes meanwhile.
    platform::Sleep(100);
    EXPECT_EQ(window.pressed, 0);
    EXPECT_EQ(harness::boxes().texts(), QStringList{anotherRunGoing});
    run.reset();
}

// While a box waits for its answer, every window behind it is covered, unseen: nothing is disabled and the
// focus stays, yet a tool's press and a text or value set do nothing there, nor does what a run leaves at
// hand. Once it is answered, each control acts again.
TEST(RunGate, aWaitingBoxCoversEveryWindowBehindIt_unseen_whatARunLeavesAtHandToo) {
    GatedWindow other;
    other.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other.window));
    other.box->setFocus();
    bool seenAsBefore = false;
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        seenAsBefore = other.button->isEnabled() && other.box->isEnabled() && other.bar->isEnabled() &&
                       other.window.focusWidget() == other.box;
        EXPECT_TRUE(harness::AccessibleUser::press(*other.button));
        QAccessible::queryAccessibleInterface(other.box)->setText(QAccessible::Value, QStringLiteral("7"));
        other.bar->setValue(40);
        QTest::qWait(300);
        return int(platform::vbOK);
    });
    (void)platform::MsgBox(QStringLiteral("Datei gespeichert"));
    EXPECT_TRUE(seenAsBefore);
    EXPECT_EQ(other.pressed, 0);
    EXPECT_EQ(other.edited, 0);
    EXPECT_EQ(other.box->text(), QString());
    EXPECT_EQ(other.bar->value(), 0);
    other.button->click();
    EXPECT_EQ(other.pressed, 1);

    RowOfButtons running;
    int stops = 0;
    runs::connectAtHand(running.stop, &QPushButton::clicked, &running.window, [&stops] { ++stops; });
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        EXPECT_TRUE(harness::AccessibleUser::press(*running.stop));
        // A box waits in an event loop of its own, deeper than the run's code.
        platform::Sleep(300);
        return int(platform::vbOK);
    });
    {
        const runs::Run run(running.window, {running.stop}, running.stop);
        (void)platform::MsgBox(QStringLiteral("Datentransfer abgeschlossen !"));
        EXPECT_EQ(stops, 0);
        emit running.stop->clicked();
        EXPECT_EQ(stops, 1) << "at hand again for the run";
    }
    EXPECT_TRUE(harness::boxes().texts().size() == 2) << "and no word besides the boxes";
}

// A window opened with exec() covers every window beneath it, whichever way the input comes, and shows
// nothing of it: beneath, nothing is disabled, yet a tool's press, a text and a value set do nothing there.
// The modal window and a window opened from it take input as ever.
TEST(RunGate, aModalWindowCoversTheWindowsBeneathIt_unseen) {
    GatedWindow beneath;
    QDialog modal(&beneath.window);
    auto *layout = new QVBoxLayout(&modal);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(ok);
    QWidget fromModal(&modal, Qt::Tool);
    auto *inTool = new QPushButton(QStringLiteral("Senden"), &fromModal);
    int presses = 0;
    runs::connect(ok, &QPushButton::clicked, &modal, [&presses] { ++presses; });
    runs::connect(inTool, &QPushButton::clicked, &modal, [&presses] { ++presses; });
    bool coveredUnseen = false;
    QTimer::singleShot(0, &modal, [&] {
        fromModal.show();
        coveredUnseen = runs::covered(*beneath.button) && beneath.button->isEnabled() &&
                        beneath.box->isEnabled() && !runs::covered(*ok) && !runs::covered(*inTool);
        (void)harness::AccessibleUser::press(*beneath.button);
        QAccessible::queryAccessibleInterface(beneath.box)->setText(QAccessible::Value, QStringLiteral("7"));
        beneath.bar->setValue(30);
        EXPECT_TRUE(harness::AccessibleUser::press(*ok));
        EXPECT_TRUE(harness::AccessibleUser::press(*inTool));
        QTest::qWait(300);
        modal.accept();
    });
    modal.exec();
    EXPECT_TRUE(coveredUnseen);
    EXPECT_EQ(beneath.pressed, 0);
    EXPECT_EQ(beneath.edited, 0);
    EXPECT_EQ(beneath.box->text(), QString());
    EXPECT_EQ(beneath.bar->value(), 0);
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(runs::covered(*beneath.button));
    EXPECT_TRUE(harness::boxes().texts().isEmpty()) << "refused without a word";
}

// What tells of an event that a run or a box is in the middle of comes once both have ended, in the order
// asked, and not at all once its window is gone.
TEST(RunGate, whatWaitsUntilNothingGoes_comesAfterTheRunAndTheBox) {
    GatedWindow window;
    QStringList told;
    auto gone = std::make_unique<QObject>();
    {
        const runs::Run run(window.window);
        runs::whenFree(window.window, [&told] { told << QStringLiteral("first"); });
        runs::whenFree(*gone, [&told] { told << QStringLiteral("gone"); });
        harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
            runs::whenFree(window.window, [&told] { told << QStringLiteral("second"); });
            return int(platform::vbOK);
        });
        (void)platform::MsgBox(QStringLiteral("Datentransfer abgeschlossen !"));
        gone.reset();
        QTest::qWait(50);
        EXPECT_TRUE(told.isEmpty()) << "the run still goes";
    }
    QTRY_COMPARE_WITH_TIMEOUT(told, (QStringList{QStringLiteral("first"), QStringLiteral("second")}), 10000);
}

// Counts the times a control comes enabled or disabled, seen before anything else sees it.
struct EnabledChanges final : QObject {
    explicit EnabledChanges(QWidget &control) { control.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
        count += event->type() == QEvent::EnabledChange ? 1 : 0;
        return false;
    }
    int count = 0;
};

// A run that ends while a box waits (a run that goes on in events) gives its controls back once, as it ends:
// behind the box they are covered all the same, and each has its own state.
TEST(RunGate, aRunThatEndsWhileABoxWaits_givesItsControlsBackOnce_andTheBoxStillCoversThem) {
    RowOfButtons running;
    running.buttons[2]->setEnabled(false);
    int presses = 0;
    runs::connect(running.buttons[0], &QPushButton::clicked, &running.window, [&presses] { ++presses; });
    std::optional<runs::Run> run;
    EnabledChanges changes(*running.buttons[0]);
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        changes.count = 0;
        run.reset();
        emit running.buttons[0]->clicked();
        return int(platform::vbOK);
    });
    run.emplace(running.window, runs::Run::Course::InEvents, QList<QWidget *>{running.stop});
    (void)platform::MsgBox(QStringLiteral("Login fehlgeschlagen"));
    EXPECT_EQ(changes.count, 1) << "free again once";
    EXPECT_EQ(presses, 0) << "covered by the box";
    EXPECT_TRUE(running.buttons[0]->isEnabled());
    EXPECT_TRUE(running.stop->isEnabled());
    EXPECT_FALSE(running.buttons[2]->isEnabled()) << "disabled of its own";
}

// A press made just before a box stood clicks behind it: a check box's toggle is put back, its handler never
// hears of it (whichever signal it listens to), and a handler at hand does not act either.
TEST(RunGate, aClickThatLandsBehindAWaitingBox_changesNothing) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *echo = new QCheckBox(QStringLiteral("Echo"));
    auto *quit = new QPushButton(QStringLiteral("Beenden"));
    layout->addWidget(echo);
    layout->addWidget(quit);
    int toggles = 0;
    int clicks = 0;
    int quits = 0;
    runs::connect(echo, &QCheckBox::toggled, &window, [&toggles] { ++toggles; });
    runs::connect(echo, &QCheckBox::clicked, &window, [&clicks] { ++clicks; });
    runs::connectAtHand(quit, &QPushButton::clicked, &window, [&quits] { ++quits; });
    window.show();
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        // The toolkit clicks 100 ms after a press.
        QTest::qWait(400);
        return int(platform::vbOK);
    });
    // As the toolkit presses: the click comes 100 ms later.
    echo->animateClick();
    ASSERT_TRUE(harness::AccessibleUser::press(*quit));

    (void)platform::MsgBox(QStringLiteral("Neu erstellen ?"), platform::vbYesNo);

    EXPECT_FALSE(echo->isChecked());
    EXPECT_EQ(toggles, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(echo->isEnabled());
}

// One stop request, the run's: its Stop asks for it, the run's loops see it, and it still tells after the
// run whether that run was stopped, until the next run begins. A close asked for during a run is done as it
// ends.
TEST(RunGate, theStopRequestBelongsToTheRun_andACloseWaitsForItsEnd) {
    GatedWindow window;
    int closed = 0;
    {
        const runs::Run run(window.window);
        EXPECT_FALSE(runs::stopRequested());
        runs::requestStop();
        EXPECT_TRUE(runs::stopRequested());
        EXPECT_FALSE(runs::quitRequested());
        EXPECT_TRUE(runs::closeAfterRun(*window.box, [&closed] { ++closed; }));
        EXPECT_EQ(closed, 0);
    }
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(runs::stopRequested()) << "the run that ended was stopped";
    EXPECT_FALSE(runs::closeAfterRun(window.window, [&closed] { ++closed; })) << "no run: the caller closes";
    const runs::Run next(window.window);
    EXPECT_FALSE(runs::stopRequested());
}
