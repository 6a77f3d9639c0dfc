#include "AccessibleHandles.h"
#include "WindowFlows.h"

#include "harness/Harness.h"
#include "mainwindow/WizardFixture.h"
#include "mainwindow/frmWizard.h"
#include "platform/ScriptedBoxes.h"

#include <QAbstractButton>
#include <QAction>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr int cycles = 3;

// A screen reader that walks every window open whenever one opens, and notes the widgets whose handle
// changed since its last walk.
class WalkingReader {
public:
    WalkingReader() : m_last(AccessibleHandles::ofVisibleWindows()) {}

    void walk() {
        AccessibleHandles now = AccessibleHandles::ofVisibleWindows();
        m_renewed << m_last.renewedIn(now);
        m_last = std::move(now);
    }
    [[nodiscard]] windowflows::Visit asVisit() {
        return [this](QWidget &) { walk(); };
    }
    [[nodiscard]] const QStringList &renewed() const { return m_renewed; }

private:
    AccessibleHandles m_last;
    QStringList m_renewed;
};

} // namespace

class AccessibleHandlesTest : public WizardFixture {};

// The main window's widgets across the openings of every window, and each window's widgets across the
// windows opened from it.
TEST_F(AccessibleHandlesTest, everyWindowOpenedAndClosed_leavesEveryLivingWidgetItsHandle) {
    ASSERT_TRUE(start());
    WalkingReader reader;
    ASSERT_GT(AccessibleHandles::ofVisibleWindows().widgets(), 100);

    for (int cycle = 0; cycle < cycles; ++cycle)
        for (const windowflows::Flow &flow : windowflows::everySecondaryWindow()) {
            ASSERT_EQ(windowflows::openAndClose(flow, window(), harness::boxes(), reader.asVisit()),
                      flow.windows);
            reader.walk();
        }

    EXPECT_EQ(reader.renewed(), QStringList());
}

// A language chosen (which asks whether to quit, and the answer is No) and every page turned to, both ways,
// as a reader walks after each step: the handle of every living widget stays, the buttons of the bottom bar
// ("Erweiterungen Einstellungen") among them.
TEST_F(AccessibleHandlesTest, languagesChosenAndPagesTurned_leaveEveryLivingWidgetItsHandle) {
    ASSERT_TRUE(start());
    WalkingReader reader;
    const auto turnTo = [this, &reader](int page) {
        while (window().currentPage() != page) {
            const int before = window().currentPage();
            auto *navigation = control<QAbstractButton>(QStringLiteral("cmdNavi"), before < page ? 1 : 0);
            ASSERT_NE(navigation, nullptr);
            navigation->click();
            ASSERT_NE(window().currentPage(), before);
            reader.walk();
        }
    };

    for (int cycle = 0; cycle < cycles; ++cycle) {
        harness::boxes().answer(platform::vbOK);
        harness::boxes().answer(platform::vbNo);
        window().controlAs<QAction>(QStringLiteral("mnuLanguageList"), cycle % 2)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([] { return !harness::boxes().pendingAnswers(); }, 10000));
        reader.walk();
        turnTo(frmWizard::PageCount - 1);
        turnTo(0);
    }

    EXPECT_EQ(reader.renewed(), QStringList());
}

class AccessibleObjectsTest : public WizardFixture,
                              public ::testing::WithParamInterface<windowflows::Flow> {};

TEST_P(AccessibleObjectsTest, reopeningWithAScreenReaderWalking_leavesNoAccessibleObjectBehind) {
    ASSERT_TRUE(start());
    const windowflows::Visit walk = [](QWidget &) { (void)AccessibleHandles::ofVisibleWindows(); };
    // The first opening makes what accessibility keeps of the main window for good.
    ASSERT_EQ(windowflows::openAndClose(GetParam(), window(), harness::boxes(), walk), GetParam().windows);
    const int before = accessibleObjectsAlive();

    for (int cycle = 0; cycle < cycles; ++cycle)
        ASSERT_EQ(windowflows::openAndClose(GetParam(), window(), harness::boxes(), walk),
                  GetParam().windows);

    EXPECT_EQ(accessibleObjectsAlive(), before);
}

INSTANTIATE_TEST_SUITE_P(EverySecondaryWindow, AccessibleObjectsTest,
                         ::testing::ValuesIn(windowflows::everySecondaryWindow()),
                         [](const ::testing::TestParamInfo<windowflows::Flow> &flow) {
                             return std::string(flow.param.name);
                         });
