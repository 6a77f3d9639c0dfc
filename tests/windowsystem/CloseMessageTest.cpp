#include "CloseSender.h"

#include "commands/IRWindowFixture.h"
#include "commands/UserCmdFixture.h"
#include "harness/Harness.h"
#include "harness/SimulatedController.h"
#include "lan/EventRecorder.h"
#include "lan/LanModule.h"
#include "lan/LanWindowFixture.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "qlv/ReplyDamage.h"

#include <QPushButton>
#include <QTest>

#include <chrono>

// The close box during a run, as a window manager sends it: the message WM_DELETE_WINDOW to the window,
// through the X server, while the run waits for a reply or pauses, when the program takes no user input.
// Each is tried ten times at each point: every close is acted on, and nothing goes out after it that the
// window's run may not send once the user has closed it.

using namespace std::chrono_literals;

namespace {

constexpr int Tries = 10;

// The slot a request of the IR slot transfer is for: "PIGH05", "PIGD05", "PIP305…", "PIPM05…".
int slotOf(const QByteArray &request) {
    return request.mid(4, 2).toInt();
}

bool isSlotRequest(const QByteArray &request) {
    return request.startsWith("PIGH") || request.startsWith("PIGD") || request.startsWith("PIP");
}

// The highest slot any request after the first `from` was for; -1 for none.
int lastSlotAfter(const QByteArrayList &requests, qsizetype from) {
    int last = -1;
    for (qsizetype i = from; i < requests.size(); ++i)
        if (isSlotRequest(requests[i]))
            last = std::max(last, slotOf(requests[i]));
    return last;
}

} // namespace

// A step of the LAN write-back: the line the module has just received when the close box is clicked.
struct WriteBackStep {
    const char *name;
    QByteArray line;
    // What the module has got once the write-back has ended: before "save" nothing after the line, once
    // "save" has gone out the whole write-back with the restart.
    int linesSent;
};

void PrintTo(const WriteBackStep &step, std::ostream *os) {
    *os << step.name;
}

class CloseMessageDuringWriteBack : public LanWindowFixture,
                                    public ::testing::WithParamInterface<WriteBackStep> {
protected:
    void startModule() {
        module = std::make_unique<lansim::LanModule>(lansim::Options{});
        QString error;
        ASSERT_TRUE(module->start(&error)) << qPrintable(error);
        open();
        box("txtVELK10IPAddress")->setText(QStringLiteral("127.0.0.1"));
        box("txtVELK10Port")->setText(QString::number(module->port()));
    }
    void login() {
        click("cmdVelk10", 0);
        ASSERT_TRUE(pumpUntil([&] { return control<QPushButton>("cmdVelk10", 1)->isEnabled(); }))
            << "no listing shown";
    }
    QByteArrayList commandsAfterGet() const {
        const QByteArrayList all = module->requests();
        const qsizetype get = all.lastIndexOf("get");
        return get < 0 ? QByteArrayList{} : all.mid(get + 1);
    }
    void TearDown() override {
        LanWindowFixture::TearDown();
        if (module)
            module->stop();
    }

    std::unique_ptr<lansim::LanModule> module;
};

const WriteBackStep writeBackSteps[] = {
    {"setAdmin", "set admin qorvu qorvu QLV_LAN", 1},
    {"setIp", "set ip static 10.0.0.5 255.255.255.0 192.168.1.1", 2},
    {"setHost", "set host tcps 6001 300", 3},
    {"save", "save", 5},
};

INSTANTIATE_TEST_SUITE_P(EveryLine, CloseMessageDuringWriteBack, ::testing::ValuesIn(writeBackSteps),
                         [](const auto &info) { return std::string(info.param.name); });

// Before "save" the write-back ends at once and the module gets nothing more; once "save" has gone out it
// ends with the restart. Either way the window closes on the one message, whether the module still owes
// its verdict on the line or has given it and the write-back pauses.
TEST_P(CloseMessageDuringWriteBack, isActedOnAtOnceAndNothingFollowsItBeforeSave) {
    const WriteBackStep &step = GetParam();
    const bool beforeSave = step.line != "save";
    for (int round = 0; round < Tries; ++round) {
        const bool verdictLate = round % 2 == 0;
        SCOPED_TRACE(testing::Message() << "round " << round << (verdictLate ? ", verdict late" : ""));
        startModule();
        if (verdictLate)
            module->setReplyDamage(step.line, {qlvsim::ReplyDamage::splitAt("OK", 0, 400)});
        login();
        retype(list("cboIPaddress"), QStringLiteral("10.0.0.5"));
        harness::boxes().clear();
        const QByteArray masked = lansim::maskPasswords(step.line);
        const harness::CloseSender user(
            [this] { return commandsAfterGet(); },
            [&](const QByteArrayList &received) { return !received.isEmpty() && received.last() == masked; },
            window().winId(), verdictLate ? 0ms : 100ms);

        click("cmdVelk10", 1);

        ASSERT_TRUE(pumpUntil([&] { return user.sent() && !window().isVisible(); }, 20000))
            << "the close was lost; the module got " << commandsAfterGet().join(" | ").constData();
        EXPECT_EQ(commandsAfterGet().size(), step.linesSent) << commandsAfterGet().join(" | ").constData();
        EXPECT_EQ(module->state().saved.ipAddress, beforeSave ? "192.168.112.185" : "10.0.0.5");
        const QStringList boxes = harness::boxes().texts();
        if (beforeSave) {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes.first().startsWith(
                "Das Schreiben zum LAN-Modul wurde beim Schließen des Fensters abgebrochen."))
                << qPrintable(boxes.first());
        } else {
            EXPECT_EQ(boxes, QStringList());
        }
        module->stop();
    }
}

// The IR window stops its run at the next step once its close box is clicked, and closes when the run has
// ended: no slot after the next one is asked for or written.
class CloseMessageDuringIRRun : public IRWindowOnline {
protected:
    void closeDuringRunAtSlots(const char *button, const QByteArray &requestOfSlot) {
        for (int round = 0; round < Tries; ++round) {
            const int slot = 3 + 2 * round;
            SCOPED_TRACE(testing::Message() << "closed at slot " << slot);
            open();
            harness::boxes().clear();
            const qsizetype before = requests().size();
            const QByteArray trigger = requestOfSlot + QByteArray::number(slot).rightJustified(2, '0');
            const harness::CloseSender user([this] { return requests(); },
                                            [&](const QByteArrayList &received) {
                                                for (qsizetype i = before; i < received.size(); ++i)
                                                    if (received[i].startsWith(trigger))
                                                        return true;
                                                return false;
                                            },
                                            window().winId());
            harness::boxes().answer(platform::vbYes);

            click(button);

            ASSERT_TRUE(pumpUntil([&] { return user.sent() && !window().isVisible(); }, 20000))
                << "the close was lost at slot " << slot;
            EXPECT_LE(lastSlotAfter(requests(), before), slot + 1);
            close();
        }
    }
};

TEST_F(CloseMessageDuringIRRun, readAll_stopsAtTheNextSlotAndCloses) {
    closeDuringRunAtSlots("cmdIRCLoadQLV", "PIGD");
}

TEST_F(CloseMessageDuringIRRun, writeAll_stopsAtTheNextSlotAndCloses) {
    closeDuringRunAtSlots("cmdIRCSaveQLV", "PIGH");
}

// The user-command transfer has no point where it could stop without leaving commands without their tables:
// it goes to its end, and the window closes then. Each try is a case of its own: a transfer takes its time.
class CloseMessageDuringUserCommandTransfer : public UserCmdOnline,
                                              public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(EveryFourthCommand, CloseMessageDuringUserCommandTransfer,
                         ::testing::Range(0, Tries));

TEST_P(CloseMessageDuringUserCommandTransfer, goesToItsEndAndClosesThen) {
    const QByteArray trigger = "PKUP" + QByteArray::number(1 + 4 * GetParam()).rightJustified(2, '0');
    open();
    const harness::CloseSender user(
        [this] { return controller().requests(); },
        [&](const QByteArrayList &received) {
            return std::any_of(received.begin(), received.end(),
                               [&](const QByteArray &request) { return request.startsWith(trigger); });
        },
        window().winId());

    QTest::mouseClick(control<QPushButton>("cmdRefreshQLVUsercmd"), Qt::LeftButton);

    ASSERT_TRUE(pumpUntil([&] { return user.sent() && !window().isVisible(); }, 20000))
        << "the close was lost at " << trigger.constData();
    EXPECT_EQ(controller().requests().size(), 84);
}
