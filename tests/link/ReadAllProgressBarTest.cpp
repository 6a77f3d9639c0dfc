/*
 * Runs a full settings read onto a real ProgressBar widget through ProgressBarSink, with the
 * request PKUG12 refused and the stop question answered Yes. The message box callback takes the
 * bar's state at the moment of the question: whether it is visible, its range, its position and
 * how many pixels it paints. After the read returns, the test checks that the bar was hidden.
 */
#include "ConnectedController.h"

#include "controls/ProgressBar.h"
#include "controls/ProgressBarSink.h"
#include "harness/Harness.h"
#include "link/ReadAll.h"
#include "platform/Boxes.h"

#include <QImage>
#include <QTest>
#include <QWidget>

namespace {

// shownLength counts only pixels of exactly this colour along the bar's middle row.
const QRgb barColour = qRgb(0xFF, 0, 0);

// The connection page's bar as the main window sets it up: hidden, smooth, minimum 1.
struct ConnectionPage {
    QWidget page;
    ProgressBar *bar = new ProgressBar(&page);

    ConnectionPage() {
        page.resize(300, 60);
        bar->setGeometry(10, 20, 280, 20);
        bar->setSmooth(true);
        bar->setMin(1);
        bar->setForeColor(0x0000FF);
        bar->setBackColor(0xFFFFFF);
        bar->hide();
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
};

// Bar-coloured pixels across the middle of the bar as it draws itself now.
int shownLength(ProgressBar &bar) {
    // Grabs what the widget paints now, so the count reflects its drawing rather than its stored
    // position.
    const QImage image = bar.grab().toImage();
    int length = 0;
    for (int x = 0; x < image.width(); ++x)
        length += image.pixel(x, image.height() / 2) == barColour;
    return length;
}

using ReadAllOnTheBar = ConnectedController;

TEST_F(ReadAllOnTheBar, stoppedAtHalf12_barShowsPosition30Of102ThenHides) {
    ConnectionPage page;
    ProgressBarSink sink(*page.bar);
    refuse("PKUG12");
    struct {
        bool visible = false;
        int min = -1, max = -1, position = -1, length = -1;
    } atQuestion;
    // Runs while the box is up, in the middle of the read, so it sees the bar as it stands then.
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        atQuestion = {page.bar->isVisible(), page.bar->Min(), page.bar->Max(), page.bar->Position(),
                      shownLength(*page.bar)};
        return int(platform::vbYes);
    });

    EXPECT_TRUE(modSendcode::ReadAllSettings(sink, nullptr).started);

    EXPECT_TRUE(atQuestion.visible);
    EXPECT_EQ(atQuestion.min, 0);
    EXPECT_EQ(atQuestion.max, 102);
    EXPECT_EQ(atQuestion.position, 30);
    // The painted length should be the bar area's width scaled by 30 of 102. For example, a
    // 280-pixel area gives 280 * 30 / 102 = 82, and the check allows 4 pixels either way.
    const int expectedLength = page.bar->barArea().width() * 30 / 102;
    EXPECT_NEAR(atQuestion.length, expectedLength, 4);
    EXPECT_FALSE(page.bar->isVisible());
}

} // namespace
