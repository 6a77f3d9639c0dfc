#include "platform/Events.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

// A pause takes no user input: what the window system hands a window meanwhile waits, in its order, until
// the next event point or until no pause is under way; everything else, the close box's message among it,
// is served as it comes.

namespace {

// A window with two buttons that count their clicks.
struct ClickedWindow {
    QWidget window;
    QPushButton *first = new QPushButton(QStringLiteral("First"));
    QPushButton *second = new QPushButton(QStringLiteral("Second"));
    QStringList clicked;

    ClickedWindow() {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        QObject::connect(first, &QPushButton::clicked, [this] { clicked << QStringLiteral("first"); });
        QObject::connect(second, &QPushButton::clicked, [this] { clicked << QStringLiteral("second"); });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // A click as the window system brings it: to the window, at the button.
    void clickThroughTheWindowSystem(QPushButton *button) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(&window, button->rect().center()));
    }
};

// Runs input from an event that a pause serves.
void duringAPause(const std::function<void()> &input) {
    QTimer::singleShot(0, input);
    platform::Sleep(50);
}

} // namespace

TEST(InputHold, clicksDuringAPauseWaitAndComeInTheirOrderAtTheNextEventPoint) {
    ClickedWindow user;

    duringAPause([&] {
        user.clickThroughTheWindowSystem(user.second);
        user.clickThroughTheWindowSystem(user.first);
    });
    EXPECT_TRUE(user.clicked.isEmpty()) << "a pause took a click";

    platform::DoEvents();
    EXPECT_EQ(user.clicked, (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
}

// A wait until something holds takes the input at its steps: a Stop button ends it while it waits. A wait
// that held the click back would run its whole minute and end on false.
TEST(InputHold, aWaitUntilAConditionTakesAClickThatEndsIt) {
    ClickedWindow user;
    QTimer::singleShot(0, [&] { user.clickThroughTheWindowSystem(user.first); });
    EXPECT_TRUE(platform::WaitUntil([&] { return !user.clicked.isEmpty(); }, 60000));
}

// Input that waits comes once no pause is under way, though nothing new comes that would bring it.
TEST(InputHold, inputLeftWaitingComesWhenThePausesAreOver) {
    ClickedWindow user;
    duringAPause([&] { user.clickThroughTheWindowSystem(user.first); });
    platform::Sleep(50);
    EXPECT_TRUE(user.clicked.isEmpty());

    EXPECT_TRUE(QTest::qWaitFor([&] { return !user.clicked.isEmpty(); }, 10000));
    EXPECT_EQ(user.clicked, QStringList{QStringLiteral("first")});
}

// What a pause serves is the run's to decide on: a timer's work, the accessibility bus, the close box's
// message; the input alone waits.
TEST(InputHold, aPauseServesTimersWhileAClickWaits) {
    ClickedWindow user;
    bool timerServed = false;
    duringAPause([&] {
        user.clickThroughTheWindowSystem(user.first);
        QTimer::singleShot(10, [&] { timerServed = true; });
    });
    // Pauses one after the other, as a run makes them; a busy machine may serve the timer late.
    for (int pause = 0; !timerServed && pause < 200; ++pause)
        platform::Sleep(50);
    EXPECT_TRUE(timerServed);
    EXPECT_TRUE(user.clicked.isEmpty());
}
