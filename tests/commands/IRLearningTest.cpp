/*
 * Tests learning an IR code against the simulated controller. A learn sends "PIL" with its mode
 * and always ends with "PIL5". A pressed key's code is returned, or stored in the slot. A stop,
 * silence, data that is no code or an overlong code leaves the slot's old code in place. Each case
 * first changes the simulator's state, and STOP presses come from the event loop while the learn
 * waits.
 */
#include "IRLinkFixture.h"
#include "IRSamples.h"

#include "commands/IRLearning.h"
#include "commands/IRSlotCode.h"
#include "link/modRS232.h"
#include "qlv/RequestLog.h"
#include "platform/RunStop.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

class IRLearning : public IRLinkTest {
protected:
    // True when any reply in the simulator's log carried exactly the sample learned code, that is,
    // when the key's code reached the link.
    bool learnedCodeWentOut() {
        for (const qlvsim::LogEntry &entry : sim().log())
            if (entry.kind == qlvsim::LogEntry::Kind::Reply && entry.bytes == qlvsim::sampleLearnedCode)
                return true;
        return false;
    }
};

} // namespace

TEST_F(IRLearning, pressedKeyGivesTheCodeInProgramFormAndEndsLearning) {
    // Mode 2 goes out as "PIL2"; the codes are compared as spaced hex, so a mismatch prints
    // readably.
    EXPECT_EQ(modIRControl::LearnIRCode(2).toHex(' '), learnedSample.toHex(' '));
    EXPECT_EQ(requests(), (QByteArrayList{"PIL2", "PIL5"}));
    EXPECT_TRUE(learnedCodeWentOut());

    // The slot first holds another code, so the learned code must replace it.
    ASSERT_TRUE(modIRControl::SetSlotCode(10, oldCode));
    const modIRControl::IRLearnResult result = modIRControl::LearnIRSlot(10, 1);
    EXPECT_EQ(result.outcome, modIRControl::IRLearnResult::Learned);
    EXPECT_EQ(result.codeLength, learnedSample.size());
    EXPECT_EQ(modIRControl::GetSlotCode(10), learnedSample);
    // mid(2) drops the two requests of the first learn; the slot learn sends its own mode, 1, then
    // the same end.
    EXPECT_EQ(requests().mid(2), (QByteArrayList{"PIL1", "PIL5"}));
}

TEST_F(IRLearning, failedOrStoppedLearnKeepsTheSlotsCode) {
    constexpr std::chrono::milliseconds usualKeyPress(500);
    QByteArray tooLong(240, '\x33');
    tooLong[0] = char(240);
    tooLong[2] = '\0';
    // Each case sets how the controller behaves, when STOP is pressed and what the learn must
    // report; codeLength 240 is the overlong buffer's size, reported even though the slot keeps
    // its old code.
    const struct {
        const char *what;
        std::optional<int> stopAfterMs; // STOP pressed this long after the learn began
        bool silent;
        std::chrono::milliseconds keyPressAfter;
        QByteArray learned;
        modIRControl::IRLearnResult::Outcome outcome;
        int codeLength;
    } cases[] = {
        {"stopped before a key was pressed", 0, false, std::chrono::minutes(1), qlvsim::sampleLearnedCode,
         modIRControl::IRLearnResult::NoCode, 0},
        {"no key ever pressed, then stopped", 1200, true, usualKeyPress, qlvsim::sampleLearnedCode,
         modIRControl::IRLearnResult::NoCode, 0},
        {"data that is no code", std::nullopt, false, usualKeyPress, QByteArray::fromHex("0812010203040506"),
         modIRControl::IRLearnResult::NoCode, 0},
        {"code longer than a slot holds", std::nullopt, false, usualKeyPress, tooLong,
         modIRControl::IRLearnResult::TooLong, 240},
    };
    for (const auto &c : cases) {
        changeState([&](qlvsim::ControllerState &s) {
            s.ir.learnSilent = c.silent;
            s.ir.learnedCode = c.learned;
        });
        sim().setKeyPressAfterLearnRequest(c.keyPressAfter);
        ASSERT_TRUE(modIRControl::SetSlotCode(10, oldCode));
        const qsizetype before = requests().size();
        // Only the stopped cases get a button; it is destroyed at the end of each pass, and with
        // it its timer.
        std::optional<StopButton> stop;
        if (c.stopAfterMs)
            stop.emplace(*c.stopAfterMs);
        QElapsedTimer elapsed;
        elapsed.start();

        const modIRControl::IRLearnResult result = modIRControl::LearnIRSlot(10, 3);
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        EXPECT_EQ(result.codeLength, c.codeLength) << c.what;
        if (c.stopAfterMs) {
            // The learn must not return before the stop that ends it.
            EXPECT_GE(elapsed.elapsed(), *c.stopAfterMs) << c.what;
        }
        EXPECT_EQ(modIRControl::GetSlotCode(10), oldCode) << c.what;
        EXPECT_EQ(requests().mid(before), (QByteArrayList{"PIL3", "PIL5"}))
            << c.what << ": learning always ends";
        // The stop request stays set after the learn, as the next test shows, so it is cleared
        // here; otherwise it would end the next case's learn at once.
        runs::clearStopRequest();
    }
    // Checked once after all cases: in the two stopped cases the simulator holds the sample code,
    // and it must never have been sent.
    EXPECT_FALSE(learnedCodeWentOut()) << "the code withdrawn when learning ended before the key";
}

TEST_F(IRLearning, stopPressedOnceBeforeTheWaitForTheKey_endsTheLearnWithoutACode) {
    ASSERT_TRUE(modIRControl::SetSlotCode(10, oldCode));
    // Due at once: the first event point is in the learn request's exchange, before the wait for the key.
    QTimer::singleShot(0, [] { runs::requestStop(); });
    const modIRControl::IRLearnResult result = modIRControl::LearnIRSlot(10, 3);
    EXPECT_EQ(result.outcome, modIRControl::IRLearnResult::NoCode);
    EXPECT_EQ(modIRControl::GetSlotCode(10), oldCode);
    EXPECT_EQ(requests(), (QByteArrayList{"PIL3", "PIL5"})) << "learning always ends";
    EXPECT_TRUE(runs::stopRequested()) << "the press stays seen for the run that made the learn";
}

TEST_F(IRLearning, learnModeOutsideOneToFourSendsNothing) {
    ASSERT_TRUE(modIRControl::SetSlotCode(10, oldCode));
    for (int mode : {0, 5, -1})
        EXPECT_TRUE(modIRControl::LearnIRCode(mode).isEmpty()) << mode;
    // Mode 0 and slot 96 each end the slot learn before any request, as the empty request list
    // below confirms.
    EXPECT_EQ(modIRControl::LearnIRSlot(10, 0).outcome, modIRControl::IRLearnResult::NoCode);
    EXPECT_EQ(modIRControl::LearnIRSlot(96, 1).outcome, modIRControl::IRLearnResult::NoCode);
    EXPECT_EQ(modIRControl::GetSlotCode(10), oldCode);
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(IRLearning, withoutAPortNothingIsWaitedFor) {
    // With the port closed, no request can go out and the learn must not wait for any reply.
    modRS232::ClosePort();
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_TRUE(modIRControl::LearnIRCode(1).isEmpty());
    // The two fixed pauses take 600 ms; a wait for the learn request's reply would poll for five seconds,
    // a wait for the code for ever. The bound lies between, with room for a loaded machine.
    EXPECT_LT(elapsed.elapsed(), 3000) << "only the two fixed pauses";
    EXPECT_TRUE(requests().isEmpty());
}
