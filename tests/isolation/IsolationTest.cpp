#include "harness/Harness.h"
#include "harness/SimulatedController.h"
#include "link/Search.h"
#include "link/modRS232.h"
#include "platform/Settings.h"
#include "project/FunctionTable.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

template <typename Record> bool isAsAtProgramStart(const Record &record) {
    return record == *std::make_unique<Record>();
}

} // namespace

// The first case leaves behind what a careless case can: changed records, an open port, a setting, and a
// program that was told to end.
TEST(Isolation, aCaseLeavesEveryGlobalChangedAndEndsTheProgram) {
    project::ProjectHeader.Version = 3;
    project::ProjectData.Rooms[0].Name = QStringLiteral("Wohnzimmer");
    project::ProjectData.ControllerState.MonitorChannel = 12;
    project::ObjectValue[5][1] = 9;
    modDatatable::FunctionTable.ObjectID[3] = 3;
    modLanguage::SetDefaultMessages(true);
    modLanguage::LanguageID = 2;
    modLanguage::ErrorCauseText = QStringLiteral("causes");
    modSendcode::SearchAbort = true;
    modRS232::CommAbort = true;
    harness::SimulatedController controller;
    QString parity = QStringLiteral("N");
    ASSERT_TRUE(modRS232::OpenPort(controller.portName(), QStringLiteral("9600"), parity));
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
    EXPECT_FALSE(modSendcode::SearchAbort);
    EXPECT_FALSE(modRS232::CommAbort);
    EXPECT_EQ(modRS232::ComHandle, -1);
    EXPECT_EQ(platform::GetSetting(QStringLiteral("Language"), QStringLiteral("ID"), QStringLiteral("none")),
              QStringLiteral("none"));

    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 7) << "an event loop runs until it is ended";
}
