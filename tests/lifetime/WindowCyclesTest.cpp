#include "LiveObjects.h"
#include "WindowFlows.h"

#include "controls/SharedDrawingsStyle.h"
#include "harness/Harness.h"
#include "harness/PaletteRecorder.h"
#include "harness/Sanitizer.h"
#include "mainwindow/WizardFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

#ifdef TOLVEX_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>

// The cases look for leaks themselves, while the application still holds what it keeps to the end: at the
// exit, Qt and the system libraries leave memory behind on purpose.
extern "C" const char *__lsan_default_options() {
    return "leak_check_at_exit=0:suppressions=" TOLVEX_LSAN_SUPPRESSIONS;
}
#endif

namespace {

// True when the leak checker finds memory that nothing points to any more; it prints where each block was
// allocated. Outside the sanitizer build, or with leak detection off, it finds nothing.
bool leakCheckerFindsLeaks() {
#ifdef TOLVEX_ADDRESS_SANITIZER
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

constexpr int cycles = 20;

} // namespace

class WindowCyclesTest : public WizardFixture, public ::testing::WithParamInterface<windowflows::Flow> {
protected:
    QStringList openAndClose(const windowflows::Visit &visit = {}) {
        return windowflows::openAndClose(GetParam(), window(), harness::boxes(), visit);
    }
};

TEST_P(WindowCyclesTest, openingAndClosingManyTimes_leavesWhatLivesAsItWas) {
    ASSERT_TRUE(start());
    // The first opening makes what Qt keeps for the rest of the program (the style's and the fonts' caches,
    // the accessibility and input objects of the screen).
    ASSERT_EQ(openAndClose(), GetParam().windows);
    const LiveObjects before = LiveObjects::now();

    for (int cycle = 0; cycle < cycles; ++cycle)
        ASSERT_EQ(openAndClose(), GetParam().windows) << "cycle " << cycle;

    EXPECT_EQ(changesFrom(before, LiveObjects::now()), QString());
    EXPECT_FALSE(leakCheckerFindsLeaks());
}

TEST_P(WindowCyclesTest, reopening_showsTheIconsOfTheFirstOpening) {
    ASSERT_TRUE(start());
    const auto iconsShown = [this] {
        QList<qint64> icons;
        (void)openAndClose([&icons](QWidget &window) {
            for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
                if (!button->icon().isNull())
                    icons << button->icon().cacheKey();
        });
        std::sort(icons.begin(), icons.end());
        return icons;
    };

    const QList<qint64> first = iconsShown();

    EXPECT_EQ(iconsShown(), first);
}

TEST_P(WindowCyclesTest, reopening_drawsWithThePalettesOfTheFirstOpening) {
    auto *recorder = new harness::PaletteRecorder;
    QApplication::setStyle(new SharedDrawingsStyle(recorder));
    ASSERT_TRUE(start());
    const auto palettesDrawnWith = [&] {
        recorder->keys.clear();
        EXPECT_EQ(openAndClose(), GetParam().windows);
        return recorder->keys;
    };

    const QSet<qint64> first = palettesDrawnWith();

    EXPECT_EQ(palettesDrawnWith(), first);
}

INSTANTIATE_TEST_SUITE_P(EverySecondaryWindow, WindowCyclesTest,
                         ::testing::ValuesIn(windowflows::everySecondaryWindow()),
                         [](const ::testing::TestParamInfo<windowflows::Flow> &flow) {
                             return std::string(flow.param.name);
                         });
