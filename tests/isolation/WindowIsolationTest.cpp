/*
 * Checks that state windows keep between openings (IR slot states, AscCodeResult, the LAN search
 * selection and result list) starts fresh in every test case: the first case changes one entry of
 * each, and the second expects the starting values.
 */
#include "commands/IRWindowState.h"
#include "commands/frmAscCode.h"
#include "lan/frmSearchLAN.h"

#include <gtest/gtest.h>

#include <algorithm>

// What windows keep between two openings, left behind by one case.
TEST(WindowIsolation, aCaseLeavesWhatWindowsKeepChanged) {
    modIRControl::IRSlotState[4] = modIRControl::SlotLearnFailed;
    AscCodeResult = QStringLiteral("4142");
    SearchSelectedIP = QStringLiteral("192.168.112.20");
    SearchResultList[3] = QStringLiteral("IP:192.168.112.20");
}

// gtest runs a suite's cases in the order written, so this follows the case above and passes only
// if none of its changes reach here: every IR slot SlotLearned, every text empty.
TEST(WindowIsolation, theNextCaseFindsItAsTheProgramStarts) {
    EXPECT_TRUE(std::all_of(modIRControl::IRSlotState.begin(), modIRControl::IRSlotState.end(),
                            [](qint16 state) { return state == modIRControl::SlotLearned; }));
    EXPECT_TRUE(AscCodeResult.isEmpty());
    EXPECT_TRUE(SearchSelectedIP.isEmpty());
    EXPECT_TRUE(std::all_of(SearchResultList.begin(), SearchResultList.end(),
                            [](const QString &line) { return line.isEmpty(); }));
}
