#include "TransferFixture.h"

#include "harness/ControlsDuringRun.h"
#include "harness/Harness.h"

#include "link/modRS232.h"
#include "platform/Boxes.h"

#include <QLabel>
#include <QPushButton>

namespace {

enum class Run { TransferAll, SearchAndRead };

struct RunCase {
    const char *name;
    Run run;
};

void PrintTo(const RunCase &c, std::ostream *os) {
    *os << c.name;
}

} // namespace

class DialogsDuringRunTest : public TransferFixture, public ::testing::WithParamInterface<RunCase> {
protected:
    bool running() {
        if (!modRS232::LinkBusy())
            return false;
        if (GetParam().run == Run::TransferAll)
            return control<QLabel>(QStringLiteral("lblTransferStatus"))
                ->text()
                .startsWith(QStringLiteral("Transfer..."));
        return control<QLabel>(QStringLiteral("lblRunFind"))->text() == QStringLiteral("Daten lesen...");
    }
};

INSTANTIATE_TEST_SUITE_P(Runs, DialogsDuringRunTest,
                         ::testing::Values(RunCase{"transferAll", Run::TransferAll},
                                           RunCase{"searchAndRead", Run::SearchAndRead}),
                         [](const auto &info) { return std::string(info.param.name); });

// Whatever the user can reach in the window during a run (on every page, the file controls, help and the
// links, the language and service ways) is either held, or what it opens leaves the run going: a dialog
// with an event loop of its own would keep the run from sending anything until the user closes it.
TEST_P(DialogsDuringRunTest, everyControl_isHeldOrWhatItOpensLeavesTheRunGoing) {
    startOnConnectionPage();
    if (GetParam().run == Run::TransferAll)
        connectWithoutReading();
    harness::ControlsDuringRun user(window(),
                                    {QStringLiteral("cmdQLVRefreshStop"), QStringLiteral("cmdSearchStopCOM"),
                                     QStringLiteral("cmdNavi(2)")});
    // Once everything was used, a transfer need not go on to its end.
    user.startWhen([this] { return running(); },
                   [this] {
                       if (GetParam().run == Run::TransferAll)
                           control<QPushButton>(QStringLiteral("cmdQLVRefreshStop"))->click();
                   });
    harness::boxes().answer(platform::vbYes); // send, or read the controller's data

    if (GetParam().run == Run::TransferAll)
        click("cmdQLVRefreshAll");
    else
        click("cmdSearchCom");

    ASSERT_TRUE(user.finished()) << "the run never got going";
    EXPECT_EQ(user.unusedAtRunEnd(), 0) << "the run ended before everything was tried";
    EXPECT_TRUE(user.stalled().isEmpty()) << user.stalled().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(user.openedWhileRunning().isEmpty()) << "help, its links or a list opened nothing";
}
