/*
 * Runs five command procedures, one at a time, against a controller set to Fault::Silent. Each
 * case wraps its procedure as a bool call and lists the exact requests it must send. The test
 * resets the record to defaults, fills UserCmdNext with 7 so that any write by a failed table read
 * shows, then silences the controller. It expects false, a request log equal to the list and a
 * record equal to the saved copy.
 */
#include "ControllerLinkTest.h"

#include "link/KnxCommands.h"
#include "link/LanCommands.h"
#include "link/UserCmdCommands.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

#include <functional>

// A controller that takes requests and never answers: every procedure waits out its time-out (about 5 s
// after its initial wait), reports failure, sends nothing more and leaves the record as it was.
struct SilentCase {
    const char *name;
    std::function<bool()> run;
    QByteArrayList sent;
};

void PrintTo(const SilentCase &c, std::ostream *os) {
    *os << c.name;
}

class SilentController : public ControllerLinkTest, public ::testing::WithParamInterface<SilentCase> {};

INSTANTIATE_TEST_SUITE_P(
    Procedures, SilentController,
    ::testing::Values(SilentCase{"lanFactoryRead", modChannel::GetLANFactorySettings, {"PA??"}},
                      SilentCase{"lanFactoryWrite",
                                 [] {
                                     return modChannel::SetLANFactorySettings(
                                         "10.0.0.1", "255.0.0.0", "10.0.0.254", "6001", 0, "u", "p");
                                 },
                                 {"PAIP010.000.000.001"}},
                      SilentCase{"userCommandHalf",
                                 [] {
                                     QString digits = QStringLiteral("old");
                                     // Starting from "old", the case succeeds only if the call
                                     // returns false and the digits are left empty.
                                     return modProg::GetKNXUsercommand(7, digits) || !digits.isEmpty();
                                 },
                                 {"PKUG07"}},
                      SilentCase{"nextCommandTable", modProg::GetKNXUserCmdNext, {"PKNG"}},
                      SilentCase{"knxInformation", modProg::GetKNXInfo, {"PKI"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(SilentController, procedureFailsAndTheRecordKeepsItsValues) {
    project::SetDefaultData();
    project::ProjectData.KnxSettings.UserCmdNext.fill(7);
    const project::ProjectDataRecord before = project::ProjectData;
    setFault(qlvsim::Fault::Silent);
    EXPECT_FALSE(GetParam().run());
    // The log must equal the list exactly: no retry and no follow-up request is allowed after the
    // silence.
    EXPECT_EQ(requests(), GetParam().sent);
    EXPECT_TRUE(project::ProjectData == before);
}
