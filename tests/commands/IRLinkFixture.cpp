/*
 * Prepares the IR link tests' fresh state and a STOP press driven by a timer.
 */
#include "IRLinkFixture.h"

#include "link/modRS232.h"
#include "project/ProjectDefaults.h"
#include "text/LanguageText.h"
#include "platform/RunStop.h"

StopButton::StopButton(int afterMs) {
    m_elapsed.start();
    // The 20 ms timer requests a stop on every tick at or after afterMs.
    QObject::connect(&m_timer, &QTimer::timeout, [this, afterMs] {
        if (m_elapsed.elapsed() >= afterMs)
            runs::requestStop();
    });
    m_timer.start(20);
}

void IRLinkTest::SetUp() {
    ControllerLinkTest::SetUp();
    project::SetDefaultData();
    modLanguage::SetDefaultMessages(true);
    modIRControl::SetBlockProgress(&progress);
}
