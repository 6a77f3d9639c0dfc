#include "commands/IRCodeFile.h"
#include "commands/IRProgress.h"
#include "harness/Harness.h"
#include "harness/SimulatedController.h"
#include "lan/LanModuleConfig.h"
#include "link/modRS232.h"
#include "platform/QtTranslation.h"
#include "platform/RunStop.h"
#include "platform/SerialPort.h"
#include "platform/Settings.h"
#include "project/FunctionTable.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

template <typename Record> bool isAsAtProgramStart(const Record &record) {
    return record == *std::make_unique<Record>();
}

class CountingSink final : public modIRControl::ProgressSink {
public:
    void SetRange(int, int) override { ++steps; }
    void SetPosition(int) override { ++steps; }
    int steps = 0;
};

// Outlives the case that installs it, so that a sink left installed would still count.
CountingSink leftoverSink;

QString qtYes() {
    return QCoreApplication::translate("QPlatformTheme", "&Yes");
}

// A language file whose second line stops the load, so that a problem report stays behind.
void loadBrokenLanguageFile() {
    QFile file(QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Nr\tInfo\tDeutsch\r\n9999\tx\ty\r\n");
    file.close();
    modLanguage::LoadLanguage(1);
    ASSERT_FALSE(modLanguage::LanguageLoadProblem().isEmpty());
}

} // namespace

// The first case leaves behind what a careless case can: changed records, a language file's problem report,
// Qt's German texts, an open port, an installed progress bar, a setting, and a program that was told to end.
TEST(Isolation, aCaseLeavesEveryGlobalChangedAndEndsTheProgram) {
    project::ProjectHeader.Version = 3;
    project::ProjectData.Rooms[0].Name = QStringLiteral("Wohnzimmer");
    project::ProjectData.ControllerState.MonitorChannel = 12;
    project::ObjectValue[5][1] = 9;
    modDatatable::FunctionTable.ObjectID[3] = 3;
    loadBrokenLanguageFile();
    modLanguage::SetDefaultMessages(true);
    modLanguage::LanguageID = 2;
    modLanguage::ErrorCauseText = QStringLiteral("causes");
    ASSERT_TRUE(platform::useQtTranslation(true));
    ASSERT_NE(qtYes(), QStringLiteral("&Yes")) << "Qt's German texts are installed";
    runs::requestStop(runs::StopReason::Quit);
    harness::SimulatedController controller;
    QString parity = QStringLiteral("N");
    ASSERT_TRUE(modRS232::OpenPort(controller.portName(), QStringLiteral("9600"), parity));
    modIRControl::IrcHeader[0] = 'I';
    modIRControl::IrcRecords[1][0] = 'A';
    modIRControl::IrcCount = 1;
    modIRControl::SetBlockProgress(&leftoverSink);
    modVelk10::LanModuleConfig().IPAddress = QStringLiteral("192.168.1.5");
    platform::SaveSetting(QStringLiteral("Language"), QStringLiteral("ID"), QStringLiteral("2"));
    QCoreApplication::exit(0);
}

TEST(Isolation, theNextCaseStartsAsTheProgramDoes) {
    EXPECT_TRUE(isAsAtProgramStart(project::ProjectHeader));
    EXPECT_TRUE(isAsAtProgramStart(project::ProjectData));
    EXPECT_TRUE(isAsAtProgramStart(project::ObjectValue));
    EXPECT_TRUE(isAsAtProgramStart(modDatatable::FunctionTable));
    EXPECT_TRUE(std::all_of(modLanguage::LanguageText.begin(), modLanguage::LanguageText.end(),
                            [](const QString &text) { return text.isEmpty(); }));
    EXPECT_EQ(modLanguage::LanguageID, 0);
    EXPECT_TRUE(modLanguage::ErrorCauseText.isEmpty());
    EXPECT_EQ(modLanguage::LanguageLoadProblem(), QString());
    EXPECT_EQ(qtYes(), QStringLiteral("&Yes")) << "Qt's own texts are English again";
    EXPECT_FALSE(runs::stopRequested());
    EXPECT_FALSE(runs::quitRequested());
    EXPECT_EQ(modRS232::ComHandle, -1);
    EXPECT_TRUE(isAsAtProgramStart(modIRControl::IrcHeader));
    EXPECT_TRUE(isAsAtProgramStart(modIRControl::IrcRecords));
    EXPECT_EQ(modIRControl::IrcCount, 0);
    modIRControl::BlockProgress().SetPosition(1);
    EXPECT_EQ(leftoverSink.steps, 0) << "no progress bar is installed";
    EXPECT_TRUE(isAsAtProgramStart(modVelk10::LanModuleConfig()));
    EXPECT_EQ(platform::GetSetting(QStringLiteral("Language"), QStringLiteral("ID"), QStringLiteral("none")),
              QStringLiteral("none"));

    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 7) << "an event loop runs until it is ended";
}

// A serial error without an open port: closing a port that a case left open would clear it anyway.
TEST(Isolation, aCaseLeavesASerialErrorBehind) {
    ASSERT_EQ(platform::serialOpen(harness::scratchPath(QStringLiteral("no-such-port"))),
              platform::noSerialHandle);
    ASSERT_NE(platform::serialLastError(), 0);
}

TEST(Isolation, theNextCaseHasNoSerialErrorToReport) {
    EXPECT_EQ(platform::serialLastError(), 0);
}
