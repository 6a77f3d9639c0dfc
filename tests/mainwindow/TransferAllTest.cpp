/*
 * Tests the connection page's transfer-all command against a simulated controller: the first
 * question, the port search when no port is open, the question whether to send, and which controls
 * are locked while a transfer runs and set back after a stop. Each test queues its box answers in
 * the order the boxes will appear, then presses the command. It then checks the boxes shown, the
 * requests the controller received since the last look, the port handle and the controls. Stops
 * during a transfer come from timer checks that watch the status line and press Stop.
 */
#include "TransferFixture.h"

#include "harness/Harness.h"

#include "link/modRS232.h"
#include "mainwindow/ConnectionPage.h"
#include "platform/Boxes.h"
#include "project/ProjectFile.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The exact texts of the first question, of the question after the search found the controller,
// and of the box after sending was declined. Each is compared whole against a shown box.
const QString RefreshQuestion = QStringLiteral("QLV Refresh ?");
const QString FoundSendQuestion = QStringLiteral("QLV gefunden !\r\nSollen Daten zum QLV übertragen werden.");
const QString UserStopped = QStringLiteral("Datentransfer vom Benutzer abgebrochen !");

// True when at least one request was exactly the probe "V". A test pairs this with a count to
// prove that the search ran but nothing else went out.
bool anyProbe(const QByteArrayList &requests) {
    return requests.contains("V");
}

} // namespace

class TransferAllTest : public TransferFixture {
protected:
    bool enabled(const char *name) { return control<QWidget>(QLatin1String(name))->isEnabled(); }
    // Uses isVisible, so a control also counts as hidden when one of its parents is hidden.
    bool shown(const char *name) { return control<QWidget>(QLatin1String(name))->isVisible(); }
    // Reads the connection LED's "pictureFile" property, which the tests compare with an image
    // file name.
    QString lamp() {
        return control<QLabel>(QStringLiteral("shpRS232ConnectionLED"))->property("pictureFile").toString();
    }
};

// Answering No must leave everything as the connect left it: a single Yes/No question box, no
// autosave file, no request, and the reset enabled with Stop disabled.
TEST_F(TransferAllTest, answeredNo_writesNoAutosaveSendsNothingAndChangesNoControl) {
    startOnConnectionPage();
    // connectWithoutReading has already cleared the boxes and the requests seen, so the checks
    // below see only what the press caused.
    connectWithoutReading();
    harness::boxes().answer(platform::vbNo);

    click("cmdQLVRefreshAll");

    ASSERT_EQ(harness::boxes().shown().size(), 1);
    const auto &question = harness::boxes().shown()[0];
    EXPECT_EQ(question.text, RefreshQuestion);
    EXPECT_EQ(question.title, QStringLiteral("Refresh"));
    EXPECT_EQ(platform::buttonsOf(question.style), platform::vbYesNo);
    EXPECT_EQ(platform::iconOf(question.style), platform::vbQuestion);
    EXPECT_FALSE(QFile::exists(modFile::AutoSavePath()));
    EXPECT_TRUE(newRequests().isEmpty());
    EXPECT_TRUE(enabled("CmdFactory"));
    EXPECT_FALSE(enabled("cmdQLVRefreshStop"));
}

// No controller is started, so the search finds nothing. Two boxes appear: the question and a
// critical box, which is checked only by its opening text. The autosave exists even though nothing
// was sent, so it is written after Yes and before the search.
TEST_F(TransferAllTest, portClosedAndNoController_reportsNotFoundAndStaysDisconnected) {
    startOnConnectionPage(false);
    harness::boxes().answer(platform::vbYes);

    window().connectionPage().cmdQLVRefreshAll_Click();

    const auto &boxes = harness::boxes().shown();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].text.startsWith(QStringLiteral("QLV nicht gefunden !\r\nMögliche Fehlerursache:")))
        << boxes[1].text.toStdString();
    EXPECT_EQ(platform::iconOf(boxes[1].style), platform::vbCritical);
    EXPECT_TRUE(QFile::exists(modFile::AutoSavePath()));
    EXPECT_EQ(modRS232::ComHandle, -1);
    EXPECT_TRUE(enabled("cmdSearchCom"));
    EXPECT_FALSE(enabled("cmdPortClose"));
    EXPECT_FALSE(enabled("CmdFactory"));
    EXPECT_FALSE(enabled("cmdReset"));
    EXPECT_FALSE(shown("lblTransferWarn"));
    EXPECT_FALSE(shown("lblRunFind"));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("Combo1"))->count(), 8);
}

// With the controller present but the port closed, Yes and then No give three boxes in order, the
// last one with the exclamation icon. The port is closed again afterwards.
TEST_F(TransferAllTest, controllerFoundButNotToBeWritten_reportsUserStopAndLeavesThePortClosed) {
    startOnConnectionPage();
    harness::boxes().answer(platform::vbYes);
    harness::boxes().answer(platform::vbNo);

    window().connectionPage().cmdQLVRefreshAll_Click();

    EXPECT_EQ(harness::boxes().texts(), (QStringList{RefreshQuestion, FoundSendQuestion, UserStopped}));
    EXPECT_EQ(platform::iconOf(harness::boxes().shown()[2].style), platform::vbExclamation);
    EXPECT_EQ(modRS232::ComHandle, -1);
    const QByteArrayList sent = newRequests();
    EXPECT_TRUE(anyProbe(sent));
    // The number of exact "V" entries equals the list size only if every request was the probe;
    // anyProbe guarantees there was at least one.
    EXPECT_EQ(sent.count("V"), sent.size()) << "only probes";
    EXPECT_TRUE(enabled("cmdSearchCom"));
    EXPECT_FALSE(enabled("CmdFactory"));
}

// The parity list shows Even: the search still finds the controller without parity, and the port is
// opened without parity, whatever the list shows.
TEST_F(TransferAllTest, portClosed_searchesOpensWithoutParityTransfersAndStaysConnected) {
    startOnConnectionPage();
    // Index 2 of Combo3 is the Even entry that the comment above refers to.
    control<QComboBox>(QStringLiteral("Combo3"))->setCurrentIndex(2);
    bool autosaveBeforeOpening = false;
    harness::boxes().answer(platform::vbYes);
    // The send question is answered by a callback that records, at that moment, whether the
    // autosave already exists while the port is still closed. This proves the autosave is written
    // before the port opens.
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        autosaveBeforeOpening = QFile::exists(modFile::AutoSavePath()) && modRS232::ComHandle == -1;
        return int(platform::vbYes);
    });
    // The OK closes the user-stopped box that follows the stop. The stop is pressed once the
    // status shows the first input gain step.
    harness::boxes().answer(platform::vbOK);
    stopWhenStatusShows(QStringLiteral("Transfer...Inputgain 1"));

    window().connectionPage().cmdQLVRefreshAll_Click();

    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{RefreshQuestion, FoundSendQuestion,
                           userStoppedBox(QStringLiteral("Transfer...Inputgain 1"))}));
    EXPECT_TRUE(autosaveBeforeOpening);
    const QByteArrayList sent = newRequests();
    ASSERT_FALSE(sent.isEmpty());
    // The gain request for input 1 arriving last shows that the stop came right after the first
    // step, and that the controller read the port opened without parity.
    EXPECT_EQ(sent.last(), "PG0100") << "the controller understood the open port";
    for (const QByteArray &request : sent)
        EXPECT_FALSE(request.startsWith("PXM")) << "mode flags untouched: " << request.toStdString();
    // After a stop the port stays open and the page is in its connected state: search disabled,
    // close and resets enabled, Stop disabled, the connected lamp shown and tmrPriVideo running.
    EXPECT_NE(modRS232::ComHandle, -1);
    EXPECT_FALSE(enabled("cmdSearchCom"));
    EXPECT_TRUE(enabled("cmdPortClose"));
    EXPECT_TRUE(enabled("CmdFactory"));
    EXPECT_TRUE(enabled("cmdReset"));
    EXPECT_FALSE(enabled("cmdQLVRefreshStop"));
    EXPECT_TRUE(enabled("picOptions"));
    EXPECT_TRUE(enabled("FrameRS232"));
    EXPECT_TRUE(shown("imgQLVRefreshAll"));
    EXPECT_FALSE(shown("imgQLVRefreshAllDisabled"));
    EXPECT_FALSE(shown("lblRunFind"));
    EXPECT_FALSE(shown("lblTransferWarn"));
    EXPECT_EQ(lamp(), QStringLiteral("lamp-connected.svg"));
    EXPECT_TRUE(control<QTimer>(QStringLiteral("tmrPriVideo"))->isActive());
}

TEST_F(TransferAllTest, portOpen_locksTheResetsAndTheCloseWhileRunningAndSetsThemBackAfterAStop) {
    startOnConnectionPage();
    connectWithoutReading();
    // Filled at the first gain step of the transfer. Every default is the opposite of what is
    // expected, so if the check never fires, every expectation on it fails.
    struct {
        bool factory = true, reset = true, stop = false, search = true, warn = false, unavailableLook = false;
    } during;
    auto *status = control<QLabel>(QStringLiteral("lblTransferStatus"));
    whenever([&] {
        if (!status->text().startsWith(QStringLiteral("Transfer...Inputgain 1")))
            return false;
        // The field named search holds cmdPortClose's state, in the order of the struct's members.
        during = {enabled("CmdFactory"),   enabled("cmdReset"),      enabled("cmdQLVRefreshStop"),
                  enabled("cmdPortClose"), shown("lblTransferWarn"), shown("imgQLVRefreshAllDisabled")};
        // Stop is clicked from inside the timer check, while the transfer is still processing
        // events.
        click("cmdQLVRefreshStop");
        return true;
    });
    harness::boxes().answer(platform::vbYes);

    click("cmdQLVRefreshAll");

    // After the stop both resets and the transfer-all command are enabled again, Stop is disabled,
    // and the port is still open.
    EXPECT_EQ(harness::boxes().texts().last(), userStoppedBox(QStringLiteral("Transfer...Inputgain 1")));
    EXPECT_FALSE(during.factory);
    EXPECT_FALSE(during.reset);
    EXPECT_TRUE(during.stop);
    EXPECT_FALSE(during.search) << "closing would take the port from under the transfer";
    EXPECT_TRUE(during.warn);
    EXPECT_TRUE(during.unavailableLook);
    EXPECT_TRUE(enabled("CmdFactory"));
    EXPECT_TRUE(enabled("cmdReset"));
    EXPECT_FALSE(enabled("cmdQLVRefreshStop"));
    EXPECT_TRUE(enabled("cmdQLVRefreshAll"));
    EXPECT_TRUE(shown("imgQLVRefreshAll"));
    EXPECT_NE(modRS232::ComHandle, -1);
}

// A second press while a transfer runs would run a transfer inside the first.
TEST_F(TransferAllTest, secondPressDuringATransfer_isIgnored) {
    startOnConnectionPage();
    connectWithoutReading();
    // At the second gain step the check presses transfer-all a second time and then Stop.
    whenever([this] {
        if (!control<QLabel>(QStringLiteral("lblTransferStatus"))
                 ->text()
                 .startsWith(QStringLiteral("Transfer...Inputgain 2")))
            return false;
        click("cmdQLVRefreshAll");
        click("cmdQLVRefreshStop");
        return true;
    });
    harness::boxes().answer(platform::vbYes);

    click("cmdQLVRefreshAll");

    // Only one question appears, so the second press showed no question and started nothing.
    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{RefreshQuestion, userStoppedBox(QStringLiteral("Transfer...Inputgain 2"))}));
    // Exactly the first two gain requests went out: the second press added none, and nothing after
    // the second step was sent.
    EXPECT_EQ(newRequests(), (QByteArrayList{"PG0100", "PG0200"}));
}
