// The controller's device vanishes while the IR window or the user-command editor runs over the link: the
// run ends at once and says nothing of its own; the main window tells of the lost connection once.
#include "IRWindowFixture.h"
#include "UserCmdFixture.h"

#include "harness/Harness.h"
#include "harness/SimulatedController.h"
#include "link/modRS232.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

qsizetype countStartingWith(const QByteArrayList &list, const char *word) {
    return std::count_if(list.begin(), list.end(),
                         [word](const QByteArray &r) { return r.startsWith(word); });
}

// Calls vanish once the controller has received a request that begins so, from inside the run's waits.
void whenReceived(QObject &owner, std::function<QByteArrayList()> requests, const char *request,
                  std::function<void()> vanish) {
    auto *timer = new QTimer(&owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, requests, request, vanish] {
        if (countStartingWith(requests(), request) == 0)
            return;
        timer->stop();
        vanish();
    });
    timer->start(5);
}

} // namespace

TEST_F(IRWindowOnline, portLostDuringReadAll_endsTheRunWithoutAMessageOfItsOwn) {
    open();
    harness::boxes().answer(platform::vbYes);
    whenReceived(
        window(), [this] { return requests(); }, "PIGD05", [this] { stopController(); });

    click("cmdIRCLoadQLV");

    EXPECT_EQ(harness::boxes().texts().size(), 1) << harness::boxes().texts().join('|').toStdString();
    EXPECT_TRUE(modRS232::PortGone);
    EXPECT_FALSE(control<QPushButton>("cmdIRCStop")->isEnabled()) << "the run has ended";
}

namespace {

using UserCmdTransferOnline = UserCmdOnline;

} // namespace

TEST_F(UserCmdTransferOnline, portLost_endsTheTransferWithoutACountOfRefusedLines) {
    open();
    whenReceived(
        window(), [this] { return controller().requests(); }, "PKUP03", [this] { controller().stop(); });

    QTest::mouseClick(control<QPushButton>("cmdRefreshQLVUsercmd"), Qt::LeftButton);

    EXPECT_TRUE(harness::boxes().shown().isEmpty()) << harness::boxes().texts().join('|').toStdString();
    EXPECT_TRUE(modRS232::PortGone);
}
