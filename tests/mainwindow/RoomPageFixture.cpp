#include "RoomPageFixture.h"

#include "controls/RegisterTab.h"
#include "link/modRS232.h"
#include "platform/Settings.h"
#include "project/ProjectRecord.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

void RoomPageFixture::SetUp() {
    // Only COM1 exists, so nothing probes a real serial device of the machine.
    for (int port = 2; port <= 8; ++port)
        platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(port),
                              QStringLiteral("/nonexistent"));
    m_controller = std::make_unique<harness::SimulatedController>();
    ASSERT_TRUE(m_controller->isRunning());
}

void RoomPageFixture::TearDown() {
    modRS232::ClosePort();
    WizardFixture::TearDown();
    m_controller.reset();
}

void RoomPageFixture::startOnPage(int tab, bool portOpen) {
    // A window that starts again forgets its port without closing it; the port is held exclusively.
    modRS232::ClosePort();
    // As in a fresh program; the window's defaults leave the mode flags alone.
    project::ProjectData = {};
    ASSERT_TRUE(start());
    if (portOpen) {
        QString parity = QStringLiteral("N");
        ASSERT_TRUE(modRS232::OpenPort(m_controller->portName(), QStringLiteral("9600"), parity));
    }
    for (int page = 1; page <= 2; ++page)
        click(QStringLiteral("cmdNavi"), 1);
    QCoreApplication::processEvents();
    showTab(tab);
    markRequests();
}

void RoomPageFixture::showTab(int tab) {
    control<RegisterTab>(QStringLiteral("TabRoomZone"))->setCurrentTabIndex(tab);
}

void RoomPageFixture::click(const QString &name, int index) {
    auto *button = control<QAbstractButton>(name, index);
    ASSERT_NE(button, nullptr);
    QPoint at = button->rect().center();
    // A check box answers only on its box and caption; one without a caption is mostly empty space.
    if (auto *box = qobject_cast<QCheckBox *>(button)) {
        QStyleOptionButton option;
        option.initFrom(box);
        at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

void RoomPageFixture::markRequests() {
    m_mark = m_controller->requests().size();
}

QByteArrayList RoomPageFixture::requestsSinceMark() const {
    return m_controller->requests().mid(m_mark);
}
