/*
 * Gives each LinkTest default project data, a running simulated controller and the program's port
 * opened at 9600 baud without parity. TearDown closes the port again.
 */
#include "LinkFixture.h"

#include "link/modRS232.h"
#include "project/ProjectDefaults.h"

void LinkTest::SetUp() {
    project::SetDefaultData();
    ASSERT_TRUE(m_controller.isRunning());
    QString parity = QStringLiteral("None");
    ASSERT_TRUE(modRS232::OpenPort(m_controller.portName(), QStringLiteral("9600"), parity));
}

void LinkTest::TearDown() {
    modRS232::ClosePort();
}

void LinkTest::script(const QByteArray &request, const QByteArray &reply, int delayMs) {
    sim().setScriptedReply(request, {{delayMs, reply}});
}
