/*
 * Drives the main wizard window's shutdown and checks what it leaves behind: the window's
 * visibility, the autosave file, the exit marker setting, the recent-file settings and the serial
 * port handle. The shutdown is started through the quit button, the language menu or the window's
 * own close. Message boxes are answered either by a script (harness::boxes) or by a BoxUser that
 * clicks real boxes. Answers are queued before the action that opens the boxes, in the order the
 * boxes appear. SecondCloseTest crosses each quit way with both answers while a second close
 * request arrives during the quit question.
 */
#include "BoxUser.h"
#include "WizardFixture.h"

#include "harness/Harness.h"
#include "harness/SimulatedController.h"

#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <vector>

namespace {

// Settings section and key of the exit marker: the tests expect TRUE after a completed shutdown
// and FALSE while the program runs or after a declined quit.
const QString ExitSection = QStringLiteral("Current Programm Exit");
const QString ExitKey = QStringLiteral("Value");
// Text of the quit question, compared with the list of texts of the boxes shown.
const QString ReallyQuit = QStringLiteral("Wollen Sie wirklich beenden ?");

} // namespace

class ShutdownTest : public WizardFixture {
protected:
    // Clicks member 2 of the cmdNavi button array, which these tests use as the quit button.
    void quit() { QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdNavi"), 2), Qt::LeftButton); }

    // The window started and its port open on the simulated controller.
    void startConnectedTo(harness::SimulatedController &controller) {
        // ASSERT_* in a void helper only returns from the helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(controller.isRunning());
        ASSERT_TRUE(start());
        QString parity = QStringLiteral("N");
        // Opens at 9600 baud with parity N on the controller's port; ComHandle then holds the open
        // handle that the quit tests later expect to be -1.
        ASSERT_TRUE(modRS232::OpenPort(controller.portName(), QStringLiteral("9600"), parity));
    }
};

// Yes runs the whole shutdown: one Yes/No question with a question icon, the window hidden, the
// autosave file written, the marker TRUE, and each recent file stored under its index.
TEST_F(ShutdownTest, quitAnsweredYes_writesAutosaveRecentFilesAndTheCleanExitMarker) {
    ASSERT_TRUE(start());
    // Index 3 shows that a RecentFiles entry is written under its index as the key, here "3".
    window().RecentFiles[3] = QStringLiteral("/projects/kino.qlv");
    // The scripted answer is taken by the next box shown, so it must be queued before quit().
    harness::boxes().answer(platform::vbYes);

    quit();

    ASSERT_EQ(harness::boxes().shown().size(), 1);
    const auto &question = harness::boxes().shown().first();
    EXPECT_EQ(question.text, QStringLiteral("Wollen Sie wirklich beenden ?"));
    EXPECT_EQ(platform::buttonsOf(question.style), platform::vbYesNo);
    EXPECT_EQ(platform::iconOf(question.style), platform::vbQuestion);
    EXPECT_EQ(question.title, QStringLiteral("Tolvex"));
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(QFileInfo(modFile::AutoSavePath()).isFile());
    EXPECT_EQ(platform::GetSetting(ExitSection, ExitKey), QStringLiteral("TRUE"));
    EXPECT_EQ(platform::GetSetting(QStringLiteral("RecentFileList"), QStringLiteral("3")),
              QStringLiteral("/projects/kino.qlv"));
}

// No cancels the exit, yet the recent-file list is saved anyway, while no autosave is written and
// the marker stays FALSE.
TEST_F(ShutdownTest, quitAnsweredNo_keepsRunningButHasWrittenTheRecentFiles) {
    ASSERT_TRUE(start());
    window().RecentFiles[0] = QStringLiteral("/projects/a.qlv");
    harness::boxes().answer(platform::vbNo);

    quit();

    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(QFile::exists(modFile::AutoSavePath()));
    EXPECT_EQ(platform::GetSetting(ExitSection, ExitKey), QStringLiteral("FALSE"));
    EXPECT_EQ(platform::GetSetting(QStringLiteral("RecentFileList"), QStringLiteral("0")),
              QStringLiteral("/projects/a.qlv"));
}

TEST_F(ShutdownTest, quitWithAnOpenPort_closesThePort) {
    harness::SimulatedController controller;
    ASSERT_NO_FATAL_FAILURE(startConnectedTo(controller));
    harness::boxes().answer(platform::vbYes);

    quit();

    // -1 is the handle value these tests treat as a closed port.
    EXPECT_EQ(modRS232::ComHandle, -1);
    EXPECT_EQ(platform::GetSetting(ExitSection, ExitKey), QStringLiteral("TRUE"));
}

// Shutting down inside the wait would find the link taken: the mode flags would not go back and the port
// would close under the waiting exchange. The quit waits for the exchange to end, then runs whole.
TEST_F(ShutdownTest, quitWhileAnExchangeWaitsForItsReply_shutsDownWholeOnceItHasEnded) {
    harness::SimulatedController controller;
    ASSERT_NO_FATAL_FAILURE(startConnectedTo(controller));
    // The controller answers PU9 only after 600 ms, so the exchange below is still waiting when
    // the timer clicks quit at 100 ms.
    controller.simulator()->setScriptedReply("PU9", {{600, "PU9\r\nOK\r\n"}});
    // The click lands inside SendReceive's wait; the queued Yes answers the question that click
    // opens.
    QTimer::singleShot(100, &window(), [this] { quit(); });
    harness::boxes().answer(platform::vbYes);

    EXPECT_EQ(modRS232::SendReceive(QStringLiteral("PU9\r"), 100, 0), QStringLiteral("PU9\r\nOK\r\n"))
        << "the waiting exchange kept its reply";
    // The shutdown runs once the exchange has ended, so the test waits up to 5 s for the window to
    // hide.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window().isVisible(); }, 5000));

    EXPECT_EQ(harness::boxes().texts(), QStringList{ReallyQuit});
    const QByteArrayList sent = controller.requests();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[1].startsWith("PXM") && sent[1] != "PXM??")
        << "mode flags sent back: " << sent[1].data();
    EXPECT_EQ(modRS232::ComHandle, -1);
    EXPECT_EQ(platform::GetSetting(ExitSection, ExitKey), QStringLiteral("TRUE"));
}

// After Yes the window is going: while the flags go back and the pause runs, a click starts nothing and
// no other exchange (a timer's) gets onto the link.
TEST_F(ShutdownTest, whileTheShutdownSendsTheFlagsBackAndPauses_nothingElseStarts) {
    harness::SimulatedController controller;
    ASSERT_NO_FATAL_FAILURE(startConnectedTo(controller));
    // Set by the box answer below, so the timer acts only after Yes, during the shutdown itself.
    bool shuttingDown = false;
    int attempts = 0;
    QTimer other;
    // Every 10 ms once shutting down, tries both a click on cmdNew and a direct exchange; neither
    // may reach the controller.
    QObject::connect(&other, &QTimer::timeout, [&] {
        if (!shuttingDown)
            return;
        ++attempts;
        QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdNew")), Qt::LeftButton);
        (void)modRS232::SendReceive(QStringLiteral("PU9\r"), 0, 0);
    });
    other.start(10);
    // The callback runs when the box is shown and its result is the answer, so the flag turns true
    // exactly as Yes is given.
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        shuttingDown = true;
        return int(platform::vbYes);
    });

    quit();

    // attempts above 0 proves the timer fired during the shutdown, so the single PXM request shows
    // the attempts were turned away rather than never made.
    EXPECT_GT(attempts, 0);
    EXPECT_EQ(harness::boxes().texts(), QStringList{ReallyQuit});
    const QByteArrayList sent = controller.requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].startsWith("PXM")) << sent[0].data();
}

TEST_F(ShutdownTest, choosingALanguageSavesItForTheNextStartAndAsksToQuit) {
    ASSERT_TRUE(start());
    // Two answers in box order: OK for the language info box, then No for the quit question that
    // follows it.
    harness::boxes().answer(platform::vbOK);
    harness::boxes().answer(platform::vbNo);

    // Menu entry 2 is saved as ID "3" below, one above the entry index.
    control<QAction>(QStringLiteral("mnuLanguageList"), 2)->trigger();

    // The box does not hold its caller up: the close follows its answer.
    EXPECT_TRUE(QTest::qWaitFor([] { return harness::boxes().shown().size() >= 2; }, 10000));
    ASSERT_EQ(harness::boxes().shown().size(), 2);
    const auto &info = harness::boxes().shown().first();
    EXPECT_EQ(info.text, QStringLiteral("Anwendung beenden zum übernehmen/close Application to refresh !"));
    EXPECT_EQ(info.title, QStringLiteral("Sprache/Language"));
    EXPECT_EQ(platform::iconOf(info.style), platform::vbInformation);
    EXPECT_EQ(harness::boxes().shown().at(1).text, QStringLiteral("Wollen Sie wirklich beenden ?"));
    EXPECT_EQ(platform::GetSetting(QStringLiteral("Language"), QStringLiteral("ID")), QStringLiteral("3"));
    // No keeps the window open, but the language ID is already saved for the next start.
    EXPECT_TRUE(window().isVisible());
}

TEST_F(ShutdownTest, clickOnTheLanguageFlagPopsUpTheLanguageMenu) {
    ASSERT_TRUE(start());
    auto *menu = control<QMenu>(QStringLiteral("mnuLanguage"));

    QTest::mouseClick(control<QWidget>(QStringLiteral("imgFlag")), Qt::LeftButton);

    EXPECT_TRUE(menu->isVisible());
    // Five entries, one per language slot of the menu.
    EXPECT_EQ(menu->actions().size(), 5);
    // Closes the popup so it does not outlive the test.
    menu->close();
}

TEST_F(ShutdownTest, closingTheWindowRunsTheSameShutdown) {
    ASSERT_TRUE(start());
    harness::boxes().answer(platform::vbYes);

    // close() returns true when the close event was accepted; with Yes it runs the same shutdown
    // as the quit button.
    EXPECT_TRUE(window().close());

    EXPECT_EQ(platform::GetSetting(ExitSection, ExitKey), QStringLiteral("TRUE"));
    EXPECT_TRUE(QFileInfo(modFile::AutoSavePath()).isFile());
}

// One way of starting a quit; name becomes part of the test name.
struct QuitWay {
    const char *name;
    // Starts the quit; the boxes it opens are real ones.
    std::function<void(frmWizard &)> start;
    // The boxes before the quit question, answered with OK.
    int boxesBefore;
};

// Pairs a quit way with the answer given to the quit question.
struct SecondCloseCase {
    QuitWay way;
    QMessageBox::StandardButton answer;
};

// gtest calls PrintTo to show a parameter in failure messages; the text matches the test-name
// suffix.
void PrintTo(const SecondCloseCase &c, std::ostream *os) {
    *os << c.way.name << (c.answer == QMessageBox::Yes ? "_yes" : "_no");
}

class SecondCloseTest : public ShutdownTest, public ::testing::WithParamInterface<SecondCloseCase> {};

// Three ways: the quit button, language entry 1 (which first shows the language info box, hence
// boxesBefore 1), and a window-system close.
const QuitWay quitWays[] = {
    {"quitButton",
     [](frmWizard &window) {
         QTest::mouseClick(window.controlAs<QPushButton>(QStringLiteral("cmdNavi"), 2), Qt::LeftButton);
     },
     0},
    {"languageMenu",
     [](frmWizard &window) { window.controlAs<QAction>(QStringLiteral("mnuLanguageList"), 1)->trigger(); },
     1},
    {"closeBox", [](frmWizard &window) { windowSystemClose(window); }, 0},
};

// Each way is crossed with No and Yes, giving six cases named like quitButton_yes.
INSTANTIATE_TEST_SUITE_P(Ways, SecondCloseTest,
                         ::testing::Values(SecondCloseCase{quitWays[0], QMessageBox::No},
                                           SecondCloseCase{quitWays[0], QMessageBox::Yes},
                                           SecondCloseCase{quitWays[1], QMessageBox::No},
                                           SecondCloseCase{quitWays[1], QMessageBox::Yes},
                                           SecondCloseCase{quitWays[2], QMessageBox::No},
                                           SecondCloseCase{quitWays[2], QMessageBox::Yes}),
                         [](const auto &info) {
                             return std::string(info.param.way.name) +
                                    (info.param.answer == QMessageBox::Yes ? "_yes" : "_no");
                         });

// A close request while the quit question is open (the close box, Alt+F4) is ignored: the user's answer
// decides, and the shutdown runs whole or not at all.
TEST_P(SecondCloseTest, whileTheQuitQuestionIsOpen_isIgnoredAndTheAnswerDecides) {
    ASSERT_TRUE(start());
    bool lastWindowClosed = false;
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [&] { lastWindowClosed = true; });
    // One OK per box before the question, then for the question an action that sends a
    // window-system close while it is open, followed by the case's answer.
    std::vector<BoxUser::Answer> answers(size_t(GetParam().way.boxesBefore), {{}, QMessageBox::Ok});
    answers.push_back({[this] { windowSystemClose(window()); }, GetParam().answer});
    BoxUser user(std::move(answers));

    GetParam().way.start(window());

    // The language's box does not hold its caller up: the quit question follows its answer.
    const qsizetype boxes = GetParam().way.boxesBefore + 1;
    (void)QTest::qWaitFor([&] { return user.answered().size() >= boxes; }, 10000);
    // answered() holds the texts of the boxes BoxUser answered; a shorter list means a box closed
    // before it could be answered.
    ASSERT_EQ(user.answered().size(), boxes) << "a box went away unanswered";
    EXPECT_EQ(user.answered().last(), ReallyQuit);
    const bool quit = GetParam().answer == QMessageBox::Yes;
    // The second close is ignored, so only the answer decides whether the window goes.
    EXPECT_EQ(window().isVisible(), !quit);
    if (!quit) {
        EXPECT_FALSE(lastWindowClosed) << "the window went away under the question";
    }
    // The autosave file and the marker follow the answer too: written with Yes, absent or FALSE
    // with No.
    EXPECT_EQ(QFileInfo(modFile::AutoSavePath()).isFile(), quit);
    EXPECT_EQ(platform::GetSetting(ExitSection, ExitKey),
              quit ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}
