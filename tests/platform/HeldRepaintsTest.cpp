#include "platform/Events.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

namespace {

class CountedPaints : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// Serves events until the window has painted more than `before` times, or a limit no machine reaches.
bool paintedSince(const CountedPaints &window, int before) {
    const QDeadlineTimer limit(std::chrono::seconds(30));
    while (window.paints <= before && !limit.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return window.paints > before;
}

// Gives every repaint that is due a chance to happen.
void serveEvents() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

std::unique_ptr<CountedPaints> shownWindow() {
    auto window = std::make_unique<CountedPaints>();
    window->resize(120, 80);
    window->show();
    EXPECT_TRUE(paintedSince(*window, 0));
    return window;
}

} // namespace

// The hold and the holds inside it: what changes meanwhile is painted once, when the outermost ends.
TEST(HeldRepaints, changesArePaintedOnceWhenTheLastHoldOfTheWindowEnds) {
    const auto window = shownWindow();
    const int before = window->paints;
    {
        const platform::HeldRepaints outer(*window);
        {
            const platform::HeldRepaints inner(*window);
            window->update();
            serveEvents();
        }
        window->update();
        serveEvents();
        EXPECT_EQ(window->paints, before) << "painted while a hold was in place";
    }
    EXPECT_TRUE(paintedSince(*window, before));
    serveEvents();
    EXPECT_EQ(window->paints, before + 1);
}

TEST(HeldRepaints, anotherWindowPaintsAsUsual) {
    const auto held = shownWindow();
    const auto other = shownWindow();
    const platform::HeldRepaints hold(*held);
    const int before = other->paints;
    other->update();
    EXPECT_TRUE(paintedSince(*other, before)) << "a box opened meanwhile must show";
}

TEST(HeldRepaints, aWindowClosedAndGoneDuringTheHoldIsLeftAlone) {
    auto window = shownWindow();
    const platform::HeldRepaints hold(*window);
    window->update();
    serveEvents();
    window.reset();
    serveEvents();
}
