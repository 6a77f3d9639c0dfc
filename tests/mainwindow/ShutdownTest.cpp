#include "WizardFixture.h"

#include "harness/Harness.h"
#include "harness/SimulatedController.h"

#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString ExitSection = QStringLiteral("Current Programm Exit");
const QString ExitKey = QStringLiteral("Value");
const QString ReallyQuit = QStringLiteral("Wollen Sie wirklich beenden ?");

} // namespace

class ShutdownTest : public WizardFixture {
protected:
    void quit() { QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdNavi"), 2), Qt::LeftButton); }
};

TEST_F(ShutdownTest, quitAnsweredYes_writesAutosaveRecentFilesAndTheCleanExitMarker) {
    ASSERT_TRUE(start());
    window().RecentFiles[3] = QStringLiteral("/projects/kino.qlv");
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
    ASSERT_TRUE(controller.isRunning());
    ASSERT_TRUE(start());
    QString parity = QStringLiteral("N");
    ASSERT_TRUE(modRS232::OpenPort(controller.portName(), QStringLiteral("9600"), parity));
    harness::boxes().answer(platform::vbYes);

    quit();

    EXPECT_EQ(modRS232::ComHandle, -1);
    EXPECT_EQ(platform::GetSetting(ExitSection, ExitKey), QStringLiteral("TRUE"));
}

// Shutting down inside the wait would find the link taken: the mode flags would not go back and the port
// would close under the waiting exchange. The quit waits for the exchange to end, then runs whole.
TEST_F(ShutdownTest, quitWhileAnExchangeWaitsForItsReply_shutsDownWholeOnceItHasEnded) {
    harness::SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    ASSERT_TRUE(start());
    QString parity = QStringLiteral("N");
    ASSERT_TRUE(modRS232::OpenPort(controller.portName(), QStringLiteral("9600"), parity));
    controller.simulator()->setScriptedReply("PU9", {{600, "PU9\r\nOK\r\n"}});
    QTimer::singleShot(100, &window(), [this] { quit(); });
    harness::boxes().answer(platform::vbYes);

    EXPECT_EQ(modRS232::SendReceive(QStringLiteral("PU9\r"), 100, 0), QStringLiteral("PU9\r\nOK\r\n"))
        << "the waiting exchange kept its reply";
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window().isVisible(); }, 5000));

    EXPECT_EQ(harness::boxes().texts(), QStringList{ReallyQuit});
    const QByteArrayList sent = controller.requests();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[1].startsWith("PXM") && sent[1] != "PXM??")
        << "mode flags sent back: " << sent[1].data();
    EXPECT_EQ(modRS232::ComHandle, -1);
    EXPECT_EQ(platform::GetSetting(ExitSection, ExitKey), QStringLiteral("TRUE"));
}

TEST_F(ShutdownTest, choosingALanguageSavesItForTheNextStartAndAsksToQuit) {
    ASSERT_TRUE(start());
    harness::boxes().answer(platform::vbOK);
    harness::boxes().answer(platform::vbNo);

    control<QAction>(QStringLiteral("mnuLanguageList"), 2)->trigger();

    ASSERT_EQ(harness::boxes().shown().size(), 2);
    const auto &info = harness::boxes().shown().first();
    EXPECT_EQ(info.text, QStringLiteral("Anwendung beenden zum übernehmen/close Application to refresh !"));
    EXPECT_EQ(info.title, QStringLiteral("Spache/Language"));
    EXPECT_EQ(platform::iconOf(info.style), platform::vbInformation);
    EXPECT_EQ(harness::boxes().shown().at(1).text, QStringLiteral("Wollen Sie wirklich beenden ?"));
    EXPECT_EQ(platform::GetSetting(QStringLiteral("Language"), QStringLiteral("ID")), QStringLiteral("3"));
    EXPECT_TRUE(window().isVisible());
}

TEST_F(ShutdownTest, clickOnTheLanguageFlagPopsUpTheLanguageMenu) {
    ASSERT_TRUE(start());
    auto *menu = control<QMenu>(QStringLiteral("mnuLanguage"));

    QTest::mouseClick(control<QWidget>(QStringLiteral("imgFlag")), Qt::LeftButton);

    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->actions().size(), 5);
    menu->close();
}

TEST_F(ShutdownTest, closingTheWindowRunsTheSameShutdown) {
    ASSERT_TRUE(start());
    harness::boxes().answer(platform::vbYes);

    EXPECT_TRUE(window().close());

    EXPECT_EQ(platform::GetSetting(ExitSection, ExitKey), QStringLiteral("TRUE"));
    EXPECT_TRUE(QFileInfo(modFile::AutoSavePath()).isFile());
}
