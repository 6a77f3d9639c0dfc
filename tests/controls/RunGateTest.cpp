#include "controls/RunGate.h"

#include "harness/Harness.h"
#include "platform/Boxes.h"
#include "platform/Events.h"
#include "text/LanguageText.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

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
