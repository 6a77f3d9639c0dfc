#include "TransferFixture.h"

#include "controls/RegisterTab.h"
#include "harness/Harness.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void TransferFixture::SetUp() {
    // No real serial device of the machine may take part.
    for (int port = 1; port <= 8; ++port)
        platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(port),
                              harness::scratchPath(QStringLiteral("absent-com%1").arg(port)));
}

void TransferFixture::TearDown() {
    WizardFixture::TearDown();
    modRS232::ClosePort();
    m_controller.reset();
}

void TransferFixture::startOnConnectionPage(bool withController) {
    if (withController) {
        m_controller = std::make_unique<harness::SimulatedController>();
        ASSERT_TRUE(m_controller->isRunning());
    }
    ASSERT_TRUE(start());
    window().cmdNavi_Click(1);
}

void TransferFixture::connectWithoutReading() {
    auto &boxes = harness::boxes();
    boxes.answer(platform::vbNo); // read the controller's data?
    boxes.answer(platform::vbOK); // transfer stopped by the user
    click("cmdSearchCom");
    ASSERT_NE(modRS232::ComHandle, -1);
    ASSERT_TRUE(control<QPushButton>(QStringLiteral("cmdQLVRefreshAll"))->isEnabled());
    boxes.clear();
    newRequests();
}

QByteArrayList TransferFixture::newRequests() {
    const QByteArrayList all = m_controller ? m_controller->requests() : QByteArrayList();
    const QByteArrayList fresh = all.mid(m_seen);
    m_seen = all.size();
    return fresh;
}

void TransferFixture::click(const char *button) {
    QTest::mouseClick(control<QPushButton>(QLatin1String(button)), Qt::LeftButton);
}

void TransferFixture::showPage(int page) {
    while (window().currentPage() < page)
        window().cmdNavi_Click(1);
}

void TransferFixture::showRoom(int tab) {
    window().controlAs<RegisterTab>(QStringLiteral("TabRoomZone"))->setCurrentTabIndex(tab);
}

void TransferFixture::press(const char *name, int index) {
    QTest::mouseClick(control<QAbstractButton>(QLatin1String(name), index), Qt::LeftButton);
}

void TransferFixture::stopWhenStatusShows(const QString &statusPrefix) {
    auto *status = control<QLabel>(QStringLiteral("lblTransferStatus"));
    whenever([this, status, statusPrefix] {
        if (!status->text().startsWith(statusPrefix))
            return false;
        click("cmdQLVRefreshStop");
        return true;
    });
}

void TransferFixture::whenever(std::function<bool()> check) {
    auto *timer = new QTimer(&window());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, check = std::move(check)] {
        if (!check())
            return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start(10);
}
