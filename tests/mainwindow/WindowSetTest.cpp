// The windows the tests of every window walk are every window a button opens: each button of the main window
// and of every window the user reaches (tests/lifetime/WindowFlows.h), clicked one at a time, opens only
// windows that those flows reach as well. A window added tomorrow behind a button fails here until a flow
// reaches it, and then every test of every window takes it.
#include "LanOnLoopback.h"
#include "TransferFixture.h"

#include "harness/AccessibleUser.h"
#include "harness/Harness.h"
#include "harness/NothingWanted.h"
#include "harness/UserActions.h"
#include "lifetime/WindowFlows.h"

#include "lan/frmLAN.h"
#include "lan/frmSearchLAN.h"
#include "platform/Boxes.h"
#include "platform/RecordedDesktopOpens.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSet>
#include <QTcpServer>

#include <string>

namespace {

// What the flows reach: every window by its name, outermost to innermost.
QSet<QString> windowsTheFlowsReach() {
    QSet<QString> reached;
    for (const windowflows::Flow &flow : windowflows::everySecondaryWindow())
        for (const QString &window : flow.windows)
            reached.insert(window);
    return reached;
}

// The main window (no flow), and the innermost window of every flow.
std::vector<const windowflows::Flow *> everyWindow() {
    std::vector<const windowflows::Flow *> windows{nullptr};
    for (const windowflows::Flow &flow : windowflows::everySecondaryWindow())
        windows.push_back(&flow);
    return windows;
}

class WindowSet : public TransferFixture, public ::testing::WithParamInterface<const windowflows::Flow *> {
protected:
    void SetUp() override {
        TransferFixture::SetUp();
        // No controller: what needs one fails at once, and every window opens all the same.
        startOnConnectionPage(false);
        // A port on which nothing listens: a login or probe is refused at once.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        m_closedPort = closed.serverPort();
    }

    // A click in a LAN window reaches the loopback addresses, where nothing answers.
    void keepOnLoopback(QWidget &window) const {
        if (qobject_cast<frmLAN *>(&window))
            lanonloopback::login(window, m_closedPort);
        if (auto *search = qobject_cast<frmSearchLAN *>(&window)) {
            lanonloopback::search(window, 1);
            search->setProbePort(m_closedPort);
        }
    }

    // Clicks each of the window's buttons in turn; whatever opens is noted and left.
    QStringList windowsItsButtonsOpen(QWidget &window) {
        keepOnLoopback(window);
        const harness::NothingWanted boxes;
        const platform::RecordedDesktopOpens desktop;
        harness::AccessibleUser user;
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
            if (button->window() == &window)
                buttons << button;
        for (const QPointer<QAbstractButton> &button : std::as_const(buttons)) {
            if (button)
                user.actAs(harness::nameOf(*button), [&button] {
                    if (button)
                        button->click();
                });
        }
        return user.windowsOpened();
    }

    int m_closedPort = 0;
};

} // namespace

TEST_P(WindowSet, everyWindowThatAButtonOpens_isOneTheFlowsReach) {
    const windowflows::Flow *flow = GetParam();
    QStringList opened;
    if (!flow) {
        opened = windowsItsButtonsOpen(window());
        ASSERT_FALSE(opened.isEmpty())
            << "the main window's buttons opened nothing: the walk finds no window";
    } else {
        int visited = 0;
        (void)windowflows::openAndClose(*flow, window(), harness::boxes(), [&](QWidget &each) {
            if (++visited == flow->windows.size())
                opened = windowsItsButtonsOpen(each);
        });
    }
    const QSet<QString> reached = windowsTheFlowsReach();
    for (const QString &name : std::as_const(opened))
        EXPECT_TRUE(reached.contains(name))
            << name.toStdString() << " opens, and no flow of WindowFlows.h reaches it";
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowSet, ::testing::ValuesIn(everyWindow()),
                         [](const ::testing::TestParamInfo<const windowflows::Flow *> &info) {
                             return info.param ? std::string(info.param->name) : std::string("MainWindow");
                         });
