/*
 * Drives the transfer of the whole project record to a simulated controller from the connection
 * page and checks the requests sent, the progress bar and status label, and the closing box. Most
 * tests start on the connection page and connect without reading; the question before the transfer
 * is answered Yes, and a later box through answerWith, whose callback reads bar and status while
 * that box is up. newRequests() gives the requests sent since it was last called and is compared
 * with transferRecord::expectedRequests() for the fixture record. Stop points and refused steps
 * run as parameterised suites, each case named by its name field.
 */
#include "TransferFixture.h"
#include "TransferRecord.h"

#include "harness/Harness.h"

#include "controls/ProgressBar.h"
#include "controls/ScriptedFileDialogs.h"
#include "link/modRS232.h"
#include "mainwindow/ConnectionPage.h"
#include "platform/Boxes.h"
#include "platform/RunStop.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"
#include "qlv/ReplyDamage.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using project::ProjectData;

} // namespace

// Names the progress bar and status label every run shows and reads.
class WholeRecordTransferTest : public TransferFixture {
protected:
    ProgressBar *bar() { return control<ProgressBar>(QStringLiteral("PBTransfer")); }
    QLabel *status() { return control<QLabel>(QStringLiteral("lblTransferStatus")); }

    // Presses transfer-all on the open port and answers Yes to its question.
    void transferAll() {
        // Queued before the click, since the question comes up during it.
        harness::boxes().answer(platform::vbYes);
        click("cmdQLVRefreshAll");
    }
};

// One full run: it takes the protocol's own time (about a minute), with a monitor source the controller
// takes without an "OK", and a front light it refuses: the last step, which the run names.
TEST_F(WholeRecordTransferTest, fullRecord_goesOutLineByLineInOrderAndARefusalOfTheLastStepIsNamed) {
    startOnConnectionPage();
    connectWithoutReading();
    transferRecord::fillFixtureRecord();
    const project::ProjectDataRecord before = ProjectData;
    controller().simulator()->setScriptedReply("CM05", {{0, "CM05\r\n"}});
    // The record's last request; refusing it makes the final step of the run fail.
    const QByteArray frontLight = transferRecord::expectedRequests().constLast();
    controller().simulator()->setReplyDamage(frontLight, {qlvsim::ReplyDamage::refuse()});
    // -1 stays when the callback never runs, which the checks below would catch.
    int endPosition = -1, endMax = -1;
    QString endStatus;
    harness::boxes().answer(platform::vbYes);
    // Reads bar and status at the moment the box after the question is answered, before the run
    // tidies them away.
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        endPosition = bar()->Position();
        endMax = bar()->Max();
        endStatus = status()->text();
        return int(platform::vbOK);
    });

    click("cmdQLVRefreshAll");

    const QByteArrayList sent = newRequests();
    const QByteArrayList expected = transferRecord::expectedRequests();
    // 289 requests: the whole record, the refused last one included.
    EXPECT_EQ(sent.size(), 289);
    // Runs to the longer of the two lists; value() gives an empty array past an end, so a missing
    // or extra request fails at its index, and the first mismatch stops the test.
    for (qsizetype index = 0; index < std::max(sent.size(), expected.size()); ++index)
        ASSERT_EQ(sent.value(index), expected.value(index)) << "request " << index;
    const QStringList texts = harness::boxes().texts();
    ASSERT_EQ(texts.size(), 2) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texts[1],
              transferStoppedBox(QStringLiteral("Front LED Error"), QStringLiteral("Transfer...Front LED ")));
    // The bar stands at 249 of 255 while the failure box shows.
    EXPECT_EQ(endPosition, 249);
    EXPECT_EQ(endMax, 255);
    EXPECT_EQ(endStatus, QStringLiteral("Transfer...Front LED "));
    // The run must leave the project record as it was.
    EXPECT_TRUE(ProjectData == before);
    // Once the box is closed, bar and status are hidden and the status is cleared.
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_FALSE(status()->isVisible());
    EXPECT_TRUE(status()->text().isEmpty());
}

// Where the user presses Stop: the status the run shows then; where the run stops: the status of the last
// command it sent, empty when it was complete; whether it finished the user commands first.
struct StopPoint {
    const char *name;
    QString pressedAt;
    QString stoppedAfter;
    bool userCommandsFinished;
};

// gtest prints the case's name in messages instead of the parameter's bytes.
void PrintTo(const StopPoint &point, std::ostream *out) {
    *out << point.name;
}

class StopPointTest : public WholeRecordTransferTest, public ::testing::WithParamInterface<StopPoint> {};

// Stop means stop: the run ends after the command under way, or after the user commands and their tables,
// which go out whole; the box says up to where it went. A stop that comes with the last command stopped
// nothing: the box says the transfer was complete, never that it was cut short.
TEST_P(StopPointTest, endsAfterTheCommandUnderWayAndSaysUpToWhereItWent) {
    const StopPoint &point = GetParam();
    startOnConnectionPage();
    connectWithoutReading();
    transferRecord::fillFixtureRecord();
    // Arms the fixture to press Stop when the status shows this text.
    stopWhenStatusShows(point.pressedAt);

    transferAll();

    const QByteArrayList sent = newRequests();
    const QByteArrayList expected = transferRecord::expectedRequests();
    // Whatever was sent must be a prefix of the record's requests.
    EXPECT_EQ(sent, expected.mid(0, sent.size())) << "the record's requests in their order";
    const auto &shown = harness::boxes().shown();
    ASSERT_EQ(shown.size(), 2);
    // An empty stoppedAfter means Stop came with the last command: everything went out, the box is
    // an information, and the remaining checks do not apply.
    if (point.stoppedAfter.isEmpty()) {
        EXPECT_EQ(sent.size(), expected.size());
        EXPECT_EQ(shown[1].text, QStringLiteral("Die Übertragung war schon vollständig, als Stop gedrückt "
                                                "wurde: Der QLV hat alle Daten bekommen."));
        EXPECT_EQ(platform::iconOf(shown[1].style), platform::vbInformation);
        return;
    }
    EXPECT_LT(sent.size(), expected.size());
    EXPECT_EQ(shown[1].text, userStoppedBox(point.stoppedAfter, point.userCommandsFinished));
    EXPECT_EQ(platform::iconOf(shown[1].style), platform::vbExclamation);
    EXPECT_EQ(shown[1].title, QStringLiteral("Tolvex"));
    // The stop request stays set after a cut run.
    EXPECT_TRUE(runs::stopRequested());
}

// In the fifthUserCommand case Stop comes at user command 5, but the run ends only after the
// following table, so the box names a later status and says the user commands were finished.
INSTANTIATE_TEST_SUITE_P(
    Transfer, StopPointTest,
    ::testing::Values(StopPoint{"firstInputGain", QStringLiteral("Transfer...Inputgain 1"),
                                QStringLiteral("Transfer...Inputgain 1"), false},
                      StopPoint{"balanceOfTheThirdZone", QStringLiteral("Transfer...Set Audio Balance 3"),
                                QStringLiteral("Transfer...Set Audio Balance 3"), false},
                      StopPoint{"busAddress", QStringLiteral("Transfer...Physical/Group Address "),
                                QStringLiteral("Transfer...Physical/Group Address "), false},
                      StopPoint{"fifthUserCommand", QStringLiteral("Transfer...EIB/KNX-Usercommand 5"),
                                QStringLiteral("Transfer...EIB/KNX-Usercmd next Timer"), true},
                      StopPoint{"monitor", QStringLiteral("Transfer...Monitor Channel "),
                                QStringLiteral("Transfer...Monitor Channel "), false},
                      StopPoint{"frontLight", QStringLiteral("Transfer...Front LED "), QString(), false}),
    [](const auto &info) { return std::string(info.param.name); });

// A step the controller refuses: refuse prepares simulator or record before the run, statusShown
// is the status while the box is up, errorText the error the box names and lastRequest the last
// request sent.
struct RefusedStep {
    const char *name;
    std::function<void(harness::SimulatedController &)> refuse;
    QString statusShown;
    QString errorText;
    QByteArray lastRequest;
    int output; // the zone's output the box names, 0 for none
};

void PrintTo(const RefusedStep &step, std::ostream *out) {
    *out << step.name;
}

namespace {

// The controller echoes the request and refuses it: the echo holds the command and zone (or input) that a
// level's reply is checked for, the refusal behind it still fails the step.
std::function<void(harness::SimulatedController &)> refusedAfterEcho(QByteArray request) {
    return [request](harness::SimulatedController &c) {
        c.simulator()->setScriptedReply(request, {{0, request + "\r\nER\r\n"}});
    };
}

} // namespace

class RefusedStepTest : public WholeRecordTransferTest, public ::testing::WithParamInterface<RefusedStep> {};

TEST_P(RefusedStepTest, endsTheRunWithTheStepAndItsIndexAndSendsNothingAfter) {
    startOnConnectionPage();
    connectWithoutReading();
    // Prepared before the click; some cases change the record so that the refused request carries
    // known values.
    GetParam().refuse(controller());
    QString statusAtMessage;
    bool barShownAtMessage = false;
    harness::boxes().answer(platform::vbYes);
    // Records status and bar while the failure box is up, before they are hidden.
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        statusAtMessage = status()->text();
        barShownAtMessage = bar()->isVisible();
        return int(platform::vbOK);
    });

    click("cmdQLVRefreshAll");

    const auto &shown = harness::boxes().shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].text,
              transferStoppedBox(GetParam().errorText, GetParam().statusShown, GetParam().output));
    EXPECT_EQ(platform::iconOf(shown[1].style), platform::vbCritical);
    EXPECT_EQ(shown[1].title, QStringLiteral("Tolvex"));
    EXPECT_EQ(statusAtMessage, GetParam().statusShown);
    EXPECT_TRUE(barShownAtMessage);
    const QByteArrayList sent = newRequests();
    // The refused request must be the last one, so nothing was sent after it.
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.last(), GetParam().lastRequest);
    EXPECT_FALSE(bar()->isVisible());
}

// The error text carries a number one below the step's status, as Inputgain 2 with InputGain Error
// 1; output is the zone the box names, 0 for the input gains.
INSTANTIATE_TEST_SUITE_P(
    Transfer, RefusedStepTest,
    ::testing::Values(RefusedStep{"secondInputGain",
                                  [](harness::SimulatedController &c) {
                                      c.simulator()->setScriptedReply("PG0200", {{0, "ER\r\n"}});
                                  },
                                  QStringLiteral("Transfer...Inputgain 2"),
                                  QStringLiteral("InputGain Error 1"), "PG0200", 0},
                      RefusedStep{"thirdMinimumVolume",
                                  [](harness::SimulatedController &c) {
                                      c.simulator()->setScriptedReply("PV0320", {{0, "ER\r\n"}});
                                  },
                                  QStringLiteral("Transfer...Set Volume minimal 3"),
                                  QStringLiteral("Volume Error 2"), "PV0320", 3},
                      RefusedStep{"secondInputGainAfterItsEcho", refusedAfterEcho("PG0200"),
                                  QStringLiteral("Transfer...Inputgain 2"),
                                  QStringLiteral("InputGain Error 1"), "PG0200", 0},
                      RefusedStep{"thirdMinimumVolumeAfterItsEcho", refusedAfterEcho("PV0320"),
                                  QStringLiteral("Transfer...Set Volume minimal 3"),
                                  QStringLiteral("Volume Error 2"), "PV0320", 3},
                      RefusedStep{"secondZoneVolumeAfterItsEcho",
                                  [](harness::SimulatedController &c) {
                                      ProjectData.Rooms[1].Volume = 33;
                                      refusedAfterEcho("PV0233")(c);
                                  },
                                  QStringLiteral("Transfer...Set Audio Volume 2"),
                                  QStringLiteral("Audio Volume 1"), "PV0233", 2},
                      RefusedStep{"secondZoneBalanceAfterItsEcho",
                                  [](harness::SimulatedController &c) {
                                      ProjectData.Rooms[1].Balance = 44;
                                      refusedAfterEcho("PL0244")(c);
                                  },
                                  QStringLiteral("Transfer...Set Audio Balance 2"),
                                  QStringLiteral("Audio Balance 1"), "PL0244", 2},
                      RefusedStep{"secondZoneBassAfterItsEcho",
                                  [](harness::SimulatedController &c) {
                                      ProjectData.Rooms[1].Bass = 12;
                                      refusedAfterEcho("PB0212")(c);
                                  },
                                  QStringLiteral("Transfer...Set Audio Bass 2"),
                                  QStringLiteral("Audio Bass 1"), "PB0212", 2},
                      // A value no controller takes (from a damaged file) is refused before it is sent.
                      RefusedStep{
                          "firstZoneVideoInputOutOfRange",
                          [](harness::SimulatedController &) { ProjectData.Rooms[0].VideoChannel = 9; },
                          QStringLiteral("Transfer...Set VideoChannel 1"),
                          QStringLiteral("Video Channel Error 0"), "PV1020", 1}),
    [](const auto &info) { return std::string(info.param.name); });

// A file from elsewhere may hold table values that no list of the user-command editor offers.
TEST_F(WholeRecordTransferTest, loadedFileWithTableValuesOutOfRange_sendsThemAsNoneAndKeepsThem) {
    startOnConnectionPage();
    connectWithoutReading();
    project::KnxSettingsRecord &knx = ProjectData.KnxSettings;
    // Values beyond the editor's lists, saved to a file and loaded back, so the run starts from a
    // loaded file.
    knx.UserCmdTimer[0] = 10, knx.UserCmdTimer[1] = 9, knx.UserCmdTimer[2] = 255;
    knx.UserCmdNext[0] = 41, knx.UserCmdNext[1] = 40, knx.UserCmdNext[2] = 200;
    knx.UserCmdNextDelay[0] = 12, knx.UserCmdNextDelay[1] = 9, knx.UserCmdNextDelay[2] = 58;
    const QString path = harness::scratchPath(QStringLiteral("fremd.qlv"));
    ASSERT_TRUE(modFile::SaveProject(path));
    // Resets the record, so the values checked after loading come from the file.
    window().SetDefaultData();
    ScriptedFileDialogs dialogs;
    dialogs.answer(path);
    // The scripted dialog answers the load button's file request with path.
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdLoadSave"), 0), Qt::LeftButton);
    ASSERT_EQ(knx.UserCmdTimer[0], 10) << "the file is loaded";
    // Drops the boxes and requests of loading, so only the transfer's are counted.
    harness::boxes().clear();
    newRequests();

    transferAll();

    // Keyed by the first four characters; the three characters after them are kept, and a later
    // request with the same prefix replaces an earlier one.
    QHash<QByteArray, QByteArray> tables;
    for (const QByteArray &request : newRequests())
        for (const char *table : {"PKTP", "PKNP", "PKDP"})
            if (request.startsWith(table))
                tables[table] = request.mid(4, 3);
    // The timer table's 10, 9 and 255 go out as 0, 9 and 0.
    EXPECT_EQ(tables.value("PKTP"), "090");
    EXPECT_EQ(tables.value("PKNP"), "0X0");
    EXPECT_EQ(tables.value("PKDP"), "090");
    EXPECT_EQ(harness::boxes().texts().size(), 1)
        << "only the question: " << harness::boxes().texts().join('|').toStdString();
    // The transfer sends out-of-range values as none but leaves the loaded record as it was.
    EXPECT_EQ(knx.UserCmdTimer[2], 255);
    EXPECT_EQ(knx.UserCmdNext[0], 41);
    EXPECT_EQ(knx.UserCmdNextDelay[2], 58);
}

TEST_F(WholeRecordTransferTest, noOpenPort_showsOnlyTheNotConnectedMessageAndNoProgress) {
    // Without an open port.
    startOnConnectionPage(false);
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_FALSE(status()->isVisible()) << "hidden between runs";
    bool progressShown = false;
    // Latches, so progress shown even briefly and hidden again still counts.
    whenever([&] {
        progressShown =
            progressShown || bar()->isVisible() || status()->isVisible() || !status()->text().isEmpty();
        return false;
    });

    // Called directly rather than through the button, reaching the transfer's own check for a
    // port.
    window().connectionPage().TransferAllData();

    ASSERT_EQ(harness::boxes().shown().size(), 1);
    EXPECT_EQ(harness::boxes().shown()[0].text, QStringLiteral("Keine Verbindung mit dem QLV hergestellt !"));
    EXPECT_EQ(platform::iconOf(harness::boxes().shown()[0].style), platform::vbCritical);
    EXPECT_FALSE(progressShown);
    EXPECT_FALSE(status()->isVisible());
}
